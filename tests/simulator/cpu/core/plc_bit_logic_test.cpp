// Bit logic, the logic stack, edges, outputs with S/R ranges, program flow, SCR segments.
#include "simulator/cpu/core/plc_simulation.h"

#include <gtest/gtest.h>

namespace brenvik {
namespace {

struct Sim : PlcSimulation {
    explicit Sim(std::string_view mainLines, const std::vector<std::string>& procs = {}) {
        const CompileOutcome c = load(project(mainLines, procs));
        EXPECT_TRUE(c.ok) << c.listing;
    }
};

TEST(BitLogic, LoadAndOutputFollowTheInputFromTheNextScan) {
    Sim s("LD I0.0\n= Q0.0\n");
    ASSERT_TRUE(s.start());
    s.scans(1);
    EXPECT_EQ(s.read("Q0.0"), 0);
    s.setInput("I0.0", true);
    EXPECT_EQ(s.read("I0.0"), 0);  // the image is read at line 0
    s.scans(1);
    EXPECT_EQ(s.read("Q0.0"), 1);
    EXPECT_EQ(s.sq[0].Stato_Q(), "10000000");
}

} // namespace
} // namespace brenvik

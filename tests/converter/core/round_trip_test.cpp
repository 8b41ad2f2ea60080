// Converted diagrams run on the simulated CPU: the branch structure of each rung gives the
// output its logic for every combination of the inputs.
#include <gtest/gtest.h>

#include <functional>

#include "converter/core/ladder_sketch.h"
#include "converter/core/rung_walker.h"
#include "simulator/cpu/core/plc_simulation.h"

using namespace brenvik;
using namespace brenvik::converter;
using brenvik::converter::test::kopFile;

namespace {

// A diagram with the value Q0.0 must take as a function of I0.0 to I0.4. Inputs a case does not
// use are ignored.
struct LogicCase {
    const char* name;
    std::vector<std::string> rows;
    std::function<bool(bool i0, bool i1, bool i2, bool i3, bool i4)> q00;
};

const LogicCase kLogic[] = {
    {"parallel from the left rail",
     {"H I0.0+a -+p --> =Q0.0", ". I0.1+u -+s", "H"},
     [](bool a, bool b, bool, bool, bool) { return a || b; }},
    {"series then parallel",
     {"H I0.0 I0.1+a -+p --> =Q0.0", ". . I0.2+u -+s", "H"},
     [](bool a, bool b, bool c, bool, bool) { return a && (b || c); }},
    {"two contacts on each branch",
     {"H I0.0 I0.1+a I0.2 -+p --> =Q0.0", ". . /I0.3+u I0.4 -+s", "H"},
     [](bool a, bool b, bool c, bool d, bool e) { return a && ((b && c) || (!d && e)); }},
    {"three contacts in parallel",
     {"H I0.0+a -+p --> =Q0.0", ". I0.1+u+a -+s+p", ". I0.2+u -+s", "H"},
     [](bool a, bool b, bool c, bool, bool) { return a || b || c; }},
    {"two parallels in series",
     {"H I0.0+a -+p I0.2+a -+p --> =Q0.0", ". I0.1+u -+s I0.3+u -+s", "H"},
     [](bool a, bool b, bool c, bool d, bool) { return (a || b) && (c || d); }},
    {"parallel inside the lower branch",
     {"H I0.0+a - - -+p --> =Q0.0", ". I0.1+u I0.2+a -+p -+s", ". . I0.3+u -+s", "H"},
     [](bool a, bool b, bool c, bool d, bool) { return a || (b && (c || d)); }},
    {"NOT after the one contact of the lower branch",
     {"H I0.0+a - -+p --> =Q0.0", ". I0.1+u NOT -+s", "H"},
     [](bool a, bool b, bool, bool, bool) { return a || !b; }},
    {"closed contact on the lower branch then a series contact",
     {"H I0.0+a -+p I0.2 --> =Q0.0", ". /I0.1+u -+s", "H"},
     [](bool a, bool b, bool c, bool, bool) { return (a || !b) && c; }},
};

// Each diagram is converted, loaded into a fresh simulation and started. Input byte 0 is then
// stepped through all 32 values, and two scans run before Q0.0 is read for each value.
TEST(ConvertedLogic, EveryInputCombinationDrivesTheCoilAsDrawn) {
    for (const LogicCase& c : kLogic) {
        SCOPED_TRACE(c.name);
        const ConversionOutcome out = convertLadder(kopFile(c.rows));
        ASSERT_EQ(out.kind, ConversionOutcome::Kind::Converted) << out.token();
        PlcSimulation sim;
        const CompileOutcome compiled = sim.load(out.awlText);
        ASSERT_TRUE(compiled.ok) << compiled.listing;
        ASSERT_TRUE(sim.start());
        for (int ib = 0; ib < 32; ++ib) {
            sim.setInputByte(0, std::uint8_t(ib));
            sim.scans(2);
            // Bit k of ib drives I0.k, so ib = 5 sets I0.0 and I0.2, and the lambda gets (true,
            // false, true, false, false).
            const bool expected = c.q00(ib & 1, ib & 2, ib & 4, ib & 8, ib & 16);
            EXPECT_EQ(sim.read("Q0.0"), expected ? 1 : 0) << "IB0 = " << ib << "\n" << out.awlText;
        }
    }
}

} // namespace

// Shared by the CPU tests: a simulation loaded from instruction lines, and table checks.
#pragma once

#include "simulator/cpu/core/plc_simulation.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace brenvik {

struct Sim : PlcSimulation {
    explicit Sim(std::string_view mainLines, const std::vector<std::string>& procs = {}) {
        const CompileOutcome c = load(project(mainLines, procs));
        EXPECT_TRUE(c.ok) << c.listing;
    }
};

using Expect = std::vector<std::pair<std::string, std::int64_t>>;

inline void expectOperands(const PlcSimulation& s, const Expect& expected, const std::string& context = {}) {
    for (const auto& [op, value] : expected) EXPECT_EQ(s.read(op), value) << context << " " << op;
}

inline const char* kRunTimeText = "Run Time Error! Il programma sar\xE0 terminato!";

} // namespace brenvik

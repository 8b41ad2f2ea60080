// The five cylinder plants linked to a running CPU with real LED rows: the instruction-list
// programs of their help pages run the cycles, and the limit switches come back as inputs on the
// virtual clock with each plant's stroke timing.
#include "simulator/plants/cylinders/core/plant_04_pist1.h"
#include "simulator/plants/cylinders/core/plant_05_cicloq.h"
#include "simulator/plants/cylinders/core/plant_06_pist3.h"
#include "simulator/plants/cylinders/core/plant_07_pist4.h"
#include "simulator/plants/cylinders/core/plant_15_pist32.h"

#include "help_pages.h"
#include "simulator/plants/plant_harness.h"

#include <map>
#include <memory>
#include <vector>

namespace brenvik {
namespace {

// Runs the plant's cycle from its start button and checks that the limit switches close phase by
// phase (the characters of one phase together), each phase one stroke after the one before, and
// that the plant is back at rest, with the air selector ON, at the end.
template <class P>
void expectCycle(int number, const std::string& program, const std::vector<std::vector<int>>& phases,
                 int strokeMs) {
    LinkedPlant<P> plc(number, program);
    plc.click("SA");
    EXPECT_TRUE(plc.plant.airOn());
    plc.tap("SB2");
    std::map<int, std::int64_t> closed; // input character -> time it last closed
    std::string last = plc.inputRows();
    const std::int64_t start = plc.now;
    const int budget = static_cast<int>(phases.size() + 2) * strokeMs;
    while (plc.now - start < budget) {
        plc.step();
        const std::string in = plc.inputRows();
        for (int k = 1; k <= 16; ++k)
            if (in[static_cast<std::size_t>(k - 1)] == '1' && last[static_cast<std::size_t>(k - 1)] == '0')
                closed[k] = plc.now;
        last = in;
    }
    const int tick = P::kTickMs;
    std::int64_t previous = start;
    for (const std::vector<int>& phase : phases) {
        SCOPED_TRACE(phase.front());
        ASSERT_TRUE(closed.count(phase.front()));
        const std::int64_t t = closed[phase.front()];
        for (int k : phase)
            EXPECT_EQ(closed[k], t);
        EXPECT_GE(t - previous, strokeMs);
        EXPECT_LE(t - previous, strokeMs + 2 * tick);
        previous = t;
    }
    std::string rest = P::kRest;
    const PanelDef* sa = nullptr;
    for (const PanelDef& d : P::definition().panel)
        if (std::string_view(d.name) == "SA") sa = &d;
    rest[static_cast<std::size_t>(sa->k - 1)] = '1';
    EXPECT_EQ(plc.inputRows(), rest);
    EXPECT_EQ(plc.liveInputs(), rest);
}

TEST(CylinderPrograms, Plant04ExtendsOnSb1AndReturnsAtA1) {
    LinkedPlant<Pist_1> plc(4, panelHelpProgram("US-04.htm"));
    plc.click("SA");
    EXPECT_EQ(plc.outputRows(), "1001000000000000"); // air and HL1
    plc.tap("SB1");
    plc.runFor(40);
    EXPECT_EQ(plc.inputRows().substr(0, 3), "100");  // a0 open on the first tick
    EXPECT_EQ(plc.outputRows(), "1001100000000000"); // HL2: out of the rest position
    plc.runFor(1360 - 40 - 40);
    EXPECT_EQ(plc.inputRows()[2], '0');
    plc.runFor(40 + 20);
    EXPECT_EQ(plc.inputRows()[2], '1');              // a1 on the 34th tick
    EXPECT_EQ(plc.outputRows(), "1011100000000000"); // 1Y2 follows at once
    plc.runFor(1400);
    EXPECT_EQ(plc.inputRows(), "1100010100000000");
}

TEST(CylinderPrograms, Plant04StrokeSpeedFollowsSpinnerAndFactor) {
    LinkedPlant<Pist_1> plc(4, panelHelpProgram("US-04.htm"));
    ASSERT_TRUE(plc.plant.setStrokeSpinner(0, 9));
    ASSERT_TRUE(plc.session->moveSlider(0, 10)); // "Pressione Aria"
    plc.click("SA");
    plc.tap("SB1");
    plc.runFor(40);
    EXPECT_EQ(plc.inputRows()[2], '1'); // out in one tick
    plc.runFor(40 + 20);
    EXPECT_EQ(plc.inputRows()[2], '0'); // on the way back at 200 twips a tick
    EXPECT_EQ(plc.inputRows()[1], '0');
    plc.runFor(4 * 40);
    EXPECT_EQ(plc.inputRows()[1], '1');
}

TEST(CylinderPrograms, Plant05RunsAPlusBPlusAMinusBMinus) {
    expectCycle<CicloQ>(5, panelHelpProgram("US-05.htm"), {{6}, {8}, {5}, {7}}, 1360);
}

TEST(CylinderPrograms, Plant06RunsItsThreeCylinderCycle) {
    expectCycle<Pist_3>(6, panelHelpProgram("US-06.htm"), {{2}, {4}, {6}, {1}, {3}, {5}}, 1360);
}

TEST(CylinderPrograms, Plant07MovesItsCylindersInPairsAt80MsATick) {
    expectCycle<Pist_4>(7, panelHelpProgram("US-07.htm"), {{2, 4}, {6, 8}, {1, 3}, {5, 7}}, 2720);
}

TEST(CylinderPrograms, Plant15HoldsEachMonostableCoilWhileItsCylinderStaysOut) {
    // The slider shows 5 when the window opens, and the plant runs at that factor: 7 ticks a
    // stroke.
    expectCycle<ctr_Pist_32>(15, panelHelpProgram("US-15.htm"), {{2}, {4}, {6}, {5}, {3}, {1}}, 7 * 40);
}

TEST(CylinderPrograms, Plant06EmergencyClosesTheAirAndFreezesThePistonsBetweenTheirEnds) {
    LinkedPlant<Pist_3> plc(6, panelHelpProgram("US-06.htm"));
    plc.click("SA");
    plc.tap("SB2");
    plc.runFor(600);
    const float halfway = plc.plant.pistonPosition(0);
    plc.click("SB5");
    EXPECT_FALSE(plc.plant.airOn());
    EXPECT_EQ(plc.outputRows().substr(12, 1), "1"); // HL6
    plc.runFor(2000);
    EXPECT_EQ(plc.plant.pistonPosition(0), halfway);
    EXPECT_EQ(plc.inputRows().substr(0, 2), "00");
    // Released: the air returns and A goes on to a1 from where it stood.
    plc.click("SB5");
    plc.runFor(1360);
    EXPECT_EQ(plc.inputRows()[1], '1');
}

} // namespace
} // namespace brenvik

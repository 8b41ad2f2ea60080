// Plant 16 on its own: the call buttons, the five lamps and the changed-only output write.
#include "common/core/virtual_clock.h"
#include "simulator/plants/framework/core/plant_session.h"
#include "simulator/plants/plant_harness.h"
#include "simulator/plants/traffic_light/core/plant_16_semaf1.h"

#include <gtest/gtest.h>

namespace brenvik {
namespace {

TEST(ctr_Semaf1, CallButtonsDriveTheFirstTwoInputs) {
    VirtualClock clock;
    ctr_Semaf1 s{clock};
    EXPECT_EQ(s.statoIngressi(), "0000000000000000");
    s.gesture("SB1", Gesture::Press);
    EXPECT_EQ(s.statoIngressi(), "0100000000000000");
    s.gesture("SB2", Gesture::Press);
    EXPECT_EQ(s.statoIngressi(), "1100000000000000");
    s.gesture("SB1", Gesture::Release);
    s.gesture("SB2", Gesture::Release);
    EXPECT_EQ(s.statoIngressi(), "0000000000000000");
    EXPECT_FALSE(s.gesture("SB1", Gesture::DoubleClick));
}

TEST(ctr_Semaf1, LampsFollowTheOutputsAndOnlyChangedOnesAreSet) {
    VirtualClock clock;
    ctr_Semaf1 s{clock};
    for (int n = 1; n <= 5; ++n)
        EXPECT_FALSE(s.hl(n).lit());
    s.setStatoUscite("1000100000000000");
    EXPECT_EQ(s.lampSetterCalls(), 5);
    EXPECT_TRUE(s.hl(4).lit()); // pedestrian red
    EXPECT_TRUE(s.hl(3).lit()); // vehicle green
    EXPECT_FALSE(s.hl(1).lit() || s.hl(2).lit() || s.hl(5).lit());
    s.setStatoUscite("1001000000000000");
    EXPECT_EQ(s.lampSetterCalls(), 7);
    EXPECT_TRUE(s.hl(2).lit());
    EXPECT_FALSE(s.hl(3).lit());
    s.setStatoUscite("1001000000000000");
    EXPECT_EQ(s.lampSetterCalls(), 7);
}

TEST(ctr_Semaf1, IoTableReadsSevenRows) {
    VirtualClock clock;
    ctr_Semaf1 s{clock};
    const IoGrid grid = Assegna_IO(s.ioTable());
    ASSERT_EQ(grid.text.size(), 8u);
    EXPECT_EQ(grid.text[0], (std::vector<std::string>{"", "Simbolo", "Indirizzo", "Commento"}));
    const char* addresses[] = {"I0.0", "I0.1", "Q0.0", "Q0.1", "Q0.2", "Q0.3", "Q0.4"};
    for (int r = 1; r <= 7; ++r) {
        EXPECT_EQ(grid.text[r][0], ' ' + std::to_string(r));
        EXPECT_EQ(grid.text[r][2], addresses[r - 1]);
    }
}

// Linked to a running CPU with real LED rows on the shared harness: an instruction-list program
// drives the plant and its contacts come back as inputs, all on the virtual clock.

// A call on either button starts the sequence: 2 s yellow, then 5 s vehicles red and pedestrians
// green, then 1 s all red, then back to vehicles green.
constexpr const char* kTrafficLight = R"(
    LD I0.0
    O I0.1
    O M0.0
    AN T39
    = M0.0
    LD M0.0
    TON T37 +20
    LD T37
    TON T38 +50
    LD T38
    TON T39 +10
    LDN M0.0
    = Q0.4
    LD M0.0
    AN T37
    = Q0.3
    LD T37
    = Q0.2
    LD T37
    AN T38
    = Q0.1
    LDN T37
    O T38
    = Q0.0
)";

TEST(Plant16Program, TimedPedestrianCrossingAfterACall) {
    PlantHarness plc;
    plc.load(kTrafficLight);
    plc.link(16);
    auto& s = static_cast<ctr_Semaf1&>(*plc.plant);
    EXPECT_EQ(plc.si0.Stato_I(), "00000000");
    ASSERT_TRUE(plc.run());
    plc.scans(2);
    // Lamps as HL1..HL5: vehicle red, yellow, green, pedestrian red, green.
    auto lamps = [&] {
        std::string l;
        for (int n = 1; n <= 5; ++n)
            l += s.hl(n).lit() ? '1' : '0';
        return l;
    };
    EXPECT_EQ(lamps(), "00110");

    plc.gesture("SB1", Gesture::Press);
    EXPECT_EQ(plc.si0.Stato_I(), "01000000");
    plc.scans(2);
    plc.gesture("SB1", Gesture::Release);
    plc.scans(2);
    EXPECT_EQ(lamps(), "01010");

    struct Phase {
        int ms;
        const char* lamps;
    };
    const Phase phases[] = {
        {1500, "01010"}, {1000, "10001"}, {4000, "10001"}, {1000, "10010"}, {1000, "00110"}, {5000, "00110"},
    };
    for (const Phase& p : phases) {
        plc.clock.advanceMs(p.ms);
        plc.scans(4);
        EXPECT_EQ(lamps(), p.lamps) << p.ms;
    }
}

TEST(Plant16Program, ClearingTheSimulatorBoxSendsTheHeldButtonAtOnce) {
    PlantHarness plc;
    plc.load(kTrafficLight);
    plc.link(16);
    plc.session->setUsaSimulatore(true);
    EXPECT_TRUE(plc.panel.panelInputs());
    plc.gesture("SB2", Gesture::Press);
    EXPECT_EQ(plc.si0.Stato_I(), "00000000");
    plc.session->setUsaSimulatore(false);
    EXPECT_FALSE(plc.panel.panelInputs());
    EXPECT_EQ(plc.si0.Stato_I(), "10000000");
    EXPECT_EQ(plc.liveInputs().substr(0, 2), "10");
}

} // namespace
} // namespace brenvik

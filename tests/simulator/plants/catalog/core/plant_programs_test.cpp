// Plants 00, 01 and 16 linked to a running CPU with real LED rows: instruction-list programs
// drive them and the user's gestures come back as inputs, all on the virtual clock.
#include "simulator/plants/plant_harness.h"

#include "simulator/plants/motor_starters/core/plant_00_km.h"
#include "simulator/plants/motor_starters/core/plant_01_inv.h"
#include "simulator/plants/traffic_light/core/plant_16_semaf1.h"

namespace brenvik {
namespace {

// Self-holding through the auxiliary contact; stop, thermal relay and emergency break it.
constexpr const char* kStartStop = R"(
    LD I0.1
    O I0.2
    A I0.0
    A I0.3
    A I0.4
    = Q0.0
    LD Q0.0
    = Q0.2
    LDN Q0.0
    = Q0.1
    LDN I0.3
    = Q0.3
)";

TEST(Plant00Program, SelfHoldingStartStopWithThermalTrip) {
    PlantHarness plc;
    plc.load(kStartStop);
    plc.link(0);
    auto& km = static_cast<KM&>(*plc.plant);
    EXPECT_EQ(plc.si0.Stato_I(), "10011000");
    ASSERT_TRUE(plc.run());
    plc.scans(2);
    EXPECT_EQ(plc.outputRows(), "0100000000000000");
    EXPECT_TRUE(km.hl2().lit());

    struct Step {
        const char* element;
        Gesture g;
        const char* inputs; // plant input string after the gesture and two scans
        bool running;
        const char* lamps; // HL1 HL2 HL3
    };
    const Step steps[] = {
        {"SB2", Gesture::Press, "1111100000000000", true, "001"},
        {"SB2", Gesture::Release, "1011100000000000", true, "001"}, // held by KMa
        {"FR", Gesture::Click, "1000100000000000", false, "110"},   // trip: KM drops, KMa opens
        {"FR", Gesture::Click, "1001100000000000", false, "010"},
        {"SB2", Gesture::Press, "1111100000000000", true, "001"},
        {"SB2", Gesture::Release, "1011100000000000", true, "001"},
        {"SB3", Gesture::Press, "1001000000000000", false, "010"}, // emergency
        {"SB3", Gesture::Release, "1001100000000000", false, "010"},
        {"SB2", Gesture::Press, "1111100000000000", true, "001"},
        {"SB2", Gesture::Release, "1011100000000000", true, "001"},
        {"SB1", Gesture::Press, "0001100000000000", false, "010"}, // stop
        {"SB1", Gesture::Release, "1001100000000000", false, "010"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.element) + (s.g == Gesture::Press     ? " press"
                                               : s.g == Gesture::Release ? " release"
                                                                         : " click"));
        plc.gesture(s.element, s.g);
        plc.scans(2);
        EXPECT_EQ(km.statoIngressi(), s.inputs);
        EXPECT_EQ(plc.si0.Stato_I() + plc.si1.Stato_I(), s.inputs);
        EXPECT_EQ(plc.liveInputs(), s.inputs);
        EXPECT_EQ(km.km().energised(), s.running);
        EXPECT_EQ(km.motorRunning(), s.running);
        const std::string lamps{km.hl1().lit() ? '1' : '0', km.hl2().lit() ? '1' : '0',
                                km.hl3().lit() ? '1' : '0'};
        EXPECT_EQ(lamps, s.lamps);
    }
}

TEST(Plant00Program, TheAuxiliaryContactReachesTheLiveInputsInsideTheScanEnd) {
    PlantHarness plc;
    plc.load(kStartStop);
    plc.link(0);
    ASSERT_TRUE(plc.run());
    plc.scans(1);
    plc.gesture("SB2", Gesture::Press);
    // The scan that sets Q0.0 ends at MEND: the contactor, KMa, the input rows and the live bits
    // all follow before the scan counter moves on.
    plc.scans(1);
    EXPECT_TRUE(static_cast<KM&>(*plc.plant).km().energised());
    EXPECT_EQ(plc.liveInputs().substr(0, 5), "11111");
}

TEST(Plant00Program, ClosingTheWindowDropsTheContactorAndUnlinks) {
    PlantHarness plc;
    plc.load(kStartStop);
    plc.link(0);
    ASSERT_TRUE(plc.run());
    plc.gesture("SB2", Gesture::Press);
    plc.scans(2);
    plc.gesture("SB2", Gesture::Release);
    plc.scans(2);
    ASSERT_TRUE(static_cast<KM&>(*plc.plant).km().energised());
    const KM* km = static_cast<KM*>(plc.plant.get());
    plc.session->close();
    // The output rows' reset reached the plant while it was still linked.
    EXPECT_FALSE(km->km().energised());
    EXPECT_EQ(km->statoUscite(), "0000000000000000");
    EXPECT_FALSE(plc.cpu.Processo_Aperto);
    EXPECT_EQ(plc.cpu.Processo_Num, 0);
    EXPECT_TRUE(plc.panel.panelInputs());
    EXPECT_EQ(plc.outputs(), nullptr);
    plc.closeWindow();
    plc.scans(2); // the CPU runs on with no plant, on the panel's switches (all off): I0.3 is off
    EXPECT_EQ(plc.outputRows(), "0101000000000000");
}

// No input the plant left on may drive the program after its window closes: the live input bits
// equal the panel's switches at once, the thumbwheel included when it stands for IB1.
TEST(PlantLink, AfterTheWindowClosesTheInputsAreThePanelSwitchesAtOnce) {
    for (const bool thumbwheel : {false, true}) {
        SCOPED_TRACE(thumbwheel ? "thumbwheel" : "switch row I1");
        PlantHarness plc;
        plc.panel.SimI(0).click(2);
        plc.panel.SimI(1).click(7);
        plc.cpu.Sim_Ing2 = thumbwheel;
        plc.panel.setSecondInputThumbwheel(thumbwheel);
        plc.panel.SimC().stepUnits(1);
        plc.load(kStartStop);
        plc.link(0);
        ASSERT_TRUE(plc.run());
        plc.scans(2);
        EXPECT_EQ(plc.liveInputs().substr(0, 8), "10011000"); // the plant's rest inputs
        plc.session->close();
        const std::string second = thumbwheel ? "10000000" : "00000001";
        EXPECT_EQ(plc.liveInputs(), "00100000" + second);
        EXPECT_EQ(plc.inputRows(), "00100000" + second);
        plc.closeWindow();
    }
}

// Forward through KM2, reverse through KM1, each locked out by the other's auxiliary contact;
// pressing the other direction's button drops the running contactor first.
constexpr const char* kReversing = R"(
    LD I0.2
    O I0.4
    A I0.1
    A I0.5
    A I0.6
    AN I0.0
    AN I0.3
    = Q0.1
    LD I0.3
    O I0.0
    A I0.1
    A I0.5
    A I0.6
    AN I0.4
    AN I0.2
    = Q0.0
    LD Q0.1
    = Q0.3
    LD Q0.0
    = Q0.4
    LDN I0.5
    = Q0.5
)";

TEST(Plant01Program, InterlockedReversingNeverClosesBothContactors) {
    PlantHarness plc;
    plc.load(kReversing);
    plc.link(1);
    auto& inv = static_cast<INV&>(*plc.plant);
    bool bothSeen = false;
    inv.Repaint = [&] { bothSeen = bothSeen || (inv.km1().energised() && inv.km2().energised()); };
    EXPECT_EQ(plc.si0.Stato_I(), "01000110");
    ASSERT_TRUE(plc.run());

    struct Step {
        const char* element;
        Gesture g;
        bool km1, km2;
        const char* inputs;
    };
    const Step steps[] = {
        {"SB2", Gesture::Press, false, true, "0110111000000000"},
        {"SB2", Gesture::Release, false, true, "0100111000000000"},
        {"SB3", Gesture::Press, true, false, "1101011000000000"}, // reverses after KM2a opens
        {"SB3", Gesture::Release, true, false, "1100011000000000"},
        {"SB4", Gesture::Press, false, false, "0100010000000000"},
        {"SB4", Gesture::Release, false, false, "0100011000000000"},
        {"SB3", Gesture::Press, true, false, "1101011000000000"},
        {"SB3", Gesture::Release, true, false, "1100011000000000"},
        {"FR", Gesture::Click, false, false, "0100001000000000"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.element);
        plc.gesture(s.element, s.g);
        plc.scans(3);
        EXPECT_EQ(inv.km1().energised(), s.km1);
        EXPECT_EQ(inv.km2().energised(), s.km2);
        EXPECT_EQ(inv.motorRunning(), s.km1 || s.km2);
        EXPECT_EQ(inv.statoIngressi(), s.inputs);
        EXPECT_EQ(plc.liveInputs(), s.inputs);
    }
    EXPECT_TRUE(inv.hl(1).lit()); // yellow: thermal relay tripped
    EXPECT_FALSE(bothSeen);
}

TEST(Plant01Program, DirectionLampsFollowTheContactors) {
    PlantHarness plc;
    plc.load(kReversing);
    plc.link(1);
    auto& inv = static_cast<INV&>(*plc.plant);
    ASSERT_TRUE(plc.run());
    plc.gesture("SB2", Gesture::Press);
    plc.scans(2);
    EXPECT_TRUE(inv.hl(3).lit());
    EXPECT_FALSE(inv.hl(4).lit());
    plc.gesture("SB2", Gesture::Release);
    plc.gesture("SB1", Gesture::Press);
    plc.scans(2);
    EXPECT_FALSE(inv.hl(3).lit());
    EXPECT_EQ(plc.outputRows(), "0000000000000000");
}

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

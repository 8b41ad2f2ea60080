// Plant 00 on its own: buttons, thermal relay, contactor and lamps through the contract.
#include "common/core/virtual_clock.h"
#include "simulator/plants/framework/core/plant_session.h"
#include "simulator/plants/motor_starters/core/plant_00_km.h"
#include "simulator/plants/plant_harness.h"

#include <gtest/gtest.h>

namespace brenvik {
namespace {

struct KmFixture : ::testing::Test {
    VirtualClock clock;
    KM km{clock};
    std::vector<std::string> changes;
    void SetUp() override {
        km.Change = [this] { changes.push_back(km.statoIngressi()); };
    }
};

TEST_F(KmFixture, RestsWithTheClosedContactsAtOne) {
    EXPECT_EQ(km.statoIngressi(), "1001100000000000");
    EXPECT_EQ(km.statoUscite(), "0000000000000000");
    EXPECT_FALSE(km.motorRunning());
}

TEST_F(KmFixture, EachGestureDrivesItsCharacter) {
    struct Case {
        const char* element;
        Gesture g;
        const char* after;
    };
    const Case cases[] = {
        {"SB1", Gesture::Press, "0001100000000000"}, {"SB1", Gesture::Release, "1001100000000000"},
        {"SB2", Gesture::Press, "1101100000000000"}, {"SB2", Gesture::Release, "1001100000000000"},
        {"SB3", Gesture::Press, "1001000000000000"}, {"SB3", Gesture::Release, "1001100000000000"},
        {"FR", Gesture::Click, "1000100000000000"},  {"FR", Gesture::Click, "1001100000000000"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(km.gesture(c.element, c.g)) << c.element;
        EXPECT_EQ(km.statoIngressi(), c.after) << c.element;
    }
    EXPECT_EQ(changes.size(), 8u);
    EXPECT_FALSE(km.gesture("SB2", Gesture::Click));
    EXPECT_FALSE(km.gesture("HL1", Gesture::Press));
    EXPECT_EQ(changes.size(), 8u);
}

TEST_F(KmFixture, OutputWriteDrivesContactorMotorAndLamps) {
    km.setStatoUscite("0110000000000000");
    EXPECT_TRUE(km.hl2().lit());
    EXPECT_TRUE(km.hl3().lit());
    EXPECT_FALSE(km.hl1().lit());
    EXPECT_FALSE(km.km().energised());
    EXPECT_TRUE(changes.size() == 1 && changes[0] == "1001100000000000"); // first announcement

    km.setStatoUscite("1001");
    EXPECT_TRUE(km.km().energised());
    EXPECT_TRUE(km.motorRunning());
    EXPECT_TRUE(km.hl1().lit());
    EXPECT_FALSE(km.hl2().lit());
    EXPECT_EQ(km.statoIngressi(), "1011100000000000");
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(KmFixture, ShortOutputStringNeverEnergisesTheContactor) {
    km.setStatoUscite("1");
    ASSERT_TRUE(km.km().energised());
    km.setStatoUscite("");
    EXPECT_FALSE(km.km().energised());
    EXPECT_EQ(km.statoUscite(), "0000000000000000");
}

TEST_F(KmFixture, DoubleClickForcesTheContactorOpenUntilTheNextWrite) {
    km.setStatoUscite("1000000000000000");
    EXPECT_TRUE(km.gesture("KM", Gesture::DoubleClick));
    EXPECT_EQ(km.statoIngressi(), "1001100000000000");
    EXPECT_FALSE(km.motorRunning());
    EXPECT_FALSE(km.km().showsClosed());
    EXPECT_TRUE(km.km().coilRed());
    km.setStatoUscite("1000000000000000");
    EXPECT_EQ(km.statoIngressi(), "1011100000000000");
    EXPECT_TRUE(km.motorRunning());
}

TEST(KmTable, IoTableListsNineRowsWithTheirAddresses) {
    VirtualClock clock;
    KM km{clock};
    const IoGrid grid = Assegna_IO(km.ioTable());
    ASSERT_EQ(grid.text.size(), 10u);
    EXPECT_EQ(grid.columnWidthsTwips, (std::vector<int>{400, 700, 700, 3300}));
    EXPECT_EQ(grid.text[3][3], "Contatto (NO) ausiliario  contattore KM");
    EXPECT_EQ(grid.text[4][3], "Contatto (NC) rel\xE8 termico");
    EXPECT_EQ(grid.text[9][1], "HL1");
    EXPECT_EQ(grid.text[9][2], "Q0.3");
    EXPECT_EQ(grid.rowKind[5], IoCellKind::Input);
    EXPECT_EQ(grid.rowKind[6], IoCellKind::Output);
}

// Linked to a running CPU with real LED rows on the shared harness: an instruction-list program
// drives the plant and its contacts come back as inputs, all on the virtual clock.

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

} // namespace
} // namespace brenvik

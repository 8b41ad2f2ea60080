// Plant 01 on its own: buttons, thermal relay, both contactors, the motor and the five lamps.
#include "common/core/virtual_clock.h"
#include "simulator/plants/motor_starters/core/plant_01_inv.h"
#include "simulator/plants/plant_harness.h"

#include <gtest/gtest.h>

namespace brenvik {
namespace {

struct InvFixture : ::testing::Test {
    VirtualClock clock;
    INV inv{clock};
    std::vector<std::string> changes;
    void SetUp() override {
        inv.Change = [this] { changes.push_back(inv.statoIngressi()); };
    }
};

TEST_F(InvFixture, BothContactorsAtOnceRaiseChangeAfterEachSetter) {
    EXPECT_EQ(inv.statoIngressi(), "0100011000000000");
    inv.setStatoUscite("1100000000000000");
    EXPECT_TRUE(inv.motorRunning());
    EXPECT_EQ(changes, (std::vector<std::string>{"1100011000000000", "1100111000000000"}));
    inv.setStatoUscite("1100000000000000"); // re-drives every setter, but nothing changed
    EXPECT_EQ(changes.size(), 2u);
    inv.setStatoUscite("0100000000000000");
    EXPECT_TRUE(inv.motorRunning());
    inv.setStatoUscite("0000000000000000");
    EXPECT_FALSE(inv.motorRunning());
    EXPECT_EQ(inv.statoIngressi(), "0100011000000000");
}

TEST_F(InvFixture, EachOutputLightsItsOwnLamp) {
    // Output character -> lamp label.
    const std::pair<const char*, int> cases[] = {
        {"0010000", 2}, {"0001000", 3}, {"0000100", 4}, {"0000010", 1}, {"0000001", 5}};
    for (const auto& [out, lamp] : cases) {
        inv.setStatoUscite(out);
        for (int n = 1; n <= 5; ++n)
            EXPECT_EQ(inv.hl(n).lit(), n == lamp) << out << " HL" << n;
        EXPECT_FALSE(inv.motorRunning());
    }
}

TEST_F(InvFixture, GesturesOnButtonsRelayAndContactors) {
    struct Case {
        const char* element;
        Gesture g;
        const char* after;
    };
    const Case cases[] = {
        {"SB2", Gesture::Press, "0110011000000000"},       {"SB2", Gesture::Release, "0100011000000000"},
        {"SB3", Gesture::Press, "0101011000000000"},       {"SB3", Gesture::Release, "0100011000000000"},
        {"SB1", Gesture::Press, "0000011000000000"},       {"SB1", Gesture::Release, "0100011000000000"},
        {"SB4", Gesture::Press, "0100010000000000"},       {"SB4", Gesture::Release, "0100011000000000"},
        {"FR", Gesture::Click, "0100001000000000"},        {"FR", Gesture::Click, "0100011000000000"},
        {"KM1", Gesture::DoubleClick, "1100011000000000"}, {"KM1", Gesture::DoubleClick, "0100011000000000"},
        {"KM2", Gesture::DoubleClick, "0100111000000000"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(inv.gesture(c.element, c.g)) << c.element;
        EXPECT_EQ(inv.statoIngressi(), c.after) << c.element;
    }
    EXPECT_TRUE(inv.km2().energised());
    EXPECT_TRUE(inv.motorRunning());
    EXPECT_TRUE(inv.fr().tripped() == false);
    inv.setStatoUscite("0000000000000000"); // the next write ends the forced state
    EXPECT_FALSE(inv.km2().energised());
    EXPECT_EQ(inv.statoIngressi(), "0100011000000000");
}

// Linked to a running CPU with real LED rows on the shared harness: an instruction-list program
// drives the plant and its contacts come back as inputs, all on the virtual clock.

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

} // namespace
} // namespace brenvik

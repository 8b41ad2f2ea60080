// Plant 01 on its own: buttons, thermal relay, both contactors, the motor and the five lamps.
#include "common/core/virtual_clock.h"
#include "simulator/plants/motor_starters/core/plant_01_inv.h"

#include <gtest/gtest.h>

namespace brenvik {
namespace {

// Each Change notification records the input string of that moment.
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
    // Writing both contactor outputs raises Change twice, once per contactor: character 1 goes to
    // 1, then character 5.
    inv.setStatoUscite("1100000000000000");
    EXPECT_TRUE(inv.motorRunning());
    EXPECT_EQ(changes, (std::vector<std::string>{"1100011000000000", "1100111000000000"}));
    inv.setStatoUscite("1100000000000000"); // re-drives every setter, but nothing changed
    EXPECT_EQ(changes.size(), 2u);
    // With KM1 off, KM2 alone keeps the motor running.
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
    // Output characters 3 to 7 light HL2, HL3, HL4, HL1 and HL5 in that order, and no lamp output
    // runs the motor.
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
    // SB2 and SB3 raise characters 3 and 4, SB1 and SB4 drop characters 2 and 7, and an FR click
    // drops character 6; a double click on KM1 or KM2 forces that contactor closed, raising
    // character 1 or 5, and a second one on KM1 opens it again.
    for (const Case& c : cases) {
        EXPECT_TRUE(inv.gesture(c.element, c.g)) << c.element;
        EXPECT_EQ(inv.statoIngressi(), c.after) << c.element;
    }
    // The forced KM2 runs the motor with the relay back in its untripped state.
    EXPECT_TRUE(inv.km2().energised());
    EXPECT_TRUE(inv.motorRunning());
    EXPECT_TRUE(inv.fr().tripped() == false);
    inv.setStatoUscite("0000000000000000"); // the next write ends the forced state
    EXPECT_FALSE(inv.km2().energised());
    EXPECT_EQ(inv.statoIngressi(), "0100011000000000");
}

} // namespace
} // namespace brenvik

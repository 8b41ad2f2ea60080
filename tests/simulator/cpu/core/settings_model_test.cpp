/*
 * Checks the model behind the panel settings window. It maps time-base milliseconds to the three
 * option indices and back. open seeds a draft from the CPU's input source and time base, apply
 * keeps the draft as the settings in force, and cancel drops the draft.
 */
#include "simulator/cpu/core/settings_model.h"

#include <gtest/gtest.h>

using namespace brenvik;

TEST(SettingsModel, TimeBaseOptionsMapBothWays) {
    struct Case {
        int baseTempi;
        int option;
        int back;
    };
    // Only 100, 50 and 10 have their own options, 0, 1 and 2. Any other base, such as 0, 7 or -50,
    // selects option 0 and so maps back to 100.
    const Case cases[] = {{100, 0, 100}, {50, 1, 50}, {10, 2, 10}, {0, 0, 100}, {7, 0, 100}, {-50, 0, 100}};
    for (const auto& c : cases) {
        EXPECT_EQ(timeBaseOption(c.baseTempi), c.option) << c.baseTempi;
        EXPECT_EQ(timeBaseOfOption(c.option), c.back) << c.baseTempi;
    }
    // An option index past the last one yields 10, the same as option 2.
    EXPECT_EQ(timeBaseOfOption(9), 10);
}

TEST(SettingsModel, OpensOnTheChoicesInForceAndApplyingKeepsThemForTheNextOpening) {
    SettingsModel m;
    m.open(false, 100);
    EXPECT_EQ(m.draft(), PanelSettings{});

    m.draft().outputColor = 2;
    m.draft().inputType = 1;
    m.draft().baseTempi = timeBaseOfOption(1);
    const PanelSettings applied = m.apply();
    EXPECT_EQ(applied.outputColor, 2);
    EXPECT_EQ(applied.baseTempi, 50);

    m.open(false, 50);
    // The next open starts from what apply kept, while the thumbwheel flag and the time base come
    // from open's arguments, false and 50 here.
    EXPECT_EQ(m.draft(), applied); // red outputs shown, not reset to green
    EXPECT_EQ(m.apply().outputColor, 2);
}

TEST(SettingsModel, CancelLeavesEveryChoiceAsItWasWhenTheWindowOpened) {
    SettingsModel m;
    m.open(false, 100);
    m.draft().inputColor = 1;
    m.apply();

    m.open(false, 100);
    const PanelSettings before = m.draft();
    m.draft().thumbwheel = true;
    m.draft().inputColor = 2;
    m.draft().outputType = 1;
    m.draft().baseTempi = 10;
    m.cancel();
    EXPECT_EQ(m.inForce(), before);

    m.open(false, 100);
    EXPECT_FALSE(m.draft().thumbwheel);
    EXPECT_EQ(m.draft().inputColor, 1);
}

TEST(SettingsModel, OpeningFollowsTheCpuForTheInputSourceAndTheTimeBase) {
    SettingsModel m;
    m.open(true, 10);
    EXPECT_TRUE(m.draft().thumbwheel);
    EXPECT_EQ(m.draft().baseTempi, 10);
    m.cancel();
    m.open(false, 33); // a value of no option shows as 100 ms
    EXPECT_FALSE(m.draft().thumbwheel);
    EXPECT_EQ(m.draft().baseTempi, 100);
}

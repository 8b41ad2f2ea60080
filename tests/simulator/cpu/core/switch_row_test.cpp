/*
 * Checks the row of eight input switches. A click, or a press followed by a release, flips one
 * switch and rebuilds the state string, switch 0 first. Change fires only when that string differs
 * from the last one reported. Reset and a state written by the host fire nothing, and a silenced
 * row keeps moving but reports nothing until it is enabled again.
 */
#include "simulator/cpu/core/switch_row.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace brenvik;

TEST(SwitchRow, ClickFlipsTheSwitchAndReportsTheRebuiltState) {
    SwitchRow row;
    std::vector<std::string> seen;
    row.Change = [&] { seen.push_back(row.Stato_I()); };
    row.press(3);
    EXPECT_EQ(row.pressed(), 3);
    EXPECT_TRUE(seen.empty());
    row.release(3);
    EXPECT_EQ(row.pressed(), -1);
    row.click(0);
    row.click(3);
    // Pressing alone reports nothing. Releasing switch 3 flips it to 00010000, then clicks on 0
    // and 3 give 10010000 and 10000000.
    EXPECT_EQ(seen, (std::vector<std::string>{"00010000", "10010000", "10000000"}));
    EXPECT_TRUE(row.on(0));
    EXPECT_FALSE(row.on(3));
}

TEST(SwitchRow, FirstClickIsAlwaysReportedAndResetKeepsTheLastReport) {
    SwitchRow row;
    int changes = 0;
    row.Change = [&] { ++changes; };
    row.click(0); // 10000000
    EXPECT_EQ(changes, 1);
    row.SIMI_Reset();
    EXPECT_FALSE(row.on(0));
    // Reset turns the switches off, but Stato_I still holds the last report, so clicking switch 0
    // rebuilds the same 10000000 and nothing fires.
    EXPECT_EQ(row.Stato_I(), "10000000");
    row.click(0); // rebuilds 10000000 again: nothing new
    EXPECT_EQ(changes, 1);
}

TEST(SwitchRow, HostStateIsStoredOnlyAndOverwrittenByTheNextClick) {
    SwitchRow row;
    int changes = 0;
    row.Change = [&] { ++changes; };
    row.setStato_I("11111111");
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(row.on(1));
    row.click(1);
    EXPECT_EQ(row.Stato_I(), "01000000");
    EXPECT_EQ(changes, 1);
}

TEST(SwitchRow, SilentRowStillMovesAndComparesWithTheReportBefore) {
    SwitchRow row;
    std::vector<std::string> seen;
    row.Change = [&] { seen.push_back(row.Stato_I()); };
    row.click(2); // 00100000 reported
    row.setSIMI_Int(false);
    row.click(2);
    row.click(5);
    EXPECT_EQ(row.Stato_I(), "00000100");
    row.setSIMI_Int(true);
    // The silent clicks were never reported, so the comparison is against 00100000.
    row.click(5); // 00000000: differs from 00100000
    row.click(2); // 00100000: differs from 00000000
    EXPECT_EQ(seen, (std::vector<std::string>{"00100000", "00000000", "00100000"}));
}

TEST(SwitchRow, EverySwitchTogglesItsOwnBitAndBackAgain) {
    SwitchRow row;
    std::vector<std::string> seen;
    row.Change = [&] { seen.push_back(row.Stato_I()); };
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        std::string on(8, '0');
        on[static_cast<std::size_t>(k)] = '1';
        row.click(k);
        EXPECT_TRUE(row.on(k));
        EXPECT_EQ(row.Stato_I(), on);
        row.click(k);
        EXPECT_FALSE(row.on(k));
        EXPECT_EQ(row.Stato_I(), "00000000");
    }
    EXPECT_EQ(seen.size(), 16u);
}

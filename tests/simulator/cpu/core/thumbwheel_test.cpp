/*
 * Checks the two-digit thumbwheel. Stepping tens or units wraps within 0 to 9 without touching the
 * other digit. SimC_Stato is the units BCD nibble followed by the tens nibble, each least
 * significant bit first. Change fires only when the state string differs from the last one,
 * including states set by the host.
 */
#include "simulator/cpu/core/thumbwheel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace brenvik;

TEST(Thumbwheel, DigitsMapToBcdUnitsNibbleFirst) {
    const char* nibbles[] = {"0000", "1000", "0100", "1100", "0010", "1010", "0110", "1110", "0001", "1001"};
    for (int d = 0; d < 10; ++d)
        EXPECT_EQ(bcdNibble(d), nibbles[d]) << d;

    Thumbwheel tw;
    for (int i = 0; i < 4; ++i)
        tw.stepTens(+1);
    for (int i = 0; i < 7; ++i)
        tw.stepUnits(+1);
    // Units 7 gives 1110 and tens 4 gives 0010, so 47 reads 11100010.
    EXPECT_EQ(tw.SimC_Stato(), "11100010"); // 47 -> byte 0x47
}

TEST(Thumbwheel, DigitsWrapWithoutCarryOrBorrow) {
    struct Case {
        int tens, units;
        bool unitsStep;
        int delta;
        int wantTens, wantUnits;
    };
    const Case cases[] = {
        {4, 9, true, +1, 4, 0}, // 49 -> 40
        {4, 0, true, -1, 4, 9}, // 40 -> 49
        {9, 5, false, +1, 0, 5},
        {0, 5, false, -1, 9, 5},
    };
    for (const auto& c : cases) {
        Thumbwheel tw;
        for (int i = 0; i < c.tens; ++i)
            tw.stepTens(+1);
        for (int i = 0; i < c.units; ++i)
            tw.stepUnits(+1);
        if (c.unitsStep)
            tw.stepUnits(c.delta);
        else
            tw.stepTens(c.delta);
        EXPECT_EQ(tw.tens(), c.wantTens);
        EXPECT_EQ(tw.units(), c.wantUnits);
        EXPECT_EQ(tw.SimC_Stato(), bcdNibble(c.wantUnits) + bcdNibble(c.wantTens));
    }
}

TEST(Thumbwheel, ReportsOnlyChangesAndHostStatesUntilTheNextStep) {
    Thumbwheel tw;
    std::vector<std::string> seen;
    tw.Change = [&] { seen.push_back(tw.SimC_Stato()); };
    tw.setSimC_Stato("00000000"); // the cleared state was announced at creation
    tw.setSimC_Stato("11111111"); // not BCD: stored and reported, digits unchanged
    tw.setSimC_Stato("11111111");
    EXPECT_EQ(tw.tens(), 0);
    tw.stepUnits(+1);
    tw.stepUnits(-1);
    tw.stepUnits(-1);
    tw.stepUnits(+1); // back to 00, a change from 09
    tw.SimC_Clear();  // already 00: nothing
    // The repeated 11111111 and SimC_Clear on 00 add nothing. Starting from 00, units +1 gives
    // 10000000, -1 gives 00000000, and a second -1 wraps to 9, giving 10010000.
    EXPECT_EQ(seen, (std::vector<std::string>{"11111111", "10000000", "00000000", "10010000", "00000000"}));
}

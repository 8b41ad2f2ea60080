/*
 * Checks the About box model: versionLine joins a VersionRecord's numbers and description, and
 * AboutScroll, driven by a VirtualClock, scrolls a picture taller than its frame, calling back
 * with each automatic step.
 */
#include "common/core/about_model.h"

#include "common/core/virtual_clock.h"

#include <gtest/gtest.h>

#include <vector>

using namespace brenvik;

TEST(AboutModel, VersionLineJoinsTheVersionNumbersAndTheFileDescription) {
    EXPECT_EQ(versionLine(VersionRecord{}), "Ver. 1.0.1   15/06/2002");
    EXPECT_EQ(versionLine(VersionRecord{2, 13, 0, "x", "Scalerno"}), "Ver. 2.13.0   x");
}

TEST(AboutScroll, WaitsTwoSecondsThenScrollsToItsEndInEightyFiveStepsAndStays) {
    VirtualClock clock;
    std::vector<int> seen;
    AboutScroll s(clock, 3480, 2475, [&](int v) { seen.push_back(v); });
    // The maximum is the picture height less the frame height, 3480 - 2475 = 1005; 60 is both the
    // start value and the lowest setValue allows.
    EXPECT_EQ(s.maximum(), 1005);
    EXPECT_EQ(s.value(), 60);
    EXPECT_EQ(s.pictureTop(), -60);

    clock.advanceMs(2000);
    EXPECT_TRUE(s.scrolling());
    EXPECT_TRUE(seen.empty());
    clock.advanceMs(100);
    // One step of 10 per 100 ms: 60 + 10 = 70.
    EXPECT_EQ(s.value(), 70);

    clock.advanceMs(8500);
    // 85 steps of 10 from 60 reach 910, the first value past 1005 - 100 = 905, so scrolling ends
    // there.
    EXPECT_EQ(s.value(), 910);
    EXPECT_EQ(seen.size(), 85u);
    EXPECT_FALSE(s.scrolling());
    EXPECT_EQ(s.pictureTop(), -910);

    clock.advanceMs(60000); // stands still, never returns to the top by itself
    EXPECT_EQ(s.value(), 910);
    EXPECT_EQ(seen.size(), 85u);
}

TEST(AboutScroll, UserMovesStayInRangeAndAScrollNearTheEndStopsAtOnce) {
    VirtualClock clock;
    AboutScroll s(clock, 3480, 2475);
    s.setValue(5000);
    EXPECT_EQ(s.value(), 1005);
    s.setValue(0);
    EXPECT_EQ(s.value(), 60);

    s.setValue(950); // already past maximum - 100 when scrolling begins
    clock.advanceMs(2100);
    EXPECT_EQ(s.value(), 950);
    EXPECT_FALSE(s.scrolling());
}

TEST(AboutScroll, APictureNoTallerThanItsFrameNeverMoves) {
    VirtualClock clock;
    AboutScroll s(clock, 1000, 2475);
    clock.advanceMs(10000);
    EXPECT_EQ(s.value(), 60);
    EXPECT_FALSE(s.scrolling());
}

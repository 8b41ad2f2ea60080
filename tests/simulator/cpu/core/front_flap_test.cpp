/*
 * Drives a flap on a virtual clock and checks its travel: a click starts a 17-tick opening or
 * closing run, clicks during a run are ignored, and the tooltip follows the resting state. A plant
 * takeover forces the flap closed and disabled from any position until the panel enables it again.
 */
#include "simulator/cpu/core/front_flap.h"

#include "common/core/virtual_clock.h"

#include <gtest/gtest.h>

using namespace brenvik;

namespace {

// Advances one tick at a time while the flap moves and returns how many ticks that took; the cap
// of 100 ends the loop if a flap never settles.
int ticksUntilStill(VirtualClock& clock, FrontFlap& flap) {
    int ticks = 0;
    while (flap.moving() && ticks < 100) {
        clock.advanceMs(FrontFlap::kTickMs);
        ++ticks;
    }
    return ticks;
}

} // namespace

TEST(FrontFlap, OpensAndClosesInSeventeenTicksWithItsTooltips) {
    VirtualClock clock;
    FrontFlap flap(clock);
    EXPECT_EQ(flap.top(), 0);
    EXPECT_EQ(flap.toolTip(), "");

    flap.click();
    clock.advanceMs(50);
    EXPECT_EQ(flap.top(), -40);
    // The 50 ms already advanced counts as one tick, hence the +1.
    EXPECT_EQ(ticksUntilStill(clock, flap) + 1, 17);
    EXPECT_EQ(flap.top(), FrontFlap::kOpenTop);
    EXPECT_TRUE(flap.Sportello_Aperto());
    EXPECT_EQ(flap.toolTip(), "Click per Chiudere");

    flap.click();
    EXPECT_EQ(ticksUntilStill(clock, flap), 17);
    EXPECT_EQ(flap.top(), 0);
    EXPECT_FALSE(flap.Sportello_Aperto());
    EXPECT_EQ(flap.toolTip(), "Click per Aprire");
}

TEST(FrontFlap, ClickWhileMovingChangesNothing) {
    VirtualClock clock;
    FrontFlap flap(clock);
    flap.click();
    clock.advanceMs(5 * 50);
    flap.click();
    // Five of the 17 ticks passed before the ignored click, so 12 remain.
    EXPECT_EQ(ticksUntilStill(clock, flap), 12);
    EXPECT_TRUE(flap.Sportello_Aperto());
}

TEST(FrontFlap, PlantTakeoverAlwaysEndsClosedAndDisabled) {
    struct Case {
        const char* name;
        int ticksBefore; // after a click at a closed flap; -1: no click
    };
    // A ticksBefore of 40 is well past the 17-tick run, so that case starts from a flap that has
    // fully opened.
    const Case cases[] = {{"closed and still", -1}, {"opening halfway", 6}, {"fully open", 40}};
    for (const auto& c : cases) {
        VirtualClock clock;
        FrontFlap flap(clock);
        if (c.ticksBefore >= 0) {
            flap.click();
            clock.advanceMs(c.ticksBefore * 50);
        }
        flap.closeForPlant();
        flap.click(); // disabled: ignored
        ticksUntilStill(clock, flap);
        EXPECT_EQ(flap.top(), 0) << c.name;
        EXPECT_FALSE(flap.Sportello_Aperto()) << c.name;
        EXPECT_FALSE(flap.enabled()) << c.name;

        flap.enableForPanel();
        EXPECT_EQ(flap.top(), 0) << c.name; // stays closed until clicked
        flap.click();
        EXPECT_TRUE(flap.moving()) << c.name;
    }
}

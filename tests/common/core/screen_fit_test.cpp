/*
 * Checks fitOnScreen against a table of wanted frames on an area starting at y 24, 800 wide and
 * 576 high: each frame must move only as far as it needs to stand wholly on the area, keeping its
 * size.
 */
#include "common/core/screen_fit.h"

#include <gtest/gtest.h>

using brenvik::fitOnScreen;
using brenvik::ScreenRect;

// An area of 800 x 600 below a panel 24 pixels high; windows keep their size wherever they go.
TEST(FitOnScreen, MovesAWindowOnlyAsFarAsItsFrameNeedsToStandWhollyOnTheArea) {
    const ScreenRect area{0, 24, 800, 576};
    const struct {
        const char* what;
        ScreenRect wanted;
        ScreenRect expected;
    } cases[] = {
        {"inside", {450, 30, 300, 200}, {450, 30, 300, 200}},
        {"touching the right and lower edges", {500, 400, 300, 200}, {500, 400, 300, 200}},
        {"past the right edge", {450, 30, 471, 270}, {329, 30, 471, 270}},
        {"past the lower edge", {329, 308, 470, 480}, {329, 120, 470, 480}},
        {"past both", {700, 500, 200, 200}, {600, 400, 200, 200}},
        {"under the panel", {0, 0, 300, 200}, {0, 24, 300, 200}},
        {"left of the area", {-40, 100, 300, 200}, {0, 100, 300, 200}},
        {"wider and higher than the area", {100, 100, 900, 700}, {0, 24, 900, 700}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Past the right edge, for example: 450 + 471 = 921 overshoots 800 by 121, so x becomes
        // 329 while y stays 30.
        EXPECT_EQ(fitOnScreen(c.wanted, area), c.expected);
    }
}

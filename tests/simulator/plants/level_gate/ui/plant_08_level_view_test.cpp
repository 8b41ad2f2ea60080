// Plant 08 view: offscreen paint while the levels move, and the mouse on selectors, buttons and
// pump.
#include "simulator/plants/level_gate/ui/plant_08_level_view.h"

#include "common/core/virtual_clock.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace brenvik {
namespace {

TEST(LevelView, SelectorsButtonsAndPumpAnswerTheMouse) {
    VirtualClock clock;
    Ctr_Level0 lv(clock);
    LevelView v(lv);
    v.resize(v.sizeHint());
    // Outputs 1 to 3 on and two virtual seconds let the levels move before the first offscreen
    // paint.
    lv.setStatoUscite("1110000000000000");
    clock.advanceMs(2000);
    QImage img(v.size(), QImage::Format_ARGB32);
    v.render(&img);

    // statoIngressi is indexed from 0 here, so index 9 is input character 10.
    QTest::mouseClick(&v, Qt::LeftButton, {}, v.elementCentre("SA3"));
    EXPECT_EQ(lv.selector(3), 1);
    EXPECT_EQ(lv.statoIngressi()[9], '1');
    // Press and release are sent apart so the button's momentary hold can be checked between them.
    QTest::mousePress(&v, Qt::LeftButton, {}, v.elementCentre("SB2"));
    EXPECT_EQ(lv.statoIngressi()[12], '1');
    QTest::mouseRelease(&v, Qt::LeftButton, {}, v.elementCentre("SB2"));
    EXPECT_EQ(lv.statoIngressi()[12], '0');
    QTest::mouseClick(&v, Qt::LeftButton, {}, v.elementCentre("FR1"));
    EXPECT_EQ(lv.pumpPicture(), Ctr_Level0::PumpPicture::Tripped);
    // The view paints again into the same image, now with the pump tripped.
    v.render(&img);
}

} // namespace
} // namespace brenvik

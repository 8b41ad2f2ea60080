// The three mixer views: offscreen paint with liquid in the tank and flowing lines, and the mouse
// on their selectors, push buttons, motors, spinner and product labels.
#include "simulator/plants/mixers/ui/plant_10_misc_view.h"
#include "simulator/plants/mixers/ui/plant_12_mis2_view.h"
#include "simulator/plants/mixers/ui/plant_13_mis4_view.h"

#include "common/core/virtual_clock.h"

#include <QImage>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace brenvik {
namespace {

// The view painted at its own size; the tank's liquid colour shows at `liquidTwips`.
QImage rendered(PlantView& v, const QPointF& liquidTwips) {
    // Sizes the view to its hint and paints it into an ARGB32 image, then samples the pixel at the
    // twip point divided by 15, that is 15 twips to the pixel; a wrong colour fails the test
    // without stopping it.
    v.resize(v.sizeHint());
    QImage img(v.size(), QImage::Format_ARGB32);
    v.render(&img);
    const QColor c = img.pixelColor((liquidTwips / 15).toPoint());
    EXPECT_EQ(c, QColor(0, 192, 192));
    return img;
}

TEST(MixerViews, Plant10PaintsItsLiquidAndAnswersSelectorsMotorsAndSpinner) {
    VirtualClock clock;
    ctr_Misc ml(clock);
    MiscelaView v(ml);
    // Outputs 1, 4, 5, 6 and 7 on for 30 s of virtual time put liquid in the tank before painting.
    ml.setStatoUscite("1001111000000000");
    clock.advanceMs(30000);
    rendered(v, {1800, 2550});

    // Clicking SA3 sets character 14 of the inputs.
    QTest::mouseClick(&v, Qt::LeftButton, {}, v.elementCentre("SA3"));
    EXPECT_EQ(ml.statoIngressi()[13], '1');
    QTest::mouseClick(&v, Qt::LeftButton, {}, v.elementCentre("FR2"));
    EXPECT_EQ(ml.motorPicture(1), MixerControl::MotorPicture::Tripped);
    ASSERT_NE(v.valueSpinner("UpDown1"), nullptr);
    EXPECT_EQ(v.valueSpinner("UpDown1")->value(), 50);
    // The spinner starts at 50 and a new value goes straight to the temperature set point.
    v.valueSpinner("UpDown1")->setValue(51);
    EXPECT_EQ(ml.temperature().setPoint(), 51);
    // The code table shows only while BL is held down.
    QTest::mousePress(&v, Qt::LeftButton, {}, v.elementCentre("BL"));
    EXPECT_TRUE(ml.codeTableShown());
    QTest::mouseRelease(&v, Qt::LeftButton, {}, v.elementCentre("BL"));
    EXPECT_FALSE(ml.codeTableShown());
}

TEST(MixerViews, Plant12PaintsItsLiquidAndAnswersButtonsAndTheMushroom) {
    VirtualClock clock;
    ctr_Mis2 ml(clock);
    Misc2View v(ml);
    ml.setStatoUscite("1111010000000000");
    clock.advanceMs(20000);
    rendered(v, {2200, 2000});

    // SB9 reads 0 in character 16 while held and 1 again once released.
    QTest::mousePress(&v, Qt::LeftButton, {}, v.elementCentre("SB9"));
    EXPECT_EQ(ml.statoIngressi()[15], '0');
    QTest::mouseRelease(&v, Qt::LeftButton, {}, v.elementCentre("SB9"));
    EXPECT_EQ(ml.statoIngressi()[15], '1');
    QTest::mouseClick(&v, Qt::LeftButton, {}, v.elementCentre("SB1"));
    EXPECT_TRUE(ml.emergencyLatched());
    QTest::mouseClick(&v, Qt::LeftButton, {}, v.elementCentre("SA"));
    EXPECT_TRUE(ml.selectorOn());
}

TEST(MixerViews, Plant13PaintsItsLiquidAndAProductLabelHeldStopsTheSupply) {
    VirtualClock clock;
    ctr_Mis4 ms(clock);
    Misc4View v(ms);
    ms.setStatoUscite("0101011000000000");
    clock.advanceMs(30000);
    rendered(v, {3560, 2300});

    // Holding product label B takes the supply away only until release.
    QTest::mousePress(&v, Qt::LeftButton, {}, v.elementCentre("B"));
    EXPECT_FALSE(ms.supplyAvailable());
    QTest::mouseRelease(&v, Qt::LeftButton, {}, v.elementCentre("B"));
    EXPECT_TRUE(ms.supplyAvailable());
    QTest::mouseClick(&v, Qt::LeftButton, {}, v.elementCentre("FR1"));
    EXPECT_TRUE(ms.relayTripped(0));
    // Clicking SB4 drives character 12 of the inputs to 0.
    QTest::mouseClick(&v, Qt::LeftButton, {}, v.elementCentre("SB4"));
    EXPECT_EQ(ms.statoIngressi()[11], '0');
}

} // namespace
} // namespace brenvik

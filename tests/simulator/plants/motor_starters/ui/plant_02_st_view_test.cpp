// Plants 02 and 03 views: offscreen paint, and mouse gestures on the drawing reaching the model.
#include "simulator/plants/motor_starters/ui/plant_02_st_view.h"
#include "simulator/plants/motor_starters/ui/plant_03_st2_view.h"

#include "common/core/virtual_clock.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace brenvik {
namespace {

// Builds ST and ST2 models on a virtual clock, puts their views over them and sends mouse events
// to element centres, checking the model's inputs and parts after each one. paintOnce sizes a view
// to its size hint and renders it into an image; each test calls it once before the gestures and
// once after them.
void paintOnce(PlantView& v) {
    v.resize(v.sizeHint());
    QImage img(v.size(), QImage::Format_ARGB32);
    v.render(&img);
    EXPECT_FALSE(img.isNull());
}

TEST(StView, ButtonsRelayAndContactorsAnswerTheMouse) {
    VirtualClock clock;
    ST st(clock);
    StView v(st);
    paintOnce(v);
    QTest::mousePress(&v, Qt::LeftButton, {}, v.elementCentre("SB2"));
    EXPECT_EQ(st.statoIngressi(), "1100011000000000");
    QTest::mouseRelease(&v, Qt::LeftButton, {}, v.elementCentre("SB2"));
    EXPECT_EQ(st.statoIngressi(), ST::kRest);
    QTest::mouseClick(&v, Qt::LeftButton, {}, v.elementCentre("FR"));
    EXPECT_TRUE(st.relay("FR")->tripped());
    // A double-click forces KM1, which is contactor 0.
    QTest::mouseDClick(&v, Qt::LeftButton, {}, v.elementCentre("KM1"));
    EXPECT_TRUE(st.contactor(0).energised());
    paintOnce(v);
}

TEST(St2View, SecondMotorElementsAnswerTheMouse) {
    VirtualClock clock;
    ST2 st(clock);
    St2View v(st);
    paintOnce(v);
    QTest::mouseDClick(&v, Qt::LeftButton, {}, v.elementCentre("KM4"));
    EXPECT_TRUE(st.motorM2Running());
    QTest::mouseClick(&v, Qt::LeftButton, {}, v.elementCentre("FR2"));
    // FR2's click clears character 10, while FR1's character 9 stays closed.
    EXPECT_EQ(st.statoIngressi().substr(8, 2), "10");
    QTest::mousePress(&v, Qt::LeftButton, {}, v.elementCentre("SB3"));
    // Index 3 is character 4, SB3's normally open contact.
    EXPECT_EQ(st.statoIngressi()[3], '1');
    QTest::mouseRelease(&v, Qt::LeftButton, {}, v.elementCentre("SB3"));
    paintOnce(v);
}

} // namespace
} // namespace brenvik

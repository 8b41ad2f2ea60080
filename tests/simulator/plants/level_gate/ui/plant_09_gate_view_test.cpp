// Plant 09 view: offscreen paint while the gate moves, and the mouse on selector, beam and motor.
#include "simulator/plants/level_gate/ui/plant_09_gate_view.h"

#include "common/core/virtual_clock.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace brenvik {
namespace {

TEST(GateView, KeySelectorBeamAndMotorAnswerTheMouse) {
    VirtualClock clock;
    Ctr_Canc ca(clock);
    GateView v(ca);
    v.resize(v.sizeHint());
    // Output character 1 supplies the photocell and character 4 drives KM2, so the gate has moved
    // during the second before the paint.
    ca.setStatoUscite("1001000000000000");
    clock.advanceMs(1000);
    QImage img(v.size(), QImage::Format_ARGB32);
    v.render(&img);

    QTest::mousePress(&v, Qt::LeftButton, {}, v.elementCentre("SA_2"));
    // Index 8 is input character 9, which the key selector's SA_2 position holds while pressed.
    EXPECT_EQ(ca.statoIngressi()[8], '1');
    QTest::mouseRelease(&v, Qt::LeftButton, {}, v.elementCentre("SA_2"));
    EXPECT_EQ(ca.statoIngressi()[8], '0');
    // The beam press is taken only because output character 1 keeps the photocell supplied.
    QTest::mousePress(&v, Qt::LeftButton, {}, v.elementCentre("B"));
    EXPECT_TRUE(ca.beamInterrupted());
    QTest::mouseRelease(&v, Qt::LeftButton, {}, v.elementCentre("B"));
    QTest::mouseClick(&v, Qt::LeftButton, {}, v.elementCentre("FR"));
    EXPECT_EQ(ca.motorPicture(), Ctr_Canc::MotorPicture::Tripped);
    // The view paints again with the thermal relay tripped.
    v.render(&img);
}

} // namespace
} // namespace brenvik

// The views of plants 11, 14 and 17 offscreen: they paint their model and their hot spots reach it.
#include "simulator/plants/transport/ui/plant_11_garage_view.h"
#include "simulator/plants/transport/ui/plant_14_elevator_view.h"
#include "simulator/plants/transport/ui/plant_17_position_view.h"
#include "simulator/plants/transport/ui/transport_paint.h"

#include "common/core/virtual_clock.h"
#include "simulator/plants/framework/ui/frm_processo.h"
#include "simulator/plants/plant_harness.h"

#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace brenvik {
namespace {

TEST(TransportViews, TheCarParkViewCallsACarAndSendsAParkedCarOut) {
    VirtualClock clock;
    ctr_Garage ga{clock};
    GarageView view(ga);
    // Doubling the size hint sends every click through the view's scaling, so elementCentre has to
    // give each hot spot's centre at the current size for the clicks to land.
    view.resize(view.sizeHint() * 2);
    // The entering car has to be called with cmdIng before SB1 is clicked; SB1 then gives it entry
    // bay 1.
    QTest::mouseClick(&view, Qt::LeftButton, {}, view.elementCentre("cmdIng"));
    EXPECT_TRUE(ga.enteringCarVisible());
    QTest::mouseClick(&view, Qt::LeftButton, {}, view.elementCentre("SB1"));
    EXPECT_EQ(ga.postoIngresso(), 1);
    const QImage image = view.grab().toImage();
    EXPECT_FALSE(image.isNull());
    // The image is saved only when BRENVIK_SHOTS names a directory; otherwise the test checks only
    // that the grab produced a non-null image.
    if (const char* dir = std::getenv("BRENVIK_SHOTS")) image.save(QString(dir) + "/plant11.png");
}

TEST(TransportViews, TheElevatorViewCallsTheCabinAndSetsTheLoad) {
    VirtualClock clock;
    ctr_Ascensore ms{clock};
    ElevatorView view(ms);
    view.resize(view.sizeHint() * 2);
    // Press and release are sent apart so the input row can be read while SB1 is held down, when
    // character 5 of statoIngressi is '1'.
    QTest::mousePress(&view, Qt::LeftButton, {}, view.elementCentre("SB1"));
    EXPECT_EQ(ms.statoIngressi()[5], '1');
    QTest::mouseRelease(&view, Qt::LeftButton, {}, view.elementCentre("SB1"));
    QTest::mouseClick(&view, Qt::LeftButton, {}, view.elementCentre("UpD1+"));
    EXPECT_EQ(ms.carico(), 1);
    // The outputs are set first, and the virtual clock is then advanced by 1000 ms, so the model
    // runs under them before the grab paints it.
    ms.setStatoUscite("0101000000000000");
    clock.advanceMs(1000);
    const QImage image = view.grab().toImage();
    EXPECT_FALSE(image.isNull());
    if (const char* dir = std::getenv("BRENVIK_SHOTS")) image.save(QString(dir) + "/plant14.png");
}

TEST(TransportViews, ThePositionViewJogsTheCarriageAndTurnsTheSpinners) {
    VirtualClock clock;
    ctr_Assi ms{clock};
    PositionView view(ms);
    view.resize(view.sizeHint() * 2);
    // The jog lasts as long as the virtual clock advances between press and release: 1000 ms here
    // gives position 1740.
    QTest::mousePress(&view, Qt::LeftButton, {}, view.elementCentre("cmdV1"));
    clock.advanceMs(1000);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, view.elementCentre("cmdV1"));
    EXPECT_DOUBLE_EQ(ms.position(), 1740);
    // One click on UpD1+ moves etRif from its starting value to "5.1".
    QTest::mouseClick(&view, Qt::LeftButton, {}, view.elementCentre("UpD1+"));
    EXPECT_EQ(ms.etRif(), "5.1");
    QTest::mouseClick(&view, Qt::LeftButton, {}, view.elementCentre("SA"));
    EXPECT_TRUE(ms.selectorM());
    ms.setStatoUscite("1010100000000000");
    const QImage image = view.grab().toImage();
    EXPECT_FALSE(image.isNull());
    if (const char* dir = std::getenv("BRENVIK_SHOTS")) image.save(QString(dir) + "/plant17.png");
}

// The value displays of the three views (the elevator's position and load among them) centre the
// glyphs of their value, not the font's line: dots, which stand on the baseline, come out in the
// middle of the box.
TEST(TransportViews, AValueDisplayCentresTheGlyphsOfItsValue) {
    // A 50 by 30 image with a 40 by 20 box at (5, 5) puts the box centre at (25, 15), which the
    // glyph pixels must match to within one pixel.
    QImage image(50, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QRectF box(5, 5, 40, 20);
    QPainter p(&image);
    transport::display(p, box, "...", Qt::white);
    p.end();
    // The glyphs: the dark pixels inside the outline.
    QRectF ink;
    // The scan keeps two pixels inside the box on every side (x 7 to 42, y 7 to 22), and a pixel
    // with a gray level below 128 counts as ink.
    for (int y = 7; y < 23; ++y)
        for (int x = 7; x < 43; ++x)
            if (qGray(image.pixel(x, y)) < 128) ink |= QRectF(x, y, 1, 1);
    // With no ink the union stays empty and has no meaningful centre, so the test stops here.
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_NEAR(ink.center().x(), box.center().x(), 1);
    EXPECT_NEAR(ink.center().y(), box.center().y(), 1);
}

TEST(TransportWindows, TheElevatorWindowAppliesBothSlidersAtLoadAndSendsItsAnalogValues) {
    PlantHarness host;
    host.linkPlc(14);
    QPointer<FrmProcesso> w =
        new FrmProcesso(plantWindow(14), "US-14.htm", makePlantModel(14, host.clock), &makePlant14View, host);
    auto& ms = static_cast<ctr_Ascensore&>(w->model());
    ASSERT_NE(w->slider(1), nullptr);
    // At load the sliders read 2 and 5, and the model holds ten times each: deltaS 20 and deltaP
    // 50.
    EXPECT_EQ(w->slider(0)->value(), 2);
    EXPECT_EQ(w->slider(1)->value(), 5);
    EXPECT_EQ(ms.deltaS(), 20);
    EXPECT_EQ(ms.deltaP(), 50);
    EXPECT_EQ(host.inputRows(), ctr_Ascensore::kRest);
    EXPECT_FLOAT_EQ(host.cpu.Val_AI[1], 2.0f);
    // Slider 1 at 1 gives deltaP 10, while deltaS keeps the 20 that slider 0 set.
    w->slider(1)->setValue(1); // the hysteresis slider alone rewrites both settings
    EXPECT_EQ(ms.deltaP(), 10);
    EXPECT_EQ(ms.deltaS(), 20);
    // The load reaches Val_AI[0] right away, with no clock step in between.
    ms.setValue("UpD1", 6);
    EXPECT_FLOAT_EQ(host.cpu.Val_AI[0], 6.0f);
    delete w;
}

TEST(TransportWindows, ThePositionWindowWritesValAiItselfAndSamplesValAq) {
    PlantHarness host;
    host.linkPlc(17);
    QPointer<FrmProcesso> w =
        new FrmProcesso(plantWindow(17), "US-17.htm", makePlantModel(17, host.clock), &makePlant17View, host);
    auto& ms = static_cast<ctr_Assi&>(w->model());
    EXPECT_EQ(host.inputRows(), ctr_Assi::kRest);
    EXPECT_FLOAT_EQ(host.cpu.Val_AI[1], 5.0f);
    EXPECT_FLOAT_EQ(host.cpu.Val_AI[2], 0.005f);
    // With Val_AQ[0] at 5 and these outputs, 100 ms of virtual time take the carriage to 1450, and
    // its volts are copied into Val_AI[0] in that same step.
    host.cpu.Val_AQ[0] = 5;
    host.outputs()->setStatoUscite("1010000000000000");
    host.clock.advanceMs(100);
    EXPECT_DOUBLE_EQ(ms.position(), 1450);
    EXPECT_FLOAT_EQ(host.cpu.Val_AI[0], ms.positionVolts());
    delete w;
    // Deleting the window leaves Val_AI[1] at the 5 it wrote.
    EXPECT_FLOAT_EQ(host.cpu.Val_AI[1], 5.0f); // kept after the window has gone
}

} // namespace
} // namespace brenvik

// The views of plants 11, 14 and 17 offscreen: they paint their model and their hot spots reach it.
#include "simulator/plants/transport/ui/plant_11_garage_view.h"
#include "simulator/plants/transport/ui/plant_14_elevator_view.h"
#include "simulator/plants/transport/ui/plant_17_position_view.h"

#include "common/core/virtual_clock.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace brenvik {
namespace {

TEST(TransportViews, TheCarParkViewCallsACarAndSendsAParkedCarOut) {
    VirtualClock clock;
    ctr_Garage ga{clock};
    GarageView view(ga);
    view.resize(view.sizeHint() * 2);
    QTest::mouseClick(&view, Qt::LeftButton, {}, view.elementCentre("cmdIng"));
    EXPECT_TRUE(ga.enteringCarVisible());
    QTest::mouseClick(&view, Qt::LeftButton, {}, view.elementCentre("SB1"));
    EXPECT_EQ(ga.postoIngresso(), 1);
    const QImage image = view.grab().toImage();
    EXPECT_FALSE(image.isNull());
    if (const char* dir = std::getenv("BRENVIK_SHOTS")) image.save(QString(dir) + "/plant11.png");
}

TEST(TransportViews, TheElevatorViewCallsTheCabinAndSetsTheLoad) {
    VirtualClock clock;
    ctr_Ascensore ms{clock};
    ElevatorView view(ms);
    view.resize(view.sizeHint() * 2);
    QTest::mousePress(&view, Qt::LeftButton, {}, view.elementCentre("SB1"));
    EXPECT_EQ(ms.statoIngressi()[5], '1');
    QTest::mouseRelease(&view, Qt::LeftButton, {}, view.elementCentre("SB1"));
    QTest::mouseClick(&view, Qt::LeftButton, {}, view.elementCentre("UpD1+"));
    EXPECT_EQ(ms.carico(), 1);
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
    QTest::mousePress(&view, Qt::LeftButton, {}, view.elementCentre("cmdV1"));
    clock.advanceMs(1000);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, view.elementCentre("cmdV1"));
    EXPECT_DOUBLE_EQ(ms.position(), 1740);
    QTest::mouseClick(&view, Qt::LeftButton, {}, view.elementCentre("UpD1+"));
    EXPECT_EQ(ms.etRif(), "5.1");
    QTest::mouseClick(&view, Qt::LeftButton, {}, view.elementCentre("SA"));
    EXPECT_TRUE(ms.selectorM());
    ms.setStatoUscite("1010100000000000");
    const QImage image = view.grab().toImage();
    EXPECT_FALSE(image.isNull());
    if (const char* dir = std::getenv("BRENVIK_SHOTS")) image.save(QString(dir) + "/plant17.png");
}

} // namespace
} // namespace brenvik

// Offscreen plant windows of plants 00, 01 and 16 over the plant harness: the inputs reach the
// rows when the window loads, a click on a painted push button reaches the model and the rows,
// the I/O check box sets the height, the simulator box hands the inputs back, closing unlinks.
#include "simulator/plants/framework/ui/frm_processo.h"
#include "simulator/plants/framework/ui/plant_view.h"
#include "simulator/plants/motor_starters/core/plant_00_km.h"
#include "simulator/plants/motor_starters/core/plant_01_inv.h"
#include "simulator/plants/motor_starters/ui/plant_00_view.h"
#include "simulator/plants/motor_starters/ui/plant_01_view.h"
#include "simulator/plants/plant_harness.h"
#include "simulator/plants/traffic_light/core/plant_16_semaf1.h"
#include "simulator/plants/traffic_light/ui/plant_16_view.h"

#include <QCheckBox>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace brenvik {
namespace {

struct Case {
    const char* name;
    std::function<std::unique_ptr<Controllo_Processo>(TimerService&)> make;
    ProcessoParams (*window)();
    PlantView* (*view)(Controllo_Processo& model, QWidget* parent);
    const char* rest0;
    const char* button;   // a normally open push button
    const char* pressed0; // SI(0) while it is held
    const char* caption;
};

const Case kCases[] = {
    {"00", [](TimerService& t) { return std::make_unique<KM>(t); }, plant00Window, makePlant00View,
     "10011000", "SB2", "11011000", " 00-Marcia/arresto M.A.T."},
    {"01", [](TimerService& t) { return std::make_unique<INV>(t); }, plant01Window, makePlant01View,
     "01000110", "SB3", "01010110", " 01-Inversione di Marcia M.A.T."},
    {"16", [](TimerService& t) { return std::make_unique<ctr_Semaf1>(t); }, plant16Window, makePlant16View,
     "00000000", "SB1", "01000000", " 16-Semaforo Pedonale."},
};

TEST(PlantWindows, LoadClickTickAndCloseEachPlant) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        PlantHarness host;
        VirtualClock& clock = host.clock;
        const ProcessoParams params = c.window();
        const auto makeView = c.view;
        QPointer<FrmProcesso> w =
            new FrmProcesso(params, std::string("US-") + c.name + ".htm", c.make(clock), makeView, host);
        // Loaded, not yet shown: the rest inputs are already in the rows.
        EXPECT_EQ(host.si0.Stato_I(), c.rest0);
        EXPECT_EQ(host.si1.Stato_I(), "00000000");
        EXPECT_EQ(host.outputs(), &w->model());
        EXPECT_EQ(w->windowTitle(), QString::fromLatin1(c.caption));
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));

        const QPoint at = w->view()->elementCentre(c.button);
        ASSERT_NE(at, QPoint(-1, -1));
        EXPECT_EQ(w->view()->elementAt(at), c.button);
        QTest::mousePress(w->view(), Qt::LeftButton, {}, at);
        EXPECT_EQ(host.si0.Stato_I(), c.pressed0);
        QTest::mouseRelease(w->view(), Qt::LeftButton, {}, at);
        EXPECT_EQ(host.si0.Stato_I(), c.rest0);

        EXPECT_EQ(w->heightTwips(), params.closedHeightTwips);
        const int closedPx = w->height();
        w->chkIO()->setChecked(true);
        EXPECT_EQ(w->heightTwips(), params.openHeightTwips);
        EXPECT_GT(w->height(), closedPx);
        EXPECT_EQ(w->FGr()->rowCount(), static_cast<int>(w->model().ioTable().rows.size()) + 1);

        // Ticked: the panel drives the inputs and a press is not forwarded; cleared: re-sent at
        // once.
        w->chkSim()->setChecked(true);
        EXPECT_TRUE(host.panel.panelInputs());
        QTest::mousePress(w->view(), Qt::LeftButton, {}, at);
        EXPECT_EQ(host.si0.Stato_I(), c.rest0);
        w->chkSim()->setChecked(false);
        EXPECT_FALSE(host.panel.panelInputs());
        EXPECT_EQ(host.si0.Stato_I(), c.pressed0);
        QTest::mouseRelease(w->view(), Qt::LeftButton, {}, at);

        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull());
        EXPECT_EQ(host.unlinks, 1);
        EXPECT_EQ(host.outputs(), nullptr);
    }
}

TEST(PlantWindows, DoubleClickOnAContactorForcesItAndAClickTripsTheRelay) {
    PlantHarness host;
    VirtualClock& clock = host.clock;
    const ProcessoParams params = plant01Window();
    const auto makeView = makePlant01View;
    auto* w = new FrmProcesso(params, "US-01.htm", std::make_unique<INV>(clock), makeView, host);
    auto& inv = static_cast<INV&>(w->model());
    const QPoint km1 = w->view()->elementCentre("KM1");
    QTest::mouseDClick(w->view(), Qt::LeftButton, {}, km1);
    EXPECT_TRUE(inv.km1().energised());
    EXPECT_EQ(host.si0.Stato_I(), "11000110");
    const QPoint fr = w->view()->elementCentre("FR");
    QTest::mouseClick(w->view(), Qt::LeftButton, {}, fr);
    EXPECT_TRUE(inv.fr().tripped());
    EXPECT_EQ(host.si0.Stato_I(), "11000010");
    delete w; // the destructor unlinks as well
    EXPECT_EQ(host.unlinks, 1);
}

} // namespace
} // namespace brenvik

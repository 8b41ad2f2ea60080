// Offscreen plant windows of plants 02, 03, 08 and 09 over a recording host: rest inputs on
// loading, a painted push button reaching the rows, the I/O box heights, the simulator box handing
// the inputs back and re-sending them (plant 03 too), timer steps forwarded, closing unlinks.
#include "common/core/virtual_clock.h"
#include "simulator/plants/basics/ui/plant_02_st_view.h"
#include "simulator/plants/basics/ui/plant_03_st2_view.h"
#include "simulator/plants/basics/ui/plant_08_level_view.h"
#include "simulator/plants/basics/ui/plant_09_gate_view.h"
#include "simulator/plants/plant_rows_host.h"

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
    std::function<PlantUi()> ui;
    const char* rest;
    const char* button;  // a normally open push button
    const char* pressed; // both rows while it is held
    const char* caption;
    int ioRows;
};

const Case kCases[] = {
    {"02", [](TimerService& t) { return std::make_unique<ST>(t); }, plant02Ui, "1000011000000000", "SB2",
     "1100011000000000", " 02-Teleavviatore Stella/Triangolo per M.A.T.", 14},
    {"03", [](TimerService& t) { return std::make_unique<ST2>(t); }, plant03Ui, "1000010011000000", "SB3",
     "1001010011000000", " 03-Ciclo automatico per due unit\xE0 operatrici.", 20},
    {"08", [](TimerService& t) { return std::make_unique<Ctr_Level0>(t); }, plant08Ui, "1111110100010000",
     "SB2", "1111110100011000", " 08-Controllo Livello Serbatoio.", 21},
    {"09", [](TimerService& t) { return std::make_unique<Ctr_Canc>(t); }, plant09Ui, "1000011000010000",
     "SB2", "1000011000110000", " 09-Automazione Cancello Elettrico.", 19},
};

TEST(PlantWindows0203Tanks, LoadClickBoxesAndCloseEachPlant) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        VirtualClock clock;
        RowsHost host;
        const PlantUi ui = c.ui();
        QPointer<FrmProcesso> w = new FrmProcesso(ui.params, std::string("US-") + c.name + ".htm",
                                                  c.make(clock), ui.makeView, host);
        EXPECT_EQ(host.rows(), c.rest);
        EXPECT_EQ(host.outputs, &w->model());
        EXPECT_EQ(w->windowTitle().toLatin1().toStdString(), c.caption);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));

        const QPoint at = w->view()->elementCentre(c.button);
        ASSERT_NE(at, QPoint(-1, -1));
        QTest::mousePress(w->view(), Qt::LeftButton, {}, at);
        EXPECT_EQ(host.rows(), c.pressed);
        QTest::mouseRelease(w->view(), Qt::LeftButton, {}, at);
        EXPECT_EQ(host.rows(), c.rest);

        EXPECT_EQ(w->heightTwips(), ui.params.closedHeightTwips);
        w->chkIO()->setChecked(true);
        EXPECT_EQ(w->heightTwips(), ui.params.openHeightTwips);
        EXPECT_EQ(w->FGr()->rowCount(), c.ioRows + 1);

        // Ticked: nothing is forwarded; cleared: the present inputs are sent at once, plant 03 too.
        w->chkSim()->setChecked(true);
        EXPECT_TRUE(host.panel);
        host.si[0] = host.si[1] = "00000000";
        QTest::mousePress(w->view(), Qt::LeftButton, {}, at);
        EXPECT_EQ(host.rows(), "0000000000000000");
        w->chkSim()->setChecked(false);
        EXPECT_FALSE(host.panel);
        EXPECT_EQ(host.rows(), c.pressed);
        QTest::mouseRelease(w->view(), Qt::LeftButton, {}, at);

        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull());
        EXPECT_EQ(host.unlinks, 1);
        EXPECT_EQ(host.outputs, nullptr);
    }
}

TEST(PlantWindows0203Tanks, PlantTimerStepsReachTheRows) {
    VirtualClock clock;
    RowsHost host;
    const PlantUi ui = plant09Ui();
    QPointer<FrmProcesso> w =
        new FrmProcesso(ui.params, "US-09.htm", std::make_unique<Ctr_Canc>(clock), ui.makeView, host);
    host.outputs->setStatoUscite("0001000000000000"); // KM2 opens the gate
    EXPECT_EQ(host.si[0], "10001110");                // KM2a follows its contactor
    clock.advanceMs(50);                              // first step: SQ2 released
    EXPECT_EQ(host.si[0], "10101110");
    clock.advanceMs(76 * 50);
    EXPECT_EQ(host.si[0], "00101110");
    delete w;
}

} // namespace
} // namespace brenvik

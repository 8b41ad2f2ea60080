// Offscreen plant windows of plants 02, 03, 08 and 09 over the plant harness: rest inputs on
// loading, a painted push button reaching the rows, the I/O box heights, the simulator box handing
// the inputs back and re-sending them (plant 03 too), timer steps forwarded, closing unlinks.
#include "simulator/plants/framework/ui/frm_processo.h"
#include "simulator/plants/level_gate/ui/plant_08_level_view.h"
#include "simulator/plants/level_gate/ui/plant_09_gate_view.h"
#include "simulator/plants/motor_starters/ui/plant_02_st_view.h"
#include "simulator/plants/motor_starters/ui/plant_03_st2_view.h"
#include "simulator/plants/plant_harness.h"

#include <QCheckBox>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace brenvik {
namespace {

// Each row of the case table carries a plant's model factory, window description, view factory and
// expected strings. One loop body runs the same window session for every row on a fresh harness,
// so the unlink count starts from zero for each plant. The window is built with the model and with
// the harness as host; the harness's panel rows and outputs() then show what the window forwards
// and links.
struct Case {
    const char* name;
    std::function<std::unique_ptr<Controllo_Processo>(TimerService&)> make;
    ProcessoParams (*window)();
    PlantView* (*view)(Controllo_Processo& model, QWidget* parent);
    // Both input rows joined into sixteen characters, with no element held.
    const char* rest;
    const char* button;  // a normally open push button
    const char* pressed; // both rows while it is held
    const char* caption;
    // Rows of the plant's I/O table; the window's grid has one row more.
    int ioRows;
};

// Captions are compared as Latin-1 bytes, so the escaped byte in plant 03's caption is matched as
// written.
const Case kCases[] = {
    {"02", [](TimerService& t) { return std::make_unique<ST>(t); }, plant02Window, makePlant02View,
     "1000011000000000", "SB2", "1100011000000000", " 02-Teleavviatore Stella/Triangolo per M.A.T.", 14},
    {"03", [](TimerService& t) { return std::make_unique<ST2>(t); }, plant03Window, makePlant03View,
     "1000010011000000", "SB3", "1001010011000000", " 03-Ciclo automatico per due unit\xE0 operatrici.", 20},
    {"08", [](TimerService& t) { return std::make_unique<Ctr_Level0>(t); }, plant08Window, makePlant08View,
     "1111110100010000", "SB2", "1111110100011000", " 08-Controllo Livello Serbatoio.", 21},
    {"09", [](TimerService& t) { return std::make_unique<Ctr_Canc>(t); }, plant09Window, makePlant09View,
     "1000011000010000", "SB2", "1000011000110000", " 09-Automazione Cancello Elettrico.", 19},
};

TEST(PlantWindows0203Tanks, LoadClickBoxesAndCloseEachPlant) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        PlantHarness host;
        VirtualClock& clock = host.clock;
        const ProcessoParams params = c.window();
        const auto makeView = c.view;
        // A QPointer turns null once the window is deleted, which the close check relies on.
        QPointer<FrmProcesso> w =
            new FrmProcesso(params, std::string("US-") + c.name + ".htm", c.make(clock), makeView, host);
        // Construction alone already sends the rest inputs and links the model as the panel's
        // outputs.
        EXPECT_EQ(host.inputRows(), c.rest);
        EXPECT_EQ(host.outputs(), &w->model());
        EXPECT_EQ(w->windowTitle().toLatin1().toStdString(), c.caption);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));

        const QPoint at = w->view()->elementCentre(c.button);
        // The assertion treats (-1, -1) as an element the view cannot place.
        ASSERT_NE(at, QPoint(-1, -1));
        QTest::mousePress(w->view(), Qt::LeftButton, {}, at);
        EXPECT_EQ(host.inputRows(), c.pressed);
        QTest::mouseRelease(w->view(), Qt::LeftButton, {}, at);
        EXPECT_EQ(host.inputRows(), c.rest);

        EXPECT_EQ(w->heightTwips(), params.closedHeightTwips);
        w->chkIO()->setChecked(true);
        EXPECT_EQ(w->heightTwips(), params.openHeightTwips);
        EXPECT_EQ(w->FGr()->rowCount(), c.ioRows + 1);

        // Ticked: nothing is forwarded; cleared: the present inputs are sent at once, plant 03 too.
        w->chkSim()->setChecked(true);
        EXPECT_TRUE(host.panel.panelInputs());
        // With both switch rows zeroed, the rows show only the panel, so the press below leaves
        // them all zero.
        host.si0.setStato_I("00000000"); // the panel switches
        host.si1.setStato_I("00000000");
        QTest::mousePress(w->view(), Qt::LeftButton, {}, at);
        EXPECT_EQ(host.inputRows(), "0000000000000000");
        // Clearing the box re-sends the plant's current inputs while the button is still held.
        w->chkSim()->setChecked(false);
        EXPECT_FALSE(host.panel.panelInputs());
        EXPECT_EQ(host.inputRows(), c.pressed);
        QTest::mouseRelease(w->view(), Qt::LeftButton, {}, at);

        w->close();
        // The deletion after close is deferred, and flushing it lets the QPointer show the window
        // gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull());
        EXPECT_EQ(host.unlinks, 1);
        EXPECT_EQ(host.outputs(), nullptr);
    }
}

// The plant's timer runs on the harness clock, so only advanceMs moves it.
TEST(PlantWindows0203Tanks, PlantTimerStepsReachTheRows) {
    PlantHarness host;
    VirtualClock& clock = host.clock;
    const ProcessoParams params = plant09Window();
    const auto makeView = makePlant09View;
    QPointer<FrmProcesso> w =
        new FrmProcesso(params, "US-09.htm", std::make_unique<Ctr_Canc>(clock), makeView, host);
    host.outputs()->setStatoUscite("0001000000000000"); // KM2 opens the gate
    EXPECT_EQ(host.si0.Stato_I(), "10001110");          // KM2a follows its contactor
    clock.advanceMs(50);                                // first step: SQ2 released
    EXPECT_EQ(host.si0.Stato_I(), "10101110");
    // 76 further steps of 50 ms, 3800 ms in all, clear character 1 of the first row.
    clock.advanceMs(76 * 50);
    EXPECT_EQ(host.si0.Stato_I(), "00101110");
    delete w;
}

} // namespace
} // namespace brenvik

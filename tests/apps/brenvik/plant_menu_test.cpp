// The plant menu of the PLC window with the plants installed: each built plant is linked from its
// item, follows a running program, takes a click on its painted push button, and unlinks when
// its window closes.
#include "apps/brenvik/plants_install.h"
#include "simulator/plants/catalog/ui/plant_catalog_ui.h"

#include "common/core/virtual_clock.h"
#include "simulator/cpu/core/plc_cpu.h"
#include "simulator/cpu/core/plc_simulation.h"
#include "simulator/cpu/ui/plc_window.h"
#include "simulator/editor/core/awl_compile.h"
#include "simulator/plants/catalog/core/plant_catalog.h"
#include "simulator/plants/cylinders/core/cylinder_plant.h"
#include "simulator/plants/framework/ui/plant_view.h"
#include "simulator/plants/level_gate/core/plant_08_level.h"
#include "simulator/plants/level_gate/core/plant_09_gate.h"
#include "simulator/plants/mixers/core/plant_10_misc.h"
#include "simulator/plants/mixers/core/plant_12_mis2.h"
#include "simulator/plants/mixers/core/plant_13_mis4.h"
#include "simulator/plants/motor_starters/core/plant_00_km.h"
#include "simulator/plants/motor_starters/core/plant_01_inv.h"
#include "simulator/plants/motor_starters/core/plant_02_st.h"
#include "simulator/plants/traffic_light/core/plant_16_semaf1.h"
#include "simulator/plants/transport/core/plant_11_garage.h"
#include "simulator/plants/transport/core/plant_14_elevator.h"
#include "simulator/plants/transport/core/plant_17_position.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace brenvik {
namespace {

// The members are built in declaration order: the CPU takes the code and clock, and the window
// takes all three, so the order here cannot change.
struct Bench {
    CodeAWL code;
    VirtualClock clock;
    PlcCpu cpu{code, clock};
    PlcWindow win{code, cpu, clock};
    // Collects the page paths that the window asks to show through hooks.showHelp, in place of
    // opening a viewer.
    std::vector<std::string> helpPages;

    // The hook and the fixed panel path are set before installPlants, so the plants' help buttons
    // produce paths the tests can predict exactly.
    explicit Bench(StatiLAccess statiL = {}) {
        code.Path_Panel = "/opt/brenvik/HTML/Panel/";
        win.hooks.showHelp = [this](const std::string& page, int) { helpPages.push_back(page); };
        installPlants(win, clock, std::move(statiL));
    }
    // Wraps the bare AWL lines with PlcSimulation::project, compiles them into `code`, then marks
    // the program loaded and activates the window. A failed compile ends only this function, not
    // the calling test.
    void load(const char* lines) {
        ASSERT_TRUE(compileAwlText(code, PlcSimulation::project(lines)).ok);
        code.Programma_Caricato = 1;
        win.Form_Activate();
    }
    // Polls `done` up to `rounds` times, handling pending events between polls, and checks once
    // more after the last round. It returns true as soon as the condition holds.
    bool spin(const std::function<bool()>& done, int rounds = 2000) {
        for (int i = 0; i < rounds; ++i) {
            if (done()) return true;
            QCoreApplication::processEvents();
        }
        return done();
    }
    // Unlike the other helpers, it returns nullptr on no match without recording a failure.
    QAction* action(const QString& text) {
        for (QAction* a : win.findChildren<QAction*>())
            if (a->text() == text) return a;
        return nullptr;
    }
};

TEST(PlantMenu, OnlyBuiltPlantsAreEnabled) {
    Bench b;
    // The plant menu has items 0 to 17. Each item's enabled state must match plantBuilt, and the
    // second loop requires every one of them to be built.
    for (int n = 0; n < 18; ++n)
        EXPECT_EQ(b.win.plantItem(n)->isEnabled(), plantBuilt(n)) << n;
    for (int n = 0; n < 18; ++n)
        EXPECT_TRUE(plantBuilt(n)) << n;
}

struct Case {
    int plant;
    const char* program;
    // The input pattern that SI(0) must show as soon as the plant is linked, before any program
    // runs.
    const char* rest0;
    // The name of the painted element to press in the plant view; elementCentre gives its centre.
    const char* button;
    std::function<bool(Controllo_Processo&)> reacted; // the program's answer reached the plant
};

TEST(PlantMenu, LinkRunClickAndCloseEachPlant) {
    // Shared by plants 4 to 7 and 15, whose models are CylinderPlant: the program's output must
    // set valve 0.
    const auto firstValveSet = [](Controllo_Processo& m) {
        return static_cast<CylinderPlant&>(m).valveSet(0);
    };
    const Case cases[] = {
        {0, "LD I0.1\nO I0.2\nA I0.0\n= Q0.0", "10011000", "SB2",
         [](Controllo_Processo& m) { return static_cast<KM&>(m).km().energised(); }},
        {1, "LD I0.2\nO I0.4\nA I0.1\n= Q0.1", "01000110", "SB2",
         [](Controllo_Processo& m) { return static_cast<INV&>(m).km2().energised(); }},
        {2, "LD I0.1\n= Q0.4", "10000110", "SB2",
         [](Controllo_Processo& m) { return static_cast<StarDeltaControl&>(m).lamp("HL3")->lit(); }},
        {3, "LD I0.1\n= Q0.5", "10000100", "SB2",
         [](Controllo_Processo& m) { return static_cast<StarDeltaControl&>(m).lamp("HL3")->lit(); }},
        {4, "LD I0.3\n= Q0.1", "01000101", "SB1", firstValveSet},
        {5, "LD I0.2\n= Q0.1", "01001010", "SB1", firstValveSet},
        {6, "LD I0.7\n= Q0.1", "10101000", "SB1", firstValveSet},
        {7, "LD I1.0\n= Q0.0", "10101010", "SB1", firstValveSet},
        {8, "LD I1.4\n= Q0.6", "11111101", "SB2",
         [](Controllo_Processo& m) { return static_cast<Ctr_Level0&>(m).hl(4).lit(); }},
        {9, "LD I1.1\n= Q0.1", "10000110", "SB1",
         [](Controllo_Processo& m) { return static_cast<Ctr_Canc&>(m).movementLamp(); }},
        {10, "LD I1.2\n= Q1.0", "00110010", "SB1",
         [](Controllo_Processo& m) { return static_cast<ctr_Misc&>(m).lampLit(0); }},
        {11, "LD I0.0\n= Q1.0", "00010001", "SB1",
         [](Controllo_Processo& m) { return static_cast<ctr_Garage&>(m).lampLit(5); }},
        {12, "LD I0.6\n= Q0.6", "00001001", "SB11",
         [](Controllo_Processo& m) { return static_cast<ctr_Mis2&>(m).lampLit(0); }},
        {13, "LD I0.0\n= Q1.1", "01111100", "SB1",
         [](Controllo_Processo& m) { return static_cast<ctr_Mis4&>(m).lampLit(2); }},
        {14, "LD I0.5\n= Q0.4", "11101000", "SB1",
         [](Controllo_Processo& m) { return static_cast<ctr_Ascensore&>(m).lampLit(1); }},
        {15, "LD I0.7\n= Q0.1", "10101000", "SB1", firstValveSet},
        {16, "LD I0.1\n= Q0.1\nLDN I0.1\n= Q0.0", "00000000", "SB1",
         [](Controllo_Processo& m) { return static_cast<ctr_Semaf1&>(m).hl(5).lit(); }},
        {17, "LD I0.2\n= Q0.3", "01000110", "SB1",
         [](Controllo_Processo& m) { return static_cast<ctr_Assi&>(m).lampLit(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plant);
        // A fresh Bench per case, so that no plant, program or window state leaks from one plant
        // to the next.
        Bench b;
        b.load(c.program);
        b.win.plantItem(c.plant)->trigger();
        QPointer<FrmProcesso> w = openPlantWindow(b.win);
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(b.cpu.Processo_Aperto);
        EXPECT_EQ(b.cpu.Processo_Num, c.plant);
        EXPECT_TRUE(b.win.plantItem(c.plant)->isChecked());
        // Linking alone must drive the input byte to the plant's resting pattern.
        EXPECT_EQ(b.win.SI(0).Stato_I(), c.rest0);

        b.action("&RUN")->trigger();
        const QPoint at = w->view()->elementCentre(c.button);
        // The button is held while spin lets scans run. This keeps the plant's input set until the
        // program's output has reached the model, and only then is it released.
        QTest::mousePress(w->view(), Qt::LeftButton, {}, at);
        EXPECT_TRUE(b.spin([&] { return c.reacted(w->model()); }));
        QTest::mouseRelease(w->view(), Qt::LeftButton, {}, at);

        QTest::mouseClick(w->cmdSch(), Qt::LeftButton);
        ASSERT_EQ(b.helpPages.size(), 1u);
        // Help pages are named with a two-digit plant number: plant 7 gives "US-07.htm" and plant
        // 12 gives "US-12.htm".
        EXPECT_EQ(b.helpPages[0], "/opt/brenvik/HTML/Panel/US-" + std::string(c.plant < 10 ? "0" : "") +
                                      std::to_string(c.plant) + ".htm");

        QTest::mouseClick(w->cmdEnd(), Qt::LeftButton);
        // The window is deleted later, so the deferred deletions are flushed here; only then can
        // the QPointer read null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull());
        // After closing, the window is no longer linked and the CPU no longer counts it. Every
        // item is unchecked but keeps its enabled state, and the outputs read all zero.
        EXPECT_EQ(openPlantWindow(b.win), nullptr);
        EXPECT_FALSE(b.cpu.Processo_Aperto);
        EXPECT_EQ(b.cpu.Processo_Num, 0);
        for (int n = 0; n < 18; ++n) {
            EXPECT_FALSE(b.win.plantItem(n)->isChecked());
            EXPECT_EQ(b.win.plantItem(n)->isEnabled(), plantBuilt(n));
        }
        EXPECT_EQ(b.win.SQ(0).Stato_Q(), "00000000");
        b.action("&STOP")->trigger();
    }
}

} // namespace
} // namespace brenvik

namespace brenvik {
namespace {

// Opening a plant places the windows beside it from its outer size: its client width plus the 90
// twips of its side borders, and its height with the frame. The element-state window stands at
// that width plus the plant's own gap; plant 02 moves the PLC window 100 twips right of it, plants
// 08 and 09 20 twips below it, and the others leave it where it was.
TEST(PlantMenu, WindowsBesideAPlantStandAtItsOuterEdges) {
    // The extra gap, in twips, between the plant window's outer width and the element-state
    // window, for each plant 0 to 17.
    const struct {
        int plant;
        int statiLGapTwips;
    } gaps[] = {{0, 30}, {1, 30}, {2, 30},  {3, 30},  {4, 30},  {5, 30},  {6, 30},  {7, 10},  {8, 30},
                {9, 30}, {10, 0}, {11, 20}, {12, 20}, {13, 20}, {14, 10}, {15, 10}, {16, 20}, {17, 20}};
    // Converts twips to pixels with rounding. This is the conversion the expected positions use.
    const auto pixelsOf = [](int twips) { return qRound(twips / double(kTwipsPerPixel)); };
    for (const auto& g : gaps) {
        SCOPED_TRACE(g.plant);
        std::vector<QPoint> statiLAt;
        StatiLAccess statiL;
        // Records each position the plant asks for instead of showing the window, so the test can
        // require exactly one placement, at y 0.
        statiL.showAt = [&statiLAt](const QPoint& topLeft) { statiLAt.push_back(topLeft); };
        Bench b(statiL);
        // A start position away from the origin makes a move along either axis visible.
        const QPoint plcBefore(40, 50);
        b.win.move(plcBefore);
        b.win.plantItem(g.plant)->trigger();
        FrmProcesso* w = openPlantWindow(b.win);
        ASSERT_NE(w, nullptr);
        // The outer width is the client width in twips plus 90 twips of side borders. For plant 2,
        // with a 30-twip gap, StatiL goes to pixelsOf(width + 30) and the PLC window to
        // pixelsOf(width + 100).
        const int widthTwips = w->width() * kTwipsPerPixel + 90;
        // The height comes from the plant's table entry for its closed height, not from the window
        // as shown.
        const int heightTwips = plantWindow(g.plant).closedHeightTwips;
        EXPECT_EQ(statiLAt, std::vector<QPoint>{QPoint(pixelsOf(widthTwips + g.statiLGapTwips), 0)});
        QPoint plcAt = plcBefore;
        if (g.plant == 2) plcAt.setX(pixelsOf(widthTwips + 100));
        if (g.plant == 8 || g.plant == 9) plcAt.setY(pixelsOf(heightTwips + 20));
        EXPECT_EQ(b.win.pos(), plcAt);
    }
}

TEST(PlantMenu, AClosedWindowAwaitingDeletionDoesNotHoldBackTheNextPlant) {
    Bench b;
    b.win.plantItem(0)->trigger();
    QPointer<FrmProcesso> first = openPlantWindow(b.win);
    ASSERT_TRUE(first);
    first->close(); // deleted only when the event loop comes round again
    // A window that is closed but not yet deleted already counts as gone: no open window, and the
    // CPU shows no plant.
    EXPECT_EQ(openPlantWindow(b.win), nullptr);
    EXPECT_FALSE(b.cpu.Processo_Aperto);
    b.win.plantItem(16)->trigger();
    FrmProcesso* second = openPlantWindow(b.win);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first.data());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(b.cpu.Processo_Num, 16);
    // Closing the old window a second time must leave the new link intact.
    first->close(); // a second closing of the old window leaves the new one linked
    EXPECT_EQ(openPlantWindow(b.win), second);
    EXPECT_TRUE(b.cpu.Processo_Aperto);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // After the flush the old window is destroyed, and the new one is still the open plant.
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(openPlantWindow(b.win), second);
}

TEST(PlantMenu, PlcWindowEndingWithAPlantOpenLeavesNothingBehind) {
    QPointer<FrmProcesso> w;
    {
        Bench b;
        b.win.plantItem(16)->trigger();
        w = openPlantWindow(b.win);
        ASSERT_TRUE(w);
    }
    // Destroying the Bench with a plant still open destroys the plant window too, with no
    // deferred-delete flush needed.
    EXPECT_TRUE(w.isNull());
}

} // namespace
} // namespace brenvik

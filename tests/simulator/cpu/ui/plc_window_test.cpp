/*
 * Exercises PlcWindow against a real PlcCpu and CodeAWL program, driving it through its menu
 * actions, found by their visible text, and through its panel widgets and hooks. Time runs on a
 * VirtualClock, so the time bases, the flap and the analog ticks move only when a test advances
 * it. A program reaches the window the same way the editor returns one: it is compiled from AWL
 * text, marked as loaded, and then Form_Activate is called. Scans run from the event loop, so
 * tests spin processEvents until a condition holds. Hooks stand in for the editor, plant and
 * confirmation windows, and take effect only after refreshHooks.
 */
#include "simulator/cpu/ui/plc_window.h"

#include "common/core/virtual_clock.h"
#include "simulator/cpu/core/plc_cpu.h"
#include "simulator/cpu/core/plc_simulation.h"
#include "simulator/cpu/core/run_controller.h"
#include "simulator/cpu/ui/panel_widgets.h"
#include "simulator/editor/core/awl_compile.h"
#include "simulator/editor/core/code_awl.h"
#include "widget_ink.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QSlider>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace brenvik;

namespace {

// A window over its own program data, CPU and virtual clock (the CPU's time bases and the flap
// move only when the test advances the clock).
struct Bench {
    // Declaration order matters: cpu is built from code and clock, and win from all three, so they
    // must follow them.
    CodeAWL code;
    VirtualClock clock;
    PlcCpu cpu{code, clock};
    PlcWindow win{code, cpu, clock};

    // `name`: the project's file name as the file system holds it, which goes with the program.
    void load(const char* lines, const char* name = "PROVA.AWL") {
        // Programma_Caricato tells Form_Activate that there is a program to list and enable. A
        // failed compile ASSERT returns from load only, not from the calling test.
        code.Nome_Progetto = name;
        ASSERT_TRUE(compileAwlText(code, PlcSimulation::project(lines)).ok);
        code.Programma_Caricato = 1;
        win.Form_Activate();
    }
    // Lets the event loop (and so the scan runner) work until `done` holds; bounded, no sleeping.
    // With `waitForEvents`, each round waits for the next event (a timer due later) instead of
    // returning at once.
    bool spin(const std::function<bool()>& done, int rounds = 2000, bool waitForEvents = false) {
        // Checks done once more after the last round, so a condition met by the final
        // processEvents still counts; with 2000 rounds that is up to 2000 event passes and 2001
        // checks.
        const auto flags =
            waitForEvents ? QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents;
        for (int i = 0; i < rounds; ++i) {
            if (done()) return true;
            QCoreApplication::processEvents(flags);
        }
        return done();
    }
    // Matches the text exactly, '&' mnemonic markers included, and returns the first match or
    // nullptr.
    template <typename T> T* child(const QString& text) {
        for (T* w : win.findChildren<T*>())
            if (w->text() == text) return w;
        return nullptr;
    }
    QAction* action(const QString& text) {
        for (QAction* a : win.findChildren<QAction*>())
            if (a->text() == text) return a;
        return nullptr;
    }
    // Rows are taken in findChildren order; the click lands at the centre of switch k's rectangle.
    void clickSwitch(int row, int k) {
        auto views = win.findChildren<SwitchRowView*>();
        SwitchRowView* v = views.at(row);
        QTest::mouseClick(v, Qt::LeftButton, {}, v->switchRect(k).center());
    }
};

} // namespace

TEST(PlcWindow, StartsStoppedWithNothingToRun) {
    Bench b;
    EXPECT_EQ(b.win.windowTitle(), " Simulatore micro PLC.");
    EXPECT_NE(b.child<QLabel>("File: "), nullptr);
    EXPECT_NE(b.child<QLabel>("List:  0"), nullptr);
    EXPECT_FALSE(b.action("&RUN")->isEnabled() && b.action("&PLC")->isEnabled());
    EXPECT_FALSE(b.action("&PLC")->isEnabled());
    EXPECT_FALSE(b.win.findChild<QAction*>("Run")->isEnabled());
    EXPECT_TRUE(b.win.findChild<QAction*>("Stop")->isChecked());
    EXPECT_TRUE(b.win.findChild<QAction*>("Cont")->isChecked());
    EXPECT_TRUE(b.action("Esegui in &Continuo")->isChecked());
    EXPECT_EQ(b.action("Avanza di un &passo")->shortcut(), QKeySequence(Qt::Key_F8));
    EXPECT_EQ(b.action("Finestra Stati &Elementi")->shortcut(), QKeySequence(Qt::Key_F4));
    // No editor, plant or auxiliary window yet: their commands are off, not placeholders.
    EXPECT_FALSE(b.action("&Nuovo Progetto")->isEnabled());
    // Plant 0 stays disabled until the plantAvailable hook says otherwise and refreshHooks is
    // called.
    EXPECT_FALSE(b.win.plantItem(0)->isEnabled());
    EXPECT_FALSE(b.win.findChild<RunLampView*>()->running());
    EXPECT_EQ(b.win.flap().toolTip(), "");
    b.clock.advanceMs(1000); // the input row I0 shows no running light over the inputs
    EXPECT_FALSE(b.win.SI(0).Scorri());
    EXPECT_FALSE(b.win.SI(0).lit(0));

    b.win.show();
    // Hiding the toolbar must shrink the window by exactly the toolbar's height and showing it
    // must restore it; a plain resize leaves the height as it was.
    const int tall = b.win.height();
    b.action("&Tool Bar")->trigger();
    EXPECT_EQ(b.win.height(), tall - b.win.findChild<QToolBar*>()->height());
    b.action("&Tool Bar")->trigger();
    EXPECT_EQ(b.win.height(), tall);
    b.win.resize(b.win.width(), tall + 50); // the height rule wins in the normal state
    EXPECT_EQ(b.win.height(), tall);

    int editorOpened = -1;
    // The hook is read only after refreshHooks, which is why both calls come before the trigger.
    b.win.hooks.openEditor = [&](int modo) { editorOpened = modo; };
    b.win.refreshHooks();
    b.action("&Apri Progetto")->trigger();
    EXPECT_EQ(editorOpened, Editor_Apri);
    EXPECT_EQ(b.code.Modo_Editor, Editor_Apri);
}

// The status bar is 315 twips high and shows its four panels whole: each one framed, a pixel
// clear of the bar's edges all round (where a style frames the panels, that frame is whole too),
// its text clear of its frame; the bar itself inside the window.
TEST(PlcWindow, StatusBarShowsItsFourPanelsWholeWithTheirTextsClearOfTheirFrames) {
    Bench b;
    b.load("LD I0.0\n= Q0.0\nMEND\n");
    b.win.show();
    QStatusBar* bar = b.win.statusBar();
    // At 15 twips per pixel, 315 twips is 21 pixels.
    EXPECT_EQ(bar->height(), 315 / 15);
    EXPECT_TRUE(b.win.rect().contains(bar->geometry()));
    const QList<QLabel*> panels = bar->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(panels.size(), 4);
    for (QLabel* panel : panels) {
        SCOPED_TRACE(panel->text().toStdString());
        EXPECT_GT(panel->frameWidth(), 0);
        // Growing the panel rectangle by one pixel on every side and still fitting inside the bar
        // means each panel keeps a clear pixel from the bar's edges.
        EXPECT_TRUE(bar->rect().contains(panel->geometry().adjusted(-1, -1, 1, 1)));
        const QRect ink = contentsInk(panel);
        // Requiring some ink keeps a blank label from passing the containment check trivially.
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_TRUE(panel->contentsRect().adjusted(1, 1, -1, -1).contains(ink));
    }
}

TEST(PlcWindow, RunsAProgramAgainstTheSwitchesAndLedRows) {
    Bench b;
    b.load("LD I0.0\n= Q0.0\nLDN I0.0\n= Q1.7\nMEND", "\xC8\x98tefan.AWL");
    // The listing has one more row than N_Righe.
    EXPECT_EQ(b.win.listing()->count(), b.code.N_Righe + 1);
    EXPECT_EQ(b.win.listing()->item(0)->text().toStdString(), b.code.Righe_Sorgente[0].Testo_Lista);
    EXPECT_NE(b.child<QLabel>(QStringLiteral("File: Ștefan.AWL")), nullptr);
    ASSERT_TRUE(b.action("&PLC")->isEnabled());

    b.action("&RUN")->trigger();
    EXPECT_TRUE(b.cpu.PLC_Run);
    EXPECT_TRUE(b.win.findChild<RunLampView*>()->running());
    EXPECT_FALSE(b.action("&RUN")->isEnabled());
    EXPECT_FALSE(b.action("&Esegui in Step")->isEnabled());
    // With I0.0 off, LDN I0.0 sets Q1.7, and the rows show bit 0 first, so Q1.7 is the eighth
    // character.
    EXPECT_TRUE(b.spin([&] { return b.win.SQ(1).Stato_Q() == "00000001"; }));

    b.clickSwitch(0, 0);
    EXPECT_EQ(b.win.SI(0).Stato_I(), "10000000");
    // The switch writes the physical input bit at once, without waiting for a scan; the outputs
    // follow only after scans, hence the spin.
    EXPECT_EQ(b.cpu.memory().IP_Ing[0].Bit_Fisico[0], 1); // live bit at once
    EXPECT_TRUE(
        b.spin([&] { return b.win.SQ(0).Stato_Q() == "10000000" && b.win.SQ(1).Stato_Q() == "00000000"; }));
    EXPECT_GT(b.cpu.N_Cicli, 1);

    b.action("&STOP")->trigger();
    EXPECT_FALSE(b.cpu.PLC_Run);
    EXPECT_EQ(b.win.SQ(0).Stato_Q(), "00000000");
    EXPECT_TRUE(b.action("&RUN")->isEnabled());
    EXPECT_FALSE(b.action("&STOP")->isEnabled());
    EXPECT_EQ(b.win.scanTimeLabel()->text().size(), 5); // "0000#"
    // Once stopped, events must not run any more scans.
    const std::int64_t scans = b.cpu.N_Cicli;
    QCoreApplication::processEvents();
    EXPECT_EQ(b.cpu.N_Cicli, scans);

    // "&Modifica Progetto" is offered only while stopped and hands the program to the editor.
    int editorOpened = -1;
    b.win.hooks.openEditor = [&](int modo) { editorOpened = modo; };
    b.win.refreshHooks();
    b.action("&RUN")->trigger();
    EXPECT_FALSE(b.action("&Modifica Progetto")->isEnabled());
    b.action("&STOP")->trigger();
    b.action("&Modifica Progetto")->trigger();
    EXPECT_EQ(editorOpened, Editor_Modifica);
    // Handing the program to the editor empties the listing and disables PLC and Run until
    // Form_Activate brings the program back.
    EXPECT_EQ(b.win.listing()->count(), 0);
    EXPECT_FALSE(b.action("&PLC")->isEnabled());
    EXPECT_FALSE(b.win.findChild<QAction*>("Run")->isEnabled());
    b.win.Form_Activate(); // the editor hands the program back
    EXPECT_TRUE(b.action("&PLC")->isEnabled());
    EXPECT_EQ(b.win.listing()->count(), b.code.N_Righe + 1);
}

TEST(PlcWindow, ModeChangesWhileRunningAndStepping) {
    Bench b;
    b.load("LD SM0.0\n= Q0.1\nLD SM0.0\n= Q0.2\nMEND");
    // The mode is chosen before Run, so the loop runs whole cycles; while it runs, the continuous
    // mode command is locked.
    b.action("Esegui Sin&golo Ciclo")->trigger();
    b.action("&RUN")->trigger();
    ASSERT_TRUE(b.spin([&] { return b.cpu.N_Cicli > 3; }));
    EXPECT_FALSE(b.action("Esegui in &Continuo")->isEnabled());
    EXPECT_FALSE(b.win.findChild<QAction*>("Cont")->isEnabled());

    b.action("&Esegui in Step")->trigger(); // the loop ends after its current line
    EXPECT_TRUE(b.spin([&] { return !b.win.runController().loopActive(); }));
    EXPECT_TRUE(b.cpu.PLC_Run);
    auto* stepButton = b.child<QAbstractButton>("&Step");
    ASSERT_TRUE(stepButton && stepButton->isEnabled());
    const std::int64_t scans = b.cpu.N_Cicli;
    // i runs from 0 to N_Righe inclusive, giving one step per listing row, which is exactly one
    // scan. Each step must highlight the line that was just executed (the pc read before the
    // trigger) and show the new pc.
    for (int i = 0; i <= b.code.N_Righe; ++i) {
        const int pc = b.cpu.memory().Riga_PC;
        b.action("Avanza di un &passo")->trigger();
        EXPECT_EQ(b.win.pcLabel()->text().toInt(), b.cpu.memory().Riga_PC);
        EXPECT_EQ(b.win.listing()->currentRow(), pc); // the line just executed
    }
    EXPECT_EQ(b.cpu.N_Cicli, scans + 1); // one whole scan, line by line

    b.action("&STOP")->trigger();
    EXPECT_FALSE(stepButton->isEnabled());
    const int pc = b.cpu.memory().Riga_PC;
    b.action("Avanza di un &passo")->trigger(); // F8 does nothing while the button is off
    EXPECT_EQ(b.cpu.memory().Riga_PC, pc);
    EXPECT_TRUE(b.action("Esegui in &Continuo")->isEnabled());
}

TEST(PlcWindow, RunTabTurnsOnlyWithRunAndTheModeCommands) {
    Bench b;
    b.load("LD SM0.0\n= Q0.0\nMEND");
    QTabWidget* tabs = nullptr;
    // The tab widget is picked out by its first tab's text; the indices are 0 Run, 1 Ciclo and 2
    // Step.
    for (QTabWidget* t : b.win.findChildren<QTabWidget*>())
        if (t->tabText(0) == " Run") tabs = t;
    ASSERT_NE(tabs, nullptr);
    struct Step {
        const char* what;
        std::function<void()> act;
        int tab;
    };
    // Each step acts and then checks the tab. Tabs the user chooses survive activation and Stop;
    // Run and the mode commands turn the tab to the current mode's tab, including Run in step mode
    // while the Run tab is showing.
    const Step steps[] = {
        {"the user looks at Ciclo", [&] { tabs->setCurrentIndex(1); }, 1},
        {"activation", [&] { b.win.Form_Activate(); }, 1},
        {"Stop while stopped", [&] { b.action("&STOP")->trigger(); }, 1},
        {"Run in continuous mode", [&] { b.action("&RUN")->trigger(); }, 0},
        {"the user looks at Step", [&] { tabs->setCurrentIndex(2); }, 2},
        {"Stop", [&] { b.action("&STOP")->trigger(); }, 2},
        {"cycle mode chosen", [&] { b.action("Esegui Sin&golo Ciclo")->trigger(); }, 1},
        {"step mode chosen", [&] { b.action("&Esegui in Step")->trigger(); }, 2},
        {"the user looks at Run", [&] { tabs->setCurrentIndex(0); }, 0},
        {"Run in step mode", [&] { b.action("&RUN")->trigger(); }, 2},
        {"continuous mode chosen",
         [&] {
             b.action("&STOP")->trigger();
             b.action("Esegui in &Continuo")->trigger();
         },
         0},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(tabs->currentIndex(), s.tab) << s.what;
    }
}

TEST(PlcWindow, CyclePauseSurvivesAnActivationWhileRunning) {
    Bench b;
    b.load("LD SM0.0\nTON T1, 1000\nMEND");
    b.action("Esegui Sin&golo Ciclo")->trigger();
    // After "Esegui solo" the CPU pauses after a single cycle, and "Stop alla Riga" is disabled.
    b.child<QAbstractButton>("Esegui solo")->click();
    EXPECT_FALSE(b.child<QAbstractButton>("Stop alla Riga")->isEnabled());
    b.action("&RUN")->trigger();
    auto* riprendi = b.child<QAbstractButton>("Riprendi");
    ASSERT_TRUE(b.spin([&] { return riprendi->isEnabled(); }));
    EXPECT_TRUE(b.cpu.PLC_Run);
    EXPECT_EQ(b.cpu.N_Cicli, 1);
    // A pause after one cycle leaves the listing on the last line, and the timer started by TON
    // stays active.
    EXPECT_EQ(b.win.listing()->currentRow(), b.code.N_Righe);
    EXPECT_TRUE(b.cpu.memory().Mem_T[1].Attivo);

    // Coming back from another window in the middle of a run leaves the CPU and panel alone.
    b.win.Form_Activate();
    EXPECT_TRUE(riprendi->isEnabled());
    EXPECT_TRUE(b.cpu.memory().Mem_T[1].Attivo); // no Init_PLC in the middle of a run
    EXPECT_EQ(b.win.listing()->currentRow(), b.code.N_Righe);

    riprendi->click();
    // After Riprendi, the test requires that the cycle count is still 1 and that the loop ends,
    // with Riprendi still enabled until Stop.
    EXPECT_TRUE(b.spin([&] { return b.cpu.N_Cicli == 1 && !b.win.runController().loopActive(); }));
    EXPECT_TRUE(riprendi->isEnabled());
    b.action("&STOP")->trigger();
    EXPECT_FALSE(riprendi->isEnabled());
}

TEST(PlcWindow, RunTimeErrorStopsTheCpuBeforeItsMessage) {
    Bench b;
    // The R line is where the run stops, as the last check confirms through Riga_PC.
    b.load("LD SM0.0\nR M4.7, 2\nMEND");
    bool runningWhenShown = true;
    bool lampWhenShown = true;
    QString title, text;
    // The timer is queued before Run, so it runs inside whatever event loop is active when the
    // message box is up. look polls every millisecond until a QMessageBox is the active modal
    // widget, records the CPU and lamp state at that moment, and then accepts the box so the run
    // can unwind.
    QTimer::singleShot(0, [&] {
        std::function<void()> look = [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                QTimer::singleShot(1, look);
                return;
            }
            runningWhenShown = b.cpu.PLC_Run;
            lampWhenShown = b.win.findChild<RunLampView*>()->running();
            title = box->windowTitle();
            text = box->text();
            box->accept();
        };
        look();
    });
    b.action("&RUN")->trigger();
    EXPECT_TRUE(b.spin([&] { return !title.isEmpty(); }));
    EXPECT_FALSE(runningWhenShown);
    EXPECT_FALSE(lampWhenShown);
    EXPECT_EQ(title, "Run Time Error");
    EXPECT_EQ(text, QString::fromUtf8("Run Time Error! Il programma sarà terminato!"));
    EXPECT_FALSE(b.cpu.PLC_Run);
    EXPECT_TRUE(b.action("&RUN")->isEnabled());
    EXPECT_EQ(b.code.Righe_Sorgente[b.cpu.memory().Riga_PC].Mnemonico, "R"); // stays on the line
}

namespace {
struct FakePlant : PlantOutputPort {
    // 16 output characters followed by a trailer; the trailer must come back unchanged, which
    // shows the window writes only the first 16.
    std::string out = std::string(16, '0') + "XY";
    std::string statoUscite() const override { return out; }
    void setStatoUscite(const std::string& s) override { out = s; }
};
} // namespace

TEST(PlcWindow, PlantLinkTakesTheInputsClosesTheFlapAndReceivesTheOutputs) {
    Bench b;
    FakePlant plant;
    int opened = -1;
    b.win.hooks.openPlant = [&](int n) {
        opened = n;
        b.win.setPlantOutputs(&plant);
    };
    b.win.hooks.plantAvailable = [](int n) { return n == 8; };
    b.win.refreshHooks();
    EXPECT_TRUE(b.win.plantItem(8)->isEnabled());
    EXPECT_FALSE(b.win.plantItem(5)->isEnabled());

    b.load("LD SM0.0\n= Q0.0\n= Q1.2\nMEND");
    b.win.flap().click();
    // 250 ms on the clock leaves the flap partway open; linking the plant must then hide the
    // switches, forbid the flap and let it close, reaching top 0 within the next 2000 ms.
    b.clock.advanceMs(5 * 50); // the flap is halfway open when the plant takes over
    b.win.plantItem(8)->trigger();
    EXPECT_EQ(opened, 8);
    EXPECT_TRUE(b.cpu.Processo_Aperto);
    EXPECT_EQ(b.cpu.Processo_Num, 8);
    EXPECT_TRUE(b.win.plantItem(8)->isChecked());
    EXPECT_FALSE(b.win.plantItem(8)->isEnabled());
    EXPECT_FALSE(b.win.findChildren<SwitchRowView*>().at(0)->isVisibleTo(&b.win));
    EXPECT_TRUE(b.win.findChild<FrontFlapView*>()->prohibited());
    b.clock.advanceMs(2000);
    EXPECT_EQ(b.win.flap().top(), 0);
    EXPECT_FALSE(b.win.flap().Sportello_Aperto());

    b.action("&RUN")->trigger();
    // Q0.0 is character 0 and Q1.2 is character 8 + 2 = 10, which gives "1000000000100000".
    EXPECT_TRUE(b.spin([&] { return plant.out.substr(0, 16) == "1000000000100000"; }));
    EXPECT_EQ(plant.out.substr(16), "XY");

    // Unlinking while running sends one all-zero reset to the plant, then writes stop; the outputs
    // carry on in the window's own LED row.
    b.win.unlinkPlant();                                      // the plant window closes while the CPU runs
    EXPECT_EQ(plant.out.substr(0, 16), std::string(16, '0')); // the reset reached the plant
    EXPECT_FALSE(b.cpu.Processo_Aperto);
    EXPECT_FALSE(b.win.plantItem(8)->isChecked());
    EXPECT_TRUE(b.win.plantItem(8)->isEnabled());
    EXPECT_TRUE(b.win.findChildren<SwitchRowView*>().at(0)->isVisibleTo(&b.win));
    EXPECT_TRUE(b.spin([&] { return b.win.SQ(0).Stato_Q() == "10000000"; }));
    EXPECT_EQ(plant.out.substr(0, 16), std::string(16, '0')); // no longer written
    b.action("&STOP")->trigger();
}

TEST(PlcWindow, EndingAsksTheEditorAndCanBeCancelled) {
    Bench b;
    int endings = 0;
    QObject::connect(&b.win, &PlcWindow::programEnding, [&] { ++endings; });
    bool answer = false;
    int asked = 0;
    // The hook answers the editor's close question; false cancels both the Termina command and the
    // window close, and true lets close() end the program once.
    b.win.hooks.confirmEditorClose = [&] {
        ++asked;
        return answer;
    };
    b.win.show();
    b.action("&Termina")->trigger();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(endings, 0);
    EXPECT_TRUE(b.win.isVisible());
    answer = true;
    b.win.close();
    EXPECT_EQ(endings, 1);
    EXPECT_FALSE(b.win.isVisible());
}

TEST(PlcWindow, ThumbwheelPotentiometerAndAnalogDisplaysReachTheCpu) {
    Bench b;
    b.load("LD SM0.0\nMOVW AIW0, AQW0\nMEND");
    b.win.setSecondInputThumbwheel(true);
    auto* wheel = b.win.findChild<ThumbwheelView*>();
    ASSERT_TRUE(wheel->isVisibleTo(&b.win));
    EXPECT_FALSE(b.win.findChildren<SwitchRowView*>().at(1)->isVisibleTo(&b.win));
    // Tens up from 0 gives 1, and units down from 0 wraps to 9, so the wheel reads 19. In BCD with
    // units first, 9 is 1001 and 1 is 1000 (bit 0 first), which gives "10011000", or 0x19 in the
    // input byte.
    QTest::mouseClick(wheel, Qt::LeftButton, {}, wheel->spinnerRect(0, true).center());  // tens up
    QTest::mouseClick(wheel, Qt::LeftButton, {}, wheel->spinnerRect(1, false).center()); // units down
    EXPECT_EQ(b.win.SI(1).Stato_I(), "10011000"); // 19 in BCD, units first
    EXPECT_EQ(b.cpu.memory().IP_Ing[1].Valore, 0x19);

    auto sliders = b.win.findChildren<QSlider*>();
    ASSERT_EQ(sliders.size(), 2);
    // The second slider writes straight into SM29 and its value label, with no scan involved.
    sliders[1]->setValue(200);
    EXPECT_EQ(b.cpu.memory().Mem_SM[29].Valore, 200);
    EXPECT_NE(b.child<QLabel>(" 200"), nullptr);

    // The display shows the value with two decimals, 2.34567 becoming "2.35", only after scans
    // have run and the analog tick has passed on the clock.
    b.cpu.Val_AI[0] = 2.34567f;
    b.action("&RUN")->trigger();
    b.spin([&] { return b.cpu.N_Cicli > 2; });
    b.clock.advanceMs(20); // one tick of the analog channels
    b.spin([&] { return b.cpu.N_Cicli > 4; });
    b.clock.advanceMs(20);
    EXPECT_NE(b.child<QLabel>("7506"), nullptr);
    EXPECT_NE(b.child<QLabel>("2.35"), nullptr);
    b.action("&STOP")->trigger();
}

TEST(PlcWindow, LadderEditorIsLookedUpBesideTheProgramFirst) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("scalerno");
    // With nothing beside the program, the answer is whatever the search outside the folder finds,
    // or nothing, but never the path beside it.
    const QString onPath = PlcWindow::ladderEditorProgram(dir.path());
    EXPECT_NE(onPath, path); // nothing beside: PATH or nothing
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    // A file that exists but cannot be executed is still passed over; it is chosen only once the
    // owner-execute bit is set.
    EXPECT_NE(PlcWindow::ladderEditorProgram(dir.path()), path); // not executable
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(PlcWindow::ladderEditorProgram(dir.path()), path);
}

TEST(PlcWindow, AModalWindowHoldsTheLoopUntilItCloses) {
    Bench b;
    b.load("LD SM0.0\n= Q0.0\nMEND");
    b.action("&RUN")->trigger();
    ASSERT_TRUE(b.spin([&] { return b.cpu.N_Cicli > 2; }));
    std::int64_t opened = -1, closing = -2;
    QDialog dialog(&b.win);
    // Runs inside the dialog's own event loop: 50 passes of processEvents there must not advance
    // the cycle count, so the scan runner holds while a modal window is open.
    QTimer::singleShot(0, [&] {
        opened = b.cpu.N_Cicli;
        for (int i = 0; i < 50; ++i)
            QCoreApplication::processEvents();
        closing = b.cpu.N_Cicli;
        dialog.accept();
    });
    dialog.exec();
    EXPECT_EQ(opened, closing);
    const std::int64_t after = b.cpu.N_Cicli;
    // WaitForMoreEvents lets each round block until the runner's next timer is due, so 50 rounds
    // are enough to see a new scan.
    EXPECT_TRUE(b.spin([&] { return b.cpu.N_Cicli > after; }, 50, true)); // goes on after a short look
    b.action("&STOP")->trigger();
}

// The editor hands over a program while the CPU runs: the listing keeps the running program,
// and from the Stop on lists, and then runs, the new one.
TEST(PlcWindow, AProgramLoadedWhileRunningIsListedAndRunFromTheNextStop) {
    Bench b;
    // This first program has no MEND.
    b.load("LD SM0.0\n= Q0.0");
    b.action("&RUN")->trigger();
    ASSERT_TRUE(b.spin([&] { return b.win.SQ(0).Stato_Q() == "10000000"; }));
    const int oldLines = b.win.listing()->count();

    ASSERT_TRUE(compileAwlText(b.code, PlcSimulation::project("LD SM0.0\n= Q0.1\n= Q0.2")).ok);
    b.code.Programma_Caricato = 1;
    // Raising loadCount marks the compiled program as a new one. Form_Activate during the run must
    // leave both the listing and the running program alone until Stop.
    ++b.code.loadCount;
    b.win.Form_Activate(); // back from the editor during the run
    EXPECT_EQ(b.win.listing()->count(), oldLines);
    ASSERT_TRUE(b.spin([&] { return b.cpu.N_Cicli > 3; }));
    EXPECT_EQ(b.win.SQ(0).Stato_Q(), "10000000");

    b.action("&STOP")->trigger();
    ASSERT_EQ(b.win.listing()->count(), b.code.N_Righe + 1);
    EXPECT_EQ(b.win.listing()->item(3)->text().toStdString(), b.code.Righe_Sorgente[3].Testo_Lista);
    // After Stop the new listing starts at row 0, and the next Run drives Q0.1 and Q0.2, giving
    // "01100000".
    EXPECT_EQ(b.win.listing()->currentRow(), 0);
    b.action("&RUN")->trigger();
    EXPECT_TRUE(b.spin([&] { return b.win.SQ(0).Stato_Q() == "01100000"; }));
    b.action("&STOP")->trigger();
}

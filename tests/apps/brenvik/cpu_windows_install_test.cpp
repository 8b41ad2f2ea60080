/*
 * Tests that the PLC window's menu items open its auxiliary windows (element states, analog
 * inputs, panel settings, about box, help viewer) and that what is done in them reaches the panel
 * and the CPU. The fixture builds on PlcWithWindows, points the help paths at the shipped help
 * folder and shows the PLC window before each test. menu() finds an action by caption.
 * whileModal() drives a modal dialog from inside its own event loop. loadTimerProgram() hands the
 * CPU a compiled program. Time moves only when a test advances the virtual clock, so refreshes and
 * timers are deterministic.
 */
#include "apps/brenvik/cpu_windows_install.h"

#include "apps/brenvik/help_folders.h"
#include "apps/brenvik/plc_windows_fixture.h"
#include "common/core/virtual_clock.h"
#include "common/ui/about_box.h"
#include "common/ui/browser_window.h"
#include "simulator/cpu/core/plc_cpu.h"
#include "simulator/cpu/core/run_controller.h"
#include "simulator/cpu/ui/panel_widgets.h"
#include "simulator/cpu/ui/plc_window.h"
#include "simulator/cpu/ui/set_plc_window.h"
#include "simulator/cpu/ui/sim_ai_window.h"
#include "simulator/cpu/ui/stati_l_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace brenvik;

namespace {

// The PLC window with its auxiliary windows, shown, the help pages in the test data.
struct Fixture : brenvik::test::PlcWithWindows {
    // Sets the help paths before showing the window, so that the help menu items already resolve
    // to pages under the test tree.
    void SetUp() override {
        // The help folder lies two levels above the test data directory; cleanPath folds the "..".
        // This gives setHelpPaths the plain folder form that help_folders_test checks.
        setHelpPaths(code, QDir::cleanPath(BRENVIK_TEST_DATA "/../../help"));
        plc.show();
    }

    // Compares the full caption exactly, the mnemonic '&' included, and returns the first match.
    // If nothing matches, it records a non-fatal failure and returns nullptr.
    QAction* menu(const QString& caption) {
        for (QAction* a : plc.findChildren<QAction*>())
            if (a->text() == caption) return a;
        ADD_FAILURE() << "no menu item " << caption.toStdString();
        return nullptr;
    }

    // Runs `inside` once the modal window of type W has opened, then triggers `command`.
    template <typename W, typename F> void whileModal(QAction* command, F inside) {
        // Stays false unless the timer callback actually found the dialog visible, so a command
        // that never opens it fails the check below.
        bool seen = false;
        // The zero-delay timer is queued before the trigger. It therefore fires inside the event
        // loop that the modal dialog runs, while the dialog is open. ASSERT_NE there returns only
        // from this lambda.
        QTimer::singleShot(0, &plc, [&] {
            W* w = plc.findChild<W*>();
            ASSERT_NE(w, nullptr);
            seen = w->isVisible();
            inside(*w);
        });
        // Every caller's `inside` ends by closing the dialog (apply, cancel, reject or accept), so
        // that this trigger can return.
        command->trigger();
        EXPECT_TRUE(seen);
    }

    // Loads "LD SM0.0 / TON T37, 30000 / MEND" as a compiled program.
    void loadTimerProgram() {
        // Builds one instruction record. The int16 casts hold every value used here; the largest,
        // 30000, is below 32767.
        auto line = [](const char* m, const char* a1, int n1, int b1, const char* a2, int n2) {
            Istruzione i;
            i.Mnemonico = m;
            i.Area1 = a1;
            i.Num1 = static_cast<std::int16_t>(n1);
            // A bit field of -1 is used for the operands that are written without a bit number
            // (T37, K30000, MEND).
            i.Bit1 = static_cast<std::int16_t>(b1);
            i.Area2 = a2;
            i.Num2 = static_cast<std::int16_t>(n2);
            i.Abilita = 1;
            return i;
        };
        code.Programma = {line("LD", "SM", 0, 0, "", 0), line("TON", "T", 37, -1, "K", 30000),
                          line("MEND", "", 0, -1, "", 0)};
        code.N_Righe = 2;
        code.Righe_Sorgente[0].Testo_Lista = "LD SM0.0";
        code.Righe_Sorgente[1].Testo_Lista = "TON T37, +30000";
        code.Righe_Sorgente[2].Testo_Lista = "MEND";
        // The program is handed to the CPU first, then marked loaded, and the activation handler
        // runs last. Bench::load in plant_menu_test follows the same order.
        handToCpu(code);
        code.Programma_Caricato = 1;
        plc.Form_Activate();
    }
};

} // namespace

TEST_F(Fixture, ElementStateWindowOpensFromItsMenuOnTheTopEdgeAndRefreshesWhileOpen) {
    QAction* item = menu("Finestra Stati &Elementi");
    ASSERT_TRUE(item && item->isEnabled());
    item->trigger();
    StatiLWindow& w = windows.statiL();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), " Indicatori Stato Elementi PLC.");
    // Placement happens only once the window has been shown and its events handled. Without this,
    // the geometry checks would read positions from before the move.
    QApplication::processEvents(); // shown and painted: the PLC window goes below it
    EXPECT_EQ(w.frameGeometry().top(), 0);
    EXPECT_GT(plc.frameGeometry().top(), w.frameGeometry().bottom());
    EXPECT_TRUE(w.refreshing());

    // Writing T37's value directly and advancing exactly one refresh period shows that the window
    // re-reads CPU memory on its own timer, not only when it opens.
    cpu.memory().Mem_T[37].Valore = 42;
    clock.advanceMs(StatiLWindow::kRefreshMs);
    EXPECT_EQ(w.cell(stati::timer(2, stati::Valore))->text(), "42");

    // Triggering the item again must not build a second StatiLWindow, so exactly one child of that
    // type remains.
    item->trigger(); // a second request reuses the one window
    EXPECT_EQ(plc.findChildren<StatiLWindow*>().size(), 1);
}

TEST_F(Fixture, AnalogInputWindowOpensFromItsMenuAndWritesValAI) {
    menu("Simulatore Ingressi A&nalogici")->trigger();
    SimAiWindow& w = windows.simAI();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), "Simulatore Ingressi an.");
    w.slider(1)->setValue(7);
    // The slider's integer position is written unchanged into Val_AI, so 7 reads back as exactly
    // 7.0f.
    EXPECT_EQ(cpu.Val_AI[1], 7.0f);
}

TEST_F(Fixture, SettingsWindowOpensOnTheChoicesInForceAndApplyingActsOnThePanel) {
    QAction* item = menu("Finestra &Impostazioni PLC");
    whileModal<SetPlcWindow>(item, [](SetPlcWindow& w) {
        EXPECT_EQ(w.windowTitle(), "Impostazioni pannello PLC");
        // These three options being checked on the first opening are the panel's starting choices.
        EXPECT_TRUE(w.outputColorOption(0)->isChecked());
        EXPECT_TRUE(w.switchesOption()->isChecked());
        EXPECT_TRUE(w.timeBaseOption(0)->isChecked());
        w.outputColorOption(2)->click();
        w.inputColorOption(1)->click();
        w.inputTypeOption(1)->click();
        w.thumbwheelOption()->click();
        w.applyAndExit();
    });
    // Output colour option 2 turns every output LED red, shown here on SQ(0) and SQ(1).
    EXPECT_EQ(plc.SQ(0).ledColor(), LedColor::Red);
    EXPECT_EQ(plc.SQ(1).ledColor(), LedColor::Red);
    EXPECT_EQ(plc.SI(1).ledColor(), LedColor::Yellow);
    EXPECT_FALSE(plc.SI(0).ledRays());
    EXPECT_TRUE(plc.SQ(0).ledRays());
    // Choosing the thumbwheel sets the CPU's Sim_Ing2 flag.
    EXPECT_TRUE(cpu.Sim_Ing2);

    // Opened again: the choices in force are shown; cancelling after changes keeps them.
    whileModal<SetPlcWindow>(item, [](SetPlcWindow& w) {
        EXPECT_TRUE(w.outputColorOption(2)->isChecked());
        EXPECT_TRUE(w.thumbwheelOption()->isChecked());
        w.outputColorOption(0)->click();
        w.switchesOption()->click();
        w.timeBaseOption(2)->click();
        w.cancelAndExit();
    });
    EXPECT_EQ(plc.SQ(0).ledColor(), LedColor::Red);
    EXPECT_TRUE(cpu.Sim_Ing2);
    // The time base stays at 100: the cancelled timeBaseOption(2) had no effect, and option 0 was
    // in force all along.
    EXPECT_EQ(cpu.Base_Tempi(), 100);
    whileModal<SetPlcWindow>(item, [](SetPlcWindow& w) {
        EXPECT_TRUE(w.thumbwheelOption()->isChecked());
        EXPECT_TRUE(w.outputColorOption(2)->isChecked());
        // reject() follows the same path as cancelAndExit here: the choices applied earlier are
        // still shown as checked.
        w.reject(); // the title-bar close cancels as well
    });
}

// The thumbwheel chosen while a plant drives the inputs waits for the plant to go: then it is
// shown in place of switch row I1 and it, not the switches, feeds IB1.
TEST_F(Fixture, ThumbwheelChosenWhileAPlantIsLinkedTakesIB1WhenThePlantGoes) {
    plc.show();
    // Clicking switch 2 of row I1 sets bit 2 only, so IB1 = 1 << 2 = 4.
    plc.panel().SimI(1).click(2); // the switch row alone would give IB1 = 4
    ASSERT_EQ(cpu.memory().IP_Ing[1].Valore, 4);
    ASSERT_TRUE(plc.panel().linkPlant(0));
    whileModal<SetPlcWindow>(menu("Finestra &Impostazioni PLC"), [](SetPlcWindow& w) {
        w.thumbwheelOption()->click();
        w.applyAndExit();
    });
    auto* wheel = plc.findChild<ThumbwheelView*>();
    ASSERT_NE(wheel, nullptr);
    // The thumbwheel was applied, but it stays hidden while the plant is linked.
    EXPECT_FALSE(wheel->isVisibleTo(&plc)) << "the plant drives the inputs";

    plc.panel().unlinkPlant(); // the plant window closes
    EXPECT_TRUE(plc.panel().thumbwheelShown());
    EXPECT_TRUE(wheel->isVisibleTo(&plc));
    EXPECT_FALSE(plc.findChildren<SwitchRowView*>().at(1)->isVisibleTo(&plc));
    // With the thumbwheel shown, IB1 takes its digits 00, so the switches' 4 no longer counts.
    EXPECT_EQ(cpu.memory().IP_Ing[1].Valore, 0) << "the thumbwheel's 00, not the switches";
    QTest::mouseClick(wheel, Qt::LeftButton, {}, wheel->spinnerRect(0, true).center()); // tens up
    // The tens digit sits in the high nibble: tens 1 and units 0 give 0x10, that is 16.
    EXPECT_EQ(cpu.memory().IP_Ing[1].Valore, 0x10);
}

TEST_F(Fixture, TimeBaseChosenWhileRunningTakesEffectAtOnce) {
    loadTimerProgram();
    plc.mnuPlcRun_Click();
    ASSERT_TRUE(cpu.PLC_Run);
    // runSlice(3) is enough for the first scan. LD SM0.0 enables TON T37, which starts it timing.
    plc.runController().runSlice(3); // one scan: T37 starts timing
    ASSERT_TRUE(cpu.memory().Mem_T[37].Attivo);

    clock.advanceMs(1000);
    // At the starting 100 ms base, 1000 ms gives 1000 / 100 = 10 counts.
    EXPECT_EQ(cpu.memory().Mem_T[37].Valore, 10);

    whileModal<SetPlcWindow>(menu("Finestra &Impostazioni PLC"), [](SetPlcWindow& w) {
        w.timeBaseOption(1)->click(); // "50   mSec"
        w.applyAndExit();
    });
    EXPECT_EQ(cpu.Base_Tempi(), 50);
    clock.advanceMs(1000);
    // After switching to a 50 ms base mid-run, the next 1000 ms adds 1000 / 50 = 20 counts, so 10
    // + 20 = 30. The CPU keeps running throughout.
    EXPECT_EQ(cpu.memory().Mem_T[37].Valore, 30);
    EXPECT_TRUE(cpu.PLC_Run);
    plc.mnuPlcStop_Click();
}

TEST_F(Fixture, AboutBoxOpensModalWithItsTexts) {
    whileModal<AboutBox>(menu("&About"), [](AboutBox& box) {
        EXPECT_EQ(box.windowTitle(), "Informazioni sul programma.");
        EXPECT_TRUE(box.isModal());
        EXPECT_EQ(box.descriptionLabel()->text(), "Simulatore per micro PLC.");
        EXPECT_EQ(box.nameLabel()->text(), "Brenvik");
        EXPECT_EQ(box.versionLabel()->text(), "Ver. 1.0.1   15/06/2002");
        box.accept();
    });
    // Once accepted, the about box is not kept: windows.aboutBox() is null again.
    EXPECT_EQ(windows.aboutBox(), nullptr);
}

TEST_F(Fixture, HelpMenuOpensTheShippedIndexAndInstructionSetPages) {
    menu("&Indice")->trigger();
    BrowserWindow& w = windows.browser();
    EXPECT_TRUE(w.isVisible());
    EXPECT_NE(w.windowTitle(), "Pagina non trovata");
    // The viewer opens at a width of 12000 / 15, that is 800 pixels.
    EXPECT_EQ(w.width(), 12000 / 15);
    EXPECT_TRUE(w.browser()->source().toLocalFile().endsWith("/HTML/Index.htm"));

    // Narrowing the viewer to 500 shows that a second help page reuses the open window at its
    // current width.
    w.resize(500, w.height());
    QAction* setIst = nullptr;
    // This item is found by its tooltip, not its caption; if several actions share the tooltip,
    // the last one wins.
    for (QAction* a : plc.findChildren<QAction*>())
        if (a->toolTip() == "Set Istruzioni supportate") setIst = a;
    ASSERT_NE(setIst, nullptr);
    setIst->trigger(); // the viewer is open: it goes to the new page, at its own width
    EXPECT_TRUE(w.browser()->source().toLocalFile().endsWith("/HTML/SET_IST.htm"));
    EXPECT_NE(w.windowTitle(), "Pagina non trovata");
    EXPECT_EQ(w.width(), 500);
    // One address entry per page visited: the index and the instruction set.
    EXPECT_EQ(w.addressBox()->count(), 2);
}

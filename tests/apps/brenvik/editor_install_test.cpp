// The whole road through the real windows: the PLC window opens the editor, a project is
// typed, saved, compiled and loaded, the PLC window lists it and Run executes it.
#include "apps/brenvik/cpu_windows_install.h"
#include "apps/brenvik/editor_install.h"

#include "common/core/text_file.h"
#include "common/core/virtual_clock.h"
#include "common/read_back.h"
#include "common/ui/file_dialog_student.h"
#include "common/ui/window_manager_pick.h"
#include "simulator/cpu/core/plc_cpu.h"
#include "simulator/cpu/core/run_controller.h"
#include "simulator/cpu/ui/plc_window.h"
#include "simulator/editor/ui/fake_dialogs.h"
#include "simulator/editor/ui/frm_main.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

using namespace brenvik;
using brenvik::test::FakeDialogs;

namespace {

struct EditorRoad : ::testing::Test {
    VirtualClock clock;
    CodeAWL code;
    PlcCpu cpu{code, clock};
    PlcWindow plc{code, cpu, clock};
    FakeDialogs dialogs;
    EditorInstall& install = installEditor(plc, code, &dialogs);
    QTemporaryDir dir;

    void SetUp() override { plc.show(); }

    QAction* plcMenu(const QString& caption) {
        for (QAction* a : plc.findChildren<QAction*>())
            if (a->text() == caption) return a;
        ADD_FAILURE() << "no menu item " << caption.toStdString();
        return nullptr;
    }

    std::string path(const char* name) const { return dir.filePath(QString::fromLatin1(name)).toStdString(); }
};

TEST_F(EditorRoad, NewProjectToRunThroughTheWindows) {
    EXPECT_FALSE(install.hasEditor());
    plcMenu("&Nuovo Progetto")->trigger();
    FrmMain& editor = install.editor();
    ASSERT_TRUE(editor.isVisible());
    EXPECT_EQ(code.Modo_Editor, Editor_Nuovo);

    QPlainTextEdit* text = editor.txtList();
    text->setFocus();
    text->moveCursor(QTextCursor::End);
    for (const char* line : {"LD I0.0", "= Q0.0"}) {
        QTest::keyClicks(text, QString::fromLatin1(line));
        QTest::keyClick(text, Qt::Key_Return);
    }
    // The program must not end with unsaved work unasked.
    dialogs.yesNoCancel.push_back(Reply::Cancel);
    EXPECT_FALSE(plc.hooks.confirmEditorClose());

    dialogs.savePaths = {path("road.AWL"), path("road.AWL")};
    editor.action("mnuFileSave")->trigger();
    std::string written, golden;
    ASSERT_TRUE(brenvik::test_files::readBack(path("road.AWL"), written));
    ASSERT_TRUE(brenvik::test_files::readBack(BRENVIK_TEST_DATA "/editor_ui/road.AWL", golden));
    EXPECT_EQ(written, golden);

    editor.action("mnuPlcCarica")->trigger();
    EXPECT_EQ(dialogs.messages.back().text, " 3 Righe compilate con successo!");
    EXPECT_EQ(code.Programma_Caricato, 1);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_TRUE(plc.isVisible());
    ASSERT_EQ(plc.listing()->count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(plc.listing()->item(i)->text().toStdString(), code.Righe_Sorgente[i].Testo_Lista) << i;

    EXPECT_TRUE(plcMenu("&PLC")->isEnabled());
    plc.SI(0).setStato_I("10000000");
    plc.mnuPlcRun_Click();
    ASSERT_TRUE(cpu.PLC_Run);
    plc.runController().runSlice(100);
    EXPECT_EQ(plc.SQ(0).Stato_Q(), "10000000");
    plc.SI(0).setStato_I("00000000");
    plc.runController().runSlice(100);
    EXPECT_EQ(plc.SQ(0).Stato_Q(), "00000000");
    plc.mnuPlcStop_Click();

    // "&Modifica Progetto" reopens the loaded project; the editor's "&Termina" unloads it.
    plcMenu("&Modifica Progetto")->trigger();
    ASSERT_TRUE(editor.isVisible());
    EXPECT_TRUE(editor.formattato());
    EXPECT_TRUE(editor.txtList()->toPlainText().contains("LD     I0.0"));
    EXPECT_EQ(editor.statusPanel(1)->text(), "File: road.AWL");
    editor.action("mnuFileEnd")->trigger();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(code.Programma_Caricato, 0);
    EXPECT_TRUE(cpu.Stop_Req);
    EXPECT_FALSE(plcMenu("&PLC")->isEnabled());  // no program: no run commands
    EXPECT_TRUE(plc.hooks.confirmEditorClose()); // closed editor: nothing to ask
}

// The editor that "&Nuovo Progetto" opens takes the student's typing at once, with no click into
// its text first.
TEST_F(EditorRoad, NewProjectTakesTypingAtOnce) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&plc));
    plcMenu("&Nuovo Progetto")->trigger();
    FrmMain& editor = install.editor();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClicks(focused, "LD I0.0");
    EXPECT_TRUE(editor.txtList()->toPlainText().contains("LD I0.0")) << focused->metaObject()->className();
}

// The PLC window and the editor as the program has them, with Qt's own dialogs.
struct ProgramWindows {
    VirtualClock clock;
    CodeAWL code;
    PlcCpu cpu{code, clock};
    PlcWindow plc{code, cpu, clock};
    CpuWindows& windows = installCpuWindows(plc, clock);
    EditorInstall& install = installEditor(plc, code);

    QAction* plcMenu(const char* caption) {
        for (QAction* a : plc.findChildren<QAction*>())
            if (a->text() == QString::fromLatin1(caption)) return a;
        ADD_FAILURE() << "no menu item " << caption;
        return nullptr;
    }
    // The first "&Apri Progetto" of `name` in `folder`, typed in the open dialog.
    void openProject(const QString& folder, const char* name) {
        test::typeInOpenDialog([&] { plcMenu("&Apri Progetto")->trigger(); }, folder, {name});
    }
};

// She types with the keyboard: each key goes where the keyboard's focus is at that moment.
void typeAtTheFocus(const QString& keys) {
    for (const QChar key : keys) {
        QWidget* focused = QApplication::focusWidget();
        if (!focused) {
            ADD_FAILURE() << "no widget has the keyboard";
            return;
        }
        if (key == '\t')
            QTest::keyClick(focused, Qt::Key_Tab);
        else if (key == '\n')
            QTest::keyClick(focused, Qt::Key_Return);
        else
            QTest::keyClicks(focused, QString(key));
    }
}

// Whichever way the editor opens a project, what she types next lands in its text at once, Tab
// and Return included, with no click first: the PLC window's three commands, an Open given up or
// of a file that does not read too, and the editor's own "Nuovo" and "Apri" while the keyboard is
// elsewhere (after their question on her changed text), or on the procedure tab of a project
// without procedures. Qt's own dialogs and messages come between, answered with the keyboard; as
// each closes, a window manager would give the keyboard to the PLC window behind.
TEST(EditorTyping, LandsInTheTextWhicheverWayTheEditorOpensAProject) {
    const test::AsTheProgramsStart program;
    QTemporaryDir dir;
    const QString folder = dir.path();
    ASSERT_TRUE(writeFileAtomic(QDir(folder).filePath("prova.AWL").toStdString(),
                                "ORGANIZATION_BLOCK MAIN:OB1\r\nTITLE=prova\r\nBEGIN\r\nNETWORK 1 \r\n"
                                "LD I0.0\r\n= Q0.0\r\n\r\nEND_ORGANIZATION_BLOCK\r\n\r\n\r\n"));
    ASSERT_TRUE(writeFileAtomic(QDir(folder).filePath("rotto.AWL").toStdString(),
                                "ORGANIZATION_BLOCK MAIN:OB1\r\nINTERRUPT_BLOCK INT_0:INT0\r\n"));
    // The editor's own commands, once "&Nuovo Progetto" has opened it.
    using EditorCommand = std::function<void(FrmMain&)>;
    const EditorCommand newFile = [](FrmMain& e) { e.action("mnuFileNew")->trigger(); };
    const EditorCommand openFile = [&](FrmMain& e) {
        test::typeInOpenDialog([&] { e.action("mnuFileOpen")->trigger(); }, folder, {"prova.AWL"});
    };
    const EditorCommand openGivenUp = [&](FrmMain& e) {
        test::dialogsSeenIn([&] { e.action("mnuFileOpen")->trigger(); }, folder, {});
    };
    // With the keyboard on the editor's "Inserisci Network" button, clicked: her text has changed,
    // and she answers No to "Salvare il progetto corrente?".
    auto afterNetwork = [](ProgramWindows& w, const EditorCommand& command) {
        w.plcMenu("&Nuovo Progetto")->trigger();
        FrmMain& editor = w.install.editor();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
        QTest::mouseClick(editor.cmdNet(0), Qt::LeftButton);
        ASSERT_TRUE(editor.cmdNet(0)->hasFocus());
        const QStringList asked = test::answeredWithKey(Qt::Key_N, [&] { command(editor); });
        EXPECT_EQ(asked.value(0).toStdString(), "Salvare il progetto corrente?");
    };
    // With Ctrl+Tab from her text, on the procedure tab of a project without procedures.
    auto onProcedureTab = [](ProgramWindows& w, const EditorCommand& command) {
        w.plcMenu("&Nuovo Progetto")->trigger();
        FrmMain& editor = w.install.editor();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
        QTest::keyClick(editor.txtList(), Qt::Key_Tab, Qt::ControlModifier);
        ASSERT_EQ(editor.sstb2()->currentIndex(), 1);
        command(editor);
    };
    const std::pair<const char*, std::function<void(ProgramWindows&)>> ways[] = {
        {"&Nuovo Progetto", [](ProgramWindows& w) { w.plcMenu("&Nuovo Progetto")->trigger(); }},
        {"&Apri Progetto", [&](ProgramWindows& w) { w.openProject(folder, "prova.AWL"); }},
        {"&Apri Progetto given up",
         [&](ProgramWindows& w) {
             test::dialogsSeenIn([&] { w.plcMenu("&Apri Progetto")->trigger(); }, folder, {});
         }},
        {"&Apri Progetto of a file that does not read",
         [&](ProgramWindows& w) {
             QStringList messages;
             test::typeInFileDialog(QFileDialog::AcceptOpen, [&] { w.plcMenu("&Apri Progetto")->trigger(); },
                                    folder, {"rotto.AWL"}, QMessageBox::NoButton, {{}, &messages});
             EXPECT_TRUE(
                 messages.value(1).startsWith("Impossibile Caricare il progetto per errori nel formato!"))
                 << messages.join(" | ").toStdString();
         }},
        // With the keyboard on a button of the editor as it loads the program: the editor opened
        // again must put it in the text.
        {"&Modifica Progetto",
         [&](ProgramWindows& w) {
             w.openProject(folder, "prova.AWL");
             FrmMain& editor = w.install.editor();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
             editor.cmdNet(0)->setFocus();
             ASSERT_TRUE(editor.cmdNet(0)->hasFocus());
             test::messageBoxesDuring([&] { editor.action("mnuPlcCarica")->trigger(); });
             ASSERT_EQ(w.code.Programma_Caricato, 1);
             ASSERT_TRUE(QTest::qWaitForWindowActive(&w.plc));
             w.plcMenu("&Modifica Progetto")->trigger();
         }},
        {"Nuovo File .AWL", [&](ProgramWindows& w) { afterNetwork(w, newFile); }},
        {"Apri File .AWL", [&](ProgramWindows& w) { afterNetwork(w, openFile); }},
        {"Apri File .AWL given up", [&](ProgramWindows& w) { afterNetwork(w, openGivenUp); }},
        {"Nuovo File .AWL on the procedure tab", [&](ProgramWindows& w) { onProcedureTab(w, newFile); }},
        {"Apri File .AWL on the procedure tab", [&](ProgramWindows& w) { onProcedureTab(w, openFile); }},
    };
    for (const auto& [way, open] : ways) {
        SCOPED_TRACE(way);
        ProgramWindows w;
        test::WindowManagerPick manager(&w.plc);
        w.plc.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w.plc));
        open(w);
        FrmMain& editor = w.install.editor();
        if (!QTest::qWaitForWindowActive(&editor)) {
            ADD_FAILURE() << "the editor is not the active window";
            continue;
        }
        typeAtTheFocus("LD I0.1\t//avvio\n= Q0.1");
        EXPECT_TRUE(editor.txtList()->toPlainText().contains("LD I0.1\t//avvio\n= Q0.1"))
            << editor.txtList()->toPlainText().toStdString();
    }
}

// After every dialog, question or message of the editor and of the PLC window, the keyboard is
// back in the widget she was typing in, whatever window the window manager would give it to (the
// one behind): saved over her file, exported over a file, a name the save dialog refuses, given
// up, imported, the about box, printing, a compile and its message, the settings.
TEST(EditorTyping, ComesBackAfterEveryDialogWhateverWindowTheWindowManagerPicks) {
    const test::AsTheProgramsStart program;
    QTemporaryDir dir;
    const QString folder = dir.path();
    const auto file = [&](const char* name) { return QDir(folder).filePath(name).toStdString(); };
    ASSERT_TRUE(writeFileAtomic(file("prova.AWL"), "ORGANIZATION_BLOCK MAIN:OB1\r\nTITLE=prova\r\nBEGIN\r\n"
                                                   "NETWORK 1 \r\nLD I0.0\r\n= Q0.0\r\n\r\n"
                                                   "END_ORGANIZATION_BLOCK\r\n\r\n\r\n"));
    ASSERT_TRUE(writeFileAtomic(file("prova.TXT"), "vecchio\r\n"));
    ASSERT_TRUE(writeFileAtomic(file("nota.TXT"), "LD I0.2\r\n= Q0.2\r\n"));
    ASSERT_TRUE(QDir(folder).mkdir("cartella.AWL"));

    ProgramWindows w;
    test::WindowManagerPick manager(&w.plc);
    w.plc.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.plc));
    w.openProject(folder, "prova.AWL");
    FrmMain& editor = w.install.editor();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    QStringList messages;
    const auto save = [&](const char* menu, const QStringList& names) {
        return [&, menu, names] {
            test::typeInSaveDialog([&] { editor.action(menu)->trigger(); }, folder, names, QMessageBox::Yes,
                                   {{}, &messages});
        };
    };
    const std::pair<const char*, std::function<void()>> flows[] = {
        {"Compila Progetto and its message",
         [&] {
             const QStringList closed = test::dialogsClosedWithKey(
                 [&] { editor.action("mnuPlcCompile")->trigger(); }, Qt::Key_Return);
             EXPECT_EQ(closed.size(), 1) << closed.join(" | ").toStdString();
         }},
        {"Salva File .AWL over her file, Alt+S", save("mnuFileSave", {QString()})},
        {"Esporta finestra corrente Come File TXT over a file", save("mnuFileTxtExp", {QString()})},
        {"a folder's name refused by the save dialog, then given up", save("mnuFileSave", {"cartella"})},
        {"Salva Progetto come File TXT given up",
         [&] { test::dialogsSeenIn([&] { editor.action("mnufiltxtT")->trigger(); }, folder, {}); }},
        {"About, Esc", [&] { test::dialogsClosedWithKey([&] { editor.action("MnuHLPInfo")->trigger(); }); }},
        {"Stampa, Esc", [&] { test::dialogsClosedWithKey([&] { editor.action("mnuFileStp")->trigger(); }); }},
        {"Importa File TXT in finestra corrente, after No to saving her changed text",
         [&] {
             const QStringList asked = test::answeredWithKey(Qt::Key_N, [&] {
                 test::typeInOpenDialog([&] { editor.action("mnuFileTxtImp")->trigger(); }, folder,
                                        {"nota.TXT"});
             });
             EXPECT_EQ(asked.value(0).toStdString(), "Salvare il progetto corrente?");
             EXPECT_TRUE(editor.txtList()->toPlainText().startsWith("LD I0.2"));
         }},
    };
    int round = 0;
    for (const auto& [flow, run] : flows) {
        SCOPED_TRACE(flow);
        editor.sstb2()->setCurrentIndex(0);
        editor.txtList()->setFocus();
        editor.txtList()->moveCursor(QTextCursor::End);
        messages.clear();
        run();
        QTest::qWait(50);
        EXPECT_EQ(QApplication::activeWindow(), &editor)
            << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle().toStdString()
                                             : "none");
        if (QApplication::focusWidget() != editor.txtList()) {
            ADD_FAILURE() << "the keyboard is not in her text";
            continue;
        }
        const QString typed = QStringLiteral("// %1").arg(++round);
        typeAtTheFocus(typed);
        EXPECT_TRUE(editor.txtList()->toPlainText().contains(typed))
            << editor.txtList()->toPlainText().toStdString();
    }
    EXPECT_EQ(messages.size(), 0) << messages.join(" | ").toStdString();

    // In the PLC window, its listing had the keyboard before its settings and its own about box.
    manager.pick(&editor);
    for (const char* caption : {"Finestra &Impostazioni PLC", "&About"}) {
        SCOPED_TRACE(caption);
        w.plc.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w.plc));
        w.plc.listing()->setFocus();
        test::dialogsClosedWithKey([&] { w.plcMenu(caption)->trigger(); });
        QTest::qWait(50);
        EXPECT_EQ(QApplication::activeWindow(), &w.plc);
        EXPECT_EQ(QApplication::focusWidget(), w.plc.listing());
    }
}

// A compile with errors, or a file that does not read, never reaches the CPU: the PLC window
// keeps the last program that compiled, lists it and runs it.
TEST_F(EditorRoad, AFailedCompileOrReadingKeepsTheProgramTheCpuRuns) {
    plcMenu("&Nuovo Progetto")->trigger();
    FrmMain& editor = install.editor();
    auto type = [&](std::initializer_list<const char*> lines) {
        QPlainTextEdit* text = editor.txtList();
        text->setFocus();
        text->moveCursor(QTextCursor::End);
        for (const char* line : lines) {
            QTest::keyClicks(text, QString::fromLatin1(line));
            QTest::keyClick(text, Qt::Key_Return);
        }
    };
    type({"LD I0.0", "= Q0.0"});
    dialogs.savePaths = {path("road.AWL")};
    editor.action("mnuPlcCarica")->trigger();
    ASSERT_EQ(code.Programma_Caricato, 1);
    const int listed = plc.listing()->count();
    auto runsTheFirstProgram = [&] {
        ASSERT_TRUE(plcMenu("&RUN")->isEnabled());
        plc.SI(0).setStato_I("10000000");
        plc.mnuPlcRun_Click();
        ASSERT_TRUE(cpu.PLC_Run);
        plc.runController().runSlice(100);
        EXPECT_TRUE(cpu.PLC_Run) << "stopped by " << cpu.memory().Riga_PC;
        EXPECT_FALSE(plc.runController().lastError().has_value());
        EXPECT_EQ(plc.SQ(0).Stato_Q(), "10000000");
        plc.mnuPlcStop_Click();
        plc.SI(0).setStato_I("00000000");
        ASSERT_EQ(plc.listing()->count(), listed);
        EXPECT_EQ(plc.listing()->item(1)->text().trimmed(), "LD     I0.0");
        bool named = false;
        for (QLabel* l : plc.findChildren<QLabel*>())
            named = named || l->text() == "File: road.AWL";
        EXPECT_TRUE(named);
    };

    plcMenu("&Nuovo Progetto")->trigger();
    ASSERT_TRUE(editor.isVisible());
    type({"LD I0.0", "AND I0.1", "= Q0.1"});
    dialogs.savePaths = {path("bad.AWL")};
    editor.action("mnuPlcCompile")->trigger();
    ASSERT_NE(editor.statusPanel(3)->text(), "Errori: 0");
    ASSERT_TRUE(editor.statusPanel(3)->text().startsWith("Errori:"));
    editor.close();
    plc.Form_Activate();
    runsTheFirstProgram();

    ASSERT_TRUE(writeFileAtomic(path("notes.AWL"), "not a project\r\n"));
    dialogs.openPaths = {path("notes.AWL")};
    plcMenu("&Apri Progetto")->trigger();
    editor.close();
    plc.Form_Activate();
    runsTheFirstProgram();
}

TEST_F(EditorRoad, EndingTheProgramAsksOnceAboutUnsavedWork) {
    plcMenu("&Apri Progetto")->trigger(); // open dialog cancelled
    FrmMain& editor = install.editor();
    ASSERT_TRUE(editor.isVisible());
    QTest::keyClicks(editor.txtList(), "LD I0.0");
    dialogs.yesNoCancel.push_back(Reply::No);
    EXPECT_TRUE(plc.hooks.confirmEditorClose());
    EXPECT_TRUE(editor.close()); // the program's end closes every window
    EXPECT_EQ(dialogs.questions.size(), 1u);
}

} // namespace

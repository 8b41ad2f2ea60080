// The whole road through the real windows: the PLC window opens the editor, a project is
// typed, saved, compiled and loaded, the PLC window lists it and Run executes it.
#include "apps/brenvik/editor_install.h"

#include "common/core/text_file.h"
#include "common/core/virtual_clock.h"
#include "common/read_back.h"
#include "simulator/cpu/core/plc_cpu.h"
#include "simulator/cpu/core/run_controller.h"
#include "simulator/cpu/ui/plc_window.h"
#include "simulator/editor/ui/fake_dialogs.h"
#include "simulator/editor/ui/frm_main.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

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

// Editor window driven offscreen with scripted dialogs: projects typed, saved, opened,
// compiled and loaded; procedures; TXT export and import; the unsaved-work questions.
#include "simulator/editor/ui/frm_main.h"

#include "common/core/text_file.h"
#include "common/ui/file_dialog_student.h"
#include "simulator/editor/core/project_file.h"
#include "simulator/editor/ui/editor_text.h"
#include "simulator/editor/ui/fake_dialogs.h"
#include "simulator/editor/ui/frm_debug.h"
#include "simulator/editor/ui/window_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "common/child_run.h"
#include "common/file_acl.h"
#include "common/held_files.h"
#include "common/program_run.h"
#include "common/read_back.h"
#include "common/syscall_filter.h"

using namespace brenvik;
using brenvik::test::FakeDialogs;

namespace {

std::string dataFile(const std::string& name) {
    return std::string(BRENVIK_TEST_DATA) + "/editor_ui/" + name;
}

std::string bytesOf(const std::string& path) {
    std::string b;
    EXPECT_TRUE(brenvik::test_files::readBack(path, b)) << path;
    return b;
}

class EditorWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        EditorHooks hooks;
        hooks.showPlcWindow = [this] { ++plcShown; };
        hooks.requestStop = [this] { ++stops; };
        editor = std::make_unique<FrmMain>(code, dialogs, hooks);
    }

    std::string path(const char* name) const { return dir.filePath(QString::fromLatin1(name)).toStdString(); }

    // The commands that read a file by name, "Apri File .AWL" and "Importa File TXT", each with the
    // message it gives when the file cannot be read: not the one of a format error.
    std::vector<std::pair<std::string, std::function<void()>>> readCommands() {
        return {
            {"Impossibile leggere il file del progetto!", [this] { editor->fileOpen(); }},
            {"Impossibile leggere il file!", [this] { editor->importTxt(); }},
        };
    }

    // The two TXT exports, each with the caption of its command.
    std::vector<std::pair<std::function<void()>, const char*>> txtExports() {
        return {
            {[this] { editor->exportWindowTxt(); }, "Esporta finestra corrente Come File TXT"},
            {[this] { editor->exportProjectTxt(); }, "Salva Progetto come File TXT"},
        };
    }

    void openAs(ModoEditor modo) {
        code.Modo_Editor = modo;
        editor->open();
    }

    // Types at the end of a text window, as the user would.
    static void type(QPlainTextEdit* edit, const QStringList& lines) {
        edit->setFocus();
        edit->moveCursor(QTextCursor::End);
        for (const QString& line : lines) {
            QTest::keyClicks(edit, line);
            QTest::keyClick(edit, Qt::Key_Return);
        }
    }

    QTemporaryDir dir;
    CodeAWL code;
    FakeDialogs dialogs;
    std::unique_ptr<FrmMain> editor;
    int plcShown = 0;
    int stops = 0;
};

TEST_F(EditorWindow, NewProjectIsTypedSavedCompiledAndLoaded) {
    openAs(Editor_Nuovo);
    EXPECT_TRUE(dialogs.questions.empty()); // the automatic New asks nothing
    EXPECT_EQ(editor->statusPanel(1)->text(), "File: NoName.AWL");
    EXPECT_FALSE(editor->modificato());

    type(editor->txtList(), {"LD I0.0", "= Q0.0"});
    editor->newSub();
    EXPECT_TRUE(editor->modificato());
    EXPECT_TRUE(code.Testo_Main.ends_with("//COMMENTI DEL SEGMENTO\r\n//\r\nLD I0.0\r\n= Q0.0\r\n"));

    dialogs.savePaths.push_back(path("prog.AWL"));
    editor->fileSave();
    EXPECT_EQ(bytesOf(path("prog.AWL")), bytesOf(dataFile("new_project.AWL")));
    ASSERT_FALSE(dialogs.fileRequests.empty());
    EXPECT_EQ(dialogs.fileRequests.back().fileName, "NoName.AWL");
    EXPECT_EQ(dialogs.fileRequests.back().filter, "File AWL (*.AWL)|*.AWL");
    EXPECT_EQ(editor->statusPanel(1)->text(), "File: prog.AWL");

    // Not formatted yet: notice, save again (same name proposed), read back, compile.
    dialogs.savePaths.push_back(path("prog.AWL"));
    editor->compile();
    EXPECT_EQ(dialogs.fileRequests.back().fileName, "prog.AWL");
    ASSERT_GE(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages.front().text.substr(0, 16), "Il progetto non ");
    EXPECT_EQ(dialogs.messages.back().text, " 6 Righe compilate con successo!");
    EXPECT_TRUE(editor->compilato());
    EXPECT_TRUE(editor->formattato());
    EXPECT_FALSE(editor->modificato());
    EXPECT_EQ(editor->statusPanel(3)->text(), "Errori: 0");
    EXPECT_EQ(editor->statusPanel(2)->text(), "List: 6  SBR: 1");
    EXPECT_EQ(code.Programma.at(1).Mnemonico, "LD");
    EXPECT_EQ(code.Path_Progetto, path("prog.AWL"));
    // The re-read text shows the padded editor form and is not a change.
    EXPECT_NE(editor->txtList()->toPlainText().indexOf("LD     I0.0"), -1);

    dialogs.messages.clear();
    editor->carica(); // unchanged and formatted: compiles without asking, then hands over
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_EQ(code.Programma_Caricato, 1);
    EXPECT_GE(plcShown, 1);
    EXPECT_FALSE(editor->isVisible());
}

TEST_F(EditorWindow, OpensTheSampleProjectAndSavesItBackInFileForm) {
    code.N_SBR = 1; // left by an earlier project
    code.Testo_Main = "LD I0.0\r\n";
    openAs(Editor_Apri); // cancelled open: an empty editor, nothing to save or compile
    EXPECT_FALSE(editor->action("mnuFileSave")->isEnabled());
    EXPECT_FALSE(editor->toolButton("Compila")->isEnabled());
    EXPECT_EQ(code.N_SBR, 0);
    EXPECT_TRUE(code.Testo_Main.empty());
    editor->fileSave();
    EXPECT_EQ(dialogs.messageTexts(), std::vector<std::string>{"Nessuna riga di codice inserita!"});

    dialogs.openPaths.push_back(dataFile("sample.AWL"));
    editor->fileOpen();
    EXPECT_EQ(dialogs.fileRequests.back().filter, "File AWL (*.AWL)|*.AWL");
    EXPECT_TRUE(editor->action("mnuFileSave")->isEnabled());
    EXPECT_EQ(editor->statusPanel(1)->text(), "File: sample.AWL");
    EXPECT_EQ(editor->statusPanel(2)->text(), "List: 6  SBR: 1");
    EXPECT_EQ(editor->etNR(2)->text(), "28");
    EXPECT_EQ(editor->tabSP()->count(), 1);
    EXPECT_EQ(editor->tabSP()->tabText(0), "SBR_0");
    EXPECT_TRUE(editor->txtP()->toPlainText().startsWith("//SBR_0\n"));
    EXPECT_TRUE(
        editor->txtList()->toPlainText().contains("NETWORK 1       //TITOLO DEL SEGMENTO (una riga)\n"));
    EXPECT_FALSE(editor->modificato());
    EXPECT_TRUE(editor->formattato());

    // Saved again unchanged: the same bytes.
    dialogs.savePaths.push_back(path("again.AWL"));
    editor->fileSave();
    EXPECT_EQ(bytesOf(path("again.AWL")), bytesOf(dataFile("sample.AWL")));
}

TEST_F(EditorWindow, SavesAndOpensInAFolderWithAnAccentedName) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("attività")));
    const std::string file =
        QFile::encodeName(dir.filePath(QStringLiteral("attività/perché.AWL"))).toStdString();
    dialogs.openPaths.push_back(dataFile("sample.AWL"));
    openAs(Editor_Apri);
    dialogs.savePaths.push_back(file);
    editor->fileSave();
    EXPECT_EQ(bytesOf(file), bytesOf(dataFile("sample.AWL")));
    EXPECT_EQ(code.Nome_Progetto, "perch\xC3\xA9.AWL"); // as the file system holds it
    EXPECT_EQ(editor->statusPanel(1)->text(), QStringLiteral("File: perché.AWL"));
    dialogs.openPaths.push_back(file);
    editor->fileOpen();
    EXPECT_EQ(code.N_Righe, 6);
    EXPECT_EQ(code.Path_Progetto, file);
}

TEST_F(EditorWindow, ReadErrorEmptiesTheEditorAndDisablesItsCommands) {
    openAs(Editor_Nuovo);
    ASSERT_TRUE(
        writeFileAtomic(path("bad.AWL"), "ORGANIZATION_BLOCK MAIN:OB1\r\nINTERRUPT_BLOCK INT_0:INT0\r\n"));
    dialogs.openPaths.push_back(path("bad.AWL"));
    editor->fileOpen();
    EXPECT_EQ(dialogs.messageTexts(),
              (std::vector<std::string>{"Il simulatore non supporta routin di interrupt!",
                                        "Impossibile Caricare il progetto per errori nel formato!\r\n"
                                        "Riga 2 del file: le routine di interrupt non sono supportate"}));
    EXPECT_EQ(editor->statusPanel(3)->text(), "Read Error");
    EXPECT_EQ(editor->statusPanel(2)->text(), "List: 0   SBR: 0");
    EXPECT_TRUE(editor->txtList()->toPlainText().isEmpty());
    EXPECT_FALSE(editor->action("mnuPlcCarica")->isEnabled());
}

// A project that does not read is no project: the Save dialog then opens as for a new project, not
// in the folder of the project read before it.
TEST_F(EditorWindow, AFailedReadLeavesNoProjectFolderToTheSaveDialog) {
    dialogs.openPaths.push_back(dataFile("sample.AWL"));
    openAs(Editor_Apri);
    ASSERT_TRUE(
        writeFileAtomic(path("bad.AWL"), "ORGANIZATION_BLOCK MAIN:OB1\r\nINTERRUPT_BLOCK INT_0:INT0\r\n"));
    dialogs.openPaths.push_back(path("bad.AWL"));
    editor->fileOpen();
    ASSERT_EQ(editor->statusPanel(3)->text(), "Read Error");
    type(editor->txtList(), {"LD I0.0"});
    editor->fileSave(); // the dialog is cancelled
    ASSERT_EQ(dialogs.fileRequests.size(), 3u);
    EXPECT_EQ(dialogs.fileRequests[2].folder, "");
}

// "Read Error" speaks of the project that failed; a project read or begun afterwards starts
// from "Errori: ----" until it is compiled.
TEST_F(EditorWindow, ReadErrorLeavesTheStatusBarWithTheNextProject) {
    openAs(Editor_Nuovo);
    ASSERT_TRUE(
        writeFileAtomic(path("bad.AWL"), "ORGANIZATION_BLOCK MAIN:OB1\r\nINTERRUPT_BLOCK INT_0:INT0\r\n"));
    const std::vector<std::pair<const char*, std::function<void()>>> nextProjects = {
        {"Apri File .AWL",
         [&] {
             dialogs.openPaths.push_back(dataFile("sample.AWL"));
             editor->fileOpen();
         }},
        {"Nuovo File .AWL", [&] { editor->fileNew(); }},
    };
    for (const auto& [command, next] : nextProjects) {
        dialogs.openPaths.push_back(path("bad.AWL"));
        editor->fileOpen();
        ASSERT_EQ(editor->statusPanel(3)->text(), "Read Error") << command;
        next();
        EXPECT_EQ(editor->statusPanel(3)->text(), "Errori: ----") << command;
    }

    dialogs.openPaths.push_back(dataFile("sample.AWL"));
    editor->fileOpen();
    editor->compile();
    EXPECT_EQ(editor->statusPanel(3)->text(), "Errori: 0");
    dialogs.openPaths.push_back(dataFile("sample.AWL"));
    editor->fileOpen();
    EXPECT_EQ(editor->statusPanel(3)->text(), "Errori: ----");
}

TEST_F(EditorWindow, ModifyModeOnAMissingFileReportsTheReadErrorAndOffersNothingToCompile) {
    code.Path_Progetto = path("gone.AWL");
    code.Nome_Progetto = "gone.AWL";
    openAs(Editor_Modifica);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Impossibile leggere il file del progetto!\r\nIl file non esiste.");
    EXPECT_EQ(dialogs.messages[0].title, "Errore!");
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Critical);
    EXPECT_EQ(editor->statusPanel(1)->text(), "File:");
    EXPECT_EQ(editor->statusPanel(3)->text(), "Read Error");
    for (const char* name : {"mnuFileSave", "mnuPlcCompile", "mnuPlcCarica", "mnuFileStp"})
        EXPECT_FALSE(editor->action(name)->isEnabled()) << name;
    EXPECT_FALSE(editor->formattato());
}

// A file a classmate replaced by a named pipe: "Apri File .AWL" and "Importa File TXT" each end at
// once with their own message and the reason below it, held to a time that a read waiting for a
// writer would pass.
TEST_F(EditorWindow, OpeningOrImportingAPipeSaysWhyAtOnce) {
    openAs(Editor_Nuovo);
    ASSERT_EQ(::mkfifo(path("tubo.AWL").c_str(), 0644), 0);
    for (const auto& [message, command] : readCommands()) {
        dialogs.messages.clear();
        const std::string found = test_children::withinLimits(10, 1u << 30, [&]() -> std::string {
            dialogs.openPaths.push_back(path("tubo.AWL"));
            command();
            const std::vector<std::string> shown = dialogs.messageTexts();
            if (shown != std::vector<std::string>{message + "\r\nIl nome non indica un file ordinario."})
                return "messages: " + (shown.empty() ? std::string("none") : shown.back());
            return {};
        });
        EXPECT_EQ(found, "") << message;
    }
}

// A file whose exclusive lock another program holds (a classmate's `flock -x`): "Apri File .AWL"
// and "Importa File TXT" wait for it about a second, no less (a save in place ends within it) and
// not much more, then give their own message with the reason below it.
TEST_F(EditorWindow, AFileAnotherProgramHoldsLockedIsGivenUpAfterAboutASecond) {
    openAs(Editor_Nuovo);
    ASSERT_TRUE(writeFileAtomic(path("occupato.AWL"), bytesOf(dataFile("sample.AWL"))));
    const int held = ::open(path("occupato.AWL").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    for (const auto& [message, command] : readCommands()) {
        dialogs.messages.clear();
        const std::string found = test_children::withinLimits(30, 1u << 30, [&]() -> std::string {
            dialogs.openPaths.push_back(path("occupato.AWL"));
            const auto start = std::chrono::steady_clock::now();
            command();
            const auto waited = std::chrono::steady_clock::now() - start;
            std::string wrong;
            if (waited < std::chrono::milliseconds(900) || waited >= std::chrono::seconds(3))
                wrong =
                    "after " +
                    std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(waited).count()) +
                    " ms; ";
            const std::vector<std::string> shown = dialogs.messageTexts();
            if (shown != std::vector<std::string>{
                             message + "\r\nIl file \xE8 in uso da un altro programma: riprovare."})
                wrong += "messages: " + (shown.empty() ? std::string("none") : shown.back());
            return wrong;
        });
        EXPECT_EQ(found, "") << message;
    }
    ::close(held);
}

// A file at its reader's bound, in the shape that costs the window most (an empty line for every
// byte, ended by LF and by CR), opens in its window at once, held to a time and a memory limit; one
// byte more is refused with the reason below the command's own message. Each reading starts anew:
// the work a reading before left in the window is not kept.
TEST_F(EditorWindow, AFileAtItsBoundOpensInItsWindowAndOneByteMoreIsRefused) {
    openAs(Editor_Nuovo);
    const auto emptyLines = [](std::size_t bytes) {
        return std::string(bytes / 2, '\n') + std::string(bytes - bytes / 2, '\r');
    };
    const std::string head = "ORGANIZATION_BLOCK MAIN:OB1\r\n", tail = "END_ORGANIZATION_BLOCK\r\n";
    struct Case {
        const char* command;
        std::function<std::string(std::size_t)> file; // a file of that many bytes
        std::size_t bound;
        std::string message;
    };
    const Case cases[] = {
        {"import", emptyLines, kMaxTxtFileBytes, "Impossibile leggere il file!"},
        {"open",
         [&](std::size_t bytes) { return head + emptyLines(bytes - head.size() - tail.size()) + tail; },
         kMaxProjectFileBytes, "Impossibile leggere il file del progetto!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const std::string command = c.command;
        for (const std::size_t size : {c.bound, c.bound + 1}) {
            ASSERT_TRUE(writeFileAtomic(path("limite.TXT"), c.file(size)));
            dialogs.messages.clear();
            dialogs.yesNoCancel = {Reply::No};
            const std::string found = test_children::withinLimits(10, 256u << 20, [&]() -> std::string {
                dialogs.openPaths.push_back(path("limite.TXT"));
                if (command == "import")
                    editor->importTxt();
                else
                    editor->fileOpen();
                const std::vector<std::string> shown = dialogs.messageTexts();
                if (size > c.bound) {
                    if (shown != std::vector<std::string>{
                                     c.message + "\r\nIl file supera la dimensione consentita (128 KiB)."})
                        return "one byte more: " + (shown.empty() ? std::string("no message") : shown.back());
                    return {};
                }
                if (!shown.empty()) return "at the bound: " + shown.back();
                // Every byte of the file ended a line, the last one before END_ORGANIZATION_BLOCK
                // aside, which belongs to no text.
                const int lines = editor->txtList()->blockCount() - 1;
                const std::size_t expected =
                    command == "import" ? size : size - head.size() - tail.size() - 1;
                if (std::size_t(lines) != expected) return "lines shown: " + std::to_string(lines);
                return {};
            });
            EXPECT_EQ(found, "") << size;
        }
    }
}

// What the editor writes opens again. A project file or a TXT export as long as its reader takes is
// written and opens; one byte more writes nothing, the reason under the command's message, and the
// text stays in the window, still to be saved. So does a window imported at the TXT bound with LF
// line ends, which its export would write with CR LF at twice the bound.
TEST_F(EditorWindow, WritesNoFileItWouldNotOpenAgain) {
    openAs(Editor_Nuovo);
    const std::string out = path("scritto.TXT");
    const std::string lfOnly = path("solo_lf.TXT");
    std::string halfLines;
    while (halfLines.size() < kMaxTxtFileBytes)
        halfLines += "x\n";
    ASSERT_TRUE(writeFileAtomic(lfOnly, halfLines));
    struct Command {
        const char* name;
        std::function<void()> write;
        std::function<void()> reopen; // the written file read by the command that reads it next
        std::size_t bound;
    };
    // The written file read by `read`, the command that reads it next (nothing to save first).
    const auto readBy = [&](void (FrmMain::*read)()) {
        return [&, read] {
            dialogs.yesNoCancel.push_back(Reply::No);
            dialogs.openPaths.push_back(out);
            (editor.get()->*read)();
        };
    };
    const Command commands[] = {
        {"save", [&] { editor->fileSave(); }, readBy(&FrmMain::fileOpen), kMaxProjectFileBytes},
        {"window export", [&] { editor->exportWindowTxt(); }, readBy(&FrmMain::importTxt), kMaxTxtFileBytes},
        {"project export", [&] { editor->exportProjectTxt(); }, readBy(&FrmMain::importTxt),
         kMaxTxtFileBytes},
    };
    // Runs `command` on a main program of one comment line of `length` characters; what it wrote.
    const auto writeWith = [&](const Command& command, std::size_t length) {
        editor->txtList()->setPlainText(QString("//") + QString(int(length), 'c'));
        ASSERT_TRUE(writeFileAtomic(out, "earlier"));
        dialogs.savePaths.push_back(out);
        command.write();
    };
    for (const Command& command : commands) {
        writeWith(command, 16); // the comment grows the file byte for byte
        const std::size_t base = bytesOf(out).size() - 16;
        for (const std::size_t extra : {0, 1}) {
            SCOPED_TRACE(std::string(command.name) + (extra ? ", one byte more" : ", at the bound"));
            dialogs.messages.clear();
            dialogs.questions.clear();
            dialogs.yesNoCancel.clear();
            writeWith(command, command.bound + extra - base);
            const QString typed = editor->txtList()->toPlainText();
            if (!extra) {
                EXPECT_EQ(bytesOf(out).size(), command.bound);
                command.reopen();
                EXPECT_EQ(dialogs.messageTexts(), std::vector<std::string>{});
                continue;
            }
            EXPECT_EQ(dialogs.messageTexts(),
                      std::vector<std::string>{"Errore nella scrittura del file!\r\nIl file supera la "
                                               "dimensione consentita (128 KiB)."});
            EXPECT_EQ(bytesOf(out), "earlier");
            EXPECT_EQ(editor->txtList()->toPlainText(), typed);
            editor->fileNew(); // the work is still to be saved: asked about, and kept on Cancel
            EXPECT_EQ(dialogs.questions, std::vector<std::string>{"Salvare il progetto corrente?"});
        }
    }
    SCOPED_TRACE("a window imported at the bound with LF line ends");
    dialogs.messages.clear();
    dialogs.yesNoCancel.clear();
    dialogs.yesNoCancel.push_back(Reply::No);
    dialogs.openPaths.push_back(lfOnly);
    editor->importTxt();
    ASSERT_EQ(dialogs.messageTexts(), std::vector<std::string>{});
    ASSERT_TRUE(writeFileAtomic(out, "earlier"));
    dialogs.savePaths.push_back(out);
    editor->exportWindowTxt();
    EXPECT_EQ(dialogs.messageTexts(),
              std::vector<std::string>{
                  "Errore nella scrittura del file!\r\nIl file supera la dimensione consentita (128 KiB)."});
    EXPECT_EQ(bytesOf(out), "earlier");
}

TEST_F(EditorWindow, CompileErrorsShowTheListingAndRefuseTheLoad) {
    openAs(Editor_Nuovo);
    type(editor->txtList(), {"LD I0.0", "FOO Q0.0"});
    dialogs.savePaths.push_back(path("err.AWL"));
    editor->carica();
    EXPECT_EQ(editor->sstb2()->currentIndex(), 2);
    EXPECT_FALSE(editor->compilato());
    EXPECT_EQ(code.Programma_Caricato, 0);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(dialogs.messages.back().text, "Impossibile caricare nella CPU");
    EXPECT_EQ(dialogs.messages.back().title, "Errori!");
    const QStringList listing = editor->txtLst()->toPlainText().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(listing.size(), code.N_Righe + 1); // one line per instruction
    EXPECT_TRUE(listing[2].startsWith("0002 [Err."));
    EXPECT_EQ(editor->etNR(1)->text(), "1");

    // A changed text asks before compiling; Cancel stops with nothing saved.
    type(editor->txtList(), {"NOT"});
    const auto before = bytesOf(path("err.AWL"));
    dialogs.okCancel.push_back(false);
    editor->compile();
    EXPECT_EQ(dialogs.questions.back(),
              "Il codice \xE8 stato modificato! Occorre salvare il file prima della compilazione.");
    EXPECT_EQ(bytesOf(path("err.AWL")), before);
}

// The typed line that does not read back stays on screen; the status bar says "Read Error", the
// listing says where and why with no counts of the compile before it, and the once-failing
// comma-less line with a run of blanks now compiles.
TEST_F(EditorWindow, CompileKeepsATypedProgramThatDoesNotReadBack) {
    openAs(Editor_Nuovo);
    const auto removeTheLastLine = [&] {
        QTextCursor cursor = editor->txtList()->textCursor();
        cursor.movePosition(QTextCursor::End);
        cursor.movePosition(QTextCursor::PreviousBlock);
        cursor.select(QTextCursor::BlockUnderCursor);
        cursor.removeSelectedText();
    };
    type(editor->txtList(), {"FOO Q0.0"});
    dialogs.savePaths.push_back(path("lungo.AWL"));
    editor->compile();
    ASSERT_EQ(editor->etNR(1)->text(), "1"); // an earlier compile's counts
    removeTheLastLine();
    type(editor->txtList(), {"TON T37     +100", "MOVD +2147483647 VD100"});
    const QString typed = editor->txtList()->toPlainText();
    dialogs.savePaths.push_back(path("lungo.AWL"));
    editor->carica();
    EXPECT_EQ(editor->txtList()->toPlainText(), typed);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(code.Programma_Caricato, 0);
    EXPECT_EQ(code.Path_Progetto, path("lungo.AWL"));
    EXPECT_EQ(editor->statusPanel(1)->text(), "File: lungo.AWL");
    EXPECT_EQ(editor->statusPanel(3)->text(), "Read Error");
    EXPECT_EQ(editor->etNR(0)->text(), "");
    EXPECT_EQ(editor->etNR(1)->text(), "");
    EXPECT_TRUE(editor->modificato());
    EXPECT_TRUE(editor->action("mnuPlcCompile")->isEnabled());
    EXPECT_EQ(editor->sstb2()->currentIndex(), 2);
    EXPECT_TRUE(
        editor->txtLst()->toPlainText().contains("Riga 12 del file: testo dell'istruzione troppo lungo"));
    EXPECT_TRUE(editor->txtLst()->toPlainText().contains("MOVD +2147483647 VD100"));
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_TRUE(dialogs.messages.back().text.starts_with(
        "Impossibile Caricare il progetto per errori nel formato!\r\nRiga 12 del file:"));

    // Mended, the same project compiles and loads; the blanks between the operands are one
    // separator.
    removeTheLastLine();
    dialogs.savePaths.push_back(path("lungo.AWL"));
    editor->carica();
    EXPECT_EQ(code.Programma_Caricato, 1);
    EXPECT_EQ(code.Righe_Sorgente[1].Operando2, "+100");
}

TEST_F(EditorWindow, ProceduresFillGapsRefuseA65thAndNeverMixTheirTexts) {
    openAs(Editor_Nuovo);
    EXPECT_FALSE(editor->cmdDelP()->isEnabled());
    for (int i = 0; i < 3; ++i)
        editor->newSub();
    ASSERT_EQ(code.N_SBR, 3);

    // Edit SBR_0, switch tabs: the other texts are untouched and switching is no change.
    editor->tabSP()->setCurrentIndex(0);
    type(editor->txtP(), {"NOT"});
    EXPECT_TRUE(code.Tab_SBR[1].Testo.ends_with("NOT\r\n"));
    const std::string sbr1 = code.Tab_SBR[2].Testo;
    editor->tabSP()->setCurrentIndex(1);
    EXPECT_EQ(code.Tab_SBR[2].Testo, sbr1);
    EXPECT_TRUE(editor->txtP()->toPlainText().startsWith("// SBR_1\n"));

    editor->removeSub(); // the middle one: SBR_2 takes its place and is shown
    EXPECT_EQ(editor->tabSP()->tabText(1), "SBR_2");
    EXPECT_TRUE(editor->txtP()->toPlainText().startsWith("// SBR_2\n"));
    editor->newSub(); // fills the gap as SBR_1
    EXPECT_EQ(code.Tab_SBR[2].Nome, "SBR_1");
    EXPECT_EQ(code.Tab_SBR[3].Nome, "SBR_2");
    EXPECT_EQ(editor->tabSP()->currentIndex(), 1);

    editor->tabSP()->setCurrentIndex(2);
    editor->removeSub(); // the last tab: a remaining procedure is shown, not the removed one
    EXPECT_EQ(code.N_SBR, 2);
    EXPECT_EQ(editor->tabSP()->currentIndex(), 1);
    EXPECT_TRUE(editor->txtP()->toPlainText().startsWith("// SBR_1\n"));

    while (code.N_SBR < 64)
        editor->newSub();
    dialogs.messages.clear();
    editor->newSub();
    EXPECT_EQ(code.N_SBR, 64);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Critical);

    while (code.N_SBR > 0)
        editor->removeSub();
    EXPECT_FALSE(editor->cmdDelP()->isEnabled());
    EXPECT_FALSE(editor->cmdNet(1)->isEnabled());
    EXPECT_TRUE(editor->txtP()->toPlainText().isEmpty());
    editor->removeSub();
    EXPECT_EQ(dialogs.messages.back().text, "Nessuna procedura inserita!");
}

TEST_F(EditorWindow, HidingTheBarsShrinksTheWindowAndKeepsTheTabs) {
    openAs(Editor_Nuovo);
    QCoreApplication::processEvents();
    const int height = editor->height();
    const int tabs = editor->sstb2()->height();
    editor->action("mnuViewTB")->trigger();
    editor->action("mnuViewSTB")->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(editor->action("mnuViewTB")->isChecked());
    EXPECT_LT(editor->height(), height);
    EXPECT_EQ(editor->sstb2()->height(), tabs);
    editor->action("mnuViewTB")->trigger();
    editor->action("mnuViewSTB")->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(editor->height(), height);
    EXPECT_EQ(editor->sstb2()->height(), tabs);

    editor->resize(editor->width() + 50, height + 120); // only the width follows the user
    QCoreApplication::processEvents();
    EXPECT_EQ(editor->height(), height);
    EXPECT_EQ(editor->sstb2()->height(), tabs);

    editor->action("mnuViewTB")->trigger(); // hidden when the window closes ...
    editor->close();
    openAs(Editor_Nuovo); // ... and shown again when it opens
    QCoreApplication::processEvents();
    EXPECT_TRUE(editor->action("mnuViewTB")->isChecked());
    EXPECT_TRUE(editor->toolBar()->isVisible());
    EXPECT_EQ(editor->height(), height);
}

TEST_F(EditorWindow, InsertNetworkCountsTheNetworks) {
    openAs(Editor_Nuovo);
    type(editor->txtList(), {"NETWORK 3"});
    editor->insertNetwork(0);
    EXPECT_TRUE(
        code.Testo_Main.ends_with("NETWORK 3\r\nNETWORK 3       //TITOLO DEL SEGMENTO (una riga)\r\n//\r\n"
                                  "//COMMENTI DEL SEGMENTO\r\n//\r\n"));
    EXPECT_EQ(editor->mainText(), code.Testo_Main);

    editor->newSub();
    editor->insertNetwork(1);
    EXPECT_EQ(code.Tab_SBR[1].Testo, newProcedureTemplate("SBR_0") + networkBlock(2));
    EXPECT_EQ(editor->procedureText(), code.Tab_SBR[1].Testo);
}

TEST_F(EditorWindow, InsertNetworkIsAChangeThatCanBeSaved) {
    openAs(Editor_Apri); // open cancelled: empty editor, Save unavailable
    ASSERT_FALSE(editor->action("mnuFileSave")->isEnabled());
    editor->cmdNet(0)->click();
    EXPECT_EQ(code.Testo_Main, networkBlock(1));
    EXPECT_TRUE(editor->modificato());
    EXPECT_TRUE(editor->action("mnuFileSave")->isEnabled());
    EXPECT_TRUE(editor->toolButton("Save")->isEnabled());
}

// A TXT export into a folder that is gone names the way out for the folder it wrote into, whatever
// folder the program runs in: another folder, with the command that was used.
TEST_F(EditorWindow, ATxtExportIntoAFolderThatIsGoneNamesAnotherFolder) {
    dialogs.openPaths.push_back(dataFile("sample.AWL"));
    openAs(Editor_Apri);
    for (const auto& [exportTxt, command] : txtExports()) {
        SCOPED_TRACE(command);
        dialogs.messages.clear();
        dialogs.savePaths.push_back(path("sparita/prova.TXT"));
        exportTxt();
        EXPECT_EQ(dialogs.messageTexts(),
                  std::vector<std::string>{
                      std::string("Errore nella scrittura del file!\r\nLa cartella non esiste."
                                  "\r\nPer salvare il lavoro scegliere un'altra cartella con \"") +
                      command + "\"."});
    }
}

// Her text file shared with the teacher by an ACL, written over by either TXT export where that
// ACL cannot be given (no room for it on the disk): written all the same, and a message under
// "Attenzione!" says that its mode bits alone now say who may read it. An export that keeps the
// ACL says nothing. The ACL is lost in a program of its own, whose system call fails there (a
// filter that the tests' own window process could not take off again).
TEST_F(EditorWindow, ATxtExportThatLosesItsAclIsWrittenAndToldSo) {
    const bool lost = !test_children::programRole().empty();
    if (lost) {
        ASSERT_TRUE(test_syscalls::filterSyscall(SYS_fsetxattr, ENOSPC));
    }
    dialogs.openPaths.push_back(dataFile("sample.AWL"));
    openAs(Editor_Apri);
    for (const auto& [exportTxt, command] : txtExports()) {
        SCOPED_TRACE(command);
        const std::string file = path("condiviso.TXT");
        ASSERT_TRUE(writeFileAtomic(file, "earlier\r\n"));
        const int given = test_acl::setAcl(file, "u::rw,u:65530:r,g::-,m::r,o::-");
        if (given == EOPNOTSUPP) GTEST_SKIP() << "the file system of the tests has no ACLs";
        ASSERT_EQ(given, 0);
        dialogs.messages.clear();
        dialogs.savePaths.push_back(file);
        exportTxt();
        EXPECT_NE(bytesOf(file), "earlier\r\n");
        std::string shown;
        for (const FakeDialogs::Shown& m : dialogs.messages)
            shown += m.title + "|" + std::to_string(int(m.icon)) + "|" + m.text + "\n";
        EXPECT_EQ(shown, lost ? "Attenzione!|" + std::to_string(int(MessageIcon::Exclamation)) + "|" +
                                    aclNotKeptNotice() + "\n"
                              : "");
    }
    if (lost || ::testing::Test::HasFailure()) return;
    test_children::ChildRun probe(
        [] { return test_syscalls::filterSyscall(SYS_fsetxattr, ENOSPC) ? "" : "no seccomp filter"; });
    if (const std::string found = probe.report(); !found.empty()) GTEST_SKIP() << found;
    EXPECT_EQ(test_children::ProgramRun(::geteuid(), {"the ACL not given"}).report(), "");
}

TEST_F(EditorWindow, ExportsAndImportsText) {
    dialogs.openPaths.push_back(dataFile("sample.AWL"));
    openAs(Editor_Apri);

    dialogs.savePaths.push_back(path("main.TXT"));
    editor->showTab(0);
    editor->exportWindowTxt();
    EXPECT_EQ(dialogs.fileRequests.back().fileName, "sample.TXT");
    EXPECT_EQ(dialogs.fileRequests.back().filter, "File di testo (*.TXT)|*.TXT");
    EXPECT_EQ(bytesOf(path("main.TXT")), editor->mainText());

    dialogs.savePaths.push_back(path("all.TXT"));
    editor->exportProjectTxt();
    EXPECT_EQ(bytesOf(path("all.TXT")), projectExportText(code));
    EXPECT_TRUE(bytesOf(path("all.TXT")).starts_with("----  Main Program ----\r\n//Main Program\r\n"));

    dialogs.savePaths.push_back(std::nullopt); // cancelled: nothing written
    editor->exportWindowTxt();
    EXPECT_EQ(bytesOf(path("main.TXT")), editor->mainText());

    ASSERT_TRUE(writeFileAtomic(path("brano.txt"), "LD I0.1\n= Q0.1\n"));
    editor->showTab(1);
    dialogs.openPaths.push_back(path("brano.txt"));
    editor->importTxt();
    EXPECT_EQ(dialogs.fileRequests.back().filter, "File di Testo  (*.TXT)|*.TXT");
    ASSERT_EQ(code.N_SBR, 2);
    EXPECT_EQ(code.Tab_SBR[2].Testo,
              "// SBR_1\r\n//COMMENTI DEL SOTTOPROGRAMMA\r\n//\r\n\r\nLD I0.1\r\n= Q0.1\r\n");
    EXPECT_TRUE(code.Tab_SBR[1].Testo.starts_with("//SBR_0"));
    EXPECT_EQ(editor->statusPanel(1)->text(), "File: brano.txt");
    EXPECT_FALSE(editor->formattato());
    EXPECT_FALSE(editor->compilato());

    editor->showTab(0); // the main program is replaced: the unsaved procedure is asked about
    dialogs.yesNoCancel.push_back(Reply::No);
    dialogs.openPaths.push_back(path("brano.txt"));
    editor->importTxt();
    EXPECT_EQ(dialogs.questions, std::vector<std::string>{"Salvare il progetto corrente?"});
    EXPECT_EQ(code.Testo_Main, "LD I0.1\r\n= Q0.1\r\n");
    EXPECT_EQ(editor->txtList()->toPlainText(), "LD I0.1\n= Q0.1\n");
}

// An imported text file names the project as the file system spells it, letters that no
// single-byte code page has included: the status bar shows the name whole and the next Save
// proposes it with the project's extension.
TEST_F(EditorWindow, ImportKeepsTheFileNameAsTheFileSystemHoldsIt) {
    openAs(Editor_Nuovo);
    const std::string file = QFile::encodeName(dir.filePath(QStringLiteral("\u0218tefan.TXT"))).toStdString();
    ASSERT_TRUE(writeFileAtomic(file, "LD I0.1\r\n= Q0.1\r\n"));
    editor->showTab(0);
    dialogs.openPaths.push_back(file);
    editor->importTxt();
    EXPECT_EQ(editor->statusPanel(1)->text(), QStringLiteral("File: \u0218tefan.TXT"));
    dialogs.savePaths.push_back(std::nullopt);
    editor->fileSave();
    EXPECT_EQ(dialogs.fileRequests.back().fileName, "\xC8\x98tefan.AWL");
}

TEST_F(EditorWindow, UnsavedWorkIsNeverLostWithoutAQuestion) {
    const char* question = "Salvare il progetto corrente?";
    struct Case {
        const char* command;
        Reply reply;
        bool proceeds;
        bool saves;
    } cases[] = {
        {"new", Reply::Cancel, false, false}, {"new", Reply::No, true, false},
        {"new", Reply::Yes, true, true},      {"open", Reply::Cancel, false, false},
        {"open", Reply::No, true, false},     {"import", Reply::Cancel, false, false},
        {"import", Reply::No, true, false},   {"termina", Reply::Cancel, false, false},
        {"termina", Reply::Yes, true, true},  {"close", Reply::Cancel, false, false},
        {"close", Reply::No, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + std::to_string(static_cast<int>(c.reply)));
        CodeAWL fresh;
        code = fresh;
        dialogs = FakeDialogs();
        editor = std::make_unique<FrmMain>(code, dialogs,
                                           EditorHooks{[this] { ++plcShown; }, [this] { ++stops; }, {}, {}});
        plcShown = stops = 0;
        openAs(Editor_Nuovo);
        type(editor->txtList(), {"LD I0.0"});
        dialogs.yesNoCancel.push_back(c.reply);
        dialogs.savePaths.push_back(path("q.AWL"));
        QFile::remove(QString::fromStdString(path("q.AWL")));
        const std::string cmd = c.command;
        if (cmd == "new")
            editor->fileNew();
        else if (cmd == "open")
            editor->fileOpen(); // the open dialog itself is then cancelled
        else if (cmd == "import")
            editor->importTxt(); // into the main program; the dialog is then cancelled
        else if (cmd == "termina")
            editor->termina();
        else
            editor->close();

        EXPECT_EQ(dialogs.questions, std::vector<std::string>{question});
        EXPECT_EQ(dialogs.questionTitles, std::vector<std::string>{"Attenzione!"});
        EXPECT_EQ(QFile::exists(QString::fromStdString(path("q.AWL"))), c.saves);
        if (cmd == "new") {
            EXPECT_EQ(editor->txtList()->toPlainText().contains("LD I0.0"), !c.proceeds);
        } else if (cmd == "open" || cmd == "import") {
            EXPECT_EQ(dialogs.fileRequests.size(), c.proceeds ? 1u : 0u);
        }
        if (cmd == "termina" || cmd == "close") {
            EXPECT_EQ(editor->isVisible(), !c.proceeds);
            EXPECT_EQ(plcShown, c.proceeds ? 1 : 0);
        }
        if (cmd == "termina") {
            EXPECT_EQ(stops, c.proceeds ? 1 : 0);
        }
    }
}

TEST_F(EditorWindow, SavedWorkClosesWithoutAQuestion) {
    openAs(Editor_Nuovo);
    type(editor->txtList(), {"LD I0.0"});
    dialogs.savePaths.push_back(path("saved.AWL"));
    editor->fileSave();
    EXPECT_TRUE(editor->modificato()); // the tables still hold no reading of it
    editor->fileNew();
    EXPECT_TRUE(dialogs.questions.empty());

    type(editor->txtList(), {"NOT"}); // changed again after the save
    dialogs.yesNoCancel.push_back(Reply::Cancel);
    editor->close();
    EXPECT_EQ(dialogs.questions.size(), 1u);
    EXPECT_TRUE(editor->isVisible());
}

TEST_F(EditorWindow, TerminaUnloadsTheProgramAndAnUnchangedProjectClosesSilently) {
    openAs(Editor_Nuovo);
    code.Programma_Caricato = 1;
    editor->termina();
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_EQ(code.Programma_Caricato, 0);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(plcShown, 1);
    EXPECT_FALSE(editor->isVisible());
}

TEST_F(EditorWindow, ModifyModeRereadsTheProjectAndTheTestWindowShowsIt) {
    code.Path_Progetto = dataFile("sample.AWL");
    code.Nome_Progetto = "sample.AWL";
    openAs(Editor_Modifica);
    EXPECT_TRUE(editor->formattato());
    EXPECT_EQ(editor->statusPanel(1)->text(), "File: sample.AWL");
    EXPECT_EQ(code.N_Righe, 6);

    editor->showTestWindow(); // read, not compiled: empty records
    FrmDebug* debug = editor->testWindow();
    ASSERT_NE(debug, nullptr);
    EXPECT_EQ(debug->lstI()->count(), 7);
    EXPECT_EQ(debug->etInf(1)->text(), "NETWORK 1       //TITOLO DEL SEGMENTO (UNA RIGA)");
    debug->lstI()->setCurrentRow(1);
    EXPECT_EQ(debug->etInf(2)->text(), "I0.0");
    debug->listCod()->setCurrentRow(1);
    EXPECT_EQ(debug->et1(1)->text(), "");
    EXPECT_EQ(debug->et1(4)->text(), "");
    debug->close();

    editor->compile();
    editor->showTestWindow();
    debug->listCod()->setCurrentRow(1);
    EXPECT_EQ(debug->et1(1)->text(), "LD");
    EXPECT_EQ(debug->et1(2)->text(), "I");
    EXPECT_EQ(debug->et1(4)->text(), "0");
    EXPECT_FALSE(debug->corOp(0)->isHidden());
    EXPECT_TRUE(debug->corOp(1)->isHidden());
    EXPECT_FALSE(debug->cmbTim()->isEnabled());
}

// The window holds her file only while it has it open (a USB stick with her program stays busy, a
// replaced file keeps its space, as long as it is held): closed by its close box or by "Carica
// nella CPU", it lets go of the file it read, also of one that another program of hers replaced
// meanwhile; "&Modifica Progetto" reads and holds it again, and her save lets go of the file it
// replaced.
TEST_F(EditorWindow, HoldsHerFileOnlyWhileItHasItOpen) {
    using test_files::descriptorsOn, test_files::fileUnder;
    const std::string file = path("lezione.AWL");
    const std::string sample = bytesOf(dataFile("sample.AWL"));
    const struct {
        const char* how;
        std::function<void()> close;
    } closings[] = {
        {"its close box", [this] { editor->close(); }},
        {"Carica nella CPU", [this] { editor->carica(); }},
    };
    for (const auto& c : closings) {
        SCOPED_TRACE(c.how);
        ASSERT_TRUE(writeFileAtomic(file, sample));
        const auto read = fileUnder(file);
        dialogs.openPaths.push_back(file);
        openAs(Editor_Apri);
        EXPECT_EQ(descriptorsOn(read), 1);
        ASSERT_TRUE(writeFileAtomic(file, sample)); // her other program saves it
        const auto replacing = fileUnder(file);
        EXPECT_EQ(descriptorsOn(read), 1);
        c.close();
        ASSERT_FALSE(editor->isVisible());
        EXPECT_EQ(descriptorsOn(read), 0);
        EXPECT_EQ(descriptorsOn(replacing), 0);

        openAs(Editor_Modifica);
        EXPECT_EQ(code.Path_Progetto, file);
        EXPECT_EQ(descriptorsOn(replacing), 1);
        type(editor->txtList(), {"NOT"});
        dialogs.savePaths.push_back(file);
        editor->fileSave();
        dialogs.fileRequests.clear(); // what the save dialog was asked with holds the file it had open
        EXPECT_EQ(descriptorsOn(replacing), 0);
        EXPECT_EQ(descriptorsOn(fileUnder(file)), 1);
        editor->close();
    }
}

// Where names tell case apart, "x.awl" and "x.AWL" are two files, and a name may hold letters that
// no single-byte code page has: the student opens a project of any spelling in the real dialogs,
// adds a line, saves on the proposed name, and finds the edit in that very file, with no second
// file beside it; the TXT export proposes the same name.
TEST(EditorSaveDialog, SavesAnOpenedProjectBackIntoTheFileItWasOpenedFrom) {
    for (const char* name : {"ex01.awl", "Es01.Awl", "prog.v2.awl", "\xC8\x98tefan.awl"}) {
        SCOPED_TRACE(name);
        QTemporaryDir dir;
        const QString fileName = QString::fromUtf8(name);
        const QString file = dir.filePath(fileName);
        ASSERT_TRUE(writeFileAtomic(QFile::encodeName(file).toStdString(), bytesOf(dataFile("sample.AWL"))));
        CodeAWL code;
        QtWindowDialogs dialogs;
        FrmMain editor(code, dialogs, EditorHooks{});
        // The student at the dialogs: confirms each file dialog, on `chosen` when it is set, else
        // on what it proposes, and answers yes to the question whether to replace the file.
        QString chosen = file;
        QTimer student;
        QObject::connect(&student, &QTimer::timeout, [&chosen] {
            QWidget* shown = QApplication::activeModalWidget();
            if (auto* question = qobject_cast<QMessageBox*>(shown)) {
                question->button(QMessageBox::Yes)->click();
            } else if (auto* dialog = qobject_cast<QFileDialog*>(shown)) {
                if (!chosen.isEmpty()) dialog->selectFile(chosen);
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            }
        });
        student.start(5);
        code.Modo_Editor = Editor_Apri;
        editor.open();
        ASSERT_EQ(code.Path_Progetto, QFile::encodeName(file).toStdString());

        editor.txtList()->moveCursor(QTextCursor::End);
        editor.txtList()->insertPlainText(QStringLiteral("= Q1.7\n"));
        chosen.clear();
        editor.fileSave();

        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).join(' '), fileName);
        EXPECT_NE(bytesOf(QFile::encodeName(file).toStdString()).find("= Q1.7"), std::string::npos);
        EXPECT_EQ(editor.statusPanel(1)->text(), QStringLiteral("File: ") + fileName);
        editor.exportWindowTxt();
        student.stop();
        EXPECT_TRUE(QFileInfo::exists(dir.filePath(fileName.section('.', 0, 0) + QStringLiteral(".TXT"))));
    }
}

// The Save dialog of an opened project opens in the project's own folder whatever folder a TXT file
// was written to or read from meanwhile, so the save goes back to the opened file; a new project's
// opens in the folder of the last dialog.
TEST(EditorSaveDialog, OpensInTheOpenedProjectsFolderAfterTextFilesElsewhere) {
    QTemporaryDir project, elsewhere;
    const QString file = QDir(project.path()).filePath("ex01.awl");
    const QString imported = QDir(elsewhere.path()).filePath("rete.TXT");
    ASSERT_TRUE(writeFileAtomic(file.toStdString(), bytesOf(dataFile("sample.AWL"))));
    ASSERT_TRUE(writeFileAtomic(imported.toStdString(), "= Q1.7\r\n"));
    CodeAWL code;
    QtWindowDialogs dialogs;
    FrmMain editor(code, dialogs, EditorHooks{});
    // The student confirms the other dialogs on `chosen`, answers No to the unsaved-work question,
    // and only looks at where the Save dialog of the project opens. A dialog still open after it
    // was confirmed is cancelled and fails the test.
    QString chosen;
    QString saveOpensOn;
    QPointer<QFileDialog> confirmed;
    QTimer student;
    QObject::connect(&student, &QTimer::timeout, [&] {
        QWidget* shown = QApplication::activeModalWidget();
        if (auto* question = qobject_cast<QMessageBox*>(shown)) {
            for (QAbstractButton* b : question->buttons())
                if (question->buttonRole(b) == QMessageBox::NoRole) b->click();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(shown)) {
            if (dialog->acceptMode() == QFileDialog::AcceptSave &&
                dialog->selectedNameFilter() == "File AWL (*.AWL *.awl)") {
                saveOpensOn = dialog->selectedFiles().value(0);
                dialog->reject();
                return;
            }
            if (dialog == confirmed) {
                ADD_FAILURE() << "the dialog stayed open on " << chosen.toStdString();
                dialog->reject();
                return;
            }
            confirmed = dialog;
            dialog->selectFile(chosen);
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        }
    });
    student.start(5);
    const auto saveDialogStart = [&] {
        saveOpensOn.clear();
        editor.fileSave();
        return saveOpensOn.toStdString();
    };
    chosen = file;
    code.Modo_Editor = Editor_Apri;
    editor.open();
    ASSERT_EQ(code.Path_Progetto, file.toStdString());

    chosen = QDir(elsewhere.path()).filePath("ex01.TXT");
    editor.exportWindowTxt();
    ASSERT_TRUE(QFileInfo::exists(chosen));
    EXPECT_EQ(saveDialogStart(), file.toStdString());

    // The import names the project after the text file; the folder stays the project's.
    chosen = imported;
    editor.importTxt();
    ASSERT_EQ(editor.statusPanel(1)->text(), "File: rete.TXT");
    EXPECT_EQ(saveDialogStart(), QDir(project.path()).filePath("rete.AWL").toStdString());

    editor.fileNew();
    EXPECT_EQ(saveDialogStart(), QDir(elsewhere.path()).filePath("NoName.AWL").toStdString());
    student.stop();
}

// Under a system language other than Italian, as the GUI tests run, with the set-up the program
// starts with, "Apri File .AWL", "Salva File .AWL" and "Importa File TXT" show a file's size, type
// and date in Italian, and at the dialog's opening size on the test screen, 800 pixels wide, no
// cell of the file's row is cut short or out of sight.
TEST(EditorFileDialogs, ShowAFilesSizeAndDateInItalianAndWhole) {
    const test::AsTheProgramsStart program;
    QTemporaryDir dir;
    const QDateTime modified(QDate(2026, 12, 15), QTime(4, 48, 19));
    for (const char* name : {"prova.AWL", "prova.TXT"})
        ASSERT_TRUE(test::plantFile(QDir(dir.path()).filePath(name), 220, modified));
    CodeAWL code;
    QtWindowDialogs dialogs;
    FrmMain editor(code, dialogs, EditorHooks{});
    editor.fileNew(); // something to save
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"prova.AWL", [&] { editor.fileOpen(); }},
        {"prova.AWL", [&] { editor.fileSave(); }},
        {"prova.TXT", [&] { editor.importTxt(); }},
    };
    for (const auto& [name, command] : commands) {
        const std::vector<test::FileRow> rows = test::rowsSeenIn(command, dir.path(), name);
        ASSERT_EQ(rows.size(), 1u) << name;
        ASSERT_EQ(rows[0].texts.size(), 4) << name;
        EXPECT_EQ(rows[0].texts[1], "220 byte") << name;
        EXPECT_EQ(rows[0].texts[2], "Documento in testo semplice") << name;
        EXPECT_EQ(rows[0].texts[3], "15/12/2026 04:48") << name;
        EXPECT_TRUE(rows[0].cut.isEmpty()) << name << ": " << rows[0].cut.join(" | ").toStdString();
    }
}

TEST(FrmDebugWindow, OpensOnANewProjectWithoutAnyProgramTable) {
    CodeAWL code; // nothing read yet: one empty row, no records
    FrmDebug debug(code);
    ASSERT_EQ(debug.listCod()->count(), 1);
    debug.listCod()->setCurrentRow(0);
    EXPECT_EQ(debug.et1(1)->text(), "");
    EXPECT_EQ(debug.et1(3)->text(), "0");
    EXPECT_EQ(debug.etR()->text(), "0");
}

} // namespace

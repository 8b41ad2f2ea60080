// Save, save-and-read-back, compile and load flows against scripted dialogs and a temporary folder.
#include "simulator/editor/core/compile_flow.h"

#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "common/child_run.h"
#include "common/core/text_file.h"
#include "common/file_acl.h"
#include "common/read_back.h"
#include "common/syscall_filter.h"
#include "common/test_folder.h"
#include "common/test_users.h"
#include "fake_editor_dialogs.h"
#include "simulator/editor/core/project_file.h"

namespace brenvik {
namespace {

namespace fs = std::filesystem;

// The window side: Save through the core's file side, LeggiTxt through the core's reader.
struct FakeHost : CompileHost {
    CodeAWL& code;
    EditorState& state;
    FakeEditorDialogs& dialogs;
    std::string mainText;
    std::vector<CompileReport> shown;
    std::vector<ReadOutcome> readBackFailures;
    int saves = 0;
    std::function<void()> afterSave; // what happens to the folder between the save and the reading
    FakeHost(CodeAWL& c, EditorState& s, FakeEditorDialogs& d) : code(c), state(s), dialogs(d) {}
    bool saveCommand() override {
        ++saves;
        const bool saved = saveProjectFile(code, state, dialogs, mainText);
        if (saved && afterSave) afterSave();
        return saved;
    }
    void showProjectRead(const ReadOutcome&) override { mainText = code.Testo_Main; }
    void showReadBackFailure(const ReadOutcome& outcome) override { readBackFailures.push_back(outcome); }
    void showCompileResult(const CompileReport& report) override { shown.push_back(report); }
};

class CompileFlow : public ::testing::Test {
protected:
    fs::path dir;
    CodeAWL code;
    EditorState state;
    FakeEditorDialogs dialogs;
    FakeHost host{code, state, dialogs};

    void SetUp() override {
        dir = brenvik::test::freshTestFolder("brenvik_flow_");
        dialogs.savePath = (dir / "prova.AWL").string();
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string sample() const {
        std::string bytes;
        EXPECT_TRUE(brenvik::test_files::readBack(
            std::string(BRENVIK_TEST_DATA) + "/editor/sample/project.AWL", bytes));
        return bytes;
    }
    // The editor as after opening the sample: formatted and unchanged.
    void openSample() {
        code.Path_Progetto = (dir / "sample.AWL").string();
        ASSERT_TRUE(writeFileAtomic(code.Path_Progetto, sample()));
        ASSERT_TRUE(readProjectFile(code, {}, dialogs).ok);
        host.mainText = code.Testo_Main;
        state.Modificato = false;
        state.Formattato = true;
    }
    std::string savedBytes() const {
        std::string bytes;
        brenvik::test_files::readBack((dir / "prova.AWL").string(), bytes);
        return bytes;
    }
};

TEST_F(CompileFlow, UnformattedProjectIsSavedReadBackAndCompiled) {
    host.mainText = "LD I0.0\r\n= Q0.0";
    CompileReport r = compileProject(code, state, dialogs, host);
    ASSERT_TRUE(r.ran);
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].text, "Il progetto non \xE8 formattato correttamente!\r\nOccorre salvare "
                                        "il file prima della compilazione.");
    EXPECT_EQ(dialogs.messages[0].title, "Attenzione!");
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Critical);
    EXPECT_EQ(dialogs.messages[1].text, " 2 Righe compilate con successo!");
    EXPECT_EQ(dialogs.messages[1].title, "Attenzione!");
    EXPECT_EQ(dialogs.messages[1].icon, MessageIcon::None);
    ASSERT_EQ(dialogs.saveRequests.size(), 1u);
    EXPECT_EQ(dialogs.saveRequests[0].fileName, "NoName.AWL");
    EXPECT_EQ(dialogs.saveRequests[0].filter, "File AWL (*.AWL)|*.AWL");
    EXPECT_EQ(dialogs.saveRequests[0].flags, 10246);
    EXPECT_EQ(
        savedBytes(),
        "ORGANIZATION_BLOCK MAIN:OB1\r\nTITLE=\r\nLD I0.0\r\n= Q0.0\r\nEND_ORGANIZATION_BLOCK\r\n\r\n\r\n");
    EXPECT_EQ(code.Nome_Progetto, "prova.AWL");
    EXPECT_EQ(code.Path_Progetto, dialogs.savePath);
    EXPECT_TRUE(state.Formattato);
    EXPECT_TRUE(state.Compilato);
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].statusErrors, "Errori: 0");
    EXPECT_EQ(host.shown[0].compiledLines, "2");
    EXPECT_EQ(host.shown[0].errorCount, "0");
    EXPECT_FALSE(host.shown[0].showListTab);
    EXPECT_EQ(host.shown[0].listing, code.Lista_Compilazione);

    EXPECT_TRUE(loadIntoCpu(code, state, dialogs, host));
    EXPECT_EQ(code.Programma_Caricato, 1);
}

TEST_F(CompileFlow, UnchangedProjectCompilesWithoutAsking) {
    openSample();
    CompileReport r = compileProject(code, state, dialogs, host);
    EXPECT_TRUE(r.ran);
    EXPECT_EQ(host.saves, 0);
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{" 6 Righe compilate con successo!"}));
}

TEST_F(CompileFlow, ChangedProjectIsSavedAfterTheQuestionAndWrittenUnchanged) {
    openSample();
    state.Modificato = true;
    ASSERT_TRUE(compileProject(code, state, dialogs, host).ran);
    EXPECT_EQ(dialogs.questions,
              (std::vector<std::string>{
                  "Attenzione!|Il codice \xE8 stato modificato! Occorre salvare il file prima della "
                  "compilazione."}));
    EXPECT_EQ(savedBytes(), sample());
    EXPECT_TRUE(state.Compilato);
}

TEST(ProposedSaveName, IsTheOpenedFileItselfWhateverTheCaseOfItsExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"ex01.awl", "ex01.awl"},       {"EX01.AWL", "EX01.AWL"},           {"Es01.Awl", "Es01.Awl"},
        {"prog.v2.awl", "prog.v2.awl"}, {"perch\xE9.aWl", "perch\xE9.aWl"}, {"", "NoName.AWL"},
        {"esercizio", "esercizio.AWL"}, {"prog.v2.txt", "prog.AWL"},        {"prova.awl.bak", "prova.AWL"},
    };
    for (const auto& [opened, proposed] : cases)
        EXPECT_EQ(proposedSaveName(opened), proposed) << opened;
}

TEST(FolderOf, IsThePathBeforeTheFileNameAndTheRootForAFileAtTheRoot) {
    const std::pair<const char*, const char*> cases[] = {
        {"/classe/3A/ex01.awl", "/classe/3A"}, {"/ex01.awl", "/"}, {"ex01.awl", ""}, {"", ""}};
    for (const auto& [path, folder] : cases)
        EXPECT_EQ(folderOf(path), folder) << path;
}

TEST_F(CompileFlow, ErrorsFailTheCompileAndTheLoad) {
    host.mainText = "LD I0.0\r\nFOO";
    state.Formattato = true;
    state.Modificato = true;
    CompileReport r = compileProject(code, state, dialogs, host);
    EXPECT_TRUE(r.ran);
    EXPECT_TRUE(r.showListTab);
    EXPECT_EQ(r.statusErrors, "Errori: 1");
    EXPECT_FALSE(state.Compilato);
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.messages.back().text, " 2 Righe compilate con  1 Errori!!");
    EXPECT_EQ(dialogs.messages.back().icon, MessageIcon::Critical);

    dialogs.messages.clear();
    EXPECT_FALSE(loadIntoCpu(code, state, dialogs, host));
    EXPECT_EQ(code.Programma_Caricato, 0);
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.messages.back().text, "Impossibile caricare nella CPU");
    EXPECT_EQ(dialogs.messages.back().title, "Errori!");
}

// Every way the compile can stop before compiling: nothing is compiled and nothing is loaded,
// even when an earlier compile succeeded.
TEST_F(CompileFlow, StoppedCompileLoadsNothing) {
    struct Case {
        std::string name;
        std::string mainText;
        bool answerOk;
        std::optional<std::string> savePath;
        std::string message, title;
        bool dropProcedures = false;
    };
    const std::vector<Case> cases = {
        {"cancel on the question", "LD I0.0", false, "x", "", ""},
        {"cancelled save dialog", "LD I0.0", true, std::nullopt, "", ""},
        {"nothing to save", "", true, "x", "Nessuna riga di codice inserita!", "Attenzione", true},
        {"failed write", "LD I0.0", true, "/nonexistent-folder/p.AWL",
         "Errore nella scrittura del file!\r\nLa cartella non esiste.\r\nPer salvare il lavoro scegliere "
         "un'altra cartella con \"Salva File .AWL\".",
         "Errore!"},
        {"read error after the save", "MOVD +2147483647 VD100", true, "x",
         "Impossibile Caricare il progetto per errori nel formato!\r\nRiga 3 del file: testo "
         "dell'istruzione troppo lungo (al massimo 22 caratteri)",
         "Errore!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openSample();
        ASSERT_TRUE(compileProject(code, state, dialogs, host).ran);
        ASSERT_TRUE(state.Compilato);
        dialogs.messages.clear();
        host.mainText = c.mainText;
        if (c.dropProcedures) code.N_SBR = 0;
        state.Modificato = true;
        dialogs.answerOk = c.answerOk;
        dialogs.savePath =
            c.savePath == "x" ? std::optional<std::string>((dir / "prova.AWL").string()) : c.savePath;
        code.Programma_Caricato = 0;

        EXPECT_FALSE(loadIntoCpu(code, state, dialogs, host));
        EXPECT_EQ(code.Programma_Caricato, 0);
        EXPECT_TRUE(state.Compilato); // a stopped compile leaves it as it was
        if (c.message.empty()) {
            EXPECT_TRUE(dialogs.messages.empty());
        } else {
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_EQ(dialogs.messages[0].text, c.message);
            EXPECT_EQ(dialogs.messages[0].title, c.title);
        }
        dialogs.answerOk = true;
    }
}

// A saved text that does not read back: the editor keeps what it holds (texts, tables, path,
// the changed state), the listing side hears the file line and the reason, nothing is loaded.
TEST_F(CompileFlow, AFailedReadBackKeepsTheEditorAndNamesTheLineAndTheReason) {
    std::string manyLines;
    for (int i = 0; i < 301; ++i)
        manyLines += "LD I0.0\r\n";
    const struct {
        std::string typed;
        int line;
        std::string reason;
    } cases[] = {
        {"MOVD +2147483647 VD100", 13, "testo dell'istruzione troppo lungo (al massimo 22 caratteri)"},
        {manyLines, 311, "pi\xF9 di 301 righe di istruzioni"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        openSample();
        const std::string sampleMain = code.Testo_Main;
        const std::string procedure = code.Tab_SBR[1].Testo;
        host.mainText = sampleMain + c.typed;
        code.Testo_Main = host.mainText;
        state.Modificato = true;
        dialogs.messages.clear();
        host.readBackFailures.clear();

        EXPECT_FALSE(loadIntoCpu(code, state, dialogs, host));
        EXPECT_EQ(code.Programma_Caricato, 0);
        EXPECT_EQ(code.Testo_Main, host.mainText + "\r\n");
        EXPECT_EQ(code.Tab_SBR[1].Testo, procedure);
        EXPECT_EQ(code.N_SBR, 1);
        EXPECT_EQ(code.N_Righe, 6); // the tables of the last good reading
        EXPECT_EQ(code.Righe_Sorgente[1].Mnemonico, "LD");
        EXPECT_EQ(code.Path_Progetto, (dir / "prova.AWL").string());
        EXPECT_TRUE(state.Modificato);
        EXPECT_NE(savedBytes().find(c.typed.substr(0, 20)), std::string::npos); // the file holds the text
        ASSERT_EQ(host.readBackFailures.size(), 1u);
        EXPECT_EQ(host.readBackFailures[0].errorLine, c.line);
        EXPECT_EQ(host.readBackFailures[0].reason, c.reason);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text,
                  "Impossibile Caricare il progetto per errori nel formato!\r\nRiga " +
                      std::to_string(c.line) + " del file: " + c.reason);
        EXPECT_EQ(readErrorListing(host.readBackFailures[0]),
                  dialogs.messages[0].text + "\r\n    " + host.readBackFailures[0].errorText + "\r\n");
    }
}

// What a classmate may do to the student's file between the save and the reading: rename a file of
// theirs over it that the system gave the saved file's number (freed by a first rename over it),
// rewrite it in place (a group-writable file), or rewrite the file of theirs that stood under the
// name first and that the save therefore wrote in place. The compile takes the text the save wrote:
// the editor keeps the student's text and the CPU gets the student's program. When the tests run
// as root, the student is another user in a class folder (1777), so that the save really writes a
// classmate's file in place.
TEST_F(CompileFlow, NothingDoneToTheFileAfterTheSaveReachesTheEditorOrTheCpu) {
    constexpr uid_t kStudent = 65533, kClassmate = 65534;
    const std::string classmates =
        "ORGANIZATION_BLOCK MAIN:OB1\r\nTITLE=\r\nLD I0.7\r\n= Q0.7\r\nEND_ORGANIZATION_BLOCK\r\n\r\n\r\n";
    const auto rewrite = [&](const fs::path& file) {
        const int fd = ::open(file.c_str(), O_WRONLY | O_TRUNC);
        const bool done =
            fd >= 0 && ::write(fd, classmates.data(), classmates.size()) == ssize_t(classmates.size());
        if (fd >= 0) ::close(fd);
        return done ? std::string() : "the classmate could not rewrite the file; ";
    };
    const auto inode = [](const fs::path& file) {
        struct stat st {};
        return ::stat(file.c_str(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    const struct {
        const char* move;
        bool squatted; // the name holds a classmate's 0666 file before the save
        std::function<std::string(const fs::path& file)> after;
    } cases[] = {
        {"a file renamed over the name with the saved file's number", false,
         [&](const fs::path& file) -> std::string {
             const ino_t saved = inode(file);
             const fs::path folder = file.parent_path();
             std::ofstream(folder / "vuoto") << "x";
             fs::rename(folder / "vuoto", file);
             // The next new file gets the freed number where the file system gives the lowest free
             // one (ext4); elsewhere the last one made stands in.
             fs::path made;
             for (int k = 0; k < 64; ++k) {
                 made = folder / "c";
                 made += std::to_string(k);
                 std::ofstream(made, std::ios::binary) << classmates;
                 if (inode(made) == saved) break;
             }
             fs::rename(made, file);
             return {};
         }},
        {"the saved file rewritten in place", false, rewrite},
        {"a classmate's file under the name written in place by the save, then rewritten", true,
         [&](const fs::path& file) { return rewrite(file); }},
    };
    openSample();
    const std::string studentMain = code.Testo_Main + "= Q1.7\r\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.move);
        const fs::path folder = dir / "classe", file = folder / "prova.AWL";
        fs::remove_all(folder);
        fs::create_directory(folder);
        fs::permissions(folder, fs::perms::all | fs::perms::sticky_bit);
        const bool root = ::geteuid() == 0;
        if (c.squatted) {
            std::ofstream(file, std::ios::binary) << "compagno\r\n";
            ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
            if (root) {
                ASSERT_EQ(::chown(file.c_str(), kClassmate, kClassmate), 0);
            }
        }
        const ino_t squatted = inode(file);
        dialogs.savePath = file.string();
        test_children::ChildRun student([&]() -> std::string {
            if (root && !test_users::become(kStudent)) return "cannot become the student";
            std::string wrong;
            host.afterSave = [&] {
                if (c.squatted && root && inode(file) != squatted)
                    wrong += "the save did not write in place; ";
                wrong += c.after(file);
            };
            host.mainText = studentMain;
            code.Testo_Main = studentMain;
            state.Modificato = true;
            dialogs.messages.clear();
            const std::uint32_t loads = code.loadCount;
            if (!loadIntoCpu(code, state, dialogs, host)) wrong += "not loaded; ";
            if (code.loadCount != loads + 1) wrong += "no program handed to the CPU; ";
            if (dialogs.texts() != std::vector<std::string>{" 7 Righe compilate con successo!"})
                wrong += "messages: " + (dialogs.texts().empty() ? "" : dialogs.texts()[0]) + "; ";
            if (code.Testo_Main.find("Q1.7") == std::string::npos ||
                code.Testo_Main.find("I0.7") != std::string::npos || host.mainText != code.Testo_Main)
                wrong += "the editor shows: " + host.mainText + "; ";
            bool studentsLine = false;
            for (const std::string& line : code.InCpu.Listato) {
                studentsLine = studentsLine || line.find("Q1.7") != std::string::npos;
                if (line.find("I0.7") != std::string::npos) wrong += "the CPU got the classmate's line; ";
            }
            if (!studentsLine) wrong += "the CPU lacks the student's line; ";
            return wrong;
        });
        EXPECT_EQ(student.report(), "");
        std::string onDisk;
        ASSERT_TRUE(test_files::readBack(file.string(), onDisk));
        EXPECT_EQ(onDisk, classmates); // the move did happen: the next Open reads the classmate's
    }
}

TEST_F(CompileFlow, SavingNeverReplacesAReadOnlyFile) {
    const fs::path locked = dir / "prova.AWL";
    ASSERT_TRUE(writeFileAtomic(locked.string(), sample()));
    fs::permissions(locked, fs::perms::owner_read);
    EXPECT_FALSE(saveProjectFile(code, state, dialogs, "LD I0.0"));
    EXPECT_TRUE(code.Salvataggio_Annullato);
    EXPECT_EQ(dialogs.texts(),
              (std::vector<std::string>{
                  "Errore nella scrittura del file!\r\nPermesso negato: il file o la sua cartella "
                  "non si possono scrivere.\r\nPer salvare il lavoro scegliere un altro nome con "
                  "\"Salva File .AWL\"."}));
    EXPECT_EQ(savedBytes(), sample());
    fs::permissions(locked, fs::perms::owner_all);
}

// Her project shared with the teacher by an ACL, saved where that ACL cannot be given (no room for
// it on the disk): saved all the same, and she is told, under "Attenzione!", that its mode bits
// alone now say who may read it. A save that keeps the ACL says nothing. Each save in a child.
TEST_F(CompileFlow, ASaveThatLosesHerAclIsASaveThatTellsHerSo) {
    const fs::path file = dir / "prova.AWL";
    ASSERT_TRUE(writeFileAtomic(file.string(), sample()));
    const int given = test_acl::setAcl(file.string(), "u::rw,u:65530:r,g::-,m::r,o::-");
    if (given == EOPNOTSUPP) GTEST_SKIP() << "the file system of the tests has no ACLs";
    ASSERT_EQ(given, 0);
    for (const bool lost : {false, true}) {
        SCOPED_TRACE(lost ? "the ACL not given" : "the ACL given");
        const std::string line = lost ? "LD I0.1" : "LD I0.0";
        test_children::ChildRun student([&]() -> std::string {
            if (lost && !test_syscalls::filterSyscall(SYS_fsetxattr, ENOSPC)) return "no seccomp filter";
            if (!saveProjectFile(code, state, dialogs, line)) return "not saved";
            std::string shown;
            for (const FakeEditorDialogs::Shown& m : dialogs.messages)
                shown += m.title + "|" + std::to_string(int(m.icon)) + "|" + m.text + "\n";
            return shown;
        });
        const std::string report = student.report();
        if (report == "no seccomp filter") GTEST_SKIP() << report;
        EXPECT_EQ(report, lost ? "Attenzione!|" + std::to_string(int(MessageIcon::Exclamation)) + "|" +
                                     aclNotKeptNotice() + "\n"
                               : "");
        EXPECT_NE(savedBytes().find(line), std::string::npos);
    }
}

// A project opened in one folder and saved into another: the next Save opens where it was saved.
TEST_F(CompileFlow, TheNextSaveOpensInTheFolderOfTheLastSave) {
    openSample();
    state.projectFile = code.Path_Progetto; // as the window's Open leaves it
    fs::create_directory(dir / "altrove");
    dialogs.savePath = (dir / "altrove" / "copia.AWL").string();
    ASSERT_TRUE(saveProjectFile(code, state, dialogs, host.mainText));
    ASSERT_TRUE(saveProjectFile(code, state, dialogs, host.mainText));
    ASSERT_EQ(dialogs.saveRequests.size(), 2u);
    EXPECT_EQ(dialogs.saveRequests[0].folder, dir.string());
    EXPECT_EQ(dialogs.saveRequests[1].folder, (dir / "altrove").string());
    EXPECT_EQ(dialogs.saveRequests[1].fileName, "copia.AWL");
}

TEST_F(CompileFlow, AFailedSaveUnderANewNameKeepsTheNameAndPathOfTheLastFileWritten) {
    ASSERT_TRUE(saveProjectFile(code, state, dialogs, "LD I0.0"));
    dialogs.savePath = (dir / "manca" / "altro.AWL").string();
    EXPECT_FALSE(saveProjectFile(code, state, dialogs, "LD I0.1"));
    EXPECT_EQ(state.Percorso_Salvato, (dir / "prova.AWL").string());
    EXPECT_EQ(code.Nome_Progetto, "prova.AWL");
    EXPECT_TRUE(code.Salvataggio_Annullato);
}

} // namespace
} // namespace brenvik

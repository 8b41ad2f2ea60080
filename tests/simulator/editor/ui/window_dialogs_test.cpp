// The editor's save dialogs as the program shows them, typed into with the keyboard.
#include "simulator/editor/ui/window_dialogs.h"

#include "common/planted_names.h"
#include "common/program_run.h"
#include "common/ui/file_dialog_student.h"
#include "common/ui/his_file_beside.h"
#include "common/ui/student_saves.h"
#include "simulator/editor/ui/frm_main.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace brenvik;

namespace {

// The student types a name in the save dialog of "Salva File .AWL" and of the TXT export, and
// answers "No" to every question: the dialog asks about the very file it would write, its extension
// added to a name without one and none to a name with another, and a name that is a folder opens
// that folder. Nothing is written then; a new name is written with the dialog's extension.
TEST(EditorSaveDialogs, AskAboutTheFileTheyWriteAndAFolderNameOpensTheFolder) {
    const test::AsTheProgramsStart program;
    const test::ClassFolder folder({"altro.AWL", "altro.TXT", "esercizio.v2", "esercizio.v2.AWL"});
    const QString work = folder.work();
    CodeAWL code;
    QtWindowDialogs dialogs;
    FrmMain editor(code, dialogs, EditorHooks{});
    editor.fileNew(); // something to save
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"AWL", [&] { editor.fileSave(); }},
        {"TXT", [&] { editor.exportWindowTxt(); }},
    };
    for (const auto& [extension, command] : commands) {
        const QString ext = QString::fromLatin1(extension);
        struct Case {
            QString typed;
            QString question;
            QString folder;  // where the dialog is afterwards
            QString written; // the file written, in `work`
        };
        const Case cases[] = {
            {"altro", "altro." + ext + " esiste già.\nVuoi sostituirlo?", work, {}},
            {"esercizio.v2", "esercizio.v2 esiste già.\nVuoi sostituirlo?", work, {}},
            {"archivio", {}, QDir(work).filePath("archivio"), {}},
            {"../Y", {}, folder.y(), {}},
            {"nuovo", {}, work, "nuovo." + ext},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE((ext + ": " + c.typed).toStdString());
            const auto before = test::filesBelow(folder.top());
            const std::vector<test::TypedName> seen = test::typeInSaveDialog(command, work, {c.typed});
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_EQ(seen[0].question.toStdString(), c.question.toStdString());
            EXPECT_FALSE(seen[0].listShown);
            auto after = test::filesBelow(folder.top());
            if (!c.written.isEmpty()) {
                EXPECT_TRUE(seen[0].closed);
                EXPECT_EQ(after.erase(QDir(work).filePath(c.written).toStdString()), 1u);
                QFile::remove(QDir(work).filePath(c.written));
            } else {
                EXPECT_FALSE(seen[0].closed);
                EXPECT_EQ(seen[0].folder.toStdString(), c.folder.toStdString());
            }
            EXPECT_EQ(after, before);
        }
    }
}

// The questions on her work, the save dialog's "esiste già" (Qt's own Sì and No) and the editor's
// "Salvare il progetto corrente?", mark their answers' access keys alike, and she answers with Alt
// and the key, or Esc for "Annulla": before "&Nuovo File .AWL", Sì saves her text in the save
// dialog, No goes on without, Annulla keeps her text.
TEST(EditorQuestions, AreAnsweredWithTheKeysTheirButtonsMark) {
    const test::AsTheProgramsStart program;
    const test::ClassFolder folder({"altro.AWL"});
    const QString work = folder.work();
    const struct Case {
        bool replacing;      // the save dialog's question on "altro", else the one of "&Nuovo File .AWL"
        Qt::Key key;         // with Alt; Esc alone
        const char* written; // the file written in `work`, if any
        bool kept;           // her text still in the window
    } cases[] = {
        {true, Qt::Key_N, nullptr, true},
        {false, Qt::Key_S, "nuovo.AWL", false},
        {false, Qt::Key_N, nullptr, false},
        {false, Qt::Key_Escape, nullptr, true},
    };
    for (const Case& c : cases) {
        // The question and its buttons' captions, sorted.
        const QStringList question =
            c.replacing ? QStringList{"altro.AWL esiste già.\nVuoi sostituirlo?", "&No", "&Sì"}
                        : QStringList{"Salvare il progetto corrente?", "&No", "&Sì", "Annulla"};
        SCOPED_TRACE((question[0] + " " + QKeySequence(c.key).toString()).toStdString());
        CodeAWL code;
        QtWindowDialogs dialogs;
        FrmMain editor(code, dialogs, EditorHooks{});
        editor.fileNew();
        editor.txtList()->appendPlainText(QStringLiteral("//il suo lavoro"));
        const auto before = test::filesBelow(folder.top());
        const QStringList asked = test::answeredWithKey(c.key, [&] {
            test::typeInSaveDialog([&] { c.replacing ? editor.fileSave() : editor.fileNew(); }, work,
                                   {c.replacing ? "altro" : "nuovo"}, QMessageBox::NoButton);
        });
        EXPECT_EQ(asked.join(" | ").toStdString(), question.join(" | ").toStdString());
        auto after = test::filesBelow(folder.top());
        if (c.written) {
            EXPECT_EQ(after.erase(QDir(work).filePath(c.written).toStdString()), 1u);
        }
        EXPECT_EQ(after, before);
        EXPECT_EQ(editor.txtList()->toPlainText().contains("//il suo lavoro"), c.kept);
    }
}

// A name typed without extension beside a file of that name whose extension differs only in case
// (opened as lezione.awl, say) names that file in the project's Save and in both TXT exports: the
// dialog asks about it, "No" writes nothing, "Sì" writes into it; where the stated spelling's own
// file exists too, it is that one.
TEST(EditorSaveDialogs, ATypedNameNamesTheFileWhoseExtensionDiffersOnlyInCase) {
    const test::AsTheProgramsStart program;
    const test::ClassFolder folder(
        {"lezione.awl", "Misto.Awl", "doppio.awl", "doppio.AWL", "appunti.txt", "doppio.txt", "doppio.TXT"});
    const QString work = folder.work();
    CodeAWL code;
    QtWindowDialogs dialogs;
    FrmMain editor(code, dialogs, EditorHooks{});
    editor.fileNew(); // something to save
    const std::map<std::string, std::function<void()>> commands = {
        {"Salva File .AWL", [&] { editor.fileSave(); }},
        {"Esporta finestra corrente", [&] { editor.exportWindowTxt(); }},
        {"Salva Progetto come File TXT", [&] { editor.exportProjectTxt(); }},
    };
    const struct {
        const char* command;
        const char* typed;
        const char* file; // the file asked about
    } cases[] = {
        {"Salva File .AWL", "lezione", "lezione.awl"},
        {"Salva File .AWL", "Misto", "Misto.Awl"},
        {"Salva File .AWL", "doppio", "doppio.AWL"},
        {"Esporta finestra corrente", "appunti", "appunti.txt"},
        {"Esporta finestra corrente", "doppio", "doppio.TXT"},
        {"Salva Progetto come File TXT", "appunti", "appunti.txt"},
    };
    const auto before = test::filesBelow(folder.top());
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.command) + ": " + c.typed);
        const std::vector<test::TypedName> seen =
            test::typeInSaveDialog(commands.at(c.command), work, {c.typed});
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].question.toStdString(), std::string(c.file) + " esiste già.\nVuoi sostituirlo?");
        EXPECT_FALSE(seen[0].closed);
        EXPECT_EQ(test::filesBelow(folder.top()), before);
    }
    const std::vector<test::TypedName> seen =
        test::typeInSaveDialog(commands.at("Salva File .AWL"), work, {"lezione"}, QMessageBox::Yes);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].question.toStdString(), "lezione.awl esiste già.\nVuoi sostituirlo?");
    EXPECT_TRUE(seen[0].closed);
    auto after = test::filesBelow(folder.top());
    const std::string lezione = QDir(work).filePath("lezione.awl").toStdString();
    EXPECT_EQ(after.at(lezione).rfind("ORGANIZATION_BLOCK", 0), 0u) << after.at(lezione);
    after.erase(lezione);
    auto untouched = before;
    untouched.erase(lezione);
    EXPECT_EQ(after, untouched);
}

// In a class folder where a classmate planted names first, a name the student types without its
// extension, or the name a dialog proposes taken as it stands, lands in her own file: his file,
// link or pipe whose extension differs only in case is never asked about and never blocks the name,
// which is then written as the program spells it, a new file of hers; her own file is asked about
// ("No" writes nothing). The project's Save and a TXT export.
TEST(EditorSaveDialogs, ANamePlantedByAClassmateNeitherTakesNorBlocksTheStudentsName) {
    if (::geteuid() != 0) GTEST_SKIP() << "the classmate's names are planted only when the tests run as root";
    const test::AsTheProgramsStart program;
    using test::Planted;
    struct Name {
        const char* name;
        Planted kind;
        bool his;
    };
    const struct Case {
        const char* what;
        std::vector<Name> names;
        const char* command;
        const char* opened; // the file the window has open (Path_Progetto), none for a new project
        QString typed;      // null: the proposed name taken as it stands
        const char* asked;  // the file asked about, none for no question
        const char* written;
    } cases[] = {
        {"his 0666 file",
         {{"lezione.aWl", Planted::File, true}},
         "AWL",
         nullptr,
         "lezione",
         nullptr,
         "lezione.AWL"},
        {"his file sorting before hers",
         {{"lezione.AWl", Planted::File, true}, {"lezione.awl", Planted::File, false}},
         "AWL",
         nullptr,
         "lezione",
         "lezione.awl",
         nullptr},
        {"his dangling link",
         {{"lezione.aWl", Planted::DanglingLink, true}},
         "AWL",
         nullptr,
         "lezione",
         nullptr,
         "lezione.AWL"},
        {"his pipe",
         {{"lezione.aWl", Planted::Pipe, true}},
         "AWL",
         nullptr,
         "lezione",
         nullptr,
         "lezione.AWL"},
        {"her own file",
         {{"lezione.awl", Planted::File, false}},
         "AWL",
         nullptr,
         "lezione",
         "lezione.awl",
         nullptr},
        {"her older exercise",
         {{"lezione_vecchia.awl", Planted::File, false}},
         "AWL",
         nullptr,
         "lezione",
         nullptr,
         "lezione.AWL"},
        {"the proposal after importing appunti.txt",
         {{"appunti.awl", Planted::File, false}, {"appunti.txt", Planted::File, false}},
         "AWL",
         "appunti.txt",
         QString(),
         "appunti.awl",
         nullptr},
        {"the TXT export's proposal after opening appunti.awl",
         {{"appunti.awl", Planted::File, false}, {"appunti.txt", Planted::File, false}},
         "TXT",
         "appunti.awl",
         QString(),
         "appunti.txt",
         nullptr},
        {"his text file",
         {{"appunti.tXt", Planted::File, true}},
         "TXT",
         nullptr,
         "appunti",
         nullptr,
         "appunti.TXT"},
        {"his file at the stated spelling",
         {{"lezione.AWL", Planted::File, true}, {"lezione.awl", Planted::File, false}},
         "AWL",
         "lezione.awl",
         "lezione",
         "lezione.awl",
         nullptr},
        {"two of hers, one open",
         {{"lezione.awl", Planted::File, false}, {"lezione.Awl", Planted::File, false}},
         "AWL",
         "lezione.Awl",
         "lezione",
         "lezione.Awl",
         nullptr},
        {"a name typed with the extension",
         {{"lezione.awl", Planted::File, false}},
         "AWL",
         nullptr,
         "lezione.AWL",
         nullptr,
         "lezione.AWL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + ", " + c.what);
        const test::ClassFolder folder({});
        const QString work = folder.work();
        ASSERT_TRUE(test::makeClassFolder(QFile::encodeName(work).toStdString()));
        for (const Name& n : c.names)
            ASSERT_TRUE(
                test::plant(QFile::encodeName(QDir(work).filePath(n.name)).toStdString(), n.kind, n.his));
        CodeAWL code;
        QtWindowDialogs dialogs;
        FrmMain editor(code, dialogs, EditorHooks{});
        editor.fileNew(); // something to save
        if (c.opened) {
            code.Path_Progetto = QFile::encodeName(QDir(work).filePath(c.opened)).toStdString();
            code.Nome_Progetto = c.opened;
        }
        const auto before = test::filesBelow(folder.top());
        const std::vector<test::TypedName> seen = test::typeInSaveDialog(
            [&] { std::string(c.command) == "AWL" ? editor.fileSave() : editor.exportWindowTxt(); }, work,
            {c.typed});
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].question.toStdString(),
                  c.asked ? std::string(c.asked) + " esiste già.\nVuoi sostituirlo?" : std::string());
        auto after = test::filesBelow(folder.top());
        EXPECT_EQ(seen[0].closed, c.written != nullptr);
        if (c.written) {
            const QFileInfo written(QDir(work).filePath(c.written));
            EXPECT_TRUE(written.isFile() && !written.isSymLink());
            EXPECT_EQ(written.ownerId(), ::geteuid());
            EXPECT_EQ(after.erase(written.filePath().toStdString()), 1u);
        }
        // His names as he left them: no file was made behind his dangling link.
        EXPECT_EQ(after, before);
    }
}

// A save writes only into what the student chose. In a class folder a classmate's 0666 file moved
// under the name the moment the save dialog closes, on a new name or on the file she opened and
// agreed to replace, keeps his bytes and owner, no file of his holds her work, and the save is told
// as failed with its reason, her project keeping its name. Without the move a new name and her
// open file are saved, and his file that she was asked about and accepted is written, his still.
TEST(EditorSaveDialogs, WriteOnlyIntoTheFileTheStudentChose) {
    if (::geteuid() != 0) GTEST_SKIP() << "the classmate's names are planted only when the tests run as root";
    const test::AsTheProgramsStart program;
    const uid_t her = ::geteuid(), his = test::kClassmate;
    const struct Case {
        const char* what;
        bool opened;       // she opened her lezione.AWL first, else a new project
        bool hisAtName;    // his file stands at lezione.AWL before the dialog
        bool movedBefore;  // his file is moved to lezione.AWL before she saves
        bool movedAtClose; // his file is moved to lezione.AWL as the dialog closes
        const char* asked; // the file asked about, none for no question
        bool saved;
        uid_t owner; // of lezione.AWL afterwards
    } cases[] = {
        {"a new name", false, false, false, false, nullptr, true, her},
        {"a new name, his file moved under it", false, false, false, true, nullptr, false, his},
        {"her open file", true, false, false, false, "lezione.AWL", true, her},
        {"her open file, his file moved over it", true, false, false, true, "lezione.AWL", false, his},
        {"her open file, his file moved over it before she saves", true, false, true, false, "lezione.AWL",
         false, his},
        {"his file she accepts", false, true, false, false, "lezione.AWL", true, his},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const test::HisFileBeside classmate("lezione.AWL", "suo.awl", c.hisAtName);
        ASSERT_TRUE(classmate.ready);
        const QDir work(classmate.folder.work());
        const QString& lezione = classmate.target;
        const auto bytes = test::HisFileBeside::bytes;
        CodeAWL code;
        QtWindowDialogs dialogs;
        FrmMain editor(code, dialogs, EditorHooks{});
        if (c.opened) {
            QFile file(lezione);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly) &&
                        file.write("ORGANIZATION_BLOCK MAIN:OB1\r\nTITLE=\r\nLD I0.0\r\n= Q0.0\r\n"
                                   "END_ORGANIZATION_BLOCK\r\n") > 0);
            file.close();
            ASSERT_EQ(test::typeInOpenDialog([&] { editor.fileOpen(); }, work.path(), {"lezione.AWL"}).size(),
                      1u);
            ASSERT_EQ(code.Nome_Progetto, "lezione.AWL");
        } else {
            editor.fileNew();
        }
        const std::string name = code.Nome_Progetto;
        if (c.movedBefore) {
            ASSERT_TRUE(classmate.moveUnderTheName());
        }
        QStringList messages;
        test::AtTheDialog also;
        also.messages = &messages;
        if (c.movedAtClose) also.prepare = classmate.moveAsTheDialogCloses();
        const std::vector<test::TypedName> seen = test::typeInSaveDialog(
            [&] { editor.fileSave(); }, work.path(), {c.opened ? QString() : QStringLiteral("lezione")},
            QMessageBox::Yes, also);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_TRUE(seen[0].closed);
        EXPECT_EQ(seen[0].question.toStdString(),
                  c.asked ? std::string(c.asked) + " esiste già.\nVuoi sostituirlo?" : std::string());
        const QFileInfo written(lezione);
        EXPECT_EQ(written.ownerId(), c.owner);
        const auto after = test::filesBelow(classmate.folder.top());
        ASSERT_EQ(after.count(bytes(lezione)), 1u);
        const bool herWork = after.at(bytes(lezione)).rfind("ORGANIZATION_BLOCK MAIN:OB1\r\n", 0) == 0;
        EXPECT_EQ(herWork, c.saved) << after.at(bytes(lezione));
        if (c.saved) {
            EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
        } else {
            EXPECT_EQ(after.at(bytes(lezione)), "pianta\r\n");
            EXPECT_EQ(messages.size(), 1);
            // The reason, and the way out: the same name is refused the same way each time.
            EXPECT_EQ(messages.value(0).remove(QLatin1Char('\r')).toStdString(),
                      "Errore nella scrittura del file!\n"
                      "Un altro utente ha modificato il file dopo l'ultima apertura o l'ultimo salvataggio.\n"
                      "Per salvare il lavoro scegliere un altro nome con \"Salva File .AWL\".");
            EXPECT_EQ(code.Nome_Progetto, name);
        }
        // Nothing else was written: no other file, no temporary file left.
        EXPECT_EQ(after.size(), c.movedBefore || c.movedAtClose || c.hisAtName ? 1u : 2u);
    }
}

// A name the program completes never enters a folder so named (a classmate's, say): typed without
// its extension in the project's Save and the TXT export, or the proposal taken as it stands, the
// dialog says so and stays where it is, its type box as it was, and nothing is written; a folder's
// name typed as such opens it, the type box keeping its filter. A name too long for the file
// system is told too, with what to type instead, and so is a classmate's link under the name,
// which the save would refuse: at once, typed as it stands or completed, not after a question
// about replacing it, each titled as the editor's other refusals. The proposal that becomes her
// own file in another case shows that file's name.
TEST(EditorSaveDialogs, ACompletedNameThatIsAFolderOrTooLongIsToldAndNotTaken) {
    const test::AsTheProgramsStart program;
    const test::ClassFolder folder({"appunti.awl"});
    const QString work = folder.work();
    ASSERT_TRUE(QDir(work).mkdir("cartella.AWL") && QDir(work).mkdir("note.TXT") &&
                QDir(work).mkdir("NoName.AWL"));
    // His link in her class folder, where only root can give him one.
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_TRUE(test::makeClassFolder(test::HisFileBeside::bytes(work)) &&
                    test::plant(test::HisFileBeside::bytes(QDir(work).filePath("collegamento.AWL")),
                                test::Planted::Link, true, "appunti.awl"));
    }
    const QString folderWord = "Il nome indica una cartella, non un file.",
                  tooLong = "Nome del file troppo lungo.\r\nScegliere un nome più corto.",
                  link = "Il percorso passa per un collegamento simbolico che non può essere seguito.";
    const QString longPath = QString(QStringLiteral("c").repeated(200) + "/").repeated(21) + "x";
    struct Case {
        const char* command;
        const char* project; // the project's name, which the dialog proposes
        QString typed;       // null: the proposal taken as it stands
        QString message;     // the message shown, none when the dialog asks or closes
        QString folder;      // where the dialog is afterwards
        QString name;        // the name field afterwards: as typed where the name is not taken
        QString question;
    } cases[] = {
        {"AWL", nullptr, "cartella", folderWord, work, "cartella", {}},
        {"TXT", nullptr, "note", folderWord, work, "note", {}},
        {"AWL", "NoName.AWL", QString(), folderWord, work, "NoName.AWL", {}},
        {"AWL", nullptr, "archivio", {}, QDir(work).filePath("archivio"), "", {}},
        {"AWL", nullptr, QString(252, 'n'), tooLong, work, QString(252, 'n'), {}},
        {"AWL", nullptr, longPath, tooLong, work, longPath, {}},
        {"AWL",
         "appunti.txt",
         QString(),
         {},
         work,
         "appunti.awl",
         "appunti.awl esiste già.\nVuoi sostituirlo?"},
    };
    const Case hisLink[] = {
        {"AWL", nullptr, "collegamento.AWL", link, work, "collegamento.AWL", {}},
        {"AWL", nullptr, "collegamento", link, work, "collegamento", {}},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    if (root) all.insert(all.end(), std::begin(hisLink), std::end(hisLink));
    for (const Case& c : all) {
        const bool awl = std::string(c.command) == "AWL";
        SCOPED_TRACE(std::string(c.command) + ": " +
                     (c.typed.isNull() ? "the proposal" : c.typed.left(20).toStdString()));
        CodeAWL code;
        QtWindowDialogs dialogs;
        FrmMain editor(code, dialogs, EditorHooks{});
        editor.fileNew(); // something to save
        if (c.project) {
            code.Nome_Progetto = c.project;
            code.Path_Progetto = QFile::encodeName(QDir(work).filePath(c.project)).toStdString();
        }
        const auto before = test::filesBelow(folder.top());
        QStringList messages, titles;
        test::AtTheDialog also;
        also.messages = &messages;
        also.titles = &titles;
        const std::vector<test::TypedName> seen =
            test::typeInSaveDialog([&] { awl ? editor.fileSave() : editor.exportWindowTxt(); }, work,
                                   {c.typed}, QMessageBox::No, also);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_FALSE(seen[0].closed);
        EXPECT_EQ(messages.join(" | ").toStdString(), c.message.toStdString());
        EXPECT_EQ(titles.join(" | ").toStdString(), c.message.isEmpty() ? "" : "Errore!");
        EXPECT_EQ(seen[0].question.toStdString(), c.question.toStdString());
        EXPECT_EQ(seen[0].folder.toStdString(), c.folder.toStdString());
        EXPECT_TRUE(seen[0].name == c.name) << seen[0].name.left(80).toStdString();
        EXPECT_EQ(seen[0].type.toStdString(), awl ? "File AWL (*.AWL *.awl)" : "File di testo (*.TXT *.txt)");
        EXPECT_EQ(test::filesBelow(folder.top()), before);
    }
}

// A project of one network, as a student's or a classmate's file holds it.
constexpr char kProject[] =
    "ORGANIZATION_BLOCK MAIN:OB1\r\nTITLE=\r\nLD I0.0\r\n= Q0.0\r\nEND_ORGANIZATION_BLOCK\r\n";

// The program's words for a failed save.
const QString kWriteError = QStringLiteral("Errore nella scrittura del file!");

// The editor window as the student saves her work through it: "&Apri File .AWL", a line added to
// the main program, and "Salva File .AWL"; and its other commands that write or name her file.
class Editor final : public test::SavingStudent {
public:
    Editor() { window.fileNew(); } // a new project, her work to come
    bool open(const QString& folder, const QString& name) override { return open(folder, name, false); }
    // "&Apri File .AWL", or with `import` "&Importa File TXT in finestra corrente".
    bool open(const QString& folder, const QString& name, bool import) {
        const auto command = [&] { import ? window.importTxt() : window.fileOpen(); };
        return test::typeInOpenDialog(command, folder, {name}).size() == 1 &&
               code.Nome_Progetto == name.toStdString();
    }
    // She adds a comment line of her own to the main program.
    std::function<bool(const std::string&)> change() override {
        const std::string line = "//il suo lavoro, parte " + std::to_string(++changes_) + ".";
        window.txtList()->appendPlainText(QString::fromStdString(line));
        return [line](const std::string& text) { return text.find(line) != std::string::npos; };
    }
    QStringList saveBack(const QString& folder) override {
        QStringList messages;
        const std::vector<test::TypedName> seen = run([&] { window.fileSave(); }, folder, {}, messages);
        EXPECT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen.empty() ? std::string() : seen[0].question.toStdString(),
                  test::replaceQuestion(QString::fromStdString(code.Nome_Progetto)));
        return messages;
    }
    std::vector<test::TypedName> saveAs(const QString& folder, const QString& typed,
                                        QStringList& messages) override {
        return run([&] { window.fileSave(); }, folder, typed, messages);
    }
    // "&Nuovo File .AWL" asks to save her text first (and is cancelled).
    bool keepsHerWorkUnsaved() override {
        return test::messageBoxesDuring([&] { window.fileNew(); }, QMessageBox::RejectRole) ==
               QStringList{"Salvare il progetto corrente?"};
    }
    // `command` with its save dialog, the name `typed` (null: the proposed one) and "Sì" to the
    // question: what the dialog brought; the message boxes shown go into `messages`.
    std::vector<test::TypedName> run(const std::function<void()>& command, const QString& folder,
                                     const QString& typed, QStringList& messages) {
        test::AtTheDialog also;
        also.messages = &messages;
        return test::typeInSaveDialog(command, folder, {typed}, QMessageBox::Yes, also);
    }

    CodeAWL code;
    QtWindowDialogs dialogs;
    FrmMain window{code, dialogs, EditorHooks{}};

private:
    int changes_ = 0;
};

const test::SavingProgram kBrenvik{[] { return std::make_unique<Editor>(); }, "lezione.AWL", kProject,
                                   kWriteError};

// What the window remembers of its file between "&Apri File .AWL" or the TXT import, a save and the
// next save dialog. The file it wrote or opened is the one its next save writes: a classmate's file
// moved over it since, and then accepted as the proposed name, keeps his bytes and owner, the save
// is told as failed, naming the way out: the command that saves her work under another name, and
// her text stays unsaved; in "Salva File .AWL", in both TXT exports after the import, and in the
// save that "Compila &Progetto" asks for first, each command given by its menu item. His own file
// that she opened herself is written at each save, his still.
TEST(EditorSaveDialogs, TheFileItOpenedOrWroteIsTheOneItsNextSaveWrites) {
    if (::geteuid() != 0) GTEST_SKIP() << "the classmate's names are planted only when the tests run as root";
    const test::AsTheProgramsStart program;
    const uid_t her = ::geteuid(), his = test::kClassmate;
    enum class Start { SavedAs, Imported, OpenedHis };
    enum class Then { Save, Export, ExportProject, Compile };
    const struct Case {
        const char* what;
        const char* file;
        Start start;
        bool moved; // his file is moved over hers before the next save
        Then then;
        int saves;
        const char* wayOut; // the command a refused save names; none where it is saved
        uid_t owner;
    } cases[] = {
        {"saved as lezione, his file moved over it, saved again", "lezione.AWL", Start::SavedAs, true,
         Then::Save, 1, "Salva File .AWL", his},
        {"imported appunti.TXT, his file moved over it, exported", "appunti.TXT", Start::Imported, true,
         Then::Export, 1, "Esporta finestra corrente Come File TXT", his},
        {"imported appunti.TXT, his file moved over it, project exported", "appunti.TXT", Start::Imported,
         true, Then::ExportProject, 1, "Salva Progetto come File TXT", his},
        {"his file she opened, saved twice", "lezione.AWL", Start::OpenedHis, false, Then::Save, 2, nullptr,
         his},
        {"saved as lezione, compiled", "lezione.AWL", Start::SavedAs, false, Then::Compile, 1, nullptr, her},
        {"saved as lezione, his file moved over it, compiled", "lezione.AWL", Start::SavedAs, true,
         Then::Compile, 1, "Salva File .AWL", his},
    };
    // Each command's menu item, with its caption.
    const std::map<Then, std::pair<const char*, std::string>> items = {
        {Then::Save, {"mnuFileSave", "&Salva File .AWL"}},
        {Then::Export, {"mnuFileTxtExp", "&Esporta finestra corrente Come File TXT"}},
        {Then::ExportProject, {"mnufiltxtT", "Salva Progetto come File T&XT"}},
        {Then::Compile, {"mnuPlcCompile", "Compila &Progetto"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const test::HisFileBeside classmate(c.file, "suo", c.start == Start::OpenedHis);
        ASSERT_TRUE(classmate.ready);
        const QString work = classmate.folder.work();
        const QString name = QFileInfo(classmate.target).fileName();
        Editor editor;
        switch (c.start) {
        case Start::SavedAs: {
            const auto first = editor.change();
            QStringList messages;
            ASSERT_EQ(editor.saveAs(work, "lezione", messages).size(), 1u);
            classmate.expectSave(true, her, first, messages, kWriteError);
            break;
        }
        case Start::Imported:
            ASSERT_TRUE(test::HisFileBeside::put(classmate.target, "appunti\r\n"));
            ASSERT_TRUE(editor.open(work, name, true));
            break;
        case Start::OpenedHis:
            ASSERT_TRUE(test::HisFileBeside::put(classmate.target, kProject));
            ASSERT_TRUE(editor.open(work, name));
            break;
        }
        if (c.moved) {
            ASSERT_TRUE(classmate.moveUnderTheName());
        }
        const auto& [item, caption] = items.at(c.then);
        QAction* command = editor.window.action(item);
        ASSERT_TRUE(command);
        EXPECT_EQ(command->text().toStdString(), caption);
        for (int save = 1; save <= c.saves; ++save) {
            const auto herWork = editor.change();
            QStringList messages;
            const std::vector<test::TypedName> seen =
                editor.run([&] { command->trigger(); }, work, {}, messages);
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_TRUE(seen[0].closed);
            EXPECT_EQ(seen[0].question.toStdString(), test::replaceQuestion(name));
            classmate.expectSave(!c.wayOut, c.owner, herWork, messages, kWriteError);
            if (c.wayOut) {
                EXPECT_EQ(
                    messages.filter(kWriteError).join(" | ").remove(QLatin1Char('\r')).toStdString(),
                    "Errore nella scrittura del file!\n"
                    "Un altro utente ha modificato il file dopo l'ultima apertura o l'ultimo salvataggio.\n"
                    "Per salvare il lavoro scegliere un altro nome con \"" +
                        std::string(c.wayOut) + "\".");
            }
        }
        if (c.wayOut) {
            EXPECT_TRUE(editor.keepsHerWorkUnsaved());
        }
    }
}

// The TXT export after "&Importa File TXT in finestra corrente" hands the imported file to the
// name rule: of two files of hers that "appunti" may mean, the one imported is asked about and
// written; after "&Nuovo File .AWL" none is open, and the name is written as the program spells it,
// a new file. The export's proposal, with a classmate's file at its very spelling beside her
// imported file, is her file. Nothing else changes.
TEST(EditorSaveDialogs, TheTxtExportAfterTheImportNamesTheImportedFile) {
    if (::geteuid() != 0) GTEST_SKIP() << "the classmate's names are planted only when the tests run as root";
    const test::AsTheProgramsStart program;
    const struct Case {
        const char* what;
        std::vector<const char*> hers;
        const char* his;
        const char* imported;
        bool thenNew;  // "&Nuovo File .AWL" after the import
        QString typed; // null: the proposed name taken as it stands
        const char* asked;
        const char* written;
    } cases[] = {
        {"two of hers, one imported",
         {"appunti.txt", "appunti.Txt"},
         nullptr,
         "appunti.Txt",
         false,
         "appunti",
         "appunti.Txt",
         "appunti.Txt"},
        {"two of hers, one imported, then a new project",
         {"appunti.txt", "appunti.Txt"},
         nullptr,
         "appunti.Txt",
         true,
         "appunti",
         nullptr,
         "appunti.TXT"},
        {"his file at the proposal's spelling",
         {"appunti.txt"},
         "appunti.TXT",
         "appunti.txt",
         false,
         QString(),
         "appunti.txt",
         "appunti.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const test::ClassFolder folder({});
        const QDir work(folder.work());
        ASSERT_TRUE(test::makeClassFolder(test::HisFileBeside::bytes(work.path())));
        for (const char* name : c.hers)
            ASSERT_TRUE(test::plantFile(work.filePath(name), 220, QDateTime::currentDateTime()));
        if (c.his) {
            ASSERT_TRUE(
                test::plant(test::HisFileBeside::bytes(work.filePath(c.his)), test::Planted::File, true));
        }
        Editor editor;
        ASSERT_TRUE(editor.open(work.path(), c.imported, true));
        if (c.thenNew) {
            test::messageBoxesDuring([&] { editor.window.fileNew(); }, QMessageBox::NoRole);
        }
        const auto herWork = editor.change();
        const auto before = test::filesBelow(folder.top());
        QStringList messages;
        const std::vector<test::TypedName> seen =
            editor.run([&] { editor.window.exportWindowTxt(); }, work.path(), c.typed, messages);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_TRUE(seen[0].closed);
        EXPECT_EQ(seen[0].question.toStdString(), c.asked ? test::replaceQuestion(c.asked) : std::string());
        EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
        const QFileInfo written(work.filePath(c.written));
        EXPECT_EQ(written.ownerId(), ::geteuid());
        auto after = test::filesBelow(folder.top());
        EXPECT_TRUE(herWork(after[written.filePath().toStdString()]));
        after.erase(written.filePath().toStdString());
        auto untouched = before;
        untouched.erase(written.filePath().toStdString());
        EXPECT_EQ(after, untouched);
    }
}

// Only a TXT export written over the file the window imported becomes the file its next save
// writes; an export to another name leaves the imported file the open one. As a student (not root)
// in a class folder of her group, she imports a classmate's 0666 appunti.TXT, exports to "altro",
// then to the proposal, appunti.TXT, and answers "Sì" when asked to replace it: the export is
// written into his very file, in place, his still, and nothing is told.
TEST(EditorSaveDialogs, AnExportToAnotherNameLeavesTheImportedFileTheOpenOne) {
    // Her part, in a program of her own run as her: its role is the class folder's top.
    if (const std::vector<std::string> role = test_children::programRole(); !role.empty()) {
        const test::AsTheProgramsStart program;
        const QString top = QFile::decodeName(role[0].c_str()), work = QDir(top).filePath("work");
        Editor editor;
        ASSERT_TRUE(editor.open(work, "appunti.TXT", true));
        const auto herWork = editor.change();
        const std::pair<QString, std::string> exports[] = {
            {QStringLiteral("altro"), std::string()},
            {QString(), test::replaceQuestion("appunti.TXT")},
        };
        for (const auto& [typed, asked] : exports) {
            SCOPED_TRACE(typed.isNull() ? std::string("the proposal") : typed.toStdString());
            QStringList messages;
            const std::vector<test::TypedName> seen =
                editor.run([&] { editor.window.exportWindowTxt(); }, work, typed, messages);
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_TRUE(seen[0].closed);
            EXPECT_EQ(seen[0].question.toStdString(), asked);
            EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
        }
        for (const auto& [path, text] : test::filesBelow(top))
            EXPECT_TRUE(herWork(text)) << path << " holds " << text;
        return;
    }
    if (::geteuid() != 0) GTEST_SKIP() << "the student and the classmate are other users only under root";
    constexpr uid_t kStudent = 65534;
    const test::ClassFolder folder({});
    const QDir work(folder.work());
    const auto bytes = test::HisFileBeside::bytes;
    const std::string appunti = bytes(work.filePath("appunti.TXT"));
    const std::string altro = bytes(work.filePath("altro.TXT"));
    ASSERT_EQ(::chmod(bytes(folder.top()).c_str(), 0755), 0);
    ASSERT_EQ(::chown(bytes(work.path()).c_str(), 0, kStudent), 0);
    ASSERT_EQ(::chmod(bytes(work.path()).c_str(), 02770), 0);
    ASSERT_TRUE(test::plant(appunti, test::Planted::File, true));
    struct stat his {};
    ASSERT_EQ(::stat(appunti.c_str(), &his), 0);
    EXPECT_EQ(test_children::ProgramRun(kStudent, {bytes(folder.top())}).report(), "");
    struct stat after {};
    ASSERT_EQ(::stat(appunti.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, his.st_ino);
    EXPECT_EQ(after.st_uid, test::kClassmate);
    ASSERT_EQ(::stat(altro.c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, kStudent);
}

// Her Save of the proposed name, accepted when asked, after a classmate tried to give a file of his
// her open file's number (see test::herOpenFilesNumberGoesToNoFileOfHis).
TEST(EditorSaveDialogs, HerOpenFilesNumberGoesToNoFileOfHis) {
    test::herOpenFilesNumberGoesToNoFileOfHis(kBrenvik);
}

// Save of a new name typed (see test::whereTheRenameTakesNoFlagsANewNameTakesNoFileOfHis).
TEST(EditorSaveDialogs, WhereTheRenameTakesNoFlagsANewNameTakesNoFileOfHis) {
    test::whereTheRenameTakesNoFlagsANewNameTakesNoFileOfHis(kBrenvik);
}

// Save of her open file, accepted when asked (see
// test::aFileMovedOverHersRightBeforeTheRenameStaysHis).
TEST(EditorSaveDialogs, AFileMovedOverHersRightBeforeTheRenameStaysHis) {
    test::aFileMovedOverHersRightBeforeTheRenameStaysHis(kBrenvik);
}

// Her Save of her open file, accepted when asked (see
// test::herHandInMovedOverHerPrivateFileKeepsHerSavePrivate).
TEST(EditorSaveDialogs, HerHandInMovedOverHerPrivateFileKeepsHerSavePrivate) {
    test::herHandInMovedOverHerPrivateFileKeepsHerSavePrivate(kBrenvik);
}

} // namespace

// The ladder editor's own file dialogs, as the program shows them.
#include "ladder/ui/scalerno_dialogs.h"

#include "common/core/virtual_clock.h"
#include "common/planted_names.h"
#include "common/ui/about_box.h"
#include "common/ui/file_dialog_student.h"
#include "common/ui/his_file_beside.h"
#include "common/ui/student_saves.h"
#include "common/ui/window_manager_pick.h"
#include "ladder/core/controlli.h"
#include "ladder/core/ladder_file.h"
#include "ladder/ui/contact_picker.h"
#include "ladder/ui/form1.h"
#include "ladder/ui/form1_fixture.h"
#include "ladder/ui/listato_window.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

using namespace brenvik;

namespace {

// Under a system language other than Italian, as the GUI tests run, with the set-up the program
// starts with, "&Apri" and "Salva &con nome" show a file's size and date in Italian, and at the
// dialog's opening size on the test screen, 800 pixels wide, no cell of the file's row is cut short
// or out of sight, in a class folder long enough to need a scroll bar.
TEST(ScalernoFileDialogs, ShowAFilesSizeAndDateInItalianAndWhole) {
    const test::AsTheProgramsStart program;
    QTemporaryDir dir;
    const QDateTime modified(QDate(2026, 12, 15), QTime(4, 48, 19));
    const QString file = QDir(dir.path()).filePath("prova.KOP");
    ASSERT_TRUE(test::plantFile(file, 220, modified));
    for (int n = 1; n <= 40; ++n)
        ASSERT_TRUE(test::plantFile(QDir(dir.path()).filePath(QStringLiteral("studente%1.KOP").arg(n)), 220,
                                    modified));
    ladder::QtScalernoDialogs dialogs;
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"Apri", [&] { dialogs.chooseOpenPath(); }},
        {"Salva con nome",
         [&] {
             dialogs.chooseSavePath({QFile::encodeName(file).toStdString(), {}});
         }},
    };
    for (const auto& [command, run] : commands) {
        const std::vector<test::FileRow> rows = test::rowsSeenIn(run, dir.path(), "prova.KOP");
        ASSERT_EQ(rows.size(), 1u) << command;
        ASSERT_EQ(rows[0].texts.size(), 4) << command;
        EXPECT_EQ(rows[0].texts[1], "220 byte") << command;
        EXPECT_EQ(rows[0].texts[2], "Documento in testo semplice") << command;
        EXPECT_EQ(rows[0].texts[3], "15/12/2026 04:48") << command;
        EXPECT_TRUE(rows[0].cut.isEmpty()) << command << ": " << rows[0].cut.join(" | ").toStdString();
    }
}

// "Salvare le ultime modifiche?" marks its answers' access keys as the simulator's questions do,
// and she answers with Alt and the key, or Esc for "Annulla".
TEST(ScalernoQuestions, AreAnsweredWithTheKeysTheirButtonsMark) {
    const struct {
        Qt::Key key;
        ladder::Risposta answer;
    } cases[] = {
        {Qt::Key_S, ladder::Risposta::Si},
        {Qt::Key_N, ladder::Risposta::No},
        {Qt::Key_Escape, ladder::Risposta::Annulla},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        ladder::QtScalernoDialogs dialogs;
        ladder::Risposta answer = ladder::Risposta::Annulla;
        const QStringList asked = test::answeredWithKey(
            c.key, [&] { answer = dialogs.askYesNoCancel(QStringLiteral("Salvare le ultime modifiche?")); });
        EXPECT_EQ(asked.join(" | ").toStdString(), "Salvare le ultime modifiche? | &No | &Sì | Annulla");
        EXPECT_EQ(answer, c.answer);
    }
}

// After each of the ladder editor's dialogs, questions and pickers, answered at the keyboard, its
// window is the active one again with the keyboard where it was, whatever other window of the
// program the window manager would give it to (the listing window beside it).
TEST(ScalernoKeyboard, ComesBackToTheEditorAfterEveryDialog) {
    const test::AsTheProgramsStart program;
    QTemporaryDir dir;
    ASSERT_TRUE(writeFileAtomic(QDir(dir.path()).filePath("schema.KOP").toStdString(), "vecchio\r\n"));
    VirtualClock clock;
    ladder::CONTROLLI model;
    ladder::QtScalernoDialogs dialogs;
    ladder::Form1 form(model, clock, dialogs, QCoreApplication::applicationDirPath());
    dialogs.setParent(&form);
    form.show();
    form.listato()->show();
    test::WindowManagerPick manager(form.listato());
    const std::pair<const char*, std::function<void()>> flows[] = {
        {"Salva con nome over a file, Alt+S",
         [&] {
             test::typeInSaveDialog([&] { form.rinomina_Click(); }, dir.path(), {"schema"}, QMessageBox::Yes);
         }},
        {"a contact's picker, Tab to Ok and Space",
         [&] {
             ladder::test::dropElement(form, ladder::CONTATTO_APERTO, 1, 2);
             ladder::ContactPicker* picker = form.contactPicker();
             ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == picker; }));
             for (int k = 0; k < 20 && QApplication::focusWidget() != picker->okButton(); ++k)
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
             QTest::keyClick(picker->okButton(), Qt::Key_Space);
             EXPECT_FALSE(picker->isVisible());
         }},
        {"Salvare le ultime modifiche? answered Annulla",
         [&] {
             model.modificato = true;
             const QStringList asked = test::answeredWithKey(Qt::Key_Escape, [&] { form.New_Click(); });
             EXPECT_EQ(asked.value(0).toStdString(), "Salvare le ultime modifiche?");
         }},
        {"Stampa, Esc", [&] { test::dialogsClosedWithKey([&] { form.stampa_Click(); }); }},
        // Asked for again while it stands behind the editor, it takes the keyboard again.
        {"its about box, which holds nothing, asked for twice, Esc",
         [&] {
             form.infos_Click();
             ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == form.aboutBox(); }));
             form.activateWindow();
             ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &form; }));
             form.infos_Click();
             ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == form.aboutBox(); }));
             QTest::keyClick(form.aboutBox(), Qt::Key_Escape);
         }},
    };
    for (const auto& [flow, run] : flows) {
        SCOPED_TRACE(flow);
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &form; }));
        QWidget* before = form.focusWidget();
        run();
        QTest::qWait(50);
        EXPECT_EQ(QApplication::activeWindow(), &form)
            << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle().toStdString()
                                             : "none");
        EXPECT_EQ(QApplication::focusWidget(), before);
    }
}

// The student types a name with the keyboard in the save dialog of "Salva con nome" and of the
// first "&Salva" of a changed diagram, and answers "No" to every question: the dialog asks about
// the very file it would write, ".KOP" included unless the name ends in it in any case (or the
// ".kop" file of the typed name where only that one exists), and a name that is a folder opens that
// folder, the last of the path, where Qt leaves more than one folder on the way selected ("../Y",
// "../Y/../work"). Nothing is written then, and the diagram stays changed and unnamed; a new name
// is written with ".KOP".
TEST(ScalernoFileDialogs, SaveAsksAboutTheFileItWritesAndAFolderNameOpensTheFolder) {
    const test::AsTheProgramsStart program;
    const test::ClassFolder folder(
        {"altro.KOP", "esercizio.v2.KOP", "minuscolo.kop", "doppio.kop", "doppio.KOP", "esercizio.kop"});
    const QString work = folder.work();
    struct Case {
        const char* typed;
        const char* question;
        QString folder;      // where the dialog is afterwards
        const char* name;    // in the name field afterwards
        const char* written; // the file written, in `work`
    };
    const Case cases[] = {
        {"altro", "altro.KOP esiste già.\nVuoi sostituirlo?", work, "altro.KOP", nullptr},
        {"esercizio.v2", "esercizio.v2.KOP esiste già.\nVuoi sostituirlo?", work, "esercizio.v2.KOP",
         nullptr},
        {"../work/altro", "altro.KOP esiste già.\nVuoi sostituirlo?", work, "../work/altro.KOP", nullptr},
        {"minuscolo", "minuscolo.kop esiste già.\nVuoi sostituirlo?", work, "minuscolo.kop", nullptr},
        {"doppio", "doppio.KOP esiste già.\nVuoi sostituirlo?", work, "doppio.KOP", nullptr},
        {"esercizio.kop", "esercizio.kop esiste già.\nVuoi sostituirlo?", work, "esercizio.kop", nullptr},
        {"archivio", "", QDir(work).filePath("archivio"), "", nullptr},
        {"../Y", "", folder.y(), "", nullptr},
        {"../work/archivio", "", QDir(work).filePath("archivio"), "", nullptr},
        {"../Y/../work", "", work, "", nullptr},
        {"nuovo", "", work, "nuovo.KOP", "nuovo.KOP"},
    };
    for (const char* command : {"Salva con nome", "Salva"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(command) + ": " + c.typed);
            const auto before = test::filesBelow(folder.top());
            VirtualClock clock;
            ladder::CONTROLLI model;
            ladder::QtScalernoDialogs dialogs;
            ladder::Form1 form(model, clock, dialogs, QCoreApplication::applicationDirPath());
            model.modificato = true;
            const std::vector<test::TypedName> seen = test::typeInSaveDialog(
                [&] { std::string(command) == "Salva" ? form.Save_Click() : form.rinomina_Click(); }, work,
                {QString::fromLatin1(c.typed)});
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_EQ(seen[0].question.toStdString(), c.question);
            EXPECT_FALSE(seen[0].listShown);
            EXPECT_EQ(seen[0].name.toStdString(), c.name);
            auto after = test::filesBelow(folder.top());
            if (c.written) {
                EXPECT_TRUE(seen[0].closed);
                const QString file = QDir(work).filePath(c.written);
                EXPECT_EQ(after.erase(file.toStdString()), 1u);
                EXPECT_EQ(model.nome_file, file.toStdString());
                EXPECT_FALSE(model.modificato);
            } else {
                EXPECT_FALSE(seen[0].closed);
                EXPECT_EQ(seen[0].folder.toStdString(), c.folder.toStdString());
                EXPECT_TRUE(model.modificato);
                EXPECT_TRUE(model.senza_nome);
                EXPECT_EQ(model.nome_file, "");
                EXPECT_EQ(form.windowTitle().toStdString(), "Ladder Editor");
            }
            EXPECT_EQ(after, before);
            if (c.written) QFile::remove(QDir(work).filePath(c.written));
        }
    }
}

// A name typed through ".." in "Salva con nome" and in "&Apri" gives the caption (and so the
// export's heading) the file's path without them, and a folder name typed in "&Apri" opens that
// folder without leaving the completer's list of the folder left open over the dialog.
TEST(ScalernoFileDialogs, ANameTypedThroughDotsShowsTheFilesPathWithoutThem) {
    const test::AsTheProgramsStart program;
    const test::ClassFolder folder({"altro.KOP"});
    const QString archivio = QDir(folder.work()).filePath("archivio");
    const std::string primo = QDir(folder.y()).filePath("primo.KOP").toStdString();
    VirtualClock clock;
    ladder::CONTROLLI model;
    ladder::QtScalernoDialogs dialogs;
    ladder::Form1 form(model, clock, dialogs, QCoreApplication::applicationDirPath());
    model.modificato = true;
    std::vector<test::TypedName> seen =
        test::typeInSaveDialog([&] { form.rinomina_Click(); }, archivio, {"../../Y/primo"});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].closed);
    EXPECT_EQ(model.nome_file, primo);
    EXPECT_EQ(form.windowTitle().toStdString(), "Ladder " + primo);

    seen =
        test::typeInOpenDialog([&] { form.load_Click(); }, folder.work(), {"archivio", "../../Y/primo.KOP"});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(seen[0].closed);
    EXPECT_EQ(seen[0].folder.toStdString(), archivio.toStdString());
    EXPECT_FALSE(seen[0].listShown);
    EXPECT_TRUE(seen[1].closed);
    EXPECT_EQ(model.nome_file, primo);
    EXPECT_EQ(form.windowTitle().toStdString(), "Ladder " + primo);
}

// In a class folder where a classmate planted names first, "Salva con nome" of a name typed without
// ".KOP", or of the diagram's own name it proposes, lands in the student's own file: his file, link
// or pipe whose extension differs only in case is never asked about and never blocks the name,
// which is then written as "lezione.KOP", hers, nor does her own file of a longer name; her own
// ".kop" is asked about ("No" writes nothing), of two the one she has open.
TEST(ScalernoFileDialogs, ANamePlantedByAClassmateNeitherTakesNorBlocksTheStudentsName) {
    if (::geteuid() != 0) GTEST_SKIP() << "the classmate's names are planted only when the tests run as root";
    const test::AsTheProgramsStart program;
    using test::Planted;
    const struct Case {
        const char* what;
        std::vector<std::pair<const char*, Planted>> his;
        std::vector<const char*> hers;
        const char* opened; // the diagram's file (nome_file), which the dialog proposes; none for a new one
        QString typed;      // null: the proposed name taken as it stands
        const char* asked;
        const char* written;
    } cases[] = {
        {"his 0666 file", {{"lezione.kOp", Planted::File}}, {}, nullptr, "lezione", nullptr, "lezione.KOP"},
        {"his file sorting before hers",
         {{"lezione.KOp", Planted::File}},
         {"lezione.kop"},
         nullptr,
         "lezione",
         "lezione.kop",
         nullptr},
        {"his file at the stated spelling",
         {{"lezione.KOP", Planted::File}},
         {"lezione.kop"},
         nullptr,
         "lezione",
         "lezione.kop",
         nullptr},
        {"his dangling link",
         {{"lezione.kOp", Planted::DanglingLink}},
         {},
         nullptr,
         "lezione",
         nullptr,
         "lezione.KOP"},
        {"his pipe", {{"lezione.kOp", Planted::Pipe}}, {}, nullptr, "lezione", nullptr, "lezione.KOP"},
        {"her older exercise", {}, {"lezione_vecchia.kop"}, nullptr, "lezione", nullptr, "lezione.KOP"},
        {"two of hers, one open",
         {},
         {"lezione.kop", "lezione.Kop"},
         "lezione.Kop",
         "lezione",
         "lezione.Kop",
         nullptr},
        {"the proposal",
         {{"appunti.kOp", Planted::File}},
         {"appunti.kop"},
         "appunti.KOP",
         QString(),
         "appunti.kop",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const test::ClassFolder folder({});
        const QString work = folder.work();
        ASSERT_TRUE(test::makeClassFolder(QFile::encodeName(work).toStdString()));
        for (const auto& [name, kind] : c.his)
            ASSERT_TRUE(test::plant(QFile::encodeName(QDir(work).filePath(name)).toStdString(), kind, true));
        for (const char* name : c.hers)
            ASSERT_TRUE(test::plant(QFile::encodeName(QDir(work).filePath(name)).toStdString(), Planted::File,
                                    false));
        VirtualClock clock;
        ladder::CONTROLLI model;
        ladder::QtScalernoDialogs dialogs;
        ladder::Form1 form(model, clock, dialogs, QCoreApplication::applicationDirPath());
        if (c.opened) model.nome_file = QFile::encodeName(QDir(work).filePath(c.opened)).toStdString();
        model.modificato = true;
        const auto before = test::filesBelow(folder.top());
        const std::vector<test::TypedName> seen =
            test::typeInSaveDialog([&] { form.rinomina_Click(); }, work, {c.typed});
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].question.toStdString(),
                  c.asked ? std::string(c.asked) + " esiste già.\nVuoi sostituirlo?" : std::string());
        auto after = test::filesBelow(folder.top());
        if (c.written) {
            const QFileInfo written(QDir(work).filePath(c.written));
            EXPECT_TRUE(seen[0].closed);
            EXPECT_EQ(model.nome_file, QFile::encodeName(written.filePath()).toStdString());
            EXPECT_EQ(written.ownerId(), ::geteuid());
            EXPECT_EQ(after.erase(written.filePath().toStdString()), 1u);
        } else {
            EXPECT_FALSE(seen[0].closed);
            EXPECT_TRUE(model.senza_nome);
            EXPECT_EQ(seen[0].name.toStdString(), c.asked);
        }
        EXPECT_EQ(after, before);
    }
}

// A save writes only into what the student chose. In a class folder a classmate's 0666 file moved
// under the name as "Salva con nome" closes on a new name, or over the diagram she opened (before
// "&Salva", or as "Salva con nome" closes on it after "Sì"), keeps his bytes and owner, no file of
// his holds her work, and the save is told as failed with its reason, the diagram still changed and
// named as before. Without the move a new name and her open diagram are saved, and his file that
// she was asked about and accepted is written, his still.
TEST(ScalernoFileDialogs, WriteOnlyIntoTheFileTheStudentChose) {
    if (::geteuid() != 0) GTEST_SKIP() << "the classmate's names are planted only when the tests run as root";
    const test::AsTheProgramsStart program;
    const uid_t her = ::geteuid(), his = test::kClassmate;
    enum class Moved { Never, BeforeTheSave, AsTheDialogCloses };
    const struct Case {
        const char* what;
        bool opened;    // she opened her lezione.KOP first, else a new diagram
        bool saveAs;    // "Salva con nome", else "&Salva" (a dialog only for a new diagram)
        bool hisAtName; // his file stands at lezione.KOP before the save
        Moved moved;    // his file is moved to lezione.KOP
        const char* asked;
        bool saved;
        uid_t owner; // of lezione.KOP afterwards
    } cases[] = {
        {"a new name", false, true, false, Moved::Never, nullptr, true, her},
        {"a new name, his file moved under it", false, true, false, Moved::AsTheDialogCloses, nullptr, false,
         his},
        {"her open diagram", true, false, false, Moved::Never, nullptr, true, her},
        {"her open diagram, his file moved over it", true, false, false, Moved::BeforeTheSave, nullptr, false,
         his},
        {"her open diagram saved as, his file moved over it", true, true, false, Moved::AsTheDialogCloses,
         "lezione.KOP", false, his},
        {"his file she accepts", false, true, true, Moved::Never, "lezione.KOP", true, his},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const test::HisFileBeside classmate("lezione.KOP", "suo.kop", c.hisAtName);
        ASSERT_TRUE(classmate.ready);
        const QDir work(classmate.folder.work());
        const QString& lezione = classmate.target;
        const auto bytes = test::HisFileBeside::bytes;
        VirtualClock clock;
        ladder::CONTROLLI model;
        ladder::QtScalernoDialogs dialogs;
        ladder::Form1 form(model, clock, dialogs, QCoreApplication::applicationDirPath());
        if (c.opened) {
            QFile file(lezione);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly) &&
                        file.write("1\r\n1\r\n0\r\n\"   \"\r\n0\r\n0\r\n0\r\n0\r\n#FALSE#\r\n#FALSE#\r\n"
                                   "#FALSE#\r\n#FALSE#\r\n#FALSE#\r\n0\r\n0\r\n0\r\n") > 0);
            file.close();
            ASSERT_EQ(test::typeInOpenDialog([&] { form.load_Click(); }, work.path(), {"lezione.KOP"}).size(),
                      1u);
            ASSERT_EQ(model.nome_file, bytes(lezione));
            ASSERT_FALSE(model.senza_nome);
        }
        model.modificato = true;
        const std::string name = model.nome_file;
        if (c.moved == Moved::BeforeTheSave) {
            ASSERT_TRUE(classmate.moveUnderTheName());
        }
        QStringList messages;
        test::AtTheDialog also;
        also.messages = &messages;
        if (c.moved == Moved::AsTheDialogCloses) also.prepare = classmate.moveAsTheDialogCloses();
        const auto save = [&] { c.saveAs ? form.rinomina_Click() : form.Save_Click(); };
        if (c.saveAs || !c.opened) {
            const std::vector<test::TypedName> seen =
                test::typeInSaveDialog(save, work.path(), {c.opened ? QString() : QStringLiteral("lezione")},
                                       QMessageBox::Yes, also);
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_TRUE(seen[0].closed);
            EXPECT_EQ(seen[0].question.toStdString(),
                      c.asked ? std::string(c.asked) + " esiste già.\nVuoi sostituirlo?" : std::string());
        } else {
            messages = test::messageBoxesDuring(save); // the failure's message, with no dialog before it
        }
        EXPECT_EQ(QFileInfo(lezione).ownerId(), c.owner);
        const auto after = test::filesBelow(classmate.folder.top());
        ASSERT_EQ(after.count(bytes(lezione)), 1u);
        EXPECT_EQ(after.at(bytes(lezione)) != "pianta\r\n", c.saved) << after.at(bytes(lezione));
        EXPECT_EQ(model.modificato, !c.saved);
        if (c.saved) {
            EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
            EXPECT_EQ(model.nome_file, bytes(lezione));
        } else {
            EXPECT_EQ(messages.size(), 1);
            // The reason, and the way out: the same name is refused the same way each time.
            EXPECT_EQ(messages.value(0).remove(QLatin1Char('\r')).toStdString(),
                      "Errore nel salvataggio file\n"
                      "Un altro utente ha modificato il file dopo l'ultima apertura o l'ultimo salvataggio.\n"
                      "Per salvare il lavoro scegliere un altro nome con \"Salva con nome\".");
            EXPECT_EQ(model.nome_file, name);
        }
        // Nothing else was written: no other file, no temporary file left.
        EXPECT_EQ(after.size(), c.moved != Moved::Never || c.hisAtName ? 1u : 2u);
    }
}

// A name "Salva con nome" completes with ".KOP" never enters a folder so named (a classmate's,
// say): the dialog says so and stays where it is, its type box as it was, and nothing is written;
// nor is a name too long for the file system taken, told with what to type instead. Each message
// sets no title, as the ladder editor's other refusals: the window system shows the program's
// name. Another name she types then, a short one, is taken: her diagram is saved under it, and
// nothing else written.
TEST(ScalernoFileDialogs, ACompletedNameThatIsAFolderOrTooLongIsToldAndNotTaken) {
    const test::AsTheProgramsStart program;
    const test::ClassFolder folder({});
    const QString work = folder.work();
    ASSERT_TRUE(QDir(work).mkdir("disegno.KOP"));
    const struct Case {
        QString typed;
        const char* message;
    } cases[] = {
        {"disegno", "Il nome indica una cartella, non un file."},
        {QString(252, 'n'), "Nome del file troppo lungo.\r\nScegliere un nome pi\xC3\xB9 corto."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.left(20).toStdString());
        VirtualClock clock;
        ladder::CONTROLLI model;
        ladder::QtScalernoDialogs dialogs;
        ladder::Form1 form(model, clock, dialogs, QCoreApplication::applicationDirPath());
        model.modificato = true;
        const auto before = test::filesBelow(folder.top());
        QStringList messages, titles;
        test::AtTheDialog also;
        also.messages = &messages;
        also.titles = &titles;
        const std::vector<test::TypedName> seen = test::typeInSaveDialog(
            [&] { form.rinomina_Click(); }, work, {c.typed, "corto"}, QMessageBox::No, also);
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_FALSE(seen[0].closed);
        EXPECT_EQ(messages.join(" | ").toStdString(), c.message);
        EXPECT_EQ(titles, QStringList{QString()});
        EXPECT_EQ(seen[0].folder.toStdString(), work.toStdString());
        EXPECT_EQ(seen[0].type.toStdString(), ladder::kKopFilter);
        // Nothing but the file of the name taken was written.
        EXPECT_TRUE(seen[1].closed);
        const std::string corto = QDir(work).filePath("corto.KOP").toStdString();
        auto after = test::filesBelow(folder.top());
        EXPECT_EQ(after[corto], model.testo_salvato);
        after.erase(corto);
        EXPECT_EQ(after, before);
        EXPECT_FALSE(model.modificato || model.senza_nome);
        QFile::remove(QString::fromStdString(corto));
    }
}

// A diagram of one network head, as a student's or a classmate's file holds it.
constexpr char kDiagram[] = "1\r\n1\r\n0\r\n\"   \"\r\n0\r\n0\r\n0\r\n0\r\n#FALSE#\r\n#FALSE#\r\n"
                            "#FALSE#\r\n#FALSE#\r\n#FALSE#\r\n0\r\n0\r\n0\r\n";

// The program's words for a failed save.
const QString kSaveError = QStringLiteral("Errore nel salvataggio file");

// The ladder editor as the student saves her work through it: "&Apri", a network head added, and
// "&Salva" (F4) or "Salva con nome".
class Ladder final : public test::SavingStudent {
public:
    bool open(const QString& folder, const QString& name) override {
        return test::typeInOpenDialog([&] { form.load_Click(); }, folder, {name}).size() == 1 &&
               model.nome_file == test::HisFileBeside::bytes(QDir(folder).filePath(name)) &&
               !model.senza_nome;
    }
    // She adds a network head on a new row.
    std::function<bool(const std::string&)> change() override {
        model.imposta_cella(ladder::TESTA_NETWORK, model.n_righe() + 1, 1);
        return
            [work = ladder::writeLadderFile(model.griglia)](const std::string& text) { return text == work; };
    }
    // "&Salva" of a diagram that has its file: no dialog.
    QStringList saveBack(const QString&) override {
        return test::messageBoxesDuring([&] { form.Save_Click(); });
    }
    // "Salva con nome".
    std::vector<test::TypedName> saveAs(const QString& folder, const QString& typed,
                                        QStringList& messages) override {
        test::AtTheDialog also;
        also.messages = &messages;
        return test::typeInSaveDialog([&] { form.rinomina_Click(); }, folder, {typed}, QMessageBox::Yes,
                                      also);
    }
    bool keepsHerWorkUnsaved() override { return model.modificato; }

    VirtualClock clock;
    ladder::CONTROLLI model;
    ladder::QtScalernoDialogs dialogs;
    ladder::Form1 form{model, clock, dialogs, QCoreApplication::applicationDirPath()};
};

const test::SavingProgram kScalerno{[] { return std::make_unique<Ladder>(); }, "lezione.KOP", kDiagram,
                                    kSaveError};

// What the window remembers of its file between "&Apri", a save and the next save dialog. The
// file it opened or wrote is the one its next save writes: a classmate's file moved over it since,
// and then accepted in "Salva con nome" as the proposed name, keeps his bytes and owner, the save
// is told as failed and the diagram stays changed, with its name. His own file that she opened
// herself is written at each "&Salva", his still.
TEST(ScalernoFileDialogs, TheFileItOpenedOrWroteIsTheOneItsNextSaveWrites) {
    if (::geteuid() != 0) GTEST_SKIP() << "the classmate's names are planted only when the tests run as root";
    const test::AsTheProgramsStart program;
    const uid_t her = ::geteuid(), his = test::kClassmate;
    enum class Start { OpenedHers, SavedAs, OpenedHis };
    const struct Case {
        const char* what;
        Start start;
        bool moved;  // his file is moved over hers before the next save
        bool saveAs; // "Salva con nome", else "&Salva"
        int saves;
        bool saved;
        uid_t owner;
    } cases[] = {
        {"her diagram she opened, his file moved over it, saved as", Start::OpenedHers, true, true, 1, false,
         his},
        {"saved as lezione, his file moved over it, saved as again", Start::SavedAs, true, true, 1, false,
         his},
        {"his diagram she opened, saved twice", Start::OpenedHis, false, false, 2, true, his},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const test::HisFileBeside classmate("lezione.KOP", "suo", c.start == Start::OpenedHis);
        ASSERT_TRUE(classmate.ready);
        const QString work = classmate.folder.work();
        Ladder editor;
        if (c.start == Start::SavedAs) {
            const auto first = editor.change();
            QStringList messages;
            ASSERT_EQ(editor.saveAs(work, "lezione", messages).size(), 1u);
            classmate.expectSave(true, her, first, messages, kSaveError);
        } else {
            ASSERT_TRUE(test::HisFileBeside::put(classmate.target, kDiagram));
            ASSERT_TRUE(editor.open(work, "lezione.KOP"));
        }
        if (c.moved) {
            ASSERT_TRUE(classmate.moveUnderTheName());
        }
        const std::string name = editor.model.nome_file;
        for (int save = 1; save <= c.saves; ++save) {
            const auto herWork = editor.change();
            QStringList messages;
            if (c.saveAs) {
                const std::vector<test::TypedName> seen = editor.saveAs(work, {}, messages);
                ASSERT_EQ(seen.size(), 1u);
                EXPECT_TRUE(seen[0].closed);
                EXPECT_EQ(seen[0].question.toStdString(), test::replaceQuestion("lezione.KOP"));
            } else {
                messages = editor.saveBack(work);
            }
            classmate.expectSave(c.saved, c.owner, herWork, messages, kSaveError);
            EXPECT_EQ(editor.model.modificato, !c.saved);
            EXPECT_EQ(editor.model.nome_file, name);
        }
    }
}

// Her "&Salva" after a classmate tried to give a file of his her open file's number (see
// test::herOpenFilesNumberGoesToNoFileOfHis).
TEST(ScalernoFileDialogs, HerOpenFilesNumberGoesToNoFileOfHis) {
    test::herOpenFilesNumberGoesToNoFileOfHis(kScalerno);
}

// "Salva con nome" of a new name typed (see
// test::whereTheRenameTakesNoFlagsANewNameTakesNoFileOfHis).
TEST(ScalernoFileDialogs, WhereTheRenameTakesNoFlagsANewNameTakesNoFileOfHis) {
    test::whereTheRenameTakesNoFlagsANewNameTakesNoFileOfHis(kScalerno);
}

// "&Salva" of her open diagram (see test::aFileMovedOverHersRightBeforeTheRenameStaysHis).
TEST(ScalernoFileDialogs, AFileMovedOverHersRightBeforeTheRenameStaysHis) {
    test::aFileMovedOverHersRightBeforeTheRenameStaysHis(kScalerno);
}

// "Salva con nome" of her open diagram's name, accepted when asked (see
// test::herHandInMovedOverHerPrivateFileKeepsHerSavePrivate).
TEST(ScalernoFileDialogs, HerHandInMovedOverHerPrivateFileKeepsHerSavePrivate) {
    test::herHandInMovedOverHerPrivateFileKeepsHerSavePrivate(kScalerno);
}

} // namespace

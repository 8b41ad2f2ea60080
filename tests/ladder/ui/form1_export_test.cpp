// The window's export runs the real converter on the saved file and shows its listing; a
// converter that cannot start gives a message.
#include "ladder/ui/form1_fixture.h"

#include "fake_converter.h"

#include "common/core/text_file.h"
#include "common/held_files.h"
#include "common/program_run.h"
#include "common/read_back.h"
#include "common/test_users.h"
#include "converter/core/rung_walker.h"
#include "ladder/core/export_listing.h"
#include "ladder/ui/listato_window.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace brenvik;
using namespace brenvik::ladder;
using brenvik::ladder::test::Editor;

namespace {

// The export, through the real converter, of a rung she draws, saved first as `kop` ("Sì" to the
// question): true once the export ended.
bool exportsARung(Editor& editor, const QString& kop) {
    editor.drawRung();
    editor.dialogs.answers = {Risposta::Si};
    editor.dialogs.savePath = kop;
    editor.form.setConverterProgram(TRAVESSA_PROGRAM);
    editor.form.genera_awl_Click();
    return QTest::qWaitFor([&] { return !editor.form.converter().running(); }, 20000);
}

} // namespace

TEST_F(Editor, ExportSavesAndShowsTheConvertedListingForAPathWithBlanks) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("mia cartella"));
    drawRung();
    dialogs.answers = {Risposta::Si};
    dialogs.savePath = dir.filePath("mia cartella/prova.KOP");
    form.setConverterProgram(TRAVESSA_PROGRAM);
    form.genera_awl_Click();
    EXPECT_EQ(dialogs.questions, QStringList{"Salvare le ultime modifiche?"});
    EXPECT_FALSE(form.action("genera_awl")->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.converter().running(); }, 20000));
    EXPECT_TRUE(form.action("genera_awl")->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("|").toStdString();
    ASSERT_TRUE(form.listato()->isVisible());
    const QString listing = form.listato()->listing();
    EXPECT_TRUE(
        listing.startsWith("------- FORMATO AWL file " + dir.filePath("mia cartella/prova.KOP") + " -----\n"))
        << listing.toStdString();
    EXPECT_TRUE(listing.contains("LD") && listing.contains("I0.5") && listing.contains("Q0.0"))
        << listing.toStdString();
    // The instruction list lies beside the ladder file, where the simulator's editor opens it.
    std::string awl;
    ASSERT_TRUE(brenvik::test_files::readBack(
        QFile::encodeName(dir.filePath("mia cartella/prova.awl")).toStdString(), awl));
    EXPECT_NE(awl.find("NETWORK 1"), std::string::npos) << awl;
}

// The listing is her diagram's work: shared along with the diagram, it stays shared. Under her
// umask 077 she exports, then makes the diagram and its listing 0640 to hand them in; her next
// export keeps the listing 0640, so the teacher of her group reads both.
TEST_F(Editor, AListingSharedAlongWithItsDiagramStaysSharedAtTheNextExport) {
    const test_users::UmaskFor umask(077);
    QTemporaryDir dir;
    drawRung();
    dialogs.answers = {Risposta::Si};
    dialogs.savePath = dir.filePath("prova.KOP");
    form.setConverterProgram(TRAVESSA_PROGRAM);
    const std::string kop = QFile::encodeName(dir.filePath("prova.KOP")).toStdString(),
                      awl = QFile::encodeName(dir.filePath("prova.awl")).toStdString();
    struct stat st {};
    for (const mode_t listing : {mode_t(0600), mode_t(0640)}) {
        SCOPED_TRACE(listing == 0600 ? "the first export" : "the export after she shared both");
        form.genera_awl_Click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form.converter().running(); }, 20000));
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("|").toStdString();
        ASSERT_EQ(::stat(awl.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, listing) << "mode 0" << std::oct << (st.st_mode & 07777);
        ASSERT_EQ(::chmod(kop.c_str(), 0640), 0);
        ASSERT_EQ(::chmod(awl.c_str(), 0640), 0);
    }
}

// An export holds the diagram it converts only until it ends: once her next save replaces the
// diagram, nothing holds the file replaced (its space stays taken, its stick busy, while held).
TEST_F(Editor, AnExportLetsGoOfItsDiagramWhenItEnds) {
    QTemporaryDir dir;
    ASSERT_TRUE(exportsARung(*this, dir.filePath("prova.KOP")));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("|").toStdString();
    const std::string kop = QFile::encodeName(dir.filePath("prova.KOP")).toStdString();
    const auto exported = test_files::fileUnder(kop);
    EXPECT_EQ(test_files::descriptorsOn(exported), 1); // the window has it open
    form.Save_Click();
    EXPECT_EQ(test_files::descriptorsOn(exported), 0);
    EXPECT_EQ(test_files::descriptorsOn(test_files::fileUnder(kop)), 1);
}

TEST_F(Editor, ConverterThatCannotStartGivesAMessageAndRestoresTheCursor) {
    QTemporaryDir dir;
    drawRung();
    dialogs.answers = {Risposta::Si};
    dialogs.savePath = dir.filePath("a.KOP");
    form.setConverterProgram(dir.filePath("manca/travessa"));
    form.genera_awl_Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.converter().running(); }, 5000));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith("Impossibile avviare il convertitore travessa"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(form.action("genera_awl")->isEnabled());
    EXPECT_FALSE(form.listato()->isVisible());
}

// A converter that crashed, or whose exit code disagrees with its token: one message each, and no
// listing passes for a converted one.
TEST_F(Editor, AFailedExportIsNeverShownAsASuccess) {
    QTemporaryDir dir;
    drawRung();
    dialogs.answers = {Risposta::Si};
    dialogs.savePath = dir.filePath("a.KOP");
    // An earlier export left its .awl: a failed run must not show it.
    ASSERT_TRUE(writeFileAtomic(QFile::encodeName(dir.filePath("a.awl")).toStdString(), "LD I0.0\r\n"));
    struct Case {
        const char* name;
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"crash", "printf 0 > conver.err; kill -SEGV $$", "Il convertitore travessa si \u00E8 interrotto"},
        {"exit 0 without 0", "printf 3 > conver.err; exit 0",
         "Il convertitore travessa ha dato un esito incoerente"},
        {"0 with exit 2", "printf 0 > conver.err; exit 2",
         "Il convertitore travessa ha dato un esito incoerente"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.messages.clear();
        form.setConverterProgram(ladder::test::fakeConverter(dir, c.name, c.script));
        form.genera_awl_Click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form.converter().running(); }, 5000));
        QTest::qWait(20);
        ASSERT_EQ(dialogs.messages.size(), 1) << dialogs.messages.join("|").toStdString();
        EXPECT_TRUE(dialogs.messages[0].startsWith(QString::fromUtf8(c.message)))
            << dialogs.messages[0].toStdString();
        EXPECT_FALSE(form.listato()->isVisible());
        EXPECT_TRUE(form.action("genera_awl")->isEnabled());
    }
}

// A converter that left no result says why on its error output: the message gives that reason on
// the line under its own text.
TEST_F(Editor, AnExportWithoutAResultSaysWhy) {
    QTemporaryDir dir;
    drawRung();
    dialogs.answers = {Risposta::Si};
    dialogs.savePath = dir.filePath("a.KOP");
    form.setConverterProgram(ladder::test::fakeConverter(
        dir, "silent",
        "printf 'travessa: impossibile scrivere il file di esito conver.err. Il file system \\303\\250 di "
        "sola lettura.\\n' >&2; exit 1")); // the converter writes UTF-8 on its error output
    form.genera_awl_Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.converter().running(); }, 5000));
    ASSERT_EQ(dialogs.messages.size(), 1) << dialogs.messages.join("|").toStdString();
    EXPECT_EQ(dialogs.messages[0],
              QString::fromUtf8("Il convertitore travessa non ha lasciato alcun risultato (conver.err).\r\n"
                                "travessa: impossibile scrivere il file di esito conver.err. Il file system "
                                "\u00E8 di sola lettura."));
}

// An instruction-list file the student cannot write is no fault of the diagram. In a class folder
// two levels down, the listing names the file within the window's width, with no scrolling, on a
// line of its own; its folder follows, and the converter's reason stands whole on the next line.
// The file is read-only, which no save replaces, not even one run as root.
TEST_F(Editor, AnInstructionListThatCannotBeWrittenIsNamedWithinTheListingsWidth) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("scuola/Classe3B/Automazione/Esercitazioni/Settimana07");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString awl = folder + "/prova.awl";
    ASSERT_TRUE(writeFileAtomic(QFile::encodeName(awl).toStdString(), "LD I0.0\r\n"));
    ASSERT_TRUE(QFile::setPermissions(awl, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    drawRung();
    dialogs.answers = {Risposta::Si};
    dialogs.savePath = folder + "/prova.KOP";
    form.setConverterProgram(TRAVESSA_PROGRAM);
    form.genera_awl_Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.converter().running(); }, 20000));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("|").toStdString();
    ListatoWindow* listato = form.listato();
    ASSERT_TRUE(listato->isVisible());
    // The name on the line of the converter's text, the folder on one of its own, the reason after
    // it, broken at a blank.
    const QStringList expected = {"- ERRORI NEL FILE  " + folder + "/prova.KOP -",
                                  "al Network n",
                                  "scalerno: impossibile scrivere il file AWL prova.awl",
                                  "nella cartella",
                                  folder,
                                  "Permesso negato: il file o la sua cartella non si possono",
                                  "scrivere.",
                                  "Per salvare il lavoro scegliere un altro nome con \"Salva con",
                                  "nome\", poi esportare di nuovo lo schema."};
    EXPECT_EQ(listato->listing(), expected.join('\n'));
    // Where each line ends in the box, as shown (scrolled to the left): all but the heading and the
    // folder within the visible width.
    QPlainTextEdit* box = listato->text();
    QCoreApplication::processEvents();
    const int visible = box->viewport()->width();
    EXPECT_EQ(box->horizontalScrollBar()->value(), 0);
    for (int line : {2, 5, 6}) {
        QTextCursor at(box->document()->findBlockByNumber(line));
        at.movePosition(QTextCursor::EndOfBlock);
        EXPECT_LE(box->cursorRect(at).left(), visible) << "line " << line;
    }
    std::string kept;
    ASSERT_TRUE(brenvik::test_files::readBack(QFile::encodeName(awl).toStdString(), kept));
    EXPECT_EQ(kept, "LD I0.0\r\n");
}

// What a converter that reports a conversion left under the instruction list's name in its folder
// is listed and written beside the ladder file when it is a file within the bound, also in the
// shapes that cost the listing window most (line ends only, one line, many short lines; their time
// is measured in bench/window_text_bench). Anything else (no file to read, one byte more, nothing)
// ends the export at once with "Errori nel file AWL" and the reason, the listing keeps its heading,
// and the instruction list beside the ladder file stays as it was. Each export is held to a time
// and a memory limit, which a read-back waiting for a writer or swelling without end would not
// pass.
TEST_F(Editor, WhatTheConverterLeftIsListedWithinItsBoundOrToldWithTheReason) {
    QTemporaryDir dir;
    drawRung();
    dialogs.answers = {Risposta::Si};
    dialogs.savePath = dir.filePath("a.KOP");
    const std::string beside = QFile::encodeName(dir.filePath("a.awl")).toStdString();
    const QString heading = "------- FORMATO AWL file " + dir.filePath("a.KOP") + " -----\n";
    struct Case {
        std::string name;
        QString left;       // run by the stand-in converter on "$A", the instruction list it wrote
        std::string listed; // what is listed and written beside the ladder file; empty: refused
        const char* reason; // why it is refused
    };
    std::vector<Case> cases = {
        {"a named pipe", "mkfifo \"$A.x\" && mv \"$A.x\" \"$A\"", "",
         "Il nome non indica un file ordinario."},
        {"a link to /dev/zero", "ln -s /dev/zero \"$A.x\" && mv \"$A.x\" \"$A\"", "",
         "Il nome non indica un file ordinario."},
        {"a sparse file of 100 GB", "truncate -s 100G \"$A\"", "",
         "Il file supera la dimensione consentita (128 KiB)."},
        {"a folder", "rm \"$A\" && mkdir \"$A\"", "", "Il nome indica una cartella, non un file."},
        {"nothing", "rm \"$A\"", "", "Il file non esiste."},
    };
    std::string shortLines;
    while (shortLines.size() + 3 <= kMaxAwlListingBytes)
        shortLines += "A\r\n";
    shortLines.resize(kMaxAwlListingBytes, 'A');
    const std::pair<const char*, std::string> shapes[] = {
        {"line ends only", std::string(kMaxAwlListingBytes, '\n')},
        {"one line", std::string(kMaxAwlListingBytes, 'A')},
        {"many short lines", shortLines},
    };
    for (const auto& [name, bytes] : shapes) {
        const QString file = dir.filePath(QString("shape%1.awl").arg(cases.size()));
        ASSERT_TRUE(writeFileAtomic(QFile::encodeName(file).toStdString(), bytes));
        cases.push_back({std::string(name) + " at the bound", "cp '" + file + "' \"$A\"", bytes, ""});
        cases.push_back({std::string(name) + ", one byte more", "cp '" + file + "' \"$A\" && echo >> \"$A\"",
                         "", "Il file supera la dimensione consentita (128 KiB)."});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeFileAtomic(beside, "LD I0.0\r\n"));
        const QString converter = ladder::test::fakeConverter(
            dir, QString("travessa_%1").arg(&c - cases.data()),
            QString("A=\"${1%.KOP}.awl\"; rm -rf \"$A\"; printf 'LD I0.5\\r\\n' > \"$A\" "
                    "&& %1 && printf 0 > conver.err")
                .arg(c.left));
        dialogs.messages.clear();
        const std::string found = test_children::withinLimits(20, 512u << 20, [&]() -> std::string {
            form.setConverterProgram(converter);
            form.genera_awl_Click();
            if (!QTest::qWaitFor([&] { return !form.converter().running(); }, 10000)) return "no end";
            const QStringList expected =
                c.listed.empty() ? QStringList{"Errori nel file AWL\r\n" + QString::fromUtf8(c.reason)}
                                 : QStringList{};
            if (dialogs.messages != expected) return "messages: " + dialogs.messages.join("|").toStdString();
            const QString listing = form.listato()->listing();
            if (!form.listato()->isVisible() ||
                listing != heading + QString::fromLatin1(c.listed).replace("\r\n", "\n"))
                return "another listing of " + std::to_string(listing.size()) + " characters";
            if (!form.action("genera_awl")->isEnabled() || QApplication::overrideCursor())
                return "the window is still busy";
            return {};
        });
        EXPECT_EQ(found, "");
        std::string kept;
        ASSERT_TRUE(brenvik::test_files::readBack(beside, kept));
        EXPECT_TRUE(kept == (c.listed.empty() ? "LD I0.0\r\n" : c.listed)) << "the instruction list beside";
    }
}

// A save that fails at the start of an export (a read-only ladder file) ends it with the save's
// message; the listing of an export before is hidden before that message shows, as after every
// other failure, and the converter is not started.
TEST_F(Editor, AnExportWhoseSaveFailsHidesTheListingBeforeItsMessage) {
    QTemporaryDir dir;
    drawRung();
    dialogs.savePath = dir.filePath("a.KOP");
    ASSERT_TRUE(model.salva_file());
    ASSERT_TRUE(QFile::setPermissions(dir.filePath("a.KOP"), QFile::ReadOwner | QFile::ReadGroup));
    drop(CONTATTO_APERTO, 1, 3);
    form.contactPicker()->okButton()->click();
    ASSERT_TRUE(model.modificato);
    form.listato()->setListing("vecchio listato");
    form.listato()->show();
    std::optional<bool> listingShown; // when the message is shown
    dialogs.onMessage = [&](const QString&) { listingShown = form.listato()->isVisible(); };
    dialogs.answers = {Risposta::Si};
    form.setConverterProgram(
        ladder::test::fakeConverter(dir, "travessa", "touch \"${1%.KOP}.avviato\"; printf 0 > conver.err"));
    form.genera_awl_Click();
    EXPECT_EQ(dialogs.messages,
              QStringList{"Errore nel salvataggio file\r\n" +
                          QString::fromStdString(cp1252ToUtf8(saveFailureReason(EACCES))) +
                          "\r\nPer salvare il lavoro scegliere un altro nome con \"Salva con "
                          "nome\"."});
    EXPECT_EQ(listingShown, false);
    EXPECT_FALSE(form.listato()->isVisible());
    EXPECT_FALSE(form.converter().running());
    EXPECT_FALSE(QFile::exists(dir.filePath("a.avviato")));
}

// A file-size limit (ulimit -f) of this process for the time of a test: a write past it fails, as
// in the programs, instead of ending the process.
struct FileSizeLimit {
    explicit FileSizeLimit(rlim_t bytes) {
        failWritesPastTheFileSizeLimit();
        EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
        rlimit lowered = before;
        lowered.rlim_cur = bytes;
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &lowered), 0);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &before); }
    rlimit before{};
};

// A saved diagram whose copy in the export's own folder passes the file-size limit is told with
// that limit, not as a folder that could not be made; nothing is started.
TEST_F(Editor, ACopyOfTheDiagramPastTheFileSizeLimitIsToldWithThatLimit) {
    QTemporaryDir dir;
    drawRung();
    dialogs.savePath = dir.filePath("a.KOP");
    ASSERT_TRUE(model.salva_file());
    ASSERT_GT(model.testo_salvato.size(), 1024u);
    form.setConverterProgram(ladder::test::fakeConverter(dir, "travessa", "printf 0 > conver.err"));
    {
        const FileSizeLimit limit(1024);
        form.genera_awl_Click();
    }
    ASSERT_EQ(dialogs.messages.size(), 1) << dialogs.messages.join("|").toStdString();
    EXPECT_EQ(dialogs.messages[0].toStdString(),
              "Impossibile copiare lo schema nella cartella di lavoro del convertitore travessa: "
              "esportazione non eseguita.\r\nIl file supera la dimensione consentita (1 KiB).");
    EXPECT_FALSE(form.converter().running());
    EXPECT_FALSE(form.listato()->isVisible());
}

// Two students export in one class folder that everybody may write (sticky, as /tmp), one after
// the other and then at the same moment: neither's result blocks or passes for the other's, and
// each sees the listing of its own rung, which its own instruction list holds. Each works a window
// of her own, in a program of her own run as her (uid and gid 65533 or 65534 when the tests run as
// root); its role is her name, the input of her rung and the class folder.
TEST_F(Editor, StudentsExportingInOneClassFolderEachGetTheirOwnResult) {
    if (const std::vector<std::string> role = test_children::programRole(); !role.empty()) {
        const QString classe = QFile::decodeName(role.at(2).c_str()), name = QString::fromStdString(role[0]);
        const int bit = std::stoi(role.at(1));
        drawRung(bit);
        const QString kop = classe + "/" + name + ".KOP";
        dialogs.answers = {Risposta::Si};
        dialogs.savePath = kop;
        form.setConverterProgram(TRAVESSA_PROGRAM);
        test_children::passGate();
        form.genera_awl_Click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form.converter().running(); }, 20000));
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("|").toStdString();
        EXPECT_TRUE(form.listato()->isVisible());
        const QString listing = form.listato()->listing();
        const std::string mine = "I0." + std::to_string(bit);
        EXPECT_TRUE(listing.startsWith("------- FORMATO AWL file " + kop + " -----\n") &&
                    listing.contains(QString::fromStdString(mine)))
            << listing.toStdString();
        std::string awl;
        EXPECT_TRUE(brenvik::test_files::readBack(
            QFile::encodeName(classe + "/" + name + ".awl").toStdString(), awl));
        EXPECT_NE(awl.find(mine), std::string::npos) << awl;
        return;
    }
    constexpr uid_t kAnna = 65533, kBruno = 65534;
    QTemporaryDir dir(QFile::decodeName(brenvik::test::folderOtherUsersReach().c_str()) + "/brenvik-XXXXXX");
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const QString classe = dir.filePath("classe");
    ASSERT_TRUE(QDir().mkdir(classe));
    ASSERT_EQ(::chmod(QFile::encodeName(classe).constData(), 01777), 0);
    const std::string folder = QFile::encodeName(classe).toStdString();
    {
        SCOPED_TRACE("one after the other");
        EXPECT_EQ(test_children::ProgramRun(kAnna, {"anna", "1", folder}).report(), "");
        EXPECT_EQ(test_children::ProgramRun(kBruno, {"bruno", "2", folder}).report(), "");
    }
    {
        SCOPED_TRACE("at the same moment");
        test_children::Gate gate;
        test_children::ProgramRun anna(kAnna, {"anna", "3", folder}, &gate);
        test_children::ProgramRun bruno(kBruno, {"bruno", "4", folder}, &gate);
        gate.open();
        EXPECT_EQ(anna.report(), "");
        EXPECT_EQ(bruno.report(), "");
    }
    // No result is left in the class folder.
    EXPECT_FALSE(QFileInfo::exists(classe + "/conver.err"));
}

// After the student saved the diagram (I0.5), a classmate renames a ladder file of theirs (I0.7)
// over it: before an export that converts the saved diagram (No), as the converter starts, and as
// it ends, with their instruction list renamed over the student's too. The listing and the
// instruction list beside the ladder file hold the student's conversion, never the classmate's.
TEST_F(Editor, AClassmatesDiagramRenamedOverTheSavedOneIsNeverConverted) {
    QTemporaryDir dir;
    const QString anna = dir.filePath("anna.KOP"), bruno = dir.filePath("bruno.KOP");
    const QString annaAwl = dir.filePath("anna.awl"), brunoAwl = dir.filePath("bruno.awl");
    drawRung(7);
    dialogs.savePath = bruno;
    ASSERT_TRUE(model.salva_file());
    const std::string theirs = model.testo_salvato;
    const std::string theirsAwl = converter::convertLadder(theirs).awlText;
    ASSERT_NE(theirsAwl.find("I0.7"), std::string::npos);
    form.New_Click();
    drawRung(5);
    dialogs.savePath = anna;
    ASSERT_TRUE(model.salva_file());

    const QString travessa = "'" TRAVESSA_PROGRAM "'";
    const QString renameTheirs = QString("mv -f '%1' '%2'").arg(bruno, anna);
    struct Case {
        const char* name;
        Risposta answer;
        bool renameBefore;
        QString converter; // script body
    };
    const Case cases[] = {
        {"renamed before an export of the saved diagram", Risposta::No, true, "exec " + travessa + " \"$1\""},
        {"renamed as the converter starts", Risposta::Si, false,
         renameTheirs + "; exec " + travessa + " \"$1\""},
        {"renamed with their instruction list as the converter ends", Risposta::Si, false,
         travessa +
             QString(" \"$1\"; rc=$?; %1; mv -f '%2' '%3'; exit $rc").arg(renameTheirs, brunoAwl, annaAwl)},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeFileAtomic(QFile::encodeName(bruno).toStdString(), theirs));
        ASSERT_TRUE(writeFileAtomic(QFile::encodeName(brunoAwl).toStdString(), theirsAwl));
        if (c.renameBefore) {
            ASSERT_EQ(std::rename(QFile::encodeName(bruno).constData(), QFile::encodeName(anna).constData()),
                      0);
        }
        drop(CONTATTO_APERTO, 1, 3); // a change since the save
        form.contactPicker()->okButton()->click();
        dialogs.answers = {c.answer};
        dialogs.messages.clear();
        form.setConverterProgram(
            ladder::test::fakeConverter(dir, QString("travessa%1").arg(++run), c.converter));
        form.genera_awl_Click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form.converter().running(); }, 20000));
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("|").toStdString();
        const QString listing = form.listato()->listing();
        EXPECT_TRUE(listing.startsWith("------- FORMATO AWL file " + anna + " -----\n"))
            << listing.toStdString();
        EXPECT_TRUE(listing.contains("I0.5") && !listing.contains("I0.7")) << listing.toStdString();
        std::string awl;
        ASSERT_TRUE(brenvik::test_files::readBack(QFile::encodeName(annaAwl).toStdString(), awl));
        EXPECT_EQ(QString::fromStdString(awl),
                  QString(listing).remove(0, listing.indexOf('\n') + 1).replace("\n", "\r\n"));
    }
}

// Esporta writes the instruction list beside the ladder file, under a name no dialog named. Under
// her umask 077, in a class folder, her file of 0640 that a classmate hard-linked or moved to that
// name gets the listing with no rights for the group or others, as a new file of hers would, and
// her other name of the linked file keeps its text.
class ExportOverAnotherFileOfHers : public Editor {
protected:
    void exportOver(bool linked) {
        const brenvik::test_users::UmaskFor umask(077);
        QTemporaryDir dir;
        const std::string folder = QFile::encodeName(dir.path()).toStdString();
        ASSERT_EQ(::chmod(folder.c_str(), 02770), 0);
        const std::string other = folder + "/altro.AWL", awl = folder + "/prova.awl";
        ASSERT_TRUE(writeFileAtomic(other, "altro\r\n"));
        ASSERT_EQ(::chmod(other.c_str(), 0640), 0);
        ASSERT_EQ(linked ? ::link(other.c_str(), awl.c_str()) : std::rename(other.c_str(), awl.c_str()), 0);
        ASSERT_TRUE(exportsARung(*this, dir.filePath("prova.KOP")));
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("|").toStdString();
        ASSERT_TRUE(form.listato()->isVisible());
        EXPECT_TRUE(form.listato()->listing().startsWith("------- FORMATO AWL file "))
            << form.listato()->listing().toStdString();
        std::string listed, kept;
        ASSERT_TRUE(brenvik::test_files::readBack(awl, listed));
        EXPECT_NE(listed.find("NETWORK 1"), std::string::npos) << listed;
        struct stat written {};
        ASSERT_EQ(::stat(awl.c_str(), &written), 0);
        EXPECT_EQ(written.st_mode & 07777, mode_t(0600)) << "mode 0" << std::oct << (written.st_mode & 07777);
        if (linked) {
            ASSERT_TRUE(brenvik::test_files::readBack(other, kept));
            EXPECT_EQ(kept, "altro\r\n");
        }
    }
};

TEST_F(ExportOverAnotherFileOfHers, HardLinkedThereGivesTheListingNoRightsBeyondANewFiles) {
    exportOver(true);
}

TEST_F(ExportOverAnotherFileOfHers, MovedThereGivesTheListingNoRightsBeyondANewFiles) { exportOver(false); }

// Every export that shows a listing brings the listing window back to the front, from minimised
// too; a failed export hides the listing of the one before, which must not pass for its result.
TEST_F(Editor, EveryListingComesBackToTheFrontAndAFailureHidesTheOldOne) {
    QTemporaryDir dir;
    drawRung();
    dialogs.answers = {Risposta::Si};
    dialogs.savePath = dir.filePath("a.KOP");
    const char* converted = "printf 'LD I0.5\\r\\n' > \"${1%.KOP}.awl\"; printf 0 > conver.err; exit 0";
    struct Step {
        const char* name;
        const char* script;
        const char* heading; // nullptr: a failure, no listing
    };
    const Step steps[] = {
        {"first export", converted, "------- FORMATO AWL file "},
        {"converted, listing minimised", converted, "------- FORMATO AWL file "},
        {"converter's errors, listing minimised", "printf 3 > conver.err; exit 1", "- ERRORI NEL FILE  "},
        {"crash", "printf 0 > conver.err; kill -SEGV $$", nullptr},
        {"converted after a failure", converted, "------- FORMATO AWL file "},
    };
    ListatoWindow* listato = form.listato();
    form.show();
    int run = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        if (listato->isVisible()) {
            listato->showMinimized();
            form.activateWindow();
            ASSERT_TRUE(QTest::qWaitFor([&] { return listato->isMinimized(); }));
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &form; }));
        }
        listato->setListing("vecchio listato");
        dialogs.messages.clear();
        form.setConverterProgram(
            ladder::test::fakeConverter(dir, QString("travessa%1").arg(++run), s.script));
        form.genera_awl_Click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form.converter().running(); }, 5000));
        if (!s.heading) {
            EXPECT_EQ(dialogs.messages.size(), 1);
            EXPECT_FALSE(listato->isVisible());
            continue;
        }
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("|").toStdString();
        EXPECT_TRUE(listato->listing().startsWith(s.heading)) << listato->listing().toStdString();
        EXPECT_EQ(listato->windowTitle(), "Listato AWL");
        EXPECT_TRUE(listato->isVisible());
        EXPECT_FALSE(listato->isMinimized());
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == listato; }));
    }
}

// The window's export runs the real converter on the saved file and shows its listing; a
// converter that cannot start gives a message.
#include "ladder/ui/form1_fixture.h"

#include "fake_converter.h"

#include "common/core/text_file.h"
#include "ladder/ui/listato_window.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cerrno>

using namespace brenvik;
using namespace brenvik::ladder;
using brenvik::ladder::test::Editor;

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
    ASSERT_TRUE(readFileBytes(QFile::encodeName(dir.filePath("mia cartella/prova.awl")).toStdString(), awl));
    EXPECT_NE(awl.find("NETWORK 1"), std::string::npos) << awl;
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

// A converter that crashed, whose exit code disagrees with its token, or a result of an earlier
// run that cannot be deleted: one message each, and no listing passes for a converted one.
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
        {"stale result", "printf 0 > conver.err; exit 0", "Impossibile cancellare il risultato precedente"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "stale result") {
            QFile::remove(dir.filePath("conver.err"));
            ASSERT_TRUE(QDir(dir.path()).mkpath("conver.err/x"));
        }
        dialogs.messages.clear();
        form.setConverterProgram(test::fakeConverter(dir, c.name, c.script));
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
    form.setConverterProgram(test::fakeConverter(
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

// An instruction-list file the converter cannot write is no fault of the diagram: the reason the
// converter gives stands under the listing's error text.
TEST_F(Editor, AnInstructionListThatCannotBeWrittenIsToldUnderTheErrorListing) {
    QTemporaryDir dir;
    const QString awl = dir.filePath("prova.awl");
    ASSERT_TRUE(writeFileAtomic(QFile::encodeName(awl).toStdString(), "LD I0.0\r\n"));
    ASSERT_TRUE(QFile::setPermissions(awl, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    drawRung();
    dialogs.answers = {Risposta::Si};
    dialogs.savePath = dir.filePath("prova.KOP");
    form.setConverterProgram(TRAVESSA_PROGRAM);
    form.genera_awl_Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.converter().running(); }, 20000));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("|").toStdString();
    ASSERT_TRUE(form.listato()->isVisible());
    EXPECT_EQ(form.listato()->listing(), "- ERRORI NEL FILE  " + dir.filePath("prova.KOP") +
                                             " -\nal Network n\n" +
                                             "travessa: impossibile scrivere il file AWL " + awl + ".\n" +
                                             QString::fromStdString(cp1252ToUtf8(saveFailureReason(EACCES))));
}

// A save that fails at the start of an export ends it with the save's message, and the listing of
// an export before is hidden, as after every other failure; the converter is not started.
TEST_F(Editor, AnExportWhoseSaveFailsHidesTheListingBefore) {
    QTemporaryDir dir;
    drawRung();
    form.listato()->setListing("vecchio listato");
    form.listato()->show();
    dialogs.answers = {Risposta::Si};
    dialogs.savePath = dir.filePath("manca/a.KOP");
    form.setConverterProgram(test::fakeConverter(dir, "travessa", "touch avviato; printf 0 > conver.err"));
    form.genera_awl_Click();
    EXPECT_EQ(dialogs.messages, QStringList{"Errore nel salvataggio file\r\nLa cartella non esiste."});
    EXPECT_FALSE(form.listato()->isVisible());
    EXPECT_FALSE(form.converter().running());
    EXPECT_FALSE(QFile::exists(dir.filePath("avviato")));
}

// Every export that shows a listing brings the listing window back to the front, from minimised
// too; a failed export hides the listing of the one before, which must not pass for its result.
TEST_F(Editor, EveryListingComesBackToTheFrontAndAFailureHidesTheOldOne) {
    QTemporaryDir dir;
    drawRung();
    dialogs.answers = {Risposta::Si};
    dialogs.savePath = dir.filePath("a.KOP");
    const char* converted = "printf 'LD I0.5\\r\\n' > a.awl; printf 0 > conver.err; exit 0";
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
        form.setConverterProgram(test::fakeConverter(dir, QString("travessa%1").arg(++run), s.script));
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

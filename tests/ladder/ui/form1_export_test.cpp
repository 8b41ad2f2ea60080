// The window's export runs the real converter on the saved file and shows its listing; a
// converter that cannot start gives a message.
#include "ladder/ui/form1_fixture.h"

#include "common/core/text_file.h"
#include "ladder/ui/listato_window.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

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

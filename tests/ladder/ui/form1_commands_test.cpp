// The window's File and ? commands: closing keeps unsaved work, Info opens the ladder help
// page, About shows the editor's own box.
#include "ladder/ui/form1_fixture.h"

#include "common/child_run.h"
#include "common/core/text_file.h"
#include "common/ui/about_box.h"
#include "common/ui/browser_window.h"
#include "ladder/core/ladder_file.h"
#include "ladder/core/ladder_file_shapes.h"

#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace brenvik;
using namespace brenvik::ladder;
using brenvik::ladder::test::Editor;

TEST_F(Editor, ClosingAChangedDiagramStaysOpenOnAnnullaOrAFailedSave) {
    form.show();
    drawRung();
    dialogs.answers = {Risposta::Annulla};
    EXPECT_FALSE(form.close());
    dialogs.answers = {Risposta::Si}; // the save dialog is cancelled
    form.Esci_Click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(model.modificato);
    dialogs.answers = {Risposta::No};
    EXPECT_TRUE(form.close());
    EXPECT_EQ(dialogs.questions.size(), 3);
}

TEST_F(Editor, InfoOpensTheLadderHelpPageAndAboutShowsTheEditorsOwnBox) {
    form.mnuInfo_Click();
    ASSERT_NE(form.browser(), nullptr);
    EXPECT_TRUE(form.browser()->isVisible());
    // 12000 twips are the test screen's whole width: the viewer takes it, its frame included.
    const QRect frame = form.browser()->frameGeometry();
    EXPECT_EQ(frame.width(), 12000 / 15);
    EXPECT_TRUE(form.browser()->screen()->availableGeometry().contains(frame));
    EXPECT_TRUE(form.browser()->browser()->source().toLocalFile().endsWith("HTML/Index-KOP.htm"));
    form.infos_Click();
    ASSERT_NE(form.aboutBox(), nullptr);
    EXPECT_TRUE(form.aboutBox()->isVisible());
    EXPECT_FALSE(form.aboutBox()->isModal());
    EXPECT_EQ(form.aboutBox()->descriptionLabel()->text(), "Editor Ladder per simulatore Brenvik");
    EXPECT_NE(form.aboutBox()->findChild<QLabel*>("imgLogo"), nullptr);
}

// "Apri" of a ladder file whose exclusive lock another program holds (a classmate's `flock -x`)
// waits for it about a second, no less (a save in place ends within it) and not much more, then
// gives "Errore nell'apertura file" with the reason below it.
TEST_F(Editor, ALadderFileAnotherProgramHoldsLockedIsGivenUpAfterAboutASecond) {
    QTemporaryDir dir;
    const QString path = dir.filePath("occupato.KOP");
    const std::string file = QFile::encodeName(path).toStdString();
    ASSERT_TRUE(writeFileAtomic(file, test::mostCellsLadderFile(1000)));
    const int held = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    dialogs.openPath = path;
    form.show();
    const std::string found = test_children::withinLimits(30, 1u << 30, [&]() -> std::string {
        const auto start = std::chrono::steady_clock::now();
        form.load_Click();
        const auto waited = std::chrono::steady_clock::now() - start;
        std::string wrong;
        if (waited < std::chrono::milliseconds(900) || waited >= std::chrono::seconds(3))
            wrong = "after " +
                    std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(waited).count()) +
                    " ms; ";
        const QStringList expected{QString::fromLatin1(
            "Errore nell'apertura file\r\nIl file \xE8 in uso da un altro programma: riprovare.")};
        if (dialogs.messages != expected) wrong += "messages: " + dialogs.messages.join("|").toStdString();
        return wrong;
    });
    EXPECT_EQ(found, "");
    ::close(held);
}

// "Apri" of a ladder file at its bound, in the shapes that cost the reader most (the most rows the
// bound holds, line ends only, one line), ends within its time, the rows on the canvas or
// the file refused as no ladder file; one byte more is refused with the reason under "Errore
// nell'apertura file". Each opening is held to a time and a memory limit.
TEST_F(Editor, ALadderFileAtItsBoundOpensAtOnceAndOneByteMoreIsRefused) {
    QTemporaryDir dir;
    const QString path = dir.filePath("grande.KOP");
    dialogs.openPath = path;
    form.show();
    const std::string mostRows = test::mostCellsLadderFile(kMaxLadderFileBytes);
    struct Shape {
        const char* name;
        std::string bytes;
        int rows; // 0: no ladder file
    };
    const Shape shapes[] = {
        {"the most rows", mostRows, std::stoi(mostRows.substr(0, mostRows.find('\n')))},
        {"line ends only", std::string(kMaxLadderFileBytes, '\n'), 0},
        {"one line", std::string(kMaxLadderFileBytes, '7'), 0},
    };
    for (const Shape& shape : shapes) {
        for (const std::size_t extra : {0, 1}) {
            SCOPED_TRACE(std::string(shape.name) + (extra ? ", one byte more" : ""));
            ASSERT_TRUE(writeFileAtomic(QFile::encodeName(path).toStdString(),
                                        shape.bytes + std::string(extra, '\n')));
            dialogs.messages.clear();
            const std::string found = test_children::withinLimits(20, 512u << 20, [&]() -> std::string {
                form.load_Click();
                const QString refused = "Errore nell'apertura file";
                const QStringList expected =
                    extra ? QStringList{refused + "\r\nIl file supera la dimensione consentita (512 KiB)."}
                    : shape.rows ? QStringList{}
                                 : QStringList{refused};
                if (dialogs.messages != expected)
                    return "messages: " + dialogs.messages.join("|").toStdString();
                if (!extra && shape.rows &&
                    (model.n_righe() != shape.rows || form.windowTitle() != "Ladder " + path))
                    return std::to_string(model.n_righe()) + " rows, caption " +
                           form.windowTitle().toStdString();
                return {};
            });
            EXPECT_EQ(found, "");
        }
    }
}

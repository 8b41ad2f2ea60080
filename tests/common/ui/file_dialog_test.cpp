// The file dialogs both programs share: sizes and dates in Italian under any system language, and
// the column widths that Qt keeps for every program's dialogs left as they were.
#include "common/ui/file_dialog.h"

#include "common/ui/italian_ui.h"
#include "file_dialog_student.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace brenvik;

namespace {

TEST(FileDialogs, WriteSizesAndDatesInItalianUnderAnotherSystemLanguage) {
    ASSERT_NE(QLocale::system().language(), QLocale::Italian) << "run under another system language";
    const std::pair<qint64, const char*> sizes[] = {
        {0, "0 byte"}, {220, "220 byte"}, {1500, "1,46 KiB"}, {5 * 1024 * 1024, "5,00 MiB"}};
    for (const auto& [bytes, text] : sizes)
        EXPECT_EQ(fileDialogSize(bytes), text) << bytes;
    EXPECT_EQ(fileDialogDate(QDateTime(QDate(2026, 12, 15), QTime(4, 48, 19))), "15/12/2026 04:48");
}

TEST(FileDialogs, CallAFolderCartella) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sotto")));
    const std::vector<test::FileRow> rows = test::rowsSeenIn(
        [&] { askOpenFileName(nullptr, dir.path(), QStringLiteral("File AWL (*.AWL *.awl)")); }, dir.path(),
        QStringLiteral("sotto"));
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_EQ(rows[0].texts.size(), 4);
    EXPECT_EQ(rows[0].texts[2], "Cartella");
}

TEST(FileDialogs, LeaveTheColumnWidthsQtKeepsForOtherProgramsAsTheyWere) {
    const auto remembered = [] {
        return QSettings(QSettings::UserScope, QStringLiteral("QtProject"))
            .value("FileDialog/treeViewHeader");
    };
    { QFileDialog plain; } // any dialog leaves its columns for the next one
    const QVariant before = remembered();
    ASSERT_TRUE(before.isValid());
    QTemporaryDir dir;
    QTimer student; // cancels the dialog
    QObject::connect(&student, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) dialog->reject();
    });
    student.start(5);
    askOpenFileName(nullptr, dir.path(), QStringLiteral("File AWL (*.AWL *.awl)"));
    EXPECT_EQ(remembered(), before);
}

} // namespace

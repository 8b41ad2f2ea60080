// The ladder editor's own file dialogs, as the program shows them.
#include "ladder/ui/scalerno_dialogs.h"

#include "common/ui/file_dialog_student.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

using namespace brenvik;

namespace {

// Under a system language other than Italian, as the GUI tests run, "&Apri" and "Salva &con nome" show
// a file's size and date in Italian, and at the dialog's opening size no cell of the file's row is
// cut short or out of sight, in a class folder long enough to need a scroll bar.
TEST(ScalernoFileDialogs, ShowAFilesSizeAndDateInItalianAndWhole) {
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
        {"Salva con nome", [&] { dialogs.chooseSavePath(file); }},
    };
    for (const auto& [command, run] : commands) {
        const std::vector<test::FileRow> rows = test::rowsSeenIn(run, dir.path(), "prova.KOP");
        ASSERT_EQ(rows.size(), 1u) << command;
        ASSERT_EQ(rows[0].texts.size(), 4) << command;
        EXPECT_EQ(rows[0].texts[1], "220 byte") << command;
        EXPECT_EQ(rows[0].texts[3], "15/12/2026 04:48") << command;
        EXPECT_TRUE(rows[0].cut.isEmpty()) << command << ": " << rows[0].cut.join(" | ").toStdString();
    }
}

} // namespace

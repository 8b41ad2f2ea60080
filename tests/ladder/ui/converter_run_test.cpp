// A converter that cannot start or does not end is reported, never waited for.
#include "ladder/ui/converter_run.h"

#include "fake_converter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <unistd.h>
#include <vector>

using namespace brenvik::ladder;
using brenvik::ladder::test::fakeConverter;

TEST(ConverterRun, ReportsAProgramThatCannotStartOrDoesNotEnd) {
    QTemporaryDir dir;
    ConverterRun run;
    std::optional<ConverterOutcome> outcome;
    int reports = 0;
    run.onDone = [&](const ConverterOutcome& o) {
        outcome = o;
        ++reports;
    };

    ASSERT_TRUE(run.start(dir.filePath("nessun-programma"), dir.filePath("a.KOP")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 5000));
    EXPECT_EQ(outcome->end, ConverterEnd::CannotStart);
    EXPECT_FALSE(run.running());

    const QString sleep = QStandardPaths::findExecutable("sleep");
    if (sleep.isEmpty()) GTEST_SKIP() << "no sleep program";
    outcome.reset();
    run.setTimeoutMs(100);
    ASSERT_TRUE(run.start(sleep, "30"));
    EXPECT_FALSE(run.start(sleep, "30")); // one run at a time
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 5000));
    EXPECT_EQ(outcome->end, ConverterEnd::TimedOut);
    QTest::qWait(50);      // the end of the killed process is no second report
    EXPECT_EQ(reports, 2); // cannot start, then the time limit
}

// The run reports how the converter ended, its exit code and the "conver.err" it left in the
// folder made for it.
TEST(ConverterRun, ReportsCrashesExitCodesAndTheResultOfItsOwnFolder) {
    QTemporaryDir dir;
    ConverterRun run;
    std::vector<ConverterOutcome> outcomes;
    run.onDone = [&](const ConverterOutcome& o) { outcomes.push_back(o); };
    auto runOnce = [&](const QString& program) {
        outcomes.clear();
        EXPECT_TRUE(run.start(program, dir.filePath("a.KOP")));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !run.running(); }, 5000));
        QTest::qWait(20);
        EXPECT_EQ(outcomes.size(), 1u);
        return outcomes.empty() ? ConverterOutcome{} : outcomes.back();
    };

    ConverterOutcome o = runOnce(fakeConverter(dir, "mismatch", "printf 7 > conver.err; exit 0"));
    EXPECT_EQ(o.end, ConverterEnd::Exited);
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_EQ(o.result, "7");
    o = runOnce(fakeConverter(dir, "errors", "printf 4 > conver.err; exit 4"));
    EXPECT_EQ(o.exitCode, 4);
    o = runOnce(fakeConverter(dir, "crash", "printf 0 > conver.err; kill -SEGV $$"));
    EXPECT_EQ(o.end, ConverterEnd::Crashed);

    // Its current directory is a new folder that only this user may enter, made in the system's
    // temporary folder (never beside the ladder file, in a class folder others may write) and
    // removed after the run; the ladder file goes with its full path.
    o = runOnce(fakeConverter(
        dir, "where",
        "printf '%s\\n' \"$PWD\" \"$1\" > \"${1%.KOP}.run\"; stat -c '%a %u' . >> \"${1%.KOP}.run\"; "
        "printf 5 > conver.err; exit 5"));
    EXPECT_EQ(o.result, "5");
    QFile seen(dir.filePath("a.run"));
    ASSERT_TRUE(seen.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(seen.readAll()).split('\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_NE(lines[0], dir.path());
    EXPECT_EQ(QFileInfo(QFileInfo(lines[0]).path()).canonicalFilePath().toStdString(),
              QFileInfo(QDir::tempPath()).canonicalFilePath().toStdString());
    EXPECT_FALSE(QFileInfo::exists(lines[0])) << lines[0].toStdString();
    EXPECT_EQ(lines[1], dir.filePath("a.KOP"));
    EXPECT_EQ(lines[2], QString("700 %1").arg(::geteuid()));
}

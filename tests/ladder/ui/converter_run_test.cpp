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

    ASSERT_TRUE(run.start(dir.filePath("nessun-programma"), dir.filePath("a.KOP"), dir.path()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 5000));
    EXPECT_EQ(outcome->end, ConverterEnd::CannotStart);
    EXPECT_FALSE(run.running());

    const QString sleep = QStandardPaths::findExecutable("sleep");
    if (sleep.isEmpty()) GTEST_SKIP() << "no sleep program";
    outcome.reset();
    run.setTimeoutMs(100);
    ASSERT_TRUE(run.start(sleep, "30", dir.path()));
    EXPECT_FALSE(run.start(sleep, "30", dir.path())); // one run at a time
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 5000));
    EXPECT_EQ(outcome->end, ConverterEnd::TimedOut);
    QTest::qWait(50);      // the end of the killed process is no second report
    EXPECT_EQ(reports, 2); // cannot start, then the time limit
}

// The run reports how the converter ended and its exit code; a "conver.err" that cannot be
// deleted stops the run before anything starts.
TEST(ConverterRun, ReportsCrashesExitCodesAndAResultThatCannotBeDeleted) {
    QTemporaryDir dir;
    ConverterRun run;
    std::vector<ConverterOutcome> outcomes;
    run.onDone = [&](const ConverterOutcome& o) { outcomes.push_back(o); };
    auto runOnce = [&](const QString& program) {
        outcomes.clear();
        EXPECT_TRUE(run.start(program, dir.filePath("a.KOP"), dir.path()));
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

    const QString never = fakeConverter(dir, "never", "printf 0 > ran; printf 0 > conver.err; exit 0");
    QFile::remove(dir.filePath("conver.err"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("conver.err/inside")); // cannot be deleted as a file
    o = runOnce(never);
    EXPECT_EQ(o.end, ConverterEnd::StaleResult);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("ran")));
}

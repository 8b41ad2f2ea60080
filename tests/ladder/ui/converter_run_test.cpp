// A converter that cannot start or does not end is reported, never waited for.
#include "ladder/ui/converter_run.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace brenvik::ladder;

TEST(ConverterRun, ReportsAProgramThatCannotStartOrDoesNotEnd) {
    QTemporaryDir dir;
    ConverterRun run;
    std::optional<ConverterOutcome> outcome;
    run.onDone = [&](const ConverterOutcome& o) { outcome = o; };

    ASSERT_TRUE(run.start(dir.filePath("nessun-programma"), dir.filePath("a.KOP"), dir.path()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 5000));
    EXPECT_EQ(outcome->kind, ConverterOutcome::Kind::CannotStart);
    EXPECT_FALSE(run.running());

    const QString sleep = QStandardPaths::findExecutable("sleep");
    if (sleep.isEmpty()) GTEST_SKIP() << "no sleep program";
    outcome.reset();
    run.setTimeoutMs(100);
    ASSERT_TRUE(run.start(sleep, "30", dir.path()));
    EXPECT_FALSE(run.start(sleep, "30", dir.path())); // one run at a time
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 5000));
    EXPECT_EQ(outcome->kind, ConverterOutcome::Kind::TimedOut);
}

// A converter that cannot start or does not end is reported, never waited for.
#include "ladder/ui/converter_run.h"

#include "ladder/core/ladder_file.h"

#include "fake_converter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cerrno>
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

    ASSERT_TRUE(run.start(dir.filePath("nessun-programma"), "a.KOP", "2\r\n20\r\n"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 5000));
    EXPECT_EQ(outcome->end, ConverterEnd::CannotStart);
    EXPECT_FALSE(run.running());

    // A copy of the ladder file that cannot be made starts nothing and says why.
    outcome.reset();
    ASSERT_TRUE(
        run.start(fakeConverter(dir, "converts", "printf 0 > conver.err"), "manca/a.KOP", "2\r\n20\r\n"));
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->end, ConverterEnd::NoCopy);
    EXPECT_EQ(outcome->says, "La cartella non esiste.");
    EXPECT_FALSE(run.running());

    const QString sleep = fakeConverter(dir, "sleep", "exec sleep 30");
    outcome.reset();
    run.setTimeoutMs(100);
    ASSERT_TRUE(run.start(sleep, "a.KOP", "2\r\n20\r\n"));
    EXPECT_FALSE(run.start(sleep, "a.KOP", "2\r\n20\r\n")); // one run at a time
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 5000));
    EXPECT_EQ(outcome->end, ConverterEnd::TimedOut);
    QTest::qWait(50);      // the end of the killed process is no second report
    EXPECT_EQ(reports, 3); // cannot start, no copy, then the time limit
}

// The run reports how the converter ended, its exit code, and the "conver.err" and instruction list
// it left in the folder made for it.
TEST(ConverterRun, ReportsCrashesExitCodesAndWhatItLeftInItsOwnFolder) {
    QTemporaryDir dir;
    ConverterRun run;
    std::vector<ConverterOutcome> outcomes;
    run.onDone = [&](const ConverterOutcome& o) { outcomes.push_back(o); };
    auto runOnce = [&](const QString& program, const std::string& name = "a.KOP") {
        outcomes.clear();
        EXPECT_TRUE(run.start(program, name, "2\r\n20\r\n"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !run.running(); }, 5000));
        QTest::qWait(20);
        EXPECT_EQ(outcomes.size(), 1u);
        return outcomes.empty() ? ConverterOutcome{} : outcomes.back();
    };

    ConverterOutcome o = runOnce(fakeConverter(dir, "mismatch", "printf 7 > conver.err; exit 0"));
    EXPECT_EQ(o.end, ConverterEnd::Exited);
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_EQ(o.result, "7");
    EXPECT_EQ(o.awlError, ENOENT) << "no instruction list was left";
    o = runOnce(fakeConverter(dir, "errors", "printf 4 > conver.err; exit 4"));
    EXPECT_EQ(o.exitCode, 4);
    o = runOnce(fakeConverter(dir, "crash", "printf 0 > conver.err; kill -SEGV $$"));
    EXPECT_EQ(o.end, ConverterEnd::Crashed);

    // Its current directory is a new folder that only this user may enter, made in the system's
    // temporary folder (never beside the ladder file, in a class folder others may write) and
    // removed after the run; its one argument is the full path of the copy of the ladder file,
    // made in a folder below it (a ladder file may be called "conver.err" too). The instruction
    // list it leaves beside the copy comes with the outcome.
    const QString seen = dir.filePath("seen");
    o = runOnce(
        fakeConverter(dir, "where",
                      QString("{ printf '%s\\n' \"$PWD\" \"$1\"; stat -c '%a %u' .; cat \"$1\"; } > '%1'; "
                              "printf 'LD I0.0\\r\\n' > \"${1%.err}.awl\"; printf 5 > conver.err; exit 5")
                          .arg(seen)),
        "conver.err");
    EXPECT_EQ(o.result, "5");
    EXPECT_EQ(o.awlError, 0);
    EXPECT_EQ(o.awl, "LD I0.0\r\n");
    QFile f(seen);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
    ASSERT_GE(lines.size(), 5);
    // Where the converter's reports name the instruction list it was to leave there.
    EXPECT_EQ(o.awlPath, awlPathFor(QFile::encodeName(lines[1]).toStdString()));
    EXPECT_EQ(QFileInfo(QFileInfo(lines[0]).path()).canonicalFilePath().toStdString(),
              QFileInfo(QDir::tempPath()).canonicalFilePath().toStdString());
    EXPECT_FALSE(QFileInfo::exists(lines[0])) << lines[0].toStdString();
    EXPECT_EQ(lines[1], lines[0] + "/schema/conver.err");
    EXPECT_EQ(lines[2], QString("700 %1").arg(::geteuid()));
    EXPECT_EQ(lines[3], "2\r");
    EXPECT_EQ(lines[4], "20\r");
}

// Converter process handling.
#include "ladder/ui/converter_run.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <utility>

#include <sys/stat.h>

#include "common/core/text_file.h"
#include "common/ui/text_qt.h"
#include "ladder/core/ladder_file.h"

namespace brenvik::ladder {

namespace {
constexpr const char* kResultFile = "conver.err";
constexpr const char* kConverterName = "travessa";
constexpr const char* kCopyFolder = "schema";

// A run that did not end with the converter's own exit: nothing of it is read; `why` says why.
ConverterOutcome endedWithout(ConverterEnd end, std::string why = {}) {
    ConverterOutcome outcome;
    outcome.end = end;
    outcome.says = std::move(why);
    return outcome;
}
} // namespace

ConverterRun::ConverterRun(QObject* parent) : QObject(parent) {
    timeout_.setSingleShot(true);
    connect(&timeout_, &QTimer::timeout, this, [this] {
        if (!running_) return;
        // The end of the killed process is no end of the run: the time limit is its one report.
        running_ = false;
        process_.kill();
        process_.waitForFinished(1000);
        finish(endedWithout(ConverterEnd::TimedOut));
    });
    connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart && running_) finish(endedWithout(ConverterEnd::CannotStart));
    });
    connect(&process_, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
        if (!running_) return;
        ConverterOutcome outcome;
        outcome.end = status == QProcess::CrashExit ? ConverterEnd::Crashed : ConverterEnd::Exited;
        outcome.exitCode = exitCode;
        outcome.says = process_.readAllStandardError().toStdString();
        outcome.awlPath = awlPathFor(copy_);
        QFile f(workDir_->filePath(kResultFile));
        if (f.open(QIODevice::ReadOnly)) outcome.result = f.readAll().toStdString();
        // Read before the folder goes, within its bound: it is what the window shows.
        if (!readFileBytes(outcome.awlPath, outcome.awl, kMaxAwlListingBytes, &outcome.awlError))
            outcome.awl.clear();
        finish(outcome);
    });
}

ConverterRun::~ConverterRun() {
    if (process_.state() != QProcess::NotRunning) {
        running_ = false;
        process_.kill();
        process_.waitForFinished(1000);
    }
}

QString ConverterRun::findConverter() {
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(kConverterName);
    const QFileInfo info(beside);
    if (info.isFile() && info.isExecutable()) return beside;
    return QStandardPaths::findExecutable(kConverterName);
}

bool ConverterRun::start(const QString& program, const std::string& ladderName,
                         const std::string& ladderBytes) {
    if (running_) return false;
    running_ = true;
    // A folder made for this run alone (mode 0700): a result or an instruction list left there by
    // anyone else, or by an earlier run, cannot be; nor can a ladder file renamed over the copy.
    workDir_ = std::make_unique<QTemporaryDir>(QDir(QDir::tempPath()).filePath("scalerno-XXXXXX"));
    if (!workDir_->isValid()) {
        finish(endedWithout(ConverterEnd::NoWorkDir));
        return true;
    }
    // The copy stands in a folder of its own below it, so that no ladder file's name meets
    // "conver.err".
    const std::string folder = QFile::encodeName(workDir_->filePath(kCopyFolder)).toStdString();
    copy_ = folder + "/" + ladderName;
    if (::mkdir(folder.c_str(), 0700) != 0) {
        const int error = errno;
        finish(endedWithout(ConverterEnd::NoWorkDir, cp1252ToUtf8(saveFailureReason(error))));
        return true;
    }
    // A copy refused for its length (the process's file-size limit) or for room on the disk is told
    // with that reason, never as a folder that could not be made.
    if (int error = 0; !writeFileAtomic(copy_, ladderBytes, &error)) {
        finish(endedWithout(ConverterEnd::NoCopy, cp1252ToUtf8(saveFailureReason(error))));
        return true;
    }
    if (program.isEmpty()) {
        finish(endedWithout(ConverterEnd::CannotStart));
        return true;
    }
    process_.setProgram(program);
    process_.setArguments({fromFileName(copy_)});
    process_.setWorkingDirectory(workDir_->path());
    // Its error output is kept: it says why a run left no result.
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.setStandardOutputFile(QProcess::nullDevice());
    timeout_.start(timeoutMs_);
    process_.start();
    return true;
}

void ConverterRun::finish(const ConverterOutcome& outcome) {
    running_ = false;
    timeout_.stop();
    workDir_.reset();
    if (onDone) onDone(outcome);
}

} // namespace brenvik::ladder

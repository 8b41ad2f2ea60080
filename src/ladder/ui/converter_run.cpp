// Converter process handling.
#include "ladder/ui/converter_run.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace brenvik::ladder {

namespace {
constexpr const char* kResultFile = "conver.err";
constexpr const char* kConverterName = "travessa";
} // namespace

ConverterRun::ConverterRun(QObject* parent) : QObject(parent) {
    timeout_.setSingleShot(true);
    connect(&timeout_, &QTimer::timeout, this, [this] {
        if (!running_) return;
        // The end of the killed process is no end of the run: the time limit is its one report.
        running_ = false;
        process_.kill();
        process_.waitForFinished(1000);
        finish({ConverterEnd::TimedOut, 0, {}, {}});
    });
    connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart && running_) finish({ConverterEnd::CannotStart, 0, {}, {}});
    });
    connect(&process_, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
        if (!running_) return;
        QFile f(workDir_->filePath(kResultFile));
        QByteArray content;
        if (f.open(QIODevice::ReadOnly)) content = f.readAll();
        finish({status == QProcess::CrashExit ? ConverterEnd::Crashed : ConverterEnd::Exited, exitCode,
                content, process_.readAllStandardError()});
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

bool ConverterRun::start(const QString& program, const QString& ladderPath) {
    if (running_) return false;
    running_ = true;
    // A folder made for this run alone (mode 0700): a result left there by anyone else, or by an
    // earlier run, cannot be.
    workDir_ = std::make_unique<QTemporaryDir>(QDir(QDir::tempPath()).filePath("scalerno-XXXXXX"));
    if (!workDir_->isValid()) {
        finish({ConverterEnd::NoWorkDir, 0, {}, {}});
        return true;
    }
    if (program.isEmpty()) {
        finish({ConverterEnd::CannotStart, 0, {}, {}});
        return true;
    }
    process_.setProgram(program);
    process_.setArguments({ladderPath});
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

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
        process_.kill();
        process_.waitForFinished(1000);
        finish({ConverterOutcome::Kind::TimedOut, {}});
    });
    connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart && running_) finish({ConverterOutcome::Kind::CannotStart, {}});
    });
    connect(&process_, &QProcess::finished, this, [this](int, QProcess::ExitStatus) {
        if (!running_) return;
        QFile f(QDir(workDir_).filePath(kResultFile));
        QByteArray content;
        if (f.open(QIODevice::ReadOnly)) content = f.readAll();
        finish({ConverterOutcome::Kind::Finished, content});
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

bool ConverterRun::start(const QString& program, const QString& ladderPath, const QString& workDir) {
    if (running_) return false;
    running_ = true;
    workDir_ = workDir;
    QFile::remove(QDir(workDir).filePath(kResultFile));
    if (program.isEmpty()) {
        finish({ConverterOutcome::Kind::CannotStart, {}});
        return true;
    }
    process_.setProgram(program);
    process_.setArguments({ladderPath});
    process_.setWorkingDirectory(workDir);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.setStandardOutputFile(QProcess::nullDevice());
    timeout_.start(timeoutMs_);
    process_.start();
    return true;
}

void ConverterRun::finish(const ConverterOutcome& outcome) {
    running_ = false;
    timeout_.stop();
    if (onDone) onDone(outcome);
}

} // namespace brenvik::ladder

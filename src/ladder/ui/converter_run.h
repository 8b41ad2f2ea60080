// One run of the converter `travessa`: started without a shell, the ladder path as its one
// argument, in a folder of its own where it leaves "conver.err"; ends with the result file's
// content, or with a failure to start, or after a time limit.
#pragma once

#include <QObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

#include "ladder/core/export_listing.h"

namespace brenvik::ladder {

struct ConverterOutcome {
    ConverterEnd end = ConverterEnd::Exited;
    int exitCode = 0;  // Exited only
    QByteArray result; // content of "conver.err" when it ended (empty when it is missing)
    QByteArray says;   // what it wrote on its error output (Exited and Crashed only)
};

class ConverterRun : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultTimeoutMs = 30000;

    explicit ConverterRun(QObject* parent = nullptr);
    ~ConverterRun() override;

    // The converter beside the running program, else the one found on PATH; empty when none.
    static QString findConverter();

    // Starts `program` on `ladderPath` (a full path) in a new folder below the system's temporary
    // folder that only this user may enter, where it leaves "conver.err": no other run, of this
    // user or another, meets its result there. The folder is removed when the run is reported.
    // False when a run is still going. Every run is reported exactly once through onDone: its
    // end, a failure to start, the time limit, or a folder that could not be made (nothing
    // started).
    bool start(const QString& program, const QString& ladderPath);
    bool running() const { return running_; }
    void setTimeoutMs(int ms) { timeoutMs_ = ms; }

    std::function<void(const ConverterOutcome&)> onDone;

private:
    void finish(const ConverterOutcome& outcome);

    QProcess process_;
    QTimer timeout_;
    std::unique_ptr<QTemporaryDir> workDir_; // the running converter's current directory
    int timeoutMs_ = kDefaultTimeoutMs;
    bool running_ = false;
};

} // namespace brenvik::ladder

// One run of the converter `travessa`: started without a shell, the ladder path as its one
// argument, in an explicit working directory where it leaves "conver.err"; ends with the
// result file's content, or with a failure to start, or after a time limit.
#pragma once

#include <QObject>
#include <QProcess>
#include <QString>
#include <QTimer>

#include <functional>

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

    // Deletes "conver.err" in `workDir` and starts `program` on `ladderPath`. False when a run is
    // still going. Every run is reported exactly once through onDone: its end, a failure to
    // start, the time limit, or a "conver.err" that could not be deleted (nothing started).
    bool start(const QString& program, const QString& ladderPath, const QString& workDir);
    bool running() const { return running_; }
    void setTimeoutMs(int ms) { timeoutMs_ = ms; }

    std::function<void(const ConverterOutcome&)> onDone;

private:
    void finish(const ConverterOutcome& outcome);

    QProcess process_;
    QTimer timeout_;
    QString workDir_;
    int timeoutMs_ = kDefaultTimeoutMs;
    bool running_ = false;
};

} // namespace brenvik::ladder

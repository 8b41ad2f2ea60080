// One run of the converter `travessa` on a copy of a ladder file: started without a shell, the
// copy's path as its one argument, in a folder of its own where it leaves "conver.err" and the
// instruction list; ends with what it left there, or with a failure to start, or after a time
// limit.
#pragma once

#include <QObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

#include "ladder/core/export_result.h"

namespace brenvik::ladder {

class ConverterRun : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultTimeoutMs = 30000;

    explicit ConverterRun(QObject* parent = nullptr);
    ~ConverterRun() override;

    // The converter beside the running program, else the one found on PATH; empty when none.
    static QString findConverter();

    // Starts `program` in a new folder below the system's temporary folder that only this user
    // may enter, on `ladderBytes` written there under `ladderName` (a bare file name): it reads
    // that copy and leaves "conver.err" and the instruction list there, where nobody else and no
    // other run can touch them. Both are read when it ends (the instruction list within
    // kMaxAwlListingBytes) and the folder is removed when the run is reported. False when a run
    // is still going. Every run is reported exactly once through onDone: its end, a failure to
    // start, the time limit, or a folder or copy that could not be made (nothing started).
    bool start(const QString& program, const std::string& ladderName, const std::string& ladderBytes);
    bool running() const { return running_; }
    void setTimeoutMs(int ms) { timeoutMs_ = ms; }

    std::function<void(const ConverterOutcome&)> onDone;

private:
    void finish(const ConverterOutcome& outcome);

    QProcess process_;
    QTimer timeout_;
    std::unique_ptr<QTemporaryDir> workDir_; // the running converter's current directory
    std::string copy_;                       // the copy of the ladder file it reads
    int timeoutMs_ = kDefaultTimeoutMs;
    bool running_ = false;
};

} // namespace brenvik::ladder

// Scan runner: slices on a zero-interval timer, display refresh on a screen-rate timer.
#include "simulator/cpu/ui/scan_runner.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

namespace brenvik {

ScanRunner::ScanRunner(RunController& run, QObject* parent)
    : QObject(parent), run_(run), slice_(new QTimer(this)), display_(new QTimer(this)) {
    slice_->setInterval(0);
    display_->setInterval(kDisplayMs);
    connect(slice_, &QTimer::timeout, this, [this] { runOnce(); });
    connect(display_, &QTimer::timeout, this, [this] {
        if (onDisplay) onDisplay();
    });
}

ScanRunner::~ScanRunner() = default;

void ScanRunner::start() {
    if (!run_.loopActive()) return;
    if (!slice_->isActive()) {
        slice_->setInterval(0);
        slice_->start();
    }
    if (!display_->isActive()) display_->start();
}

bool ScanRunner::running() const { return slice_->isActive(); }

SliceEnd ScanRunner::runOnce() {
    // A modal window or message box holds the loop until it closes (the timers go on ticking);
    // meanwhile the runner only looks now and then instead of spinning.
    if (inSlice_ || QApplication::activeModalWidget()) {
        slice_->setInterval(kHeldMs);
        return SliceEnd::Busy;
    }
    if (slice_->interval() != 0) slice_->setInterval(0);
    inSlice_ = true;
    QElapsedTimer clock;
    clock.start();
    SliceResult r;
    do {
        r = run_.runSlice(kChunkLines);
        lines_ += r.lines;
    } while (r.end == SliceEnd::Budget && clock.elapsed() < kSliceMs);
    inSlice_ = false;
    if (r.end == SliceEnd::Budget || r.end == SliceEnd::Busy) return r.end;
    // The loop is over (or was never there): stop slicing, show the final state. A command
    // run from an error box may already have started a new loop.
    if (!run_.loopActive()) {
        slice_->stop();
        display_->stop();
    }
    if (onDisplay) onDisplay();
    if (r.end != SliceEnd::NoLoop && onLoopEnd) onLoopEnd(r.end);
    return r.end;
}

} // namespace brenvik

// Drives the run controller's loop on the GUI thread: time-boxed slices of program lines with
// a return to the event loop between two slices, so menus, panel, timers and plant windows stay
// live; the displays that follow the CPU are refreshed at screen rate, not after every line.
#pragma once

#include "simulator/cpu/core/run_controller.h"

#include <QObject>

#include <functional>

class QTimer;

namespace brenvik {

class ScanRunner : public QObject {
    Q_OBJECT
public:
    static constexpr int kSliceMs = 5;       // longest time spent in one slice
    static constexpr int kChunkLines = 4096; // lines run between two looks at the clock
    static constexpr int kDisplayMs = 33;    // display refresh while a loop runs
    static constexpr int kHeldMs = 20;       // how often a held loop looks again

    explicit ScanRunner(RunController& run, QObject* parent = nullptr);
    ~ScanRunner() override;

    // Starts slicing if the controller has an active loop (does nothing otherwise).
    void start();
    bool running() const;
    // Lines executed since construction (for measurements).
    std::int64_t linesRun() const { return lines_; }

    // The loop ended by itself: Stopped, Paused or Error (the error box was already shown).
    std::function<void(SliceEnd)> onLoopEnd;
    // Screen-rate refresh while the loop runs, and once when it ends.
    std::function<void()> onDisplay;

    // Runs one time-boxed slice now (what the timer does); returns why it ended. While a modal
    // window is open no line runs (Busy).
    SliceEnd runOnce();

private:
    RunController& run_;
    QTimer* slice_;
    QTimer* display_;
    std::int64_t lines_ = 0;
    bool inSlice_ = false;
};

} // namespace brenvik

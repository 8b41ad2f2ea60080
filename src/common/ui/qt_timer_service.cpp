// QTimer adapter keeping the timer rules of the core interface.
#include "common/ui/qt_timer_service.h"

#include <QTimer>

#include <ctime>

namespace brenvik {

namespace {

class QtTimer : public Timer {
public:
    // A negative interval is taken as 0. The timer starts disabled, so nothing ticks until
    // setEnabled(true).
    QtTimer(int intervalMs, std::function<void()> onTick) : interval_(std::max(intervalMs, 0)) {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [cb = std::move(onTick)] { cb(); });
    }

    void setEnabled(bool on) override {
        // Setting the same value again returns early, leaving a running timer's count undisturbed.
        if (on == enabled_) return;
        enabled_ = on;
        apply(true);
    }
    bool enabled() const override { return enabled_; }

    void setInterval(int ms) override {
        ms = std::max(ms, 0);
        if (ms == interval_) return;
        interval_ = ms;
        apply(true);
    }
    int interval() const override { return interval_; }

private:
    void apply(bool restart) {
        // An interval of 0 stops the timer instead of starting it, so 0 means no ticks. start()
        // counts the new interval from now.
        if (!enabled_ || interval_ == 0) {
            timer_.stop();
        } else if (restart || !timer_.isActive()) {
            timer_.start(interval_);
        }
    }

    QTimer timer_;
    int interval_;
    bool enabled_ = false;
};

} // namespace

QtTimerService::QtTimerService() { elapsed_.start(); }

std::unique_ptr<Timer> QtTimerService::createTimer(int intervalMs, std::function<void()> onTick) {
    return std::make_unique<QtTimer>(intervalMs, std::move(onTick));
}

// Microseconds since the service was constructed.
std::int64_t QtTimerService::nowMicros() const { return elapsed_.nsecsElapsed() / 1000; }

std::int64_t QtTimerService::tickCountMs() const {
#ifdef CLOCK_MONOTONIC_COARSE
    // The kernel's tick-driven clock: a memory read instead of a hardware clock read.
    timespec t{};
    if (clock_gettime(CLOCK_MONOTONIC_COARSE, &t) == 0)
        return static_cast<std::int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1'000'000;
#endif
    // Without the coarse clock, or when it fails, milliseconds are counted from the service's
    // construction, so the two sources have different zero points.
    return nowMicros() / 1000;
}

QtTimerService& QtTimerService::instance() {
    // Constructed on the first call; the same object is returned on every later call.
    static QtTimerService service;
    return service;
}

} // namespace brenvik

// Timer service shared by every model that keeps time: CPU time bases, plant timers.
// Models never read the wall clock; the programs pass a Qt-backed service, tests a VirtualClock.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace brenvik {

// One interval timer. Rules kept from the classic desktop timers the plants were tuned for:
// enabling a running timer does not restart its countdown, setting the same interval does not
// restart it, a different interval restarts it, and interval 0 means no ticks at all.
class Timer {
public:
    virtual ~Timer() = default;
    virtual void setEnabled(bool on) = 0;
    virtual bool enabled() const = 0;
    virtual void setInterval(int ms) = 0;
    virtual int interval() const = 0;
};

class TimerService {
public:
    virtual ~TimerService() = default;
    // Creates a timer with the given interval; it ticks only once enabled.
    virtual std::unique_ptr<Timer> createTimer(int intervalMs, std::function<void()> onTick) = 0;
    // Monotonic time in microseconds, for scan-time measurement.
    virtual std::int64_t nowMicros() const = 0;
    // The system's millisecond tick count (monotonic): cheaper than nowMicros, it may move in
    // steps of a few milliseconds, as a system tick counter does. By default nowMicros() / 1000.
    virtual std::int64_t tickCountMs() const { return nowMicros() / 1000; }
};

} // namespace brenvik

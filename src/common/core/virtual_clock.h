// Virtual clock: a TimerService whose time moves only when advance() is called.
// Due ticks fire in time order, ties in timer-creation order; the same calls give the same run.
#pragma once

#include "common/core/timer_service.h"

#include <vector>

namespace brenvik {

class VirtualClock : public TimerService {
public:
    VirtualClock();
    ~VirtualClock() override;

    std::unique_ptr<Timer> createTimer(int intervalMs, std::function<void()> onTick) override;
    std::int64_t nowMicros() const override { return now_; }
    std::int64_t tickCountMs() const override { return now_ / 1000; }

    // Moves time on by `micros`, firing every tick that falls due on the way (also ticks of
    // timers created or re-armed by a callback during the advance).
    void advance(std::int64_t micros);
    void advanceMs(std::int64_t ms) { advance(ms * 1000); }

    struct Slot;

private:
    friend class VirtualTimer;
    std::int64_t now_ = 0;
    std::uint64_t nextSerial_ = 0;
    std::vector<std::shared_ptr<Slot>> slots_;
};

} // namespace brenvik

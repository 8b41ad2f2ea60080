// Virtual clock and its timers.
#include "common/core/virtual_clock.h"

#include <algorithm>

namespace brenvik {

// One timer's state, held by shared_ptr both by its VirtualTimer and by the clock's list, so the
// clock can still see the slot after the timer is destroyed (alive false) until advance() drops
// it.
struct VirtualClock::Slot {
    std::uint64_t serial = 0;
    int interval = 0;
    bool enabled = false;
    bool alive = true;
    std::int64_t due = 0;
    std::function<void()> onTick;

    // Only a live, enabled timer with an interval above zero can fall due, so interval 0 never
    // ticks.
    bool armed() const { return alive && enabled && interval > 0; }
};

class VirtualTimer : public Timer {
public:
    VirtualTimer(VirtualClock& clock, std::shared_ptr<VirtualClock::Slot> slot)
        : clock_(clock), slot_(std::move(slot)) {}
    // The slot is only marked dead here; advance() erases it on its next pass, even when the
    // destroying call came from a tick callback.
    ~VirtualTimer() override { slot_->alive = false; }

    void setEnabled(bool on) override {
        // Enabling an enabled timer returns early and keeps its due time; only a switch from off
        // to on restarts the countdown.
        if (on == slot_->enabled) return;
        slot_->enabled = on;
        if (on) rearm();
    }
    bool enabled() const override { return slot_->enabled; }

    void setInterval(int ms) override {
        if (ms < 0) ms = 0;
        // A repeated interval keeps the countdown; a negative one is stored as 0.
        if (ms == slot_->interval) return;
        slot_->interval = ms;
        rearm();
    }
    int interval() const override { return slot_->interval; }

private:
    // Due times are in microseconds: with now_ 2500 and interval 10 ms, due becomes 12500.
    void rearm() { slot_->due = clock_.now_ + std::int64_t(slot_->interval) * 1000; }

    VirtualClock& clock_;
    std::shared_ptr<VirtualClock::Slot> slot_;
};

VirtualClock::VirtualClock() = default;
VirtualClock::~VirtualClock() {
    // Timers may outlive the clock and still share their slots, so the callbacks and what they
    // capture are released here.
    for (auto& s : slots_) s->onTick = nullptr;
}

std::unique_ptr<Timer> VirtualClock::createTimer(int intervalMs, std::function<void()> onTick) {
    auto slot = std::make_shared<Slot>();
    slot->serial = nextSerial_++;
    slot->interval = std::max(intervalMs, 0);
    slot->onTick = std::move(onTick);
    slots_.push_back(slot);
    return std::make_unique<VirtualTimer>(*this, slot);
}

void VirtualClock::advance(std::int64_t micros) {
    // A negative step counts as zero, so time never moves back.
    const std::int64_t target = now_ + std::max<std::int64_t>(micros, 0);
    for (;;) {
        std::erase_if(slots_, [](const std::shared_ptr<Slot>& s) { return !s->alive; });
        std::shared_ptr<Slot> next;
        for (auto& s : slots_) {
            if (!s->armed() || s->due > target) continue;
            // The strict < keeps the earliest-created slot among equal due times.
            if (!next || s->due < next->due) next = s;  // slots_ is in creation order
        }
        if (!next) break;
        now_ = std::max(now_, next->due);
        // The next due time counts from this tick, not from the target. Advancing 35000 µs from 0
        // with a 10 ms timer fires at 10000, 20000 and 30000, then stops at due 40000.
        next->due = now_ + std::int64_t(next->interval) * 1000;
        auto tick = next->onTick;  // the callback may destroy its own timer
        if (tick) tick();
    }
    // Time ends at the target even when the last tick fired earlier or none fired.
    now_ = target;
}

} // namespace brenvik

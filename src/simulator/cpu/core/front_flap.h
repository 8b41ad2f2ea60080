// The sliding front flap over the panel's switch area: opens and closes in 40-twip steps on a
// 50 ms timer. GUI-free model; the view places the flap at top() and forwards clicks.
#pragma once

#include "common/core/timer_service.h"

#include <functional>
#include <memory>
#include <string>

namespace brenvik {

class FrontFlap {
public:
    static constexpr int kStep = 40;      // twips per tick
    static constexpr int kOpenTop = -650; // fully open: only a 120-twip handle shows
    static constexpr int kTickMs = 50;

    explicit FrontFlap(TimerService& timers);

    // Called after every move and whenever the tooltip or enabled state changes.
    std::function<void()> onDisplay;

    // A click on the flap: starts the movement towards the other end. Ignored while the
    // flap moves or is disabled.
    void click();
    // A plant takes over the inputs: the flap is disabled and, if it is open or on its way,
    // it closes. It always ends closed.
    void closeForPlant();
    // The panel drives the inputs again: the flap takes clicks; it stays where it is.
    void enableForPanel();

    int top() const { return top_; } // twips, 0 closed
    bool Sportello_Aperto() const { return open_; }
    bool moving() const;
    bool enabled() const { return enabled_; }
    const std::string& toolTip() const { return toolTip_; } // empty at start

private:
    void tick();
    void display();

    std::unique_ptr<Timer> timer_;
    int top_ = 0;
    bool open_ = false;
    bool closing_ = false; // direction of the current movement
    bool enabled_ = true;
    std::string toolTip_;
};

} // namespace brenvik

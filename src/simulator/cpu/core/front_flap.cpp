// Front flap model: movement, direction and tooltip.
#include "simulator/cpu/core/front_flap.h"

namespace brenvik {

FrontFlap::FrontFlap(TimerService& timers) : timer_(timers.createTimer(kTickMs, [this] { tick(); })) {}

bool FrontFlap::moving() const { return timer_->enabled(); }

void FrontFlap::click() {
    if (!enabled_ || moving()) return;
    closing_ = open_;
    timer_->setEnabled(true);
}

void FrontFlap::closeForPlant() {
    enabled_ = false;
    // An opening movement is turned round too, so the flap never ends open and disabled.
    if (open_ || moving()) {
        closing_ = true;
        timer_->setEnabled(true);
    }
    display();
}

void FrontFlap::enableForPanel() {
    enabled_ = true;
    display();
}

void FrontFlap::tick() {
    if (closing_) {
        top_ += kStep;
        if (top_ >= 0) {
            top_ = 0;
            timer_->setEnabled(false);
            open_ = false;
            toolTip_ = "Click per Aprire";
        }
    } else {
        top_ -= kStep;
        if (top_ < kOpenTop) {
            top_ = kOpenTop;
            timer_->setEnabled(false);
            open_ = true;
            toolTip_ = "Click per Chiudere";
        }
    }
    display();
}

void FrontFlap::display() {
    if (onDisplay) onDisplay();
}

} // namespace brenvik

// About box data and the timed scroll of its information picture.
#include "common/core/about_model.h"

#include <algorithm>

namespace brenvik {

// Joins the fields with no padding: major 1, minor 0, revision 1 and description "d" give "Ver.
// 1.0.1   d".
std::string versionLine(const VersionRecord& v) {
    return "Ver. " + std::to_string(v.major) + "." + std::to_string(v.minor) + "." +
           std::to_string(v.revision) + "   " + v.fileDescription;
}

// The maximum never falls below kMinimum: picture 500 and frame 300 give 200, while picture 100
// and frame 300 give 60.
AboutScroll::AboutScroll(TimerService& timers, int pictureHeight, int frameHeight,
                         std::function<void(int)> onValue)
    : maximum_(std::max(pictureHeight - frameHeight, kMinimum)), onValue_(std::move(onValue)) {
    start_ = timers.createTimer(kStartDelayMs, [this] { onStart(); });
    scroll_ = timers.createTimer(kScrollPeriodMs, [this] { onScroll(); });
    start_->setEnabled(true);
}

AboutScroll::~AboutScroll() = default;

bool AboutScroll::scrolling() const { return scroll_->enabled(); }

void AboutScroll::setValue(int v) {
    v = std::clamp(v, kMinimum, maximum_);
    // A clamped value equal to the current one does not call onValue.
    if (v == value_) return;
    value_ = v;
    if (onValue_) onValue_(value_);
}

void AboutScroll::onStart() {
    scroll_->setEnabled(true);
    // Disabling itself makes the start timer act once.
    start_->setEnabled(false);
}

void AboutScroll::onScroll() {
    // With maximum 200, steps run 60, 70 … 110, then the next tick stops; a maximum under 160
    // stops at once.
    if (value_ > maximum_ - 100) {
        scroll_->setEnabled(false);
        return;
    }
    setValue(value_ + kStep);
}

} // namespace brenvik

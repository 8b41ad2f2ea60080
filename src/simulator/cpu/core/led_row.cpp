// LED row models: state strings, change reporting and the running light.
#include "simulator/cpu/core/led_row.h"

namespace brenvik {

LedRow::LedRow(TimerService& timers) : timers_(timers) {}

LedRow::~LedRow() = default;

void LedRow::LED_Tipo(std::uint8_t color, std::uint8_t tipo) {
    color_ = color == 0 ? LedColor::Green : color == 1 ? LedColor::Yellow : LedColor::Red;
    rays_ = tipo == 0;
    display();
}

void LedRow::LED_Reset() {
    lit_.fill(false);
    setState("00000000");
}

void LedRow::setCaption(const std::string& text) {
    caption_ = text;
    display();
}

void LedRow::setForeColor(std::uint32_t bgr) {
    foreColor_ = bgr;
    display();
}

void LedRow::setInterval(int ms) {
    interval_ = ms;
    if (runTimer_) runTimer_->setInterval(ms);
}

void LedRow::setScorri(bool on) {
    scorri_ = on;
    if (on && !runTimer_) runTimer_ = timers_.createTimer(interval_, [this] { runningLightTick(); });
    if (runTimer_) runTimer_->setEnabled(on);
}

void LedRow::setState(const std::string& s) {
    state_ = s;
    std::uint8_t b = 0;
    std::string t = "00000000";
    for (int i = 0; i < 8; ++i) {
        const bool on = i < static_cast<int>(s.size()) && s[i] == '1';
        lit_[i] = on;
        if (on) {
            b = static_cast<std::uint8_t>(b | (1u << i));
            t[7 - i] = '1';
        }
    }
    byte_ = b;
    reversed_ = t;
    display();
    if (intOn_) report(s);
}

void LedRow::report(const std::string& s) {
    if (lastReported_ && *lastReported_ == s) return;
    lastReported_ = s;
    if (Change) Change();
}

// Fills the LEDs from bit 0 to bit 7, one per tick; the ninth tick clears them with LED_Reset.
void LedRow::runningLightTick() {
    if (runStep_ != 8) {
        lit_[runStep_] = true;
        ++runStep_;
        display();
    } else {
        runStep_ = 0;
        LED_Reset();
    }
}

void LedRow::display() {
    if (onDisplay) onDisplay();
}

LedI::LedI(TimerService& timers) : LedRow(timers) { setCaption("I0"); }

LedQ::LedQ(TimerService& timers) : LedRow(timers) { setCaption("Q0"); }

void LedQ::LED_Reset() {
    LedRow::LED_Reset();
    setINT_ON(true);
}

} // namespace brenvik

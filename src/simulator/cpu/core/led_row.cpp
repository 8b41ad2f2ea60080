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

void LedRow::LED_Reset() { setStateBits(0); }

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
    std::uint8_t bits = 0;
    if (plainState(s, bits)) {
        setStateBits(bits);
        return;
    }
    stateText_ = s;
    store(litBits(s), false);
    if (!intOn_ || (reported_ == Reported::Text && reportedText_ == s)) return;
    reported_ = Reported::Text;
    reportedText_ = s;
    if (Change) Change();
}

void LedRow::setStateBits(std::uint8_t bits) {
    store(bits, true);
    if (!intOn_ || (reported_ == Reported::Bits && reportedBits_ == bits)) return;
    reported_ = Reported::Bits;
    reportedBits_ = bits;
    if (Change) Change();
}

void LedRow::store(std::uint8_t bits, bool plain) {
    statePlain_ = plain;
    bits_ = bits;
    byte_ = bits;
    reversedPlain_ = true;
    if (bits == lit_) return;
    lit_ = bits;
    display();
}

std::string LedRow::state() const { return statePlain_ ? stateText(bits_) : stateText_; }

std::string LedRow::reversed() const { return reversedPlain_ ? reversedText(bits_) : reversedText_; }

void LedRow::storeReversed(const std::string& s) {
    reversedPlain_ = false;
    reversedText_ = s;
}

// Fills the LEDs from bit 0 to bit 7, one per tick; the ninth tick clears them with LED_Reset.
void LedRow::runningLightTick() {
    if (runStep_ != 8) {
        lit_ = static_cast<std::uint8_t>(lit_ | (1u << runStep_));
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

// Thumbwheel model: digit spinners, BCD state and change reporting.
#include "simulator/cpu/core/thumbwheel.h"

namespace brenvik {

// Only the low four bits of digit are read, and character b is bit b. For example, 6 gives "0110".
std::string bcdNibble(int digit) {
    std::string n(4, '0');
    for (int b = 0; b < 4; ++b)
        if (digit & (1 << b)) n[b] = '1';
    return n;
}

// During construction the callbacks are still empty and the cleared state equals lastReported_, so
// nothing is raised.
Thumbwheel::Thumbwheel() { SimC_Clear(); }

// Only one step past either end is folded. 9 + 1 gives 0, but 8 + 3 = 11 also gives 0, not 1.
int Thumbwheel::wrap(int digit) {
    if (digit >= 10) return 0;
    if (digit <= -1) return 9;
    return digit;
}

void Thumbwheel::stepTens(int delta) {
    tens_ = wrap(tens_ + delta);
    applyDigits();
}

void Thumbwheel::stepUnits(int delta) {
    units_ = wrap(units_ + delta);
    applyDigits();
}

void Thumbwheel::applyDigits() {
    display();
    // The units nibble comes first. Tens 4 and units 7 give "1110" + "0010" = "11100010".
    setSimC_Stato(bcdNibble(units_) + bcdNibble(tens_));
}

void Thumbwheel::setSimC_Stato(const std::string& s) {
    state_ = s;
    // state_ is stored even when nothing is reported. lastReported_ is set before Change runs, so
    // a handler that reads SimC_Stato sees the new string.
    if (s == lastReported_) return;
    lastReported_ = s;
    if (Change) Change();
}

void Thumbwheel::SimC_Clear() {
    tens_ = 0;
    units_ = 0;
    display();
    setSimC_Stato("00000000");
}

void Thumbwheel::setCaption(const std::string& text) {
    caption_ = text;
    display();
}

void Thumbwheel::setForeColor(std::uint32_t c) {
    foreColor_ = c;
    display();
}

void Thumbwheel::setBackColor(std::uint32_t c) {
    backColor_ = c;
    display();
}

void Thumbwheel::display() {
    if (onDisplay) onDisplay();
}

} // namespace brenvik

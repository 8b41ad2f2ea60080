// Input switch row: flags, state string and change reporting.
#include "simulator/cpu/core/switch_row.h"

namespace brenvik {

SwitchRow::SwitchRow() = default;

// An index outside 0..7 is ignored completely. pressed_ keeps its old value and no redraw is asked
// for.
void SwitchRow::press(int k) {
    if (k < 0 || k > 7) return;
    pressed_ = k;
    display();
}

// pressed_ is cleared even for an out-of-range k, so a release outside the row still drops the
// pressed picture.
void SwitchRow::release(int k) {
    pressed_ = -1;
    if (k < 0 || k > 7) {
        display();
        return;
    }
    on_[k] = !on_[k];
    std::string s(8, '0');
    for (int i = 0; i < 8; ++i)
        if (on_[i]) s[i] = '1';
    setStato_I(s);
    display();
    // lastReported_ is updated only while reporting is on. After SIMI_Int is turned back on, the
    // next click is compared with the string announced before it was turned off.
    if (report_ && (!lastReported_ || *lastReported_ != s)) {
        lastReported_ = s;
        if (Change) Change();
    }
}

void SwitchRow::SIMI_Reset() {
    on_.fill(false);
    display();
}

void SwitchRow::setCaption(const std::string& text) {
    caption_ = text;
    display();
}

void SwitchRow::setForeColor(std::uint32_t c) {
    foreColor_ = c;
    display();
}

void SwitchRow::setBackColor(std::uint32_t c) {
    backColor_ = c;
    display();
}

void SwitchRow::display() {
    if (onDisplay) onDisplay();
}

} // namespace brenvik

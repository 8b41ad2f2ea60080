// Two-digit BCD thumbwheel SimC: a tens and a units digit, each with its own up/down spinner,
// handed out as a Stato_Byte (units nibble, then tens nibble, lowest bit first). GUI-free.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace brenvik {

// The nibble of a decimal digit 0..9, lowest bit first ("1001" for 9).
std::string bcdNibble(int digit);

class Thumbwheel {
public:
    Thumbwheel(); // starts cleared: digits 0, state "00000000" already announced

    // Raised when SimC_Stato is set to a string other than the last one announced.
    std::function<void()> Change;
    // Called whenever what the thumbwheel shows may have changed.
    std::function<void()> onDisplay;

    int tens() const { return tens_; }
    int units() const { return units_; }
    // One spinner step (+1 up, -1 down): the digit wraps 9 -> 0 and 0 -> 9 without carry into
    // the other digit, then SimC_Stato is set to the BCD of both digits (and so reported).
    void stepTens(int delta);
    void stepUnits(int delta);

    const std::string& SimC_Stato() const { return state_; }
    // Stores and reports s; the digits stay as they are.
    void setSimC_Stato(const std::string& s);
    // Both digits to 0, then SimC_Stato = "00000000".
    void SimC_Clear();

    const std::string& Caption() const { return caption_; }
    void setCaption(const std::string& text);
    std::uint32_t ForeColor() const { return foreColor_; }
    void setForeColor(std::uint32_t c);
    std::uint32_t BackColor() const { return backColor_; }
    void setBackColor(std::uint32_t c);

private:
    static int wrap(int digit);
    void display();
    void applyDigits();

    int tens_ = 0;
    int units_ = 0;
    std::string state_ = "00000000";
    std::string lastReported_ = "00000000";
    std::string caption_ = "I1";
    std::uint32_t foreColor_ = 0xFF0000;
    std::uint32_t backColor_ = 0x80000004;
};

} // namespace brenvik

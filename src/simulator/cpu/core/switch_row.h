// Input switch row SimI: eight slide switches that build one input byte as a Stato_Byte.
// GUI-free model; the view paints the switches and forwards presses and clicks.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace brenvik {

class SwitchRow {
public:
    SwitchRow();

    // Raised inside a click when SIMI_Int is set and the rebuilt state differs from the last
    // one announced.
    std::function<void()> Change;
    // Called whenever what the row shows may have changed.
    std::function<void()> onDisplay;

    // Mouse button down on switch k: the switch shows its pressed picture.
    void press(int k);
    // Mouse button up on switch k: the switch flips, Stato_I is rebuilt from all eight
    // switches and, with SIMI_Int set, reported.
    void release(int k);
    // Press and release in one.
    void click(int k) {
        press(k);
        release(k);
    }

    bool on(int k) const { return k >= 0 && k < 8 && on_[k]; }
    int pressed() const { return pressed_; } // -1 when no switch is held down

    // Every switch off; Stato_I and the last reported string stay, nothing is reported.
    void SIMI_Reset();

    const std::string& Stato_I() const { return state_; }
    void setStato_I(const std::string& s) { state_ = s; } // stores only: no switch moves
    bool SIMI_Int() const { return report_; }
    void setSIMI_Int(bool on) { report_ = on; }
    const std::string& Caption() const { return caption_; }
    void setCaption(const std::string& text);
    std::uint32_t ForeColor() const { return foreColor_; } // &HBBGGRR or &H800000nn
    void setForeColor(std::uint32_t c);
    std::uint32_t BackColor() const { return backColor_; }
    void setBackColor(std::uint32_t c);

private:
    void display();

    std::array<bool, 8> on_{};
    int pressed_ = -1;
    std::string state_ = "00000000";
    std::optional<std::string> lastReported_;
    bool report_ = true;
    std::string caption_ = "I0";
    std::uint32_t foreColor_ = 0x80000012;
    std::uint32_t backColor_ = 0x8000000F;
};

} // namespace brenvik

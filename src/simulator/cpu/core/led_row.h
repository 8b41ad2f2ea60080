// LED rows of the operator panel: LedI shows an input byte (IB0, IB1), LedQ an output byte
// (QB0, QB1). GUI-free models: they keep the state and raise Change; the views paint. A state
// of eight "0"/"1" characters (what the CPU writes every scan) is kept as its byte, and the
// view hears only of changes of what it shows.
#pragma once

#include "common/core/timer_service.h"
#include "simulator/cpu/core/plc_ports.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace brenvik {

// LED picture styles chosen with LED_Tipo.
enum class LedColor { Green, Yellow, Red };

// The common behaviour of both rows. State strings have bit 0 first (a Stato_Byte); the
// reversed string has bit 7 first.
class LedRow {
public:
    // `timers` drives the running light (Scorri); it is used only while the light runs.
    explicit LedRow(TimerService& timers);
    virtual ~LedRow();
    LedRow(const LedRow&) = delete;
    LedRow& operator=(const LedRow&) = delete;

    // The row's one event: raised inside the setter, only when the state string differs from
    // the last one announced and INT_ON is set. The host reads the new state at once.
    std::function<void()> Change;
    // Called when what the row shows changes (lit LEDs, style, caption).
    std::function<void()> onDisplay;

    // Gives all eight LEDs the style of `color` (0 green, 1 yellow, other red) and `tipo`
    // (0 with rays, other plain). Lit LEDs and the state stay.
    void LED_Tipo(std::uint8_t color, std::uint8_t tipo);
    LedColor ledColor() const { return color_; }
    bool ledRays() const { return rays_; }

    // Every LED unlit and the state set to "00000000" through the setter (so it may report).
    virtual void LED_Reset();

    const std::string& Caption() const { return caption_; }
    void setCaption(const std::string& text);
    std::uint32_t ForeColor() const { return foreColor_; } // &HBBGGRR
    void setForeColor(std::uint32_t bgr);
    int Interval() const { return interval_; }
    void setInterval(int ms);
    bool INT_ON() const { return intOn_; }
    void setINT_ON(bool on) { intOn_ = on; }
    // Starts (true) or stops (false) the running light; stopping leaves the LEDs as they are.
    bool Scorri() const { return scorri_; }
    void setScorri(bool on);

    bool lit(int k) const { return k >= 0 && k < 8 && ((lit_ >> k) & 1); }

protected:
    // Stores s, lights the LEDs for its "1" characters, derives byte and reversed string,
    // and reports s when INT_ON is set.
    void setState(const std::string& s);
    // setState with the eight "0"/"1" characters of `bits` (bit 0 first), without the string.
    void setStateBits(std::uint8_t bits);
    std::string state() const;
    std::uint8_t byteValue() const { return byte_; }
    std::string reversed() const;
    void storeByte(std::uint8_t b) { byte_ = b; }
    void storeReversed(const std::string& s);
    InputRowBytes stateBytes() const { return {bits_, byte_, bits_, reversedPlain_}; }

private:
    // What was last reported: nothing yet, eight "0"/"1" characters (as bits), or a string.
    enum class Reported : std::uint8_t { Nothing, Bits, Text };
    // Keeps a new state's bits and lights its LEDs (the view hears only of a change).
    void store(std::uint8_t bits, bool plain);
    void runningLightTick();
    void display();

    TimerService& timers_;
    std::unique_ptr<Timer> runTimer_;
    std::uint8_t bits_ = 0;  // the LEDs the state lights
    bool statePlain_ = true; // the state is the eight characters of bits_
    std::string stateText_;  // the state, when it is not
    std::uint8_t byte_ = 0;
    bool reversedPlain_ = true; // the reversed string is that of bits_
    std::string reversedText_;  // the reversed string, when it is not
    Reported reported_ = Reported::Nothing;
    std::uint8_t reportedBits_ = 0;
    std::string reportedText_;
    bool intOn_ = true;
    bool scorri_ = false;
    int interval_ = 80;
    int runStep_ = 0;
    std::string caption_;
    std::uint32_t foreColor_ = 0x00FFFF;
    std::uint8_t lit_ = 0; // bit k: LED k lit
    LedColor color_ = LedColor::Green;
    bool rays_ = true;
};

// Input LED row: where the switches, the thumbwheel and a linked plant put the input byte.
class LedI : public LedRow, public InputRowPort {
public:
    explicit LedI(TimerService& timers);

    std::string Stato_I() const override { return state(); }
    void setStato_I(const std::string& s) { setState(s); }
    std::uint8_t Stato_IB() const override { return byteValue(); }
    void setStato_IB(std::uint8_t b) { storeByte(b); } // stores only
    std::string Stato_BitI() const override { return reversed(); }
    void setStato_BitI(const std::string& s) { storeReversed(s); } // stores only
    InputRowBytes bytes() const override { return stateBytes(); }
};

// Output LED row: receives the output image at the end of each scan.
class LedQ : public LedRow, public OutputRowPort {
public:
    explicit LedQ(TimerService& timers);

    std::string Stato_Q() const override { return state(); }
    void setStato_Q(const std::string& s) override { setState(s); }
    void setStatoBits(std::uint8_t bits) override { setStateBits(bits); }
    std::uint8_t Stato_QB() const { return byteValue(); }
    void setStato_QB(std::uint8_t b) { storeByte(b); } // stores only
    std::string Stato_QBitI() const { return reversed(); }
    void setStato_QBitI(const std::string& s) { storeReversed(s); } // stores only

    // As for LedI, then INT_ON is set again.
    void LED_Reset() override;
};

} // namespace brenvik

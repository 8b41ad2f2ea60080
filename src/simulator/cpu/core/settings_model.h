// Choices of the panel settings window: LED styles of the input and output rows, the source of
// the second input byte and the PLC timers' time base. The window edits a draft taken from the
// choices in force; only applying puts the draft in force, cancelling leaves them as they were.
#pragma once

#include <cstdint>

namespace brenvik {

// LED colours as the LED rows take them: 0 green, 1 yellow, 2 red. LED types: 0 with light
// rays, 1 plain.
struct PanelSettings {
    std::uint8_t inputColor = 0;
    std::uint8_t inputType = 0;
    std::uint8_t outputColor = 0;
    std::uint8_t outputType = 0;
    bool thumbwheel = false; // Sim_Ing2: the second input byte comes from the thumbwheel
    int baseTempi = 100;     // time base of the PLC timers in milliseconds

    bool operator==(const PanelSettings&) const = default;
};

// Time-base options of the window: 0 "100 mSec", 1 "50   mSec", 2 "10   mSec".
// The option showing `baseTempi`: 10 and 50 their own, any other value 100 ms.
int timeBaseOption(int baseTempi);
// The time base in milliseconds of an option (an unknown option gives 10, the last one).
int timeBaseOfOption(int option);

class SettingsModel {
public:
    // Starts an edit: the draft holds the LED choices in force and the given Sim_Ing2 and
    // Base_Tempi of the CPU, the time base rounded to one of the three options.
    void open(bool simIng2, int baseTempi);

    PanelSettings& draft() { return draft_; }
    const PanelSettings& draft() const { return draft_; }
    const PanelSettings& inForce() const { return inForce_; }

    // Puts the draft in force and returns it, for the caller to apply to the panel and CPU.
    const PanelSettings& apply();
    // Drops the draft; the choices in force stay as they were when the edit started.
    void cancel();

private:
    PanelSettings inForce_;
    PanelSettings draft_;
};

} // namespace brenvik

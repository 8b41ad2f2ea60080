// The common ground of the motor-control plants 00 and 01.
#include "simulator/plants/motor_starters/core/motor_control.h"

namespace brenvik {

// Ingressi_Locali starts as a copy of the same rest string the base receives, so the local inputs
// and the base agree before any gesture.
MotorControl::MotorControl(TimerService& timers, const char* rest)
    : Controllo_Processo(timers, rest), Ingressi_Locali(rest) {}

bool MotorControl::buttonOrRelayGesture(std::initializer_list<NamedButton> buttons, ThermalRelay& fr,
                                        std::string_view element, Gesture g) {
    if (element == "FR") {
        if (g != Gesture::Click) return false;
        fr.click(Ingressi_Locali);
        publishInputs(Ingressi_Locali);
        return true;
    }
    // The first button whose name matches decides; any gesture other than Press or Release on it
    // returns false and leaves the inputs untouched.
    for (const NamedButton& b : buttons) {
        if (element != b.name) continue;
        if (g == Gesture::Press)
            b.button.press(Ingressi_Locali);
        else if (g == Gesture::Release)
            b.button.release(Ingressi_Locali);
        else
            return false;
        publishInputs(Ingressi_Locali);
        return true;
    }
    return false;
}

} // namespace brenvik

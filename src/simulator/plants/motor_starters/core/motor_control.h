// The common ground of the motor-control plants 00 and 01: the local input string, the motor with
// its label caption, and the gestures of their push buttons and thermal relay.
#pragma once

#include "simulator/plants/framework/core/controllo_processo.h"
#include "simulator/plants/parts/core/control_blocks.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace brenvik {

class MotorControl : public Controllo_Processo {
public:
    bool motorRunning() const { return motorRunning_; }
    const std::string& caption() const { return caption_; }
    void setCaption(std::string text) { caption_ = std::move(text); }

protected:
    MotorControl(TimerService& timers, const char* rest);

    struct NamedButton {
        std::string_view name;
        PushButton& button;
    };
    // Press/Release on one of `buttons`, Click on the thermal relay "FR": the local inputs change
    // and are published. Returns false, changing nothing, for any other element or gesture.
    bool buttonOrRelayGesture(std::initializer_list<NamedButton> buttons, ThermalRelay& fr,
                              std::string_view element, Gesture g);

    std::string Ingressi_Locali;
    bool motorRunning_ = false;

private:
    std::string caption_ = "M1"; // the window's stored caption of the motor label
};

} // namespace brenvik

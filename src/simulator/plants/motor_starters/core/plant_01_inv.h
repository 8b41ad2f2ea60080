// Plant 01, reversing starter: control INV. Contactors KM1 (reverse) and KM2 (forward) with
// auxiliary contacts, stop, forward, reverse and emergency buttons, a thermal relay and five lamps.
// No interlock and no timers: both contactors may close at once, the PLC program decides.
#pragma once

#include "simulator/plants/framework/core/plant_window.h"
#include "simulator/plants/motor_starters/core/motor_control.h"

namespace brenvik {

class INV : public MotorControl {
public:
    static constexpr const char* kRest = "0100011000000000";

    explicit INV(TimerService& timers);

    // Element names: "SB1" stop (I0.1, NC), "SB2" forward (I0.2, NO), "SB3" reverse (I0.3, NO),
    // "SB4" emergency (I0.6, NC): Press/Release; "FR" thermal relay (I0.5): Click;
    // "KM1", "KM2": DoubleClick toggles the contactor against its flag.
    bool gesture(std::string_view element, Gesture g) override;
    const IoTable& ioTable() const override;

    void KMAStato(char s);                // KM1, Q0.0, auxiliary I0.0
    void KMIStato(char s);                // KM2, Q0.1, auxiliary I0.4
    void SET_HL1(char s) { hl4_.set(s); } // Q0.4, HL4 green
    void SET_HL2(char s) { hl3_.set(s); } // Q0.3, HL3 green
    void SET_HL3(char s) { hl2_.set(s); } // Q0.2, HL2 blue
    void SET_HL4(char s) { hl1_.set(s); } // Q0.5, HL1 yellow
    void SET_HL5(char s) { hl5_.set(s); } // Q0.6, HL5 red

    const PushButton& sb1() const { return sb1_; }
    const PushButton& sb2() const { return sb2_; }
    const PushButton& sb3() const { return sb3_; }
    const PushButton& sb4() const { return sb4_; }
    const ThermalRelay& fr() const { return fr_; }
    const Contactor& km1() const { return km1_; }
    const Contactor& km2() const { return km2_; }
    // Lamps by their label HL1..HL5.
    const Lamp& hl(int n) const;

protected:
    void driveOutputs(const std::string& uscite) override;

private:
    void Aggiorna_Motore() { motorRunning_ = km1_.energised() || km2_.energised(); }

    PushButton sb1_{2, Contact::NormallyClosed};
    PushButton sb2_{3, Contact::NormallyOpen};
    PushButton sb3_{4, Contact::NormallyOpen};
    PushButton sb4_{7, Contact::NormallyClosed};
    ThermalRelay fr_{6};
    Contactor km1_{1};
    Contactor km2_{5};
    Lamp hl1_, hl2_, hl3_, hl4_, hl5_;
};

// The window description of frmInversione.
ProcessoParams plant01Window();

} // namespace brenvik

// Plant 00, motor start and stop: control KM. One line contactor with its auxiliary contact, start,
// stop and emergency buttons, a thermal relay and three lamps; no timers, every reaction is the
// PLC program's.
#pragma once

#include "simulator/plants/framework/core/plant_window.h"
#include "simulator/plants/motor_starters/core/motor_control.h"

namespace brenvik {

class KM : public MotorControl {
public:
    static constexpr const char* kRest = "1001100000000000";

    explicit KM(TimerService& timers);

    // Element names: "SB1" stop (I0.0, NC), "SB2" start (I0.1, NO), "SB3" emergency (I0.4, NC):
    // Press/Release; "FR" thermal relay (I0.3): Click; "KM" contactor: DoubleClick forces it open.
    bool gesture(std::string_view element, Gesture g) override;
    const IoTable& ioTable() const override;

    // Contactor setter for Q0.0: contactor, coil marker, auxiliary contact I0.2 and motor.
    void KMStato(char s);
    void Stato_LMarcia(char s) { hl3_.set(s); }  // HL3 green, Q0.2
    void Stato_LArresto(char s) { hl2_.set(s); } // HL2 blue, Q0.1
    void Stato_LRT(char s) { hl1_.set(s); }      // HL1 yellow, Q0.3

    const PushButton& sb1() const { return sb1_; }
    const PushButton& sb2() const { return sb2_; }
    const PushButton& sb3() const { return sb3_; }
    const ThermalRelay& fr() const { return fr_; }
    const Contactor& km() const { return km_; }
    const Lamp& hl1() const { return hl1_; }
    const Lamp& hl2() const { return hl2_; }
    const Lamp& hl3() const { return hl3_; }

protected:
    void driveOutputs(const std::string& uscite) override;

private:
    PushButton sb1_{1, Contact::NormallyClosed};
    PushButton sb2_{2, Contact::NormallyOpen};
    PushButton sb3_{5, Contact::NormallyClosed};
    ThermalRelay fr_{4};
    Contactor km_{3};
    Lamp hl1_, hl2_, hl3_;
};

// The window description of frmMA.
ProcessoParams plant00Window();

} // namespace brenvik

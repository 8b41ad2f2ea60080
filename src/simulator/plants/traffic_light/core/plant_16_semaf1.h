// Plant 16, pedestrian traffic light: control ctr_Semaf1. Two pedestrian call buttons and five
// lamps (vehicle red, yellow, green; pedestrian red, green); no timers, the sequence is the PLC
// program's.
#pragma once

#include "simulator/plants/framework/core/controllo_processo.h"
#include "simulator/plants/framework/core/plant_window.h"
#include "simulator/plants/parts/core/control_blocks.h"

namespace brenvik {

class ctr_Semaf1 : public Controllo_Processo {
public:
    static constexpr const char* kRest = "0000000000000000";

    explicit ctr_Semaf1(TimerService& timers);

    // Element names: "SB2" call button on the left (I0.0), "SB1" on the right (I0.1):
    // Press/Release.
    bool gesture(std::string_view element, Gesture g) override;
    const IoTable& ioTable() const override;

    const PushButton& sb2() const { return sb2_; }
    const PushButton& sb1() const { return sb1_; }
    // Lamps by label: HL1 vehicle red, HL2 vehicle yellow, HL3 vehicle green, HL4 pedestrian
    // red, HL5 pedestrian green. All dark until the first output write.
    const Lamp& hl(int n) const;
    // Number of lamp setter calls so far (the changed-only output write calls only what changed).
    int lampSetterCalls() const { return lampSetterCalls_; }

protected:
    void driveOutputs(const std::string& uscite) override;

private:
    std::string Ingressi_Locali;
    PushButton sb2_{1, Contact::NormallyOpen};
    PushButton sb1_{2, Contact::NormallyOpen};
    Lamp hl_[5];
    ChangedOnlyOutputs outputs_{5};
    int lampSetterCalls_ = 0;
};

// The window description of frmSemaf1.
ProcessoParams plant16Window();

} // namespace brenvik

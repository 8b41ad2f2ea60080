// Plant 03, two-unit automatic cycle: control ST2, the star-delta board of plant 02 extended by a
// second motor M2 on contactor KM4, a second start button and a second thermal relay.
#pragma once

#include "simulator/plants/framework/core/plant_window.h"
#include "simulator/plants/motor_starters/core/plant_02_st.h"

namespace brenvik {

class ST2 : public StarDeltaControl {
public:
    static constexpr const char* kRest = "1000010011000000";

    explicit ST2(TimerService& timers);
    const IoTable& ioTable() const override;

    bool motorM2Running() const { return motorM2Running_; }

protected:
    void Aggiorna_Motore() override;

private:
    bool motorM2Running_ = false;
};

// The window description of frmSTC.
ProcessoParams plant03Window();

} // namespace brenvik

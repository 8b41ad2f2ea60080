// Plant 02, star-delta starter: control ST on the star-delta board.
#pragma once

#include "simulator/plants/framework/core/plant_window.h"
#include "simulator/plants/motor_starters/core/star_delta_board.h"

namespace brenvik {

// Plant 02: KM1 on Q0.0, KM2 on Q0.1, KM3 on Q0.2; SB1 stop, SB2 start, SB3 emergency, FR.
class ST : public StarDeltaControl {
public:
    static constexpr const char* kRest = "1000011000000000";

    explicit ST(TimerService& timers);
    const IoTable& ioTable() const override;
};

// The window description of frmSteTri.
ProcessoParams plant02Window();

} // namespace brenvik

// Plant 07, four-cylinder cycle: control Pist_4. Cylinders A, B, C, D on bistable valves 1V1..4V1
// behind the distributor 0V (dispatched before the valves), three lamps, 80 ms strokes.
#pragma once

#include "simulator/plants/cylinders/core/cylinder_plant.h"

namespace brenvik {

class Pist_4 : public CylinderPlant {
public:
    static constexpr const char* kRest = "1010101000101000";
    static constexpr int kTickMs = 80;

    explicit Pist_4(TimerService& timers);
    static const CylinderPlantDef& definition();
};

// The window of plant 07: caption, heights and the slider "Pressione Aria".
ProcessoParams plant07Window();

} // namespace brenvik

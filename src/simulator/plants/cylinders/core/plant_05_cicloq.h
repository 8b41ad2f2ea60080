// Plant 05, two-cylinder cycle: control CicloQ. Cylinders A and B on the bistable valves 1V1 and
// 2V1 behind the distributor 0V, two lamps, 40 ms strokes with a speed spinner per stroke; every
// output write re-drives every coil and lamp.
#pragma once

#include "simulator/plants/cylinders/core/cylinder_plant.h"

namespace brenvik {

class CicloQ : public CylinderPlant {
public:
    static constexpr const char* kRest = "0100101011000000";
    static constexpr int kTickMs = 40;

    explicit CicloQ(TimerService& timers);
    static const CylinderPlantDef& definition();
};

// The window of plant 05: caption, heights and the slider "Pressione Aria".
ProcessoParams plant05Window();

} // namespace brenvik

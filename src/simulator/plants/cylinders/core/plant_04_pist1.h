// Plant 04, one-cylinder cycle: control Pist_1. Cylinder A on the bistable valve 1V1 behind the
// distributor 0V, two lamps, 40 ms strokes with a speed spinner per stroke; every output write
// re-drives every coil and lamp.
#pragma once

#include "simulator/plants/cylinders/core/cylinder_plant.h"

namespace brenvik {

class Pist_1 : public CylinderPlant {
public:
    static constexpr const char* kRest = "0100010100000000";
    static constexpr int kTickMs = 40;

    explicit Pist_1(TimerService& timers);
    static const CylinderPlantDef& definition();
};

// The window of plant 04: caption, heights and the slider "Pressione Aria".
ProcessoParams plant04Window();

} // namespace brenvik

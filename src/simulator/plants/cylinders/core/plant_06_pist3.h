// Plant 06, three-cylinder cycle with bistable valves: control Pist_3. Cylinders A, B, C on valves
// 1V1, 2V1, 3V1 behind the distributor 0V, six lamps, 40 ms strokes; changed-only output dispatch.
#pragma once

#include "simulator/plants/cylinders/core/cylinder_plant.h"

namespace brenvik {

class Pist_3 : public CylinderPlant {
public:
    static constexpr const char* kRest = "1010100001110000";
    static constexpr int kTickMs = 40;

    explicit Pist_3(TimerService& timers);
    static const CylinderPlantDef& definition();
};

// The window of plant 06: caption, heights and the slider "Pressione Aria".
ProcessoParams plant06Window();

} // namespace brenvik

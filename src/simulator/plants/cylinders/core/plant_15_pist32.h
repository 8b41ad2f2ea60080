// Plant 15, three cylinders with monostable valves: control ctr_Pist_32. Each valve follows its one
// coil and springs back when it drops; distributor 0V, six lamps, 40 ms strokes.
#pragma once

#include "simulator/plants/cylinders/core/cylinder_plant.h"

namespace brenvik {

class ctr_Pist_32 : public CylinderPlant {
public:
    static constexpr const char* kRest = "1010100001010000";
    static constexpr int kTickMs = 40;

    explicit ctr_Pist_32(TimerService& timers);
    static const CylinderPlantDef& definition();
};

// The window of plant 15: caption, heights and the slider "Pressione Aria".
ProcessoParams plant15Window();

} // namespace brenvik

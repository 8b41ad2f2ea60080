// Plant 15 view: the layout of plant 06, with one coil and a return spring on each valve.
#include "simulator/plants/cylinders/ui/plant_15_view.h"

#include "simulator/plants/cylinders/ui/cylinder_view.h"

namespace brenvik {

PlantUi plant15Ui() {
    ProcessoParams params;
    params.caption = " 15-Ciclo elettropneumatico con tre cilindri e valvole monostabili.";
    params.closedHeightTwips = 3600;
    params.openHeightTwips = 5685;
    params.ioCheckCaption = "I/O";
    params.statiLOffsetTwips = 10;
    return cylinderPlantUi(std::move(params), threeCylinderLayout());
}

} // namespace brenvik

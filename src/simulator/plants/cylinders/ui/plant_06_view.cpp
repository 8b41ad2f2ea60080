// Plant 06 view: three cylinder groups across the top; distributor, selector, mushroom, buttons
// and lamps in a row below.
#include "simulator/plants/cylinders/ui/plant_06_view.h"

#include "simulator/plants/cylinders/ui/cylinder_view.h"

namespace brenvik {

PlantUi plant06Ui() {
    ProcessoParams params;
    params.caption = " 06-Ciclo Elettropneumatico con tre cilindri e valvole bistabili.";
    params.closedHeightTwips = 3780;
    params.openHeightTwips = 5820;
    params.ioCheckCaption = "Ass. I/O";
    return cylinderPlantUi(std::move(params), threeCylinderLayout());
}

} // namespace brenvik

// Plant 05 view: the two cylinder groups side by side, the distributor and selector under them, the
// mushroom, lamps and buttons in a column on the right.
#include "simulator/plants/cylinders/ui/plant_05_view.h"

#include "simulator/plants/cylinders/ui/cylinder_view.h"

namespace brenvik {

PlantUi plant05Ui() {
    ProcessoParams params;
    params.caption = " 05-Ciclo Elettropneumatico con due cilindri.";
    params.closedHeightTwips = 4575;
    params.openHeightTwips = 6645;
    params.ioCheckCaption = "Assegnazione I/O";
    CylinderLayout layout;
    layout.size = {432, 262};
    layout.groups = {{6, 4}, {160, 4}};
    layout.distributor = {6, 182};
    layout.selector = {160, 182};
    layout.emergency = {316, 4};
    layout.lamps = {316, 58};
    layout.lampsTitle = "Segnalaz. ";
    layout.commands = {316, 146};
    layout.setTip = "Set Valvola";
    layout.resetTip = "Reset Valvola";
    layout.distributorTip = "Apri Distributore";
    return cylinderPlantUi(std::move(params), std::move(layout));
}

} // namespace brenvik

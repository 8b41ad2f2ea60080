// Plant 07 view: four cylinder groups in two rows, the distributor under them, buttons, mushroom,
// selector and lamps in a column on the right.
#include "simulator/plants/cylinders/ui/plant_07_view.h"

#include "simulator/plants/cylinders/ui/cylinder_view.h"

namespace brenvik {

PlantUi plant07Ui() {
    ProcessoParams params;
    params.caption = " 07-Ciclo Elettropneumatico con quattro cilindri.";
    params.closedHeightTwips = 5955;
    params.openHeightTwips = 8010;
    params.ioCheckCaption = "Assegnazione I/O";
    params.statiLOffsetTwips = 10;
    CylinderLayout layout;
    layout.size = {436, 386};
    layout.groups = {{6, 4}, {160, 4}, {6, 156}, {160, 156}};
    layout.distributor = {6, 306};
    layout.commands = {318, 10};
    layout.emergency = {318, 94};
    layout.selector = {318, 144};
    layout.lamps = {318, 210};
    layout.lampsTitle = "Segnalaz. ";
    return cylinderPlantUi(std::move(params), std::move(layout));
}

} // namespace brenvik

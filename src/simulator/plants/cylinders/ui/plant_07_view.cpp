// Plant 07 view: four cylinder groups in two rows, the distributor under them, buttons, mushroom,
// selector and lamps in a column on the right.
#include "simulator/plants/cylinders/ui/plant_07_view.h"

#include "simulator/plants/cylinders/ui/cylinder_view.h"

namespace brenvik {

PlantView* makePlant07View(Controllo_Processo& model, QWidget* parent) {
    CylinderLayout layout;
    layout.size = {436, 386};
    layout.groups = {{6, 4}, {160, 4}, {6, 156}, {160, 156}};
    layout.distributor = {6, 306};
    layout.commands = {318, 10};
    layout.emergency = {318, 94};
    layout.selector = {318, 144};
    layout.lamps = {318, 210};
    layout.lampsTitle = "Segnalaz. ";
    return new CylinderView(static_cast<CylinderPlant&>(model), std::move(layout), parent);
}

} // namespace brenvik

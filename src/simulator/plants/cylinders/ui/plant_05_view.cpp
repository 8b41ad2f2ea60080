// Plant 05 view: the two cylinder groups side by side, the distributor and selector under them, the
// mushroom, lamps and buttons in a column on the right.
#include "simulator/plants/cylinders/ui/plant_05_view.h"

#include "simulator/plants/cylinders/ui/cylinder_view.h"

namespace brenvik {

PlantView* makePlant05View(Controllo_Processo& model, QWidget* parent) {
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
    return new CylinderView(static_cast<CylinderPlant&>(model), std::move(layout), parent);
}

} // namespace brenvik

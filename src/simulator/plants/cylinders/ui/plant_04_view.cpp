// Plant 04 view: the cylinder group on the left, lamps, buttons, mushroom and selector beside it.
#include "simulator/plants/cylinders/ui/plant_04_view.h"

#include "simulator/plants/cylinders/ui/cylinder_view.h"

namespace brenvik {

PlantView* makePlant04View(Controllo_Processo& model, QWidget* parent) {
    CylinderLayout layout;
    layout.size = {278, 294};
    layout.groups = {{6, 4}};
    layout.distributor = {6, 178};
    layout.lamps = {162, 10};
    layout.lampsTitle = "Segnalaz. ";
    layout.commands = {162, 96};
    layout.emergency = {162, 180};
    layout.selector = {162, 230};
    layout.setTip = "Set Manuale";
    layout.resetTip = "Reset Manuale";
    return new CylinderView(static_cast<CylinderPlant&>(model), std::move(layout), parent);
}

} // namespace brenvik

// Plant 15 view: the layout of plant 06, with one coil and a return spring on each valve.
#include "simulator/plants/cylinders/ui/plant_15_view.h"

#include "simulator/plants/cylinders/ui/cylinder_view.h"

namespace brenvik {

PlantView* makePlant15View(Controllo_Processo& model, QWidget* parent) {
    return new CylinderView(static_cast<CylinderPlant&>(model), threeCylinderLayout(), parent);
}

} // namespace brenvik

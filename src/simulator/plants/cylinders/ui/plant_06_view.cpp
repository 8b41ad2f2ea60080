// Plant 06 view: three cylinder groups across the top; distributor, selector, mushroom, buttons
// and lamps in a row below.
#include "simulator/plants/cylinders/ui/plant_06_view.h"

#include "simulator/plants/cylinders/ui/cylinder_view.h"

namespace brenvik {

PlantView* makePlant06View(Controllo_Processo& model, QWidget* parent) {
    return new CylinderView(static_cast<CylinderPlant&>(model), threeCylinderLayout(), parent);
}

} // namespace brenvik

// Plant 00 view: the painted motor start and stop trainer over the control KM.
#pragma once

#include "simulator/plants/framework/ui/plant_view.h"

namespace brenvik {

// The view of frmMA (the model must be a KM).
PlantView* makePlant00View(Controllo_Processo& model, QWidget* parent);

} // namespace brenvik

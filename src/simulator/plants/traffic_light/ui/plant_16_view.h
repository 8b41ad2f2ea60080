// Plant 16 view: the painted pedestrian crossing over the control ctr_Semaf1.
#pragma once

#include "simulator/plants/framework/ui/plant_view.h"

namespace brenvik {

// The view of frmSemaf1 (the model must be a ctr_Semaf1).
PlantView* makePlant16View(Controllo_Processo& model, QWidget* parent);

} // namespace brenvik

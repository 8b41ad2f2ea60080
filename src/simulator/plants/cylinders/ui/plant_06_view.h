// Plant 06 view: the three-cylinder cycle with bistable valves, over the control Pist_3.
#pragma once

#include "simulator/plants/framework/ui/plant_view.h"

namespace brenvik {

// The view of plant 06 (the model must be the plant's own control).
PlantView* makePlant06View(Controllo_Processo& model, QWidget* parent);

} // namespace brenvik

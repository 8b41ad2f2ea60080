// Plant 15 view: the three-cylinder cycle with monostable valves, over the control ctr_Pist_32.
#pragma once

#include "simulator/plants/framework/ui/plant_view.h"

namespace brenvik {

// The view of plant 15 (the model must be the plant's own control).
PlantView* makePlant15View(Controllo_Processo& model, QWidget* parent);

} // namespace brenvik

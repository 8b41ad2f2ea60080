// Plant 05 view: the two-cylinder cycle with its stroke spinners, over the control CicloQ.
#pragma once

#include "simulator/plants/framework/ui/plant_view.h"

namespace brenvik {

// The view of plant 05 (the model must be the plant's own control).
PlantView* makePlant05View(Controllo_Processo& model, QWidget* parent);

} // namespace brenvik

// Plant 07 view: the four-cylinder cycle, over the control Pist_4.
#pragma once

#include "simulator/plants/framework/ui/plant_view.h"

namespace brenvik {

// The view of plant 07 (the model must be the plant's own control).
PlantView* makePlant07View(Controllo_Processo& model, QWidget* parent);

} // namespace brenvik

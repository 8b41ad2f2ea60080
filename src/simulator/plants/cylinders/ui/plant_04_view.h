// Plant 04 view: the one-cylinder cycle with its stroke spinners, over the control Pist_1.
#pragma once

#include "simulator/plants/framework/ui/plant_view.h"

namespace brenvik {

// The view of plant 04 (the model must be the plant's own control).
PlantView* makePlant04View(Controllo_Processo& model, QWidget* parent);

} // namespace brenvik

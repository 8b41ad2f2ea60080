// Plant 01 view: the painted reversing starter over the control INV.
#pragma once

#include "simulator/plants/framework/ui/plant_view.h"

namespace brenvik {

// The view of frmInversione (the model must be an INV).
PlantView* makePlant01View(Controllo_Processo& model, QWidget* parent);

} // namespace brenvik

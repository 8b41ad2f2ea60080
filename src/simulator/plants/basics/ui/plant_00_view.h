// Plant 00 view: the painted motor start and stop trainer over the control KM.
#pragma once

#include "simulator/plants/framework/ui/frm_processo.h"

namespace brenvik {

// Window parameters of frmMA and the factory of its view (the model must be a KM).
PlantUi plant00Ui();

} // namespace brenvik

// Plant 01 view: the painted reversing starter over the control INV.
#pragma once

#include "simulator/plants/framework/ui/frm_processo.h"

namespace brenvik {

// Window parameters of frmInversione and the factory of its view (the model must be an INV).
PlantUi plant01Ui();

} // namespace brenvik

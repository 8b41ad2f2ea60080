// Plant 16 view: the painted pedestrian crossing over the control ctr_Semaf1.
#pragma once

#include "simulator/plants/framework/ui/frm_processo.h"

namespace brenvik {

// Window parameters of frmSemaf1 and the factory of its view (the model must be a ctr_Semaf1).
PlantUi plant16Ui();

} // namespace brenvik

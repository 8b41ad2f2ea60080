// Plant 15 view: the three-cylinder cycle with monostable valves, over the control ctr_Pist_32.
#pragma once

#include "simulator/plants/framework/ui/frm_processo.h"

namespace brenvik {

// Window parameters of the plant 15 window and the factory of its view.
PlantUi plant15Ui();

} // namespace brenvik

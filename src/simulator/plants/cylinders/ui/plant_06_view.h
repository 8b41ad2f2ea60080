// Plant 06 view: the three-cylinder cycle with bistable valves, over the control Pist_3.
#pragma once

#include "simulator/plants/framework/ui/frm_processo.h"

namespace brenvik {

// Window parameters of the plant 06 window and the factory of its view.
PlantUi plant06Ui();

} // namespace brenvik

// Plant 05 view: the two-cylinder cycle with its stroke spinners, over the control CicloQ.
#pragma once

#include "simulator/plants/framework/ui/frm_processo.h"

namespace brenvik {

// Window parameters of the plant 05 window and the factory of its view.
PlantUi plant05Ui();

} // namespace brenvik

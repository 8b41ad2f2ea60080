// Plant 04 view: the one-cylinder cycle with its stroke spinners, over the control Pist_1.
#pragma once

#include "simulator/plants/framework/ui/frm_processo.h"

namespace brenvik {

// Window parameters of the plant 04 window and the factory of its view.
PlantUi plant04Ui();

} // namespace brenvik

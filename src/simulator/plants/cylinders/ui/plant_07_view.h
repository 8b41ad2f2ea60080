// Plant 07 view: the four-cylinder cycle, over the control Pist_4.
#pragma once

#include "simulator/plants/framework/ui/frm_processo.h"

namespace brenvik {

// Window parameters of the plant 07 window and the factory of its view.
PlantUi plant07Ui();

} // namespace brenvik

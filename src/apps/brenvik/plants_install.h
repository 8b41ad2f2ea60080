// The plant menu of the PLC window: which plants are available, their captions, and the plant
// window each item opens (over the PLC window's panel model).
#pragma once

#include "simulator/plants/framework/ui/frm_processo.h"

#include <QPoint>

#include <functional>

namespace brenvik {

class PlcWindow;
class TimerService;

// The element-state window as the plant windows use it; empty entries fall back to the PLC
// window's own hook (showing) or do nothing (placing, closing).
struct StatiLAccess {
    std::function<void(const QPoint& topLeft)> showAt;
    std::function<void()> close;
};

// Sets the PLC window's hooks openPlant and plantAvailable: the plant menu enables the built
// plants, and choosing one (already linked by the PLC window) opens its frmProcesso, whose closing
// unlinks it. `timers` serves the plant models and outlives the PLC window.
void installPlants(PlcWindow& plc, TimerService& timers, StatiLAccess statiL = {});

// The open plant window, if any (for tests and tools).
FrmProcesso* openPlantWindow(PlcWindow& plc);

} // namespace brenvik

// The UI side of the plant catalog (one row per plant: the factory of its view, beside the core
// catalog's row) and the install function that wires the plants into the PLC window's plant menu.
#pragma once

#include "simulator/cpu/core/plant_link.h"
#include "simulator/plants/framework/ui/frm_processo.h"

#include <QPoint>

#include <array>
#include <functional>

namespace brenvik {

class PlcWindow;
class TimerService;

struct PlantUiRow {
    int number;
    PlantView* (*makeView)(Controllo_Processo& model, QWidget* parent); // nullptr while not built
};

// Row n is plant n.
const std::array<PlantUiRow, kNumPlants>& plantUiCatalog();

// Whether plant n has a model, a window description and a view.
bool plantBuilt(int n);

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

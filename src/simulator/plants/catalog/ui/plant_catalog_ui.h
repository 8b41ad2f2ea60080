// The UI side of the plant catalog: one row per plant with the factory of its view, beside the
// core catalog's row.
#pragma once

#include "simulator/cpu/core/plant_link.h"
#include "simulator/plants/framework/ui/frm_processo.h"

#include <array>

namespace brenvik {

struct PlantUiRow {
    int number;
    PlantView* (*makeView)(Controllo_Processo& model, QWidget* parent); // nullptr while not built
};

// Row n is plant n.
const std::array<PlantUiRow, kNumPlants>& plantUiCatalog();

// Whether plant n has a model, a window description and a view.
bool plantBuilt(int n);

} // namespace brenvik

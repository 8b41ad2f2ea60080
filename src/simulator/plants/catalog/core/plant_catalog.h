// The plant catalog, the one table of the plants 00-17: number, menu caption, help page, model
// factory and window description (empty factories: not built yet). The UI adds the views beside it.
#pragma once

#include "simulator/cpu/core/plant_link.h"
#include "simulator/plants/framework/core/plant_window.h"

#include <array>
#include <memory>
#include <string>

namespace brenvik {

using PlantModelFactory = std::unique_ptr<Controllo_Processo> (*)(TimerService& timers);
using PlantWindowFactory = ProcessoParams (*)();

struct PlantCatalogRow {
    int number;
    const char* menuCaption;     // item of "&Simulatori Processi" (single-byte text)
    const char* helpPage;        // page of Path_Panel
    PlantModelFactory makeModel; // nullptr while the plant is not built
    PlantWindowFactory window;   // nullptr while the plant is not built
};

// Row n is plant n.
const std::array<PlantCatalogRow, kNumPlants>& plantCatalog();

// The plant menu caption of plant n (single-byte text); empty outside 0..17.
std::string plantMenuCaption(int n);

// A new model of plant n at its rest state; nullptr when n is outside 0..17 or not built.
std::unique_ptr<Controllo_Processo> makePlantModel(int n, TimerService& timers);

// The window description of plant n; the common window's defaults outside 0..17 or when not built.
ProcessoParams plantWindow(int n);

} // namespace brenvik

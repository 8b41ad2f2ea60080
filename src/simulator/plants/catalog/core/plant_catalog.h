// The plant catalog: one explicit row per plant 00-17 with its help page and model factory (an
// empty factory: not built yet). Menu captions come from Tabella_Processi; the UI adds views.
#pragma once

#include "simulator/plants/framework/core/controllo_processo.h"

#include <array>
#include <memory>

namespace brenvik {

using PlantModelFactory = std::unique_ptr<Controllo_Processo> (*)(TimerService& timers);

struct PlantCatalogRow {
    int number;
    const char* helpPage;        // page of Path_Panel
    PlantModelFactory makeModel; // nullptr while the plant is not built
};

constexpr int kCatalogSize = 18;

// Row n is plant n.
const std::array<PlantCatalogRow, kCatalogSize>& plantCatalog();

// The plant menu caption of plant n (single-byte text); empty outside 0..17.
std::string plantMenuCaption(int n);

// A new model of plant n at its rest state; nullptr when n is outside 0..17 or not built.
std::unique_ptr<Controllo_Processo> makePlantModel(int n, TimerService& timers);

} // namespace brenvik

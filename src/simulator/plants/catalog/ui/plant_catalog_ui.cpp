// The plant views table.
#include "simulator/plants/catalog/ui/plant_catalog_ui.h"

#include "simulator/plants/catalog/core/plant_catalog.h"
#include "simulator/plants/cylinders/ui/plant_04_view.h"
#include "simulator/plants/cylinders/ui/plant_05_view.h"
#include "simulator/plants/cylinders/ui/plant_06_view.h"
#include "simulator/plants/cylinders/ui/plant_07_view.h"
#include "simulator/plants/cylinders/ui/plant_15_view.h"
#include "simulator/plants/level_gate/ui/plant_08_level_view.h"
#include "simulator/plants/level_gate/ui/plant_09_gate_view.h"
#include "simulator/plants/mixers/ui/plant_10_misc_view.h"
#include "simulator/plants/mixers/ui/plant_12_mis2_view.h"
#include "simulator/plants/mixers/ui/plant_13_mis4_view.h"
#include "simulator/plants/motor_starters/ui/plant_00_view.h"
#include "simulator/plants/motor_starters/ui/plant_01_view.h"
#include "simulator/plants/motor_starters/ui/plant_02_st_view.h"
#include "simulator/plants/motor_starters/ui/plant_03_st2_view.h"
#include "simulator/plants/traffic_light/ui/plant_16_view.h"
#include "simulator/plants/transport/ui/plant_11_garage_view.h"
#include "simulator/plants/transport/ui/plant_14_elevator_view.h"
#include "simulator/plants/transport/ui/plant_17_position_view.h"

namespace brenvik {

// This table runs parallel to plantCatalog(): it uses the same index order, and each row holds
// only the view factory. It is built once and shared by reference, and its rows must stay in plant
// order for plantBuilt() to pair them correctly.
const std::array<PlantUiRow, kNumPlants>& plantUiCatalog() {
    static const std::array<PlantUiRow, kNumPlants> rows = {{
        {0, &makePlant00View},
        {1, &makePlant01View},
        {2, &makePlant02View},
        {3, &makePlant03View},
        {4, &makePlant04View},
        {5, &makePlant05View},
        {6, &makePlant06View},
        {7, &makePlant07View},
        {8, &makePlant08View},
        {9, &makePlant09View},
        {10, &makePlant10View},
        {11, &makePlant11View},
        {12, &makePlant12View},
        {13, &makePlant13View},
        {14, &makePlant14View},
        {15, &makePlant15View},
        {16, &makePlant16View},
        {17, &makePlant17View},
    }};
    return rows;
}

// A plant counts as built only when all three pointers are non-null across both tables. An n
// outside the range returns false before either table is indexed.
bool plantBuilt(int n) {
    if (n < 0 || n >= kNumPlants) return false;
    const PlantCatalogRow& row = plantCatalog()[static_cast<std::size_t>(n)];
    // The && chain short-circuits, so the view table is read only when the core row has both its
    // model and window factories.
    return row.makeModel && row.window && plantUiCatalog()[static_cast<std::size_t>(n)].makeView;
}

} // namespace brenvik

// The plant catalog rows.
#include "simulator/plants/catalog/core/plant_catalog.h"

#include "simulator/cpu/core/plant_link.h"
#include "simulator/plants/basics/core/plant_00_km.h"
#include "simulator/plants/basics/core/plant_01_inv.h"
#include "simulator/plants/basics/core/plant_02_st.h"
#include "simulator/plants/basics/core/plant_03_st2.h"
#include "simulator/plants/basics/core/plant_08_level.h"
#include "simulator/plants/basics/core/plant_09_gate.h"
#include "simulator/plants/basics/core/plant_16_semaf1.h"
#include "simulator/plants/cylinders/core/plant_04_pist1.h"
#include "simulator/plants/cylinders/core/plant_05_cicloq.h"
#include "simulator/plants/cylinders/core/plant_06_pist3.h"
#include "simulator/plants/cylinders/core/plant_07_pist4.h"
#include "simulator/plants/cylinders/core/plant_15_pist32.h"
#include "simulator/plants/mixers/core/plant_10_misc.h"
#include "simulator/plants/mixers/core/plant_12_mis2.h"
#include "simulator/plants/mixers/core/plant_13_mis4.h"

namespace brenvik {

namespace {
template <class Plant> std::unique_ptr<Controllo_Processo> make(TimerService& timers) {
    return std::make_unique<Plant>(timers);
}
} // namespace

const std::array<PlantCatalogRow, kCatalogSize>& plantCatalog() {
    static const std::array<PlantCatalogRow, kCatalogSize> rows = {{
        {0, "US-00.htm", &make<KM>},
        {1, "US-01.htm", &make<INV>},
        {2, "US-02.htm", &make<ST>},
        {3, "US-03.htm", &make<ST2>},
        {4, "US-04.htm", &make<Pist_1>},
        {5, "US-05.htm", &make<CicloQ>},
        {6, "US-06.htm", &make<Pist_3>},
        {7, "US-07.htm", &make<Pist_4>},
        {8, "US-08.htm", &make<Ctr_Level0>},
        {9, "US-09.htm", &make<Ctr_Canc>},
        {10, "US-10.htm", &make<ctr_Misc>},
        {11, "US-11.htm", nullptr},
        {12, "US-12.htm", &make<ctr_Mis2>},
        {13, "US-13.htm", &make<ctr_Mis4>},
        {14, "US-14.htm", nullptr},
        {15, "US-15.htm", &make<ctr_Pist_32>},
        {16, "US-16.htm", &make<ctr_Semaf1>},
        {17, "US-17.htm", nullptr},
    }};
    return rows;
}

std::string plantMenuCaption(int n) {
    if (n < 0 || n >= kCatalogSize) return {};
    return Tabella_Processi[static_cast<std::size_t>(n)].caption;
}

std::unique_ptr<Controllo_Processo> makePlantModel(int n, TimerService& timers) {
    if (n < 0 || n >= kCatalogSize) return nullptr;
    const PlantCatalogRow& row = plantCatalog()[static_cast<std::size_t>(n)];
    return row.makeModel ? row.makeModel(timers) : nullptr;
}

} // namespace brenvik

// The plant catalog rows.
#include "simulator/plants/catalog/core/plant_catalog.h"

#include "simulator/plants/cylinders/core/plant_04_pist1.h"
#include "simulator/plants/cylinders/core/plant_05_cicloq.h"
#include "simulator/plants/cylinders/core/plant_06_pist3.h"
#include "simulator/plants/cylinders/core/plant_07_pist4.h"
#include "simulator/plants/cylinders/core/plant_15_pist32.h"
#include "simulator/plants/level_gate/core/plant_08_level.h"
#include "simulator/plants/level_gate/core/plant_09_gate.h"
#include "simulator/plants/mixers/core/plant_10_misc.h"
#include "simulator/plants/mixers/core/plant_12_mis2.h"
#include "simulator/plants/mixers/core/plant_13_mis4.h"
#include "simulator/plants/motor_starters/core/plant_00_km.h"
#include "simulator/plants/motor_starters/core/plant_01_inv.h"
#include "simulator/plants/motor_starters/core/plant_02_st.h"
#include "simulator/plants/motor_starters/core/plant_03_st2.h"
#include "simulator/plants/traffic_light/core/plant_16_semaf1.h"
#include "simulator/plants/transport/core/plant_11_garage.h"
#include "simulator/plants/transport/core/plant_14_elevator.h"
#include "simulator/plants/transport/core/plant_17_position.h"

namespace brenvik {

namespace {
// One instance of this template per plant type gives a plain function matching PlantModelFactory,
// so each row can hold it as a pointer; every call builds a fresh model on the given timer service
// and hands ownership to the caller.
template <class Plant> std::unique_ptr<Controllo_Processo> make(TimerService& timers) {
    return std::make_unique<Plant>(timers);
}
} // namespace

// The table is built once, on the first call, and every caller shares it by reference. The lookups
// below index it by n and never read the number field, so a row's position must equal its plant
// number.
const std::array<PlantCatalogRow, kNumPlants>& plantCatalog() {
    // The outer braces belong to std::array and the inner ones to its built-in array. Every row
    // listed here sets both factories. If kNumPlants exceeded the rows given, the trailing rows
    // would be value-initialised with null factories; more rows than kNumPlants would not compile.
    static const std::array<PlantCatalogRow, kNumPlants> rows = {{
        {0, "00-Marcia/Arresto M.A.T.", "US-00.htm", &make<KM>, &plant00Window},
        {1, "01-Inversione di Marcia M.A.T.", "US-01.htm", &make<INV>, &plant01Window},
        {2, "02-Avviatore Stella-Triangolo", "US-02.htm", &make<ST>, &plant02Window},
        {3, "03-Ciclo Automatico di due unit\xE0", "US-03.htm", &make<ST2>, &plant03Window},
        {4, "04-Ciclo Elettropneumatico con un cilindro e valvola bistabile", "US-04.htm", &make<Pist_1>,
         &plant04Window},
        {5, "05-Ciclo Elettropneumatico con due cilindri e valvole bistabili", "US-05.htm", &make<CicloQ>,
         &plant05Window},
        {6, "06-Ciclo Elettropneumatico con tre cilindri e valvole bistabili", "US-06.htm", &make<Pist_3>,
         &plant06Window},
        {7, "07-Ciclo elettropneumatico con 4 cilindri e valvole bistabili", "US-07.htm", &make<Pist_4>,
         &plant07Window},
        {8, "08-Controllo Livello serbatoio", "US-08.htm", &make<Ctr_Level0>, &plant08Window},
        {9, "09-Cancello Automatico", "US-09.htm", &make<Ctr_Canc>, &plant09Window},
        {10, "10-Miscelatore di due liquidi con controllo temperatura", "US-10.htm", &make<ctr_Misc>,
         &plant10Window},
        {11, "11-Garage Automatico", "US-11.htm", &make<ctr_Garage>, &plant11Window},
        {12, "12-Miscelatore di due liquidi ", "US-12.htm", &make<ctr_Mis2>, &plant12Window},
        {13, "13-Miscelatore a quattro ingressi", "US-13.htm", &make<ctr_Mis4>, &plant13Window},
        {14, "14-Ascensore didattico", "US-14.htm", &make<ctr_Ascensore>, &plant14Window},
        {15, "15-Ciclo elettropneumatico con tre cilindri e valvole monostabili", "US-15.htm",
         &make<ctr_Pist_32>, &plant15Window},
        {16, "16-Semaforo Pedonale", "US-16.htm", &make<ctr_Semaf1>, &plant16Window},
        {17, "17-Controllo analogico di posizione", "US-17.htm", &make<ctr_Assi>, &plant17Window},
    }};
    return rows;
}

// std::array's operator[] does not check bounds, so n is range-checked first; for example -1 gives
// an empty string. The caption's bytes are copied unchanged.
std::string plantMenuCaption(int n) {
    if (n < 0 || n >= kNumPlants) return {};
    return plantCatalog()[static_cast<std::size_t>(n)].menuCaption;
}

// This gives nullptr for an n out of range and for a row whose makeModel is null; otherwise it
// returns a new model owned by the caller.
std::unique_ptr<Controllo_Processo> makePlantModel(int n, TimerService& timers) {
    if (n < 0 || n >= kNumPlants) return nullptr;
    const PlantCatalogRow& row = plantCatalog()[static_cast<std::size_t>(n)];
    return row.makeModel ? row.makeModel(timers) : nullptr;
}

// Out of range, or with no window factory, this returns a value-initialised ProcessoParams, which
// carries the common window's defaults.
ProcessoParams plantWindow(int n) {
    if (n < 0 || n >= kNumPlants) return {};
    const PlantCatalogRow& row = plantCatalog()[static_cast<std::size_t>(n)];
    return row.window ? row.window() : ProcessoParams{};
}

} // namespace brenvik

// Plant 07: cylinders, dispatch table (distributor first), lamps, panel and I/O table.
#include "simulator/plants/cylinders/core/plant_07_pist4.h"

namespace brenvik {

// Uses the same static definition for every Pist_4 instance.
Pist_4::Pist_4(TimerService& timers) : CylinderPlant(timers, definition()) {}

const CylinderPlantDef& Pist_4::definition() {
    using R = CylinderRoutine;
    // Built once on the first call and returned by reference. The routes need not be in order of
    // k: the Air route comes first with k 9, which maps to Q1.0, and the coil routes start at k 1,
    // which maps to Q0.0. The view finds a coil's address by scanning every route for the matching
    // routine and index, so the listed order does not change the labels. C and D repeat the stroke
    // ends of A and B; only their limit inputs, 5 to 8, differ.
    static const CylinderPlantDef def{
        kRest,
        kTickMs,
        ValveKind::Bistable,
        OutputDispatch::ChangedOnly,
        false,
        {{"A", 480, 1150, 1, 2}, {"B", 2700, 3370, 3, 4}, {"C", 480, 1150, 5, 6}, {"D", 2700, 3370, 7, 8}},
        {{9, R::Air},
         {1, R::SetCoil, 0},
         {2, R::ResetCoil, 0},
         {3, R::SetCoil, 1},
         {4, R::ResetCoil, 1},
         {5, R::SetCoil, 2},
         {6, R::ResetCoil, 2},
         {7, R::SetCoil, 3},
         {8, R::ResetCoil, 3},
         {10, R::Lamp, 0},
         {11, R::Lamp, 1},
         {12, R::Lamp, 2}},
        {{"HL1", LampColour::Blue}, {"HL2", LampColour::Green}, {"HL3", LampColour::Green}},
        {{"SB1", 9, PanelKind::PushNO},
         {"SB2", 10, PanelKind::PushNO},
         {"SB3", 11, PanelKind::PushNC},
         {"SB4", 12, PanelKind::PushNO},
         {"SB5", 13, PanelKind::Emergency},
         {"SA", 14, PanelKind::Selector}},
        coilRowsStyled({6500,
                        {
                            {"a0", "I0.0", "Micro (NO) posizione 0(-) Pistone A"},
                            {"a1", "I0.1", "Micro (NO) posizione 1(+) Pistone A"},
                            {"b0", "I0.2", "Micro (NO) posizione 0(-) Pistone B"},
                            {"b1", "I0.3", "Micro (NO) posizione 1(+) Pistone B"},
                            {"c0", "I0.4", "Micro (NO) posizione 0(-) Pistone C"},
                            {"c1", "I0.5", "Micro (NO) posizione 1(+) Pistone C"},
                            {"d0", "I0.6", "Micro (NO) posizione 0(-) Pistone D"},
                            {"d1", "I0.7", "Micro (NO) posizione 1(+) Pistone D"},
                            {"SB1", "I1.0", "Pulsante (NO) 'Start Ciclo Automatico'"},
                            {"SB2", "I1.1", "Pulsante (NO) 'Start Ciclo Singolo'"},
                            {"SB3", "I1.2", "Pulsante (NC) 'Stop Ciclo Automatico'"},
                            {"SB4", "I1.3", "Pulsante (NO) "},
                            {"SB5", "I1.4", "Pulsante (NC) Simulatore emergenza esterna"},
                            {"SA", "I1.5", "Selettore (NO) ON/OFF 'Aria Compressa'"},
                            {"1Y1", "Q0.0", "Bobina Set  Valvola  1V1"},
                            {"1Y2", "Q0.1", "Bobina Reset Valvola 1V1"},
                            {"2Y1", "Q0.2", "Bobina Set  Valvola  2V1"},
                            {"2Y2", "Q0.3", "Bobina Reset Valvola 2V1"},
                            {"3Y1", "Q0.4", "Bobina Set  Valvola  3V1"},
                            {"3Y2", "Q0.5", "Bobina Reset Valvola 3V1"},
                            {"4Y1", "Q0.6", "Bobina Set  Valvola  4V1"},
                            {"4Y2", "Q0.7", "Bobina Reset Valvola 4V1"},
                            {"0Y1", "Q1.0", "Bobina Eccitazione valvola distributrice 0V"},
                            {"HL1", "Q1.1", "Lampada Blu 'Presenza Aria'"},
                            {"HL2", "Q1.2", "Lampada Verde 'Modo Automatico'"},
                            {"HL3", "Q1.3", "Lampada Verde "},
                        }}),
    };
    return def;
}

// Adjusts three things on the common window: an offset for the state display, the layout, and the
// frame of its slider.
ProcessoParams plant07Window() {
    ProcessoParams params = cylinderWindow(" 07-Ciclo Elettropneumatico con quattro cilindri.", 5955, 8010,
                                           "Assegnazione I/O", 1, 2, false);
    params.statiLOffsetTwips = 10;
    params.layout = {6165,
                     {0, 0, 6165, 5580},
                     {2340, 5280, 1875, 255},
                     {4260, 5100, 855, 375},
                     {5160, 5100, 855, 375},
                     {0, 5640, 6135, 1995}};
    // Replaces the frame of the first slider that cylinderWindow made. This indexing needs that
    // window to hold at least one slider.
    params.sliders[0].frame = {2280, 4440, 1695, 735};
    return params;
}

} // namespace brenvik

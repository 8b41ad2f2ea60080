// Plant 06: cylinders, dispatch table, lamps, panel and I/O table.
#include "simulator/plants/cylinders/core/plant_06_pist3.h"

namespace brenvik {

// Passes the shared static definition to CylinderPlant. Every Pist_3 is built from the same table.
Pist_3::Pist_3(TimerService& timers) : CylinderPlant(timers, definition()) {}

const CylinderPlantDef& Pist_3::definition() {
    using R = CylinderRoutine;
    // The table is built once on the first call, and its reference lives for the whole program.
    // Each route's index picks a cylinder or a lamp, and its number k picks the output bit. For
    // example, {13, Lamp, 5} maps to byte 1, bit 4, which is Q1.4, the HL6 row. Each of the three
    // cylinders has one SetCoil route and one ResetCoil route, as a bistable valve needs. SB3 and
    // SB4 are normally closed here, so the view draws them as red buttons.
    static const CylinderPlantDef def{
        kRest,
        kTickMs,
        ValveKind::Bistable,
        OutputDispatch::ChangedOnly,
        false,
        {{"A", 360, 1030, 1, 2}, {"B", 2580, 3250, 3, 4}, {"C", 4800, 5470, 5, 6}},
        {{1, R::Air},
         {2, R::SetCoil, 0},
         {3, R::ResetCoil, 0},
         {4, R::SetCoil, 1},
         {5, R::ResetCoil, 1},
         {6, R::SetCoil, 2},
         {7, R::ResetCoil, 2},
         {8, R::Lamp, 0},
         {9, R::Lamp, 1},
         {10, R::Lamp, 2},
         {11, R::Lamp, 3},
         {12, R::Lamp, 4},
         {13, R::Lamp, 5}},
        {{"HL1", LampColour::Blue},
         {"HL2", LampColour::Green},
         {"HL3", LampColour::Green},
         {"HL4", LampColour::Blue},
         {"HL5", LampColour::Green},
         {"HL6", LampColour::Red}},
        {{"SA", 7, PanelKind::Selector},
         {"SB1", 8, PanelKind::PushNO},
         {"SB2", 9, PanelKind::PushNO},
         {"SB3", 10, PanelKind::PushNC},
         {"SB4", 11, PanelKind::PushNC},
         {"SB5", 12, PanelKind::Emergency}},
        coilRowsStyled({5400,
                        {
                            {"a0", "I0.0", "Micro (NO) posizione 0(-) Pistone A"},
                            {"a1", "I0.1", "Micro (NO) posizione 1(+) Pistone A"},
                            {"b0", "I0.2", "Micro (NO) posizione 0(-) Pistone B"},
                            {"b1", "I0.3", "Micro (NO) posizione 1(+) Pistone B"},
                            {"c0", "I0.4", "Micro (NO) posizione 0(-) Pistone C"},
                            {"c1", "I0.5", "Micro (NO) posizione 1(+) Pistone C"},
                            {"SA", "I0.6", "Selettore (NO) ON/OFF 'Aria Compressa'"},
                            {"SB1", "I0.7", "Pulsante (NO) 'Start Ciclo Automatico'"},
                            {"SB2", "I1.0", "Pulsante (NO) 'Start Ciclo Singolo'"},
                            {"SB3", "I1.1", "Pulsante (NC) 'Stop Ciclo Automatico'"},
                            {"SB4", "I1.2", "Pulsante (NC) "},
                            {"SB5", "I1.3", "Pulsante (NC) Simulatore emergenza esterna"},
                            {"0Y1", "Q0.0", "Bobina eccitazione Valvola distributrice 0V"},
                            {"1Y1", "Q0.1", "Bobina Set    Valvola 1V1"},
                            {"1Y2", "Q0.2", "Bobina Reset  Valvola 1V1"},
                            {"2Y1", "Q0.3", "Bobina Set    Valvola 2V1"},
                            {"2Y2", "Q0.4", "Bobina Reset  Valvola 2V1"},
                            {"3Y1", "Q0.5", "Bobina Set    Valvola 3V1"},
                            {"3Y2", "Q0.6", "Bobina Reset  Valvola 3V1"},
                            {"HL1", "Q0.7", "Lampada Blu"},
                            {"HL2", "Q1.0", "Lampada Verde"},
                            {"HL3", "Q1.1", "Lampada Verde"},
                            {"HL4", "Q1.2", "Lampada Blu"},
                            {"HL5", "Q1.3", "Lampada Verde "},
                            {"HL6", "Q1.4", "Lampada Rossa  "},
                        }}),
    };
    return def;
}

// Takes the common cylinder window, then sets the drawing frame and the places for this plant's
// three-cylinder picture.
ProcessoParams plant06Window() {
    ProcessoParams params =
        cylinderWindow(" 06-Ciclo Elettropneumatico con tre cilindri e valvole bistabili.", 3780, 5820,
                       "Ass. I/O", 1, 5, true);
    params.layout = {7770,
                     {0, 0, 7770, 3405},
                     {6780, 1860, 975, 255},
                     {6900, 960, 735, 375},
                     {6900, 1380, 735, 375},
                     {0, 3480, 7755, 1995}};
    return params;
}

} // namespace brenvik

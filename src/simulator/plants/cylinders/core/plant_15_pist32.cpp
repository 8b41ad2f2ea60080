// Plant 15: cylinders, dispatch table, lamps, panel and I/O table.
#include "simulator/plants/cylinders/core/plant_15_pist32.h"

namespace brenvik {

// Passes the shared static definition to CylinderPlant.
ctr_Pist_32::ctr_Pist_32(TimerService& timers) : CylinderPlant(timers, definition()) {}

const CylinderPlantDef& ctr_Pist_32::definition() {
    using R = CylinderRoutine;
    // The valves are monostable, so each cylinder has only a SetCoil route, with k 2, 3 and 4,
    // which map to Q0.1 to Q0.3; no ResetCoil route exists. For a monostable valve the view draws
    // a spring on the valve's right end, and it draws only the Y1 button and tag. The lamps take k
    // 5 to 10, so HL6 lands on Q1.1. SB4 is normally open and is drawn green, unlike SB3, the only
    // normally closed push button here.
    static const CylinderPlantDef def{
        kRest,
        kTickMs,
        ValveKind::Monostable,
        OutputDispatch::ChangedOnly,
        false,
        {{"A", 360, 1030, 1, 2}, {"B", 2580, 3250, 3, 4}, {"C", 4800, 5470, 5, 6}},
        {{1, R::Air},
         {2, R::SetCoil, 0},
         {3, R::SetCoil, 1},
         {4, R::SetCoil, 2},
         {5, R::Lamp, 0},
         {6, R::Lamp, 1},
         {7, R::Lamp, 2},
         {8, R::Lamp, 3},
         {9, R::Lamp, 4},
         {10, R::Lamp, 5}},
        {{"HL1", LampColour::Blue},
         {"HL2", LampColour::Green},
         {"HL3", LampColour::Green},
         {"HL4", LampColour::Blue},
         {"HL5", LampColour::Red},
         {"HL6", LampColour::Red}},
        {{"SA", 7, PanelKind::Selector},
         {"SB1", 8, PanelKind::PushNO},
         {"SB2", 9, PanelKind::PushNO},
         {"SB3", 10, PanelKind::PushNC},
         {"SB4", 11, PanelKind::PushNO},
         {"SB5", 12, PanelKind::Emergency}},
        coilRowsStyled({4400,
                        {
                            {"a0", "I0.0", "Micro (NO) posizione - Pistone A"},
                            {"a1", "I0.1", "Micro (NO) posizione + Pistone A"},
                            {"b0", "I0.2", "Micro (NO) posizione - Pistone B"},
                            {"b1", "I0.3", "Micro (NO) posizione + Pistone B"},
                            {"c0", "I0.4", "Micro (NO) posizione - Pistone C"},
                            {"c1", "I0.5", "Micro (NO) posizione + Pistone C"},
                            {"SA", "I0.6", "Selettore (NO) 'ON/OFF aria compressa'"},
                            {"SB1", "I0.7", "Pulsante (NO) 'Start Ciclo Automatico'"},
                            {"SB2", "I1.0", "Pulsante (NO) 'Start Ciclo Singolo'"},
                            {"SB3", "I1.1", "Pulsante (NC) 'Stop Ciclo Automatico'"},
                            {"SB4", "I1.2", "Pulsante (NO) "},
                            {"SB5", "I1.3", "Pulsante (NC) simulazione emergenza esterna"},
                            {"0Y1", "Q0.0", "Bobina eccitazione elettrovalvola 0V"},
                            {"1Y1", "Q0.1", "Bobina eccitazione elettrovalvola 1V1"},
                            {"2Y1", "Q0.2", "Bobina eccitazione elettrovalvola 2V1"},
                            {"3Y1", "Q0.3", "Bobina eccitazione elettrovalvola 3V1"},
                            {"HL1", "Q0.4", "Lampada Blu (Segnalazione Aria)"},
                            {"HL2", "Q0.5", "Lampada Verde (Ciclo Automatico)"},
                            {"HL3", "Q0.6", "Lampada Verde ()"},
                            {"HL4", "Q0.7", "Lampada Blu ()"},
                            {"HL5", "Q1.0", "Lampada Rossa ()"},
                            {"HL6", "Q1.1", "Lampada Rossa ()"},
                        }}),
    };
    return def;
}

// Builds the common window with this plant's caption and numbers, then overrides its state offset
// and its layout.
ProcessoParams plant15Window() {
    ProcessoParams params = cylinderWindow(
        " 15-Ciclo elettropneumatico con tre cilindri e valvole monostabili.", 3600, 5685, "I/O", 5, 2, true);
    params.statiLOffsetTwips = 10;
    // The layout is assigned whole, in twips. Nothing from the default layout is kept.
    params.layout = {6675,
                     {0, 0, 6675, 3225},
                     {5940, 2040, 675, 195},
                     {5880, 2340, 735, 375},
                     {5880, 2760, 735, 375},
                     {0, 3300, 6675, 1995}};
    return params;
}

} // namespace brenvik

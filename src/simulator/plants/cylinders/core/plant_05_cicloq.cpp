// Plant 05: cylinders, dispatch table, lamps, panel (SB3 and SB4 normally closed) and I/O table.
#include "simulator/plants/cylinders/core/plant_05_cicloq.h"

namespace brenvik {

// Hands the base the same static definition that every CicloQ instance shares. The definition
// itself needs no instance.
CicloQ::CicloQ(TimerService& timers) : CylinderPlant(timers, definition()) {}

const CylinderPlantDef& CicloQ::definition() {
    using R = CylinderRoutine;
    // The table is a function-local static, so it is built once on the first call (thread-safe
    // since C++11) and the returned reference stays valid for the rest of the program. Input and
    // output numbers are 1-based. The view turns each number k into byte 0, bit k-1 when k ≤ 8,
    // and otherwise into byte 1, bit k-9. So A's limit numbers 5 and 6 show as I0.4 and I0.5, and
    // the lamp route 6 shows as Q0.5, which matches the HL1 row below.
    static const CylinderPlantDef def{
        kRest,
        kTickMs,
        ValveKind::Bistable,
        OutputDispatch::RedriveAll,
        true,
        {{"A", 420, 1080, 5, 6}, {"B", 2490, 3150, 7, 8}},
        {{1, R::Air},
         {2, R::SetCoil, 0},
         {3, R::ResetCoil, 0},
         {4, R::SetCoil, 1},
         {5, R::ResetCoil, 1},
         {6, R::Lamp, 0},
         {7, R::Lamp, 1}},
        {{"HL1", LampColour::Blue}, {"HL2", LampColour::Green}},
        {{"SA", 1, PanelKind::Selector},
         {"SB3", 2, PanelKind::PushNC},
         {"SB1", 3, PanelKind::PushNO},
         {"SB2", 4, PanelKind::PushNO},
         {"SB5", 9, PanelKind::Emergency},
         {"SB4", 10, PanelKind::PushNC}},
        coilRowsStyled({3200,
                        {
                            {"SA", "I0.0", "Selettore (NO) 'ON/OFF Aria'"},
                            {"SB3", "I0.1", "Pulsante (NC) 'Stop Ciclo Automatico'"},
                            {"SB1", "I0.2", "Pulsante (NO) 'Start Ciclo Automatico'"},
                            {"SB2", "I0.3", "Pulsante (NO) 'Start ciclo singolo'"},
                            {"a0", "I0.4", "Micro (NO) Posizione - Pistone A"},
                            {"a1", "I0.5", "Micro (NO) Posizione + Pistone A"},
                            {"b0", "I0.6", "Micro (NO) Posizione - Pistone B"},
                            {"b1", "I0.7", "Micro (NO) Posizione + Pistone B"},
                            {"SB5", "I1.0", "Pulsante (NC) simulatore sicurezza esterna"},
                            {"SB4", "I1.1", "Pulsante (NC) "},
                            {"0Y1", "Q0.0", "Bobina eccitazione Valvola 0V"},
                            {"1Y1", "Q0.1", "Bobina Set  Valvola 1V1"},
                            {"1Y2", "Q0.2", "Bobina Reset Valvola 1V1"},
                            {"2Y1", "Q0.3", "Bobina Set  Valvola 2V1"},
                            {"2Y2", "Q0.4", "Bobina Reset Valvola 2V1"},
                            {"HL1", "Q0.5", "Lampada Blu"},
                            {"HL2", "Q0.6", "Lampada Verde "},
                        }}),
    };
    return def;
}

// Starts from the shared cylinder window built by cylinderWindow. It then replaces the whole
// layout with the frame and places drawn for this two-cylinder plant.
ProcessoParams plant05Window() {
    ProcessoParams params = cylinderWindow(" 05-Ciclo Elettropneumatico con due cilindri.", 4575, 6645,
                                           "Assegnazione I/O", 1, 5, true);
    // Each rectangle is in twips. The layout is assigned as a whole, so nothing from the default
    // layout is kept.
    params.layout = {5550,
                     {0, 0, 5550, 4200},
                     {120, 3840, 1875, 255},
                     {3900, 3780, 735, 375},
                     {4695, 3780, 735, 375},
                     {0, 4200, 5535, 2055}};
    return params;
}

} // namespace brenvik

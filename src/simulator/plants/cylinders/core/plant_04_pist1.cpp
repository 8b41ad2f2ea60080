// Plant 04: cylinder, dispatch table (HL2 before HL1), lamps, panel and I/O table.
#include "simulator/plants/cylinders/core/plant_04_pist1.h"

namespace brenvik {

// The definition is a function-local static, so the reference CylinderPlant keeps to it stays
// valid for the plant's whole life.
Pist_1::Pist_1(TimerService& timers) : CylinderPlant(timers, definition()) {}

const CylinderPlantDef& Pist_1::definition() {
    using R = CylinderRoutine;
    // The definition is built once, on the first call. With RedriveAll, every output write reruns
    // all five routes in the listed order: air, set, reset, then output 5's lamp HL2 before output
    // 4's lamp HL1. Cylinder A's switches use input characters 2 and 3, and the panel devices use
    // 1 and 4..8, matching the order of the I/O table rows I0.0..I0.7. Strokes 0 and 1 each have a
    // spinner.
    static const CylinderPlantDef def{
        kRest,
        kTickMs,
        ValveKind::Bistable,
        OutputDispatch::RedriveAll,
        true,
        {{"A", 420, 1080, 2, 3}},
        {{1, R::Air}, {2, R::SetCoil, 0}, {3, R::ResetCoil, 0}, {5, R::Lamp, 1}, {4, R::Lamp, 0}},
        {{"HL1", LampColour::Blue}, {"HL2", LampColour::Green}},
        {{"SA", 1, PanelKind::Selector},
         {"SB1", 4, PanelKind::PushNO},
         {"SB2", 5, PanelKind::PushNO},
         {"SB3", 6, PanelKind::PushNC},
         {"SB4", 7, PanelKind::PushNO},
         {"SB5", 8, PanelKind::Emergency}},
        coilRowsStyled({3200,
                        {
                            {"SA", "I0.0", "Selettore (NO) 'ON/OFF Aria'"},
                            {"a0", "I0.1", "Fine corsa (NO) A-"},
                            {"a1", "I0.2", "Fine corsa (NO) A+"},
                            {"SB1", "I0.3", "Pulsante (NO) "},
                            {"SB2", "I0.4", "Pulsante (NO) "},
                            {"SB3", "I0.5", "Pulsante (NC) "},
                            {"SB4", "I0.6", "Pulsante (NO) "},
                            {"SB5", "I0.7", "Pulsante (NC) simulatore emergenza"},
                            {"0Y1", "Q0.0", "Bobina  Valvola 0V"},
                            {"1Y1", "Q0.1", "Bobina Set Valvola 1V1"},
                            {"1Y2", "Q0.2", "Bobina Reset Valvola 1V1"},
                            {"HL1", "Q0.3", "Lampada Blu"},
                            {"HL2", "Q0.4", "Lampada Verde"},
                        }}),
    };
    return def;
}

ProcessoParams plant04Window() {
    // The slider starts at position 1 with a large step of 5 and sits on the settings tab, so the
    // plant loads with a speed factor of 1.
    ProcessoParams params = cylinderWindow(" 04-Ciclo elettropneumatico con un cilindro.", 4575, 6645,
                                           "Assegnazione I/O", 1, 5, true);
    params.layout = {4410,
                     {0, 0, 4410, 4200},
                     {120, 3840, 1875, 255},
                     {2760, 3780, 735, 375},
                     {3555, 3780, 735, 375},
                     {0, 4200, 4395, 2055}};
    return params;
}

} // namespace brenvik

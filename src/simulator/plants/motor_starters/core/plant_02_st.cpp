// Plant 02, star-delta starter: the wiring of the control ST.
#include "simulator/plants/motor_starters/core/plant_02_st.h"

namespace brenvik {

namespace {

// StarDeltaControl keeps only a reference to this wiring, so the wiring lives in a function-local
// static that outlasts every ST.
const StarDeltaWiring& stWiring() {
    // Contactor slots go by index, not by label: index 0 is KM1 (line, auxiliary I0.2), 1 is KM3
    // (delta, I0.3) and 2 is KM2 (star, I0.4), the order the board's motor picture expects. The
    // contactor drives read Q0.0 for KM1, Q0.2 for KM3 and Q0.1 for KM2; the lamp drives put Q0.4
    // on HL3, Q0.5 on HL4, Q0.3 on HL2 and Q0.6 on HL1.
    static const StarDeltaWiring w{
        ST::kRest,
        {{"SB1", 1, Contact::NormallyClosed},
         {"SB2", 2, Contact::NormallyOpen},
         {"SB3", 7, Contact::NormallyClosed}},
        {{"FR", 6}},
        {{"KM1", 3}, {"KM3", 4}, {"KM2", 5}},
        {"HL1", "HL2", "HL3", "HL4"},
        {{0, 1}, {1, 3}, {2, 2}},
        {{2, 5}, {3, 6}, {1, 4}, {0, 7}},
    };
    return w;
}

} // namespace

// kRest holds '1' at characters 1, 6 and 7, which are the normally closed SB1, FR and SB3.
ST::ST(TimerService& timers) : StarDeltaControl(timers, stWiring()) {}

const IoTable& ST::ioTable() const {
    static const IoTable table{3500,
                               {
                                   {"SB1", "I0.0", "Pulsante (NC) 'Stop'"},
                                   {"SB2", "I0.1", "Pulsante (NO) 'Start'"},
                                   {"KM1a", "I0.2", "Contatto (NO) ausiliario contattore KM1"},
                                   {"KM3a", "I0.3", "Contatto (NO) ausiliario contattore KM3"},
                                   {"KM2a", "I0.4", "Contatto (NO) ausiliario contattore KM2"},
                                   {"FR", "I0.5", "Contatto (NC) rel\xE8 termico"},
                                   {"SB3", "I0.6", "Pulsante (NC)simulazione emergenza esterna"},
                                   {"KM1", "Q0.0", "Contattore di Linea"},
                                   {"KM2", "Q0.1", "Contattore Stella"},
                                   {"KM3", "Q0.2", "Contattore Triangolo"},
                                   {"HL2", "Q0.3", "Lampada Blu 'Motore Fermo'"},
                                   {"HL3", "Q0.4", "Lampada Verde 'Marcia Stella'"},
                                   {"HL4", "Q0.5", "Lampada Verde 'Marcia Triangolo'"},
                                   {"HL1", "Q0.6", "Lampada Gialla 'Rel\xE8 Termico'"},
                               }};
    return table;
}

ProcessoParams plant02Window() {
    ProcessoParams params;
    params.caption = " 02-Teleavviatore Stella/Triangolo per M.A.T.";
    params.closedHeightTwips = 4110;
    params.openHeightTwips = 6210;
    params.ioCheckCaption = "I/O";
    params.layout = {5370,
                     {0, 0, 5295, 3735},
                     {4380, 2460, 555, 315},
                     {4380, 2880, 855, 375},
                     {4380, 3300, 855, 375},
                     {0, 3780, 5355, 2055}};
    // Plant 03 sets this placement to None, and plants 00 and 01 leave it unset.
    params.plcPlacement = PlcPlacement::BesidePlant;
    return params;
}

} // namespace brenvik

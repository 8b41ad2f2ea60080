// Plant 03, two-unit automatic cycle: the wiring of ST2 on the star-delta board.
#include "simulator/plants/motor_starters/core/plant_03_st2.h"

namespace brenvik {

namespace {

// The wiring is held in a function-local static because the board keeps a reference to it for the
// life of each ST2.
const StarDeltaWiring& st2Wiring() {
    // Inputs and outputs run past the first byte: character n is bit (n-1) mod 8 of byte (n-1)/8,
    // so FR1 on character 9 is I1.0 and FR2 on character 10 is I1.1. Contactor index 3 is KM4,
    // with auxiliary I0.4, driven from Q0.3; indices 0 to 2 keep the line, delta, star order KM1,
    // KM3, KM2. The lamp drives feed HL1 and HL4 from characters 9 and 10, which are Q1.0 and
    // Q1.1.
    static const StarDeltaWiring w{
        ST2::kRest,
        {{"SB1", 1, Contact::NormallyClosed},
         {"SB2", 2, Contact::NormallyOpen},
         {"SB3", 4, Contact::NormallyOpen},
         {"SB4", 6, Contact::NormallyClosed}},
        {{"FR1", 9}, {"FR2", 10}},
        {{"KM1", 3}, {"KM3", 7}, {"KM2", 8}, {"KM4", 5}},
        {"HL1", "HL2", "HL3", "HL4", "HL5", "HL6"},
        {{0, 1}, {1, 3}, {2, 2}, {3, 4}},
        {{5, 8}, {4, 7}, {3, 10}, {2, 6}, {1, 5}, {0, 9}},
    };
    return w;
}

} // namespace

// kRest holds '1' at characters 1, 6, 9 and 10, which are SB1, SB4, FR1 and FR2, all normally
// closed.
ST2::ST2(TimerService& timers) : StarDeltaControl(timers, st2Wiring()) {}

// The board's KM_Stato calls this after every contactor change, so M1's picture and M2's flag
// update together. contactor(3) is KM4 and, since it is checked by at, it needs the fourth slot
// this wiring provides.
void ST2::Aggiorna_Motore() {
    StarDeltaControl::Aggiorna_Motore();
    motorM2Running_ = contactor(3).energised();
}

const IoTable& ST2::ioTable() const {
    static const IoTable table{4000,
                               {
                                   {"SB1", "I0.0", "Pulsante (NC) 'Arresto'"},
                                   {"SB2", "I0.1", "Pulsante (NO) 'Marcia motore M1'"},
                                   {"KM1a", "I0.2", "Contatto (NO) ausiliaria contattore KM1"},
                                   {"SB3", "I0.3", "Pulsante (NO) 'Marcia motore M2'"},
                                   {"KM4a", "I0.4", "Contatto (NO) ausiliario contattore KM4"},
                                   {"SB4", "I0.5", "Pulsante (NC) simulazione emergenza esterna"},
                                   {"KM3a", "I0.6", "Contatto (NO) ausiliario contattore KM3"},
                                   {"KM2a", "I0.7", "Contatto (NO) ausiliario contattore KM2"},
                                   {"FR1", "I1.0", "Contatto (NC) rel\xE8 termico motore M1"},
                                   {"FR2", "I1.1", "Contatto (NC) rel\xE8 termico motore M2"},
                                   {"KM1", "Q0.0", "Contattore Linea Motore M1 "},
                                   {"KM2", "Q0.1", "Contattore Stella Motore M1 "},
                                   {"KM3", "Q0.2", "Contattore Triangolo Motore M1 "},
                                   {"KM4", "Q0.3", "Contattore Linea Motore M2 "},
                                   {"HL2", "Q0.4", "Lampada Blu 'Arresto Motore M1'"},
                                   {"HL3", "Q0.5", "Lampada Verde 'Marcia Motore M1'"},
                                   {"HL5", "Q0.6", "Lampada Blu 'Arresto Motore M2'"},
                                   {"HL6", "Q0.7", "Lampada Verde 'Marcia Motore M2'"},
                                   {"HL1", "Q1.0", "Lampada Gialla 'Termico Motore M1'"},
                                   {"HL4", "Q1.1", "Lampada Gialla 'Termico Motore M2'"},
                               }};
    return table;
}

ProcessoParams plant03Window() {
    ProcessoParams params;
    params.caption = " 03-Ciclo automatico per due unit\xE0 operatrici.";
    params.closedHeightTwips = 4230;
    params.openHeightTwips = 6345;
    params.ioCheckCaption = "Assegnazione I/O";
    params.layout = {6390,
                     {0, 0, 6375, 3855},
                     {60, 3540, 1635, 315},
                     {5460, 3000, 855, 375},
                     {5460, 3420, 855, 375},
                     {0, 3960, 6375, 1995}};
    params.plcPlacement = PlcPlacement::None;
    return params;
}

} // namespace brenvik

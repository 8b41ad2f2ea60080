// Plant 01, reversing starter: wiring of the control INV.
#include "simulator/plants/motor_starters/core/plant_01_inv.h"

namespace brenvik {

// kRest holds '1' at characters 2, 6 and 7, which are the normally closed SB1 (I0.1), FR (I0.5)
// and SB4 (I0.6).
INV::INV(TimerService& timers) : MotorControl(timers, kRest) {}

// Aggiorna_Motore runs after the contactor is set, so the motor flag sees KM1's new state together
// with KM2's current one; the inputs, with auxiliary I0.0, are then published.
void INV::KMAStato(char s) {
    km1_.set(s, Ingressi_Locali);
    Aggiorna_Motore();
    publishInputs(Ingressi_Locali);
}

void INV::KMIStato(char s) {
    km2_.set(s, Ingressi_Locali);
    Aggiorna_Motore();
    publishInputs(Ingressi_Locali);
}

// KM1 and KM2 are set one after the other and each publishes the inputs, so a write that goes from
// KM2 closed to KM1 closed first publishes both auxiliaries closed. The SET_HL setters are named
// by output, not by lamp: character 5 (Q0.4) goes to HL4 and character 6 (Q0.5) goes to HL1.
void INV::driveOutputs(const std::string& uscite) {
    KMAStato(charAt(uscite, 1));
    KMIStato(charAt(uscite, 2));
    SET_HL1(charAt(uscite, 5));
    SET_HL2(charAt(uscite, 4));
    SET_HL3(charAt(uscite, 3));
    SET_HL4(charAt(uscite, 6));
    SET_HL5(charAt(uscite, 7));
}

// Numbers 1 to 4 pick their lamp; every other value, 0 and negatives included, returns HL5.
const Lamp& INV::hl(int n) const {
    switch (n) {
    case 1:
        return hl1_;
    case 2:
        return hl2_;
    case 3:
        return hl3_;
    case 4:
        return hl4_;
    default:
        return hl5_;
    }
}

bool INV::gesture(std::string_view element, Gesture g) {
    // The toggle reads the contactor's flag, so a double click on a closed KM1 opens it; the next
    // output write sets it again from the PLC's Q0.0.
    if (element == "KM1" && g == Gesture::DoubleClick) {
        KMAStato(km1_.energised() ? '0' : '1');
    } else if (element == "KM2" && g == Gesture::DoubleClick) {
        KMIStato(km2_.energised() ? '0' : '1');
    } else if (!buttonOrRelayGesture({{"SB1", sb1_}, {"SB2", sb2_}, {"SB3", sb3_}, {"SB4", sb4_}}, fr_,
                                     element, g)) {
        return false;
    }
    repaint();
    return true;
}

const IoTable& INV::ioTable() const {
    // The table is a function-local static, built on the first call and shared by all INV objects.
    static const IoTable table{3700,
                               {
                                   {"KM1a", "I0.0", "Contatto (NO) ausiliario contattore KM1"},
                                   {"SB1", "I0.1", "Pulsante (NC) 'Stop'"},
                                   {"SB2", "I0.2", "Pulsante (NO) 'Marcia Avanti'"},
                                   {"SB3", "I0.3", "Pulsante (NO) 'Marcia Indietro'"},
                                   {"KM2a", "I0.4", "Contatto (NO) ausiliario contattore KM2"},
                                   {"FR", "I0.5", "Contatto (NC) rel\xE8 termico"},
                                   {"SB4", "I0.6", "Pulsante (NC) simulatore emergenza esterna"},
                                   {"KM1", "Q0.0", "Contattore Marcia Indietro"},
                                   {"KM2", "Q0.1", "Contattore Marcia Avanti"},
                                   {"HL2", "Q0.2", "Lampada Blu"},
                                   {"HL3", "Q0.3", "Lampada Verde"},
                                   {"HL4", "Q0.4", "Lampada Verde"},
                                   {"HL1", "Q0.5", "Lampada Gialla"},
                                   {"HL5", "Q0.6", "Lampada Rossa"},
                               }};
    return table;
}

ProcessoParams plant01Window() {
    ProcessoParams params;
    params.caption = " 01-Inversione di Marcia M.A.T.";
    params.closedHeightTwips = 4350;
    params.openHeightTwips = 6405;
    params.ioCheckCaption = "Assegnazione I/O";
    params.layout = {7800,
                     {0, 0, 7800, 3600},
                     {60, 3630, 1635, 255},
                     {6060, 3600, 795, 375},
                     {6900, 3600, 795, 375},
                     {0, 3975, 7785, 2055}};
    return params;
}

} // namespace brenvik

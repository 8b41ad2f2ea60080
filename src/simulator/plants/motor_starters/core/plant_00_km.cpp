// Plant 00, motor start and stop: wiring of the control KM.
#include "simulator/plants/motor_starters/core/plant_00_km.h"

namespace brenvik {

// kRest holds '1' at characters 1, 4 and 5, which are the normally closed SB1 (I0.0), FR (I0.3)
// and SB3 (I0.4); character n is input I0.(n-1) at rest.
KM::KM(TimerService& timers) : MotorControl(timers, kRest) {}

// The contactor writes its auxiliary contact I0.2 into the local inputs, the motor flag copies its
// energised state, and the changed inputs are published at once.
void KM::KMStato(char s) {
    km_.set(s, Ingressi_Locali);
    motorRunning_ = km_.energised();
    publishInputs(Ingressi_Locali);
}

// Output character n is Q0.(n-1): character 1 drives KM on Q0.0, 2 the blue HL2, 3 the green HL3
// and 4 the yellow HL1.
void KM::driveOutputs(const std::string& uscite) {
    KMStato(charAt(uscite, 1));
    Stato_LMarcia(charAt(uscite, 3));
    Stato_LArresto(charAt(uscite, 2));
    Stato_LRT(charAt(uscite, 4));
}

bool KM::gesture(std::string_view element, Gesture g) {
    if (element == "KM" && g == Gesture::DoubleClick) {
        // Forced opening: the coil marker keeps its colour until the next output write.
        km_.forceOpen(Ingressi_Locali);
        motorRunning_ = false;
        publishInputs(Ingressi_Locali);
    } else if (!buttonOrRelayGesture({{"SB1", sb1_}, {"SB2", sb2_}, {"SB3", sb3_}}, fr_, element, g)) {
        return false;
    }
    repaint();
    return true;
}

const IoTable& KM::ioTable() const {
    // The table is built on the first call and shared by every KM.
    static const IoTable table{3300,
                               {
                                   {"SB1", "I0.0", "Pulsante (NC) Stop"},
                                   {"SB2", "I0.1", "Pulsante (NO) Start"},
                                   {"KMa", "I0.2", "Contatto (NO) ausiliario  contattore KM"},
                                   {"FR", "I0.3", "Contatto (NC) rel\xE8 termico"},
                                   {"SB3", "I0.4", "Pulsante (NC) "},
                                   {"KM", "Q0.0", "Contattore di linea "},
                                   {"HL2", "Q0.1", "Lampada Blu"},
                                   {"HL3", "Q0.2", "Lampada Verde"},
                                   {"HL1", "Q0.3", "Lampada Gialla"},
                               }};
    return table;
}

ProcessoParams plant00Window() {
    ProcessoParams params;
    params.caption = " 00-Marcia/arresto M.A.T.";
    params.closedHeightTwips = 3495;
    params.openHeightTwips = 5445;
    params.ioCheckCaption = "Assegn. I/O";
    params.settingsTabTitle = "Ipostazioni";
    params.layout = {6600,
                     {0, 0, 6600, 3120},
                     {60, 2820, 1215, 255},
                     {2160, 1800, 795, 375},
                     {2160, 2220, 795, 375},
                     {0, 3120, 6585, 1950}};
    return params;
}

} // namespace brenvik

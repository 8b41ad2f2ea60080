// Plant 16, pedestrian traffic light: wiring of the control ctr_Semaf1.
#include "simulator/plants/traffic_light/core/plant_16_semaf1.h"

namespace brenvik {

namespace {
// Output character k (1..5) to lamp label: Q0.0 HL4, Q0.1 HL5, Q0.2 HL1, Q0.3 HL2, Q0.4 HL3.
constexpr int kLampOfOutput[5] = {4, 5, 1, 2, 3};
} // namespace

ctr_Semaf1::ctr_Semaf1(TimerService& timers) : Controllo_Processo(timers, kRest), Ingressi_Locali(kRest) {}

const Lamp& ctr_Semaf1::hl(int n) const { return hl_[(n >= 1 && n <= 5 ? n : 1) - 1]; }

void ctr_Semaf1::driveOutputs(const std::string& uscite) {
    outputs_.apply(uscite, [this](int k, char c) {
        hl_[kLampOfOutput[k - 1] - 1].set(c);
        ++lampSetterCalls_;
    });
}

bool ctr_Semaf1::gesture(std::string_view element, Gesture g) {
    PushButton* button = element == "SB2" ? &sb2_ : element == "SB1" ? &sb1_ : nullptr;
    if (!button || (g != Gesture::Press && g != Gesture::Release)) return false;
    if (g == Gesture::Press)
        button->press(Ingressi_Locali);
    else
        button->release(Ingressi_Locali);
    publishInputs(Ingressi_Locali);
    repaint();
    return true;
}

const IoTable& ctr_Semaf1::ioTable() const {
    static const IoTable table{3300,
                               {
                                   {"SB2", "I0.0", "Pulsante (NA) prenotazione pedone"},
                                   {"SB1", "I0.1", "Pulsante (NA) prenotazione pedone"},
                                   {"HL4", "Q0.0", "Lampada rossa pedonale"},
                                   {"HL5", "Q0.1", "Lampada Verde Pedonale"},
                                   {"HL1", "Q0.2", "Lampada Rossa Veicoli"},
                                   {"HL2", "Q0.3", "Lampada Gialla Veicoli"},
                                   {"HL3", "Q0.4", "Lampada Verde Veicoli"},
                               }};
    return table;
}

ProcessoParams plant16Window() {
    ProcessoParams params;
    params.caption = " 16-Semaforo Pedonale.";
    params.closedHeightTwips = 2865;
    params.openHeightTwips = 4725;
    params.ioCheckCaption = "Assegnazione  I/O";
    params.layout = {6600,
                     {0, 0, 6600, 2490},
                     {60, 2130, 1635, 255},
                     {4560, 2040, 795, 375},
                     {5400, 2040, 795, 375},
                     {0, 2490, 6585, 1860}};
    params.statiLOffsetTwips = 20;
    params.statiLAfterLeft = true;
    return params;
}

} // namespace brenvik

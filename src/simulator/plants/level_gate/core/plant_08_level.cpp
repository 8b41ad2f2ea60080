// Plant 08, tank level control: devices, the three level timers and the level switches.
#include "simulator/plants/level_gate/core/plant_08_level.h"

#include <algorithm>

namespace brenvik {

namespace {
// Input characters of the level switches and the thermal relay.
constexpr int kSL1 = 1, kSL2 = 2, kFR1 = 3, kSL3 = 4, kSL4 = 5, kSL5 = 6;
// Input characters of the selectors SA1..SA4.
constexpr std::array<int, 4> kSelectorChar{7, 9, 10, 11};
} // namespace

// Each of the three timers gets the same 200 ms period and its own tick. The valve and pump
// handlers switch them on and off.
Ctr_Level0::Ctr_Level0(TimerService& timers) : Controllo_Processo(timers, kRest) {
    timEV1 = timers_.createTimer(kTickMs, [this] { tickFill(); });
    timEV2 = timers_.createTimer(kTickMs, [this] { tickDrain(); });
    timP1 = timers_.createTimer(kTickMs, [this] { tickPump(); });
}

Ctr_Level0::~Ctr_Level0() = default;

void Ctr_Level0::driveOutputs(const std::string& uscite) {
    // Output positions map as 1 to YV1, 2 to pump KM1, 3 to YV2, and 4 to 7 to lamps HL1 to HL4
    // through the index k-4; for example, k = 6 drives HL3.
    outputs_.apply(uscite, [this](int k, char c) {
        switch (k) {
        case 1:
            Valvola_YV1(c);
            break;
        case 2:
            Pompa_P1(c);
            break;
        case 3:
            Valvola_YV2(c);
            break;
        default:
            hl_[static_cast<std::size_t>(k - 4)].set(c);
            break;
        }
    });
}

void Ctr_Level0::Valvola_YV1(char c) {
    // Any character other than '1' closes the valve and stops its timer.
    inletOpen_ = (c == '1');
    timEV1->setEnabled(inletOpen_);
}

void Ctr_Level0::Pompa_P1(char c) {
    Pompa_On = (c == '1');
    timP1->setEnabled(Pompa_On);
    pumpPicture_ = Pompa_On ? PumpPicture::Running : PumpPicture::Stopped;
    // The pump pipes depend on both the pump and the loading tank, so they are recomputed whenever
    // either one changes.
    Aggiorna_Tubi_Pompa();
}

void Ctr_Level0::Valvola_YV2(char c) {
    Scarico_Aperto = (c == '1');
    timEV2->setEnabled(Scarico_Aperto);
    Aggiorna_Tubi_Scarico();
}

void Ctr_Level0::Aggiorna_Tubi_Scarico() {
    if (!Scarico_Aperto)
        drainPicture_ = DrainPicture::Closed;
    else
        drainPicture_ = Serbatoio_Vuoto ? DrainPicture::OpenEmpty : DrainPicture::Flowing;
}

void Ctr_Level0::tickFill() {
    // Each tick adds 8 to the loading level, capped at kFondoVasca; for example, 465 becomes 473.
    Livello_Carico = std::min(Livello_Carico + kFillStep, kFondoVasca);
    Aggiorna_Vasca();
    repaint();
}

void Ctr_Level0::tickDrain() {
    // The main tank drains 7 per tick only while it is not marked empty. For example, 52 drops to
    // 45; that is under 50, so Aggiorna_Serbatoio marks it empty and draining stops at 45.
    if (!Serbatoio_Vuoto) Livello_Principale = std::max(Livello_Principale - kDrainStep, 0);
    Aggiorna_Serbatoio();
    repaint();
}

void Ctr_Level0::tickPump() {
    // The pump moves 5 from the loading tank to the main tank while the loading tank is not empty.
    // For example, 48 drops to 43; that is under 45, so further ticks move nothing, although the
    // pump stays on.
    if (!Vasca_Vuota) {
        Livello_Carico = std::max(Livello_Carico - kPumpStep, 0);
        Livello_Principale = std::min(Livello_Principale + kPumpStep, kFondoSerbatoio);
    }
    // Both levels may have changed, so both tanks' switches are re-evaluated.
    Aggiorna_Serbatoio();
    Aggiorna_Vasca();
    repaint();
}

void Ctr_Level0::Aggiorna_Vasca() {
    // The current input string is read, single characters are changed and the whole string is
    // published again.
    std::string s = statoIngressi();
    // SL1 has hysteresis: it opens ('0') above 825 and closes again below 725. Between the two it
    // keeps its last state.
    if (Livello_Carico > 825) {
        markerRed_[0] = true;
        setCharAt(s, kSL1, '0');
    } else if (Livello_Carico < 725) {
        markerRed_[0] = false;
        setCharAt(s, kSL1, '1');
    }
    // SL2 and the empty flag switch at 45 and 145, and keep their last state in between.
    if (Livello_Carico < 45) {
        Vasca_Vuota = true;
        Aggiorna_Tubi_Pompa();
        markerRed_[1] = true;
        setCharAt(s, kSL2, '0');
    } else if (Livello_Carico > 145) {
        Vasca_Vuota = false;
        Aggiorna_Tubi_Pompa();
        markerRed_[1] = false;
        setCharAt(s, kSL2, '1');
    }
    publishInputs(s);
}

void Ctr_Level0::Aggiorna_Serbatoio() {
    std::string s = statoIngressi();
    const bool half = Livello_Principale > 700; // SL4 has no hysteresis
    markerRed_[3] = half;
    setCharAt(s, kSL4, half ? '0' : '1');
    // SL5 opens above 1305 and closes below 1205.
    if (Livello_Principale > 1305) {
        markerRed_[4] = true;
        setCharAt(s, kSL5, '0');
    } else if (Livello_Principale < 1205) {
        markerRed_[4] = false;
        setCharAt(s, kSL5, '1');
    }
    // SL3 switches at 50 and 80. The same test sets Serbatoio_Vuoto, which also stops draining and
    // changes the drain picture.
    if (Livello_Principale < 50) {
        markerRed_[2] = true;
        setCharAt(s, kSL3, '0');
        Serbatoio_Vuoto = true;
        Aggiorna_Tubi_Scarico();
    } else if (Livello_Principale > 80) {
        Serbatoio_Vuoto = false;
        Aggiorna_Tubi_Scarico();
        markerRed_[2] = false;
        setCharAt(s, kSL3, '1');
    }
    publishInputs(s);
}

bool Ctr_Level0::gesture(std::string_view element, Gesture g) {
    PushButton* button = element == "SB1"   ? &sb1_
                         : element == "SB3" ? &sb3_
                         : element == "SB2" ? &sb2_
                                            : nullptr;
    std::string s = statoIngressi();
    // The buttons respond only to Press and Release. A Click on a button matches neither later
    // branch, so it returns false.
    if (button && (g == Gesture::Press || g == Gesture::Release)) {
        if (g == Gesture::Press)
            button->press(s);
        else
            button->release(s);
    } else if (element.size() == 3 && element.substr(0, 2) == "SA" && element[2] >= '1' &&
               element[2] <= '4' && g == Gesture::Click) {
        const auto i = static_cast<std::size_t>(element[2] - '1');
        Stato_Selettori[i] = Stato_Selettori[i] == 0 ? 1 : 0;
        setCharAt(s, kSelectorChar[i], Stato_Selettori[i] == 1 ? '1' : '0');
    } else if (element == "FR1" && g == Gesture::Click) {
        // Tripping stops nothing; the next change of KM1 replaces the tripped picture.
        Termico_Intervenuto = !Termico_Intervenuto;
        pumpPicture_ = Termico_Intervenuto ? PumpPicture::Tripped : PumpPicture::Stopped;
        // FR1 is normally closed, so a tripped relay reports '0'.
        setCharAt(s, kFR1, Termico_Intervenuto ? '0' : '1');
    } else {
        // An unknown element or gesture publishes nothing, does not repaint and reports false.
        return false;
    }
    publishInputs(s);
    repaint();
    return true;
}

bool Ctr_Level0::buttonPressed(std::string_view name) const {
    if (name == "SB1") return sb1_.pressed();
    if (name == "SB3") return sb3_.pressed();
    if (name == "SB2") return sb2_.pressed();
    return false;
}

const IoTable& Ctr_Level0::ioTable() const {
    // The table is built once on first use and shared by every instance.
    static const IoTable table{4400,
                               {
                                   {"SL1", "I0.0", "Micro (NC) Livello Max vasca di carico"},
                                   {"SL2", "I0.1", "Micro (NC) Livello Min vasca di carico"},
                                   {"FR1", "I0.2", "Contatto (NC) Rel\xE8 Termico motore pompa P1"},
                                   {"SL3", "I0.3", "Micro (NC) Livello Min Serbatoio"},
                                   {"SL4", "I0.4", "Micro (NC) Livello 1/2 Serbatoio"},
                                   {"SL5", "I0.5", "Micro (NC) Livello Max Serbatoio"},
                                   {"SA1", "I0.6", "Selettore (NO) Automatico/Manuale"},
                                   {"SB1", "I0.7", "Pulsante (NC)"},
                                   {"SA2", "I1.0", "Selettore (NO) Comando Manuale elettrov. YV1"},
                                   {"SA3", "I1.1", "Selettore (NO) Comando Manuale elettrov. YV2"},
                                   {"SA4", "I1.2", "Selettore (NO) Comando Manuale Pompa P1"},
                                   {"SB3", "I1.3", "Pulsante (NC) 'Stop Automatico'"},
                                   {"SB2", "I1.4", "Pulsante (NO) 'Start Automatico'"},
                                   {"YV1", "Q0.0", "Elettrovalvola mandata Vasca di carico"},
                                   {"KM1", "Q0.1", "Contattore motore pompa P1"},
                                   {"YV2", "Q0.2", "Elettrovalvola scarico serbatoio"},
                                   {"HL1", "Q0.3", "Lampada verde 'Pompa ON'"},
                                   {"HL2", "Q0.4", "Lampada Gialla 'Termico Scattato'"},
                                   {"HL3", "Q0.5", "Lampada Rossa 'Vasca di Carico Vuota'"},
                                   {"HL4", "Q0.6", "Lampada Blu 'Modo Automatico' "},
                                   {"", "", ""},
                               }};
    return table;
}

ProcessoParams plant08Window() {
    ProcessoParams params;
    params.caption = " 08-Controllo Livello Serbatoio.";
    params.closedHeightTwips = 3765;
    params.openHeightTwips = 5775;
    params.ioCheckCaption = "Assegnazione  I/O";
    params.layout = {6825,
                     {0, 0, 6855, 3375},
                     {120, 3060, 1635, 255},
                     {5100, 2940, 735, 375},
                     {6000, 2940, 735, 375},
                     {0, 3420, 6795, 1995}};
    // The PLC window is placed below the plant window.
    params.plcPlacement = PlcPlacement::BelowPlant;
    return params;
}

} // namespace brenvik

// Plant 12: output routines, gravity drain, tank ticks, operator devices and the I/O table.
#include "simulator/plants/mixers/core/plant_12_mis2.h"

namespace brenvik {

namespace {
constexpr std::array<int, 2> kBF{1, 2};
constexpr int kBL1 = 3, kBL2 = 4, kSB1 = 5, kSA = 6;
constexpr std::array<std::string_view, 10> kButtonNames{"SB11", "SB10", "SB2", "SB3", "SB4",
                                                        "SB5",  "SB6",  "SB7", "SB8", "SB9"};
} // namespace

ctr_Mis2::ctr_Mis2(TimerService& timers) : MixerControl(timers, kRest, 15, 8) {
    for (int line = 0; line < 2; ++line)
        timFill_[static_cast<std::size_t>(line)] =
            timers_.createTimer(kDesignFillMs, [this, line] { fillTick(line); });
    timP3 = timers_.createTimer(kDesignDrainMs, [this] { drainTick(); });
    declareSpeed("ME_SpedP1", SpeedKind::IntervalMs, 200);
    declareSpeed("ME_SpedP2", SpeedKind::IntervalMs, 200);
    declareSpeed("ME_SpedS", SpeedKind::Text, 100);
}

ctr_Mis2::~ctr_Mis2() = default;

void ctr_Mis2::speedChanged(const SpeedSetting& s) {
    Timer& t = s.name == "ME_SpedP1" ? *timFill_[0] : s.name == "ME_SpedP2" ? *timFill_[1] : *timP3;
    t.setInterval(intervalOf(s));
}

int ctr_Mis2::fillInterval(int line) const { return timFill_.at(static_cast<std::size_t>(line))->interval(); }
int ctr_Mis2::drainInterval() const { return timP3->interval(); }

MixerControl::ValvePicture ctr_Mis2::valvePicture(int line) const {
    if (!valveOpen(line)) return ValvePicture::Closed;
    return pumpOn(line) ? ValvePicture::Flowing : ValvePicture::OpenIdle;
}

void ctr_Mis2::driveOutputs(const std::string& uscite) {
    dispatch(uscite, [this](int k, char c) {
        switch (k) {
        case 1:
            Valvola(0, c);
            break;
        case 2:
        case 3:
            Pompa(k - 2, c);
            break;
        case 4:
            Valvola(1, c);
            break;
        case 5:
            Valvola_YV3(c);
            break;
        case 6:
            Motore_Mescolatore(c);
            break;
        case 15:
            Valvola_Aperta[3] = (c == '1'); // steam drawn only; nothing heats
            break;
        default:
            setLamp(k - 7, c);
            break;
        }
    });
}

void ctr_Mis2::Pompa(int line, char c) {
    Pompa_Attiva[static_cast<std::size_t>(line)] = (c == '1');
    Flusso(line, lineFull(line));
}

void ctr_Mis2::Valvola(int line, char c) {
    Valvola_Aperta[static_cast<std::size_t>(line)] = (c == '1');
    Flusso(line, lineFull(line));
}

// A gravity drain starts only when the valve opens on a tank that is not empty.
void ctr_Mis2::Valvola_YV3(char c) {
    Valvola_Aperta[2] = (c == '1');
    Valvola_Scarico(Valvola_Aperta[2], Serbatoio_Vuoto, *timP3);
}

void ctr_Mis2::Flusso(int line, bool abilita) {
    const auto i = static_cast<std::size_t>(line);
    std::string s = statoIngressi();
    if (abilita) {
        lines_[i].restart();
    } else {
        lines_[i].stop();
        setCharAt(s, kBF[i], '0');
    }
    timFill_[i]->setEnabled(abilita);
    report(s);
}

void ctr_Mis2::fillTick(int line) {
    const auto i = static_cast<std::size_t>(line);
    tank_.fillTick(lines_[i]);
    std::string s = statoIngressi();
    setCharAt(s, kBF[i], lines_[i].pulse ? '1' : '0');
    Aggiorna_AIW0();
    showLevelCode(s, 2);
    report(s);
}

void ctr_Mis2::drainTick() {
    tank_.drainTick();
    Aggiorna_AIW0();
    std::string s = statoIngressi();
    showLevelCode(s, 1);
    drainTicked(Valvola_Aperta[2], Serbatoio_Vuoto);
    report(s);
}

void ctr_Mis2::showLevelCode(std::string& ingressi, int emptyBelow) {
    const int code = levelCode(tank_.litres(), emptyBelow);
    levelCodeShown_ = code;
    setCharAt(ingressi, kBL1, (code & 2) ? '1' : '0');
    setCharAt(ingressi, kBL2, (code & 1) ? '1' : '0');
    Serbatoio_Vuoto = tank_.litres() < emptyBelow;
}

void ctr_Mis2::Aggiorna_AIW0() {
    aiw0_ = tank_.volts();
    etAI_ = voltsText(aiw0_);
}

bool ctr_Mis2::gesture(std::string_view element, Gesture g) {
    std::string s = statoIngressi();
    const bool pressRelease = (g == Gesture::Press || g == Gesture::Release);
    if (element == "SB1" && pressRelease) {
        mushroomHeld_ = (g == Gesture::Press);
        repaint();
        return true;
    }
    if (element == "SB1" && g == Gesture::Click) {
        Emergenza_On = !Emergenza_On;
        setCharAt(s, kSB1, Emergenza_On ? '0' : '1');
    } else if (element == "SA" && g == Gesture::Click) {
        Selettore_On = !Selettore_On;
        setCharAt(s, kSA, Selettore_On ? '1' : '0');
    } else if ((element == "BL" || element == "LIV") && pressRelease) {
        (element == "BL" ? codeTableShown_ : capacityShown_) = (g == Gesture::Press);
        repaint();
        return true;
    } else {
        std::size_t i = 0;
        while (i < kButtonNames.size() && kButtonNames[i] != element)
            ++i;
        if (i == kButtonNames.size() || !pressRelease) return false;
        if (g == Gesture::Press)
            buttons_[i].press(s);
        else
            buttons_[i].release(s);
    }
    report(s);
    return true;
}

const IoTable& ctr_Mis2::ioTable() const {
    static const IoTable table{3880,
                               {
                                   {"BF1", "I0.0", "Trasduttore digitale portata prodotto 1"},
                                   {"BF2", "I0.1", "Trasduttore digitale portata prodotto 2"},
                                   {"BL1", "I0.2", "Bit 1 trasdutorre livello"},
                                   {"BL2", "I0.3", "Bit 0 trasdutorre livello"},
                                   {"SB1", "I0.4", "Pulsante (NC) emergenza esterna"},
                                   {"SA", "I0.5", "Selettore (NO) 'Manuale/Automatico'"},
                                   {"SB11", "I0.6", "Pulsante (NO) 'Start automatico'"},
                                   {"SB10", "I0.7", "Pulsante (NC) 'Stop automatico'"},
                                   {"SB2", "I1.0", "Pulsante (NO) Start Carico prodotto 1 in manuale"},
                                   {"SB3", "I1.1", "Pulsante (NC) Stop  Carico prodotto 1 in manuale"},
                                   {"SB4", "I1.2", "Pulsante (NO) Start Carico prodotto 2 in manuale"},
                                   {"SB5", "I1.3", "Pulsante (NC) Stop  Carico prodotto 2 in manuale"},
                                   {"SB6", "I1.4", "Pulsante (NO) Start Mescolatore-Vapore in manuale"},
                                   {"SB7", "I1.5", "Pulsante (NC) Stop  Mescolatore-Vapore in manuale"},
                                   {"SB8", "I1.6", "Pulsante (NO) Start Scarico Miscela in manuale"},
                                   {"SB9", "I1.7", "Pulsante (NC) Stop  Scarico Miscela in manuale"},
                                   {"YV1", "Q0.0", "Elettrovalvola mandata Prodotto 1"},
                                   {"KM1", "Q0.1", "Motore Pompa P1"},
                                   {"KM2", "Q0.2", "Motore Pompa P2"},
                                   {"YV2", "Q0.3", "Elettrovalvola mandata Prodotto 2"},
                                   {"YV3", "Q0.4", "Elettrovalvola Scarico miscela"},
                                   {"KM3", "Q0.5", "Motore Agitatore M3"},
                                   {"HL1", "Q0.6", "Lampada Verde "},
                                   {"HL2", "Q0.7", "Lampada Verde"},
                                   {"HL3", "Q1.0", "Lampada Verde"},
                                   {"HL4", "Q1.1", "Lampada Verde"},
                                   {"HL5", "Q1.2", "Lampada Gialla"},
                                   {"HL6", "Q1.3", "Lampada Blu "},
                                   {"HL7", "Q1.4", "Lampada Blu"},
                                   {"HL8", "Q1.5", "Lampada Rossa"},
                                   {"YV4", "Q1.6", "Elettrovalvola Vapore"},
                                   {"AI", "AIW0", "Valore analogico livello (0-10V) su ingresso AIW0",
                                    IoCellKind::Analog, AnalogShade::ToolTip},
                               }};
    return table;
}

ProcessoParams plant12Window() {
    ProcessoParams params;
    params.caption = " 12-Miscelatore di due liquidi";
    params.closedHeightTwips = 3795;
    params.openHeightTwips = 5865;
    params.ioCheckCaption = "Ass. I/O";
    params.layout = {6180,
                     {0, 0, 6135, 3375},
                     {60, 3180, 915, 195},
                     {4620, 3000, 615, 375},
                     {5280, 3000, 855, 375},
                     {0, 3480, 6195, 1995}};
    params.statiLOffsetTwips = 20;
    params.statiLClosing = StatiLClosing::AfterLedReset;
    params.sliders = {{"Portata Pompa P1", 1, 6, 1, 2, 5, true},
                      {"Portata Pompa P2", 1, 6, 1, 2, 5, true},
                      {"Portata Scarico", 1, 6, 1, 2, 6, true}};
    params.onSliders = [](Controllo_Processo& plant, const std::vector<int>& p, int) {
        plant.setSpeed("ME_SpedP1", (7 - p[0]) * 100);
        plant.setSpeed("ME_SpedP2", (7 - p[1]) * 100);
        plant.setSpeedText("ME_SpedS", std::to_string((7 - p[2]) * 100));
    };
    return params;
}

} // namespace brenvik

// Plant 10: output routines, tank and temperature ticks, operator devices and the I/O table.
#include "simulator/plants/mixers/core/plant_10_misc.h"

#include <cmath>

namespace brenvik {

namespace {
constexpr std::array<int, 2> kBF{1, 2}; // flow pulses BF1, BF2
constexpr int kBL1 = 5, kBL2 = 6, kBT = 8;
constexpr std::array<int, 5> kSelectorChar{10, 13, 14, 15, 16}; // SA1..SA5
} // namespace

ctr_Misc::ctr_Misc(TimerService& timers) : MixerControl(timers, kRest, 16, 8) {
    for (int line = 0; line < 2; ++line)
        timFill_[static_cast<std::size_t>(line)] =
            timers_.createTimer(kDesignTickMs, [this, line] { fillTick(line); });
    timP3 = timers_.createTimer(kDesignTickMs, [this] { drainTick(); });
    timVap = timers_.createTimer(kTemperatureTickMs, [this] { temperatureTick(); });
    timVap->setEnabled(true);
    declareSpeed("ME_Speed1", SpeedKind::IntervalMs, 300);
    declareSpeed("ME_Speed2", SpeedKind::IntervalMs, 300);
    declareSpeed("ME_SpeedS", SpeedKind::IntervalMs, 100);
}

ctr_Misc::~ctr_Misc() = default;

void ctr_Misc::speedChanged(const SpeedSetting& s) {
    Timer& t = s.name == "ME_Speed1" ? *timFill_[0] : s.name == "ME_Speed2" ? *timFill_[1] : *timP3;
    t.setInterval(intervalOf(s));
}

bool ctr_Misc::setValue(std::string_view element, double value) {
    if (element != "UpDown1" || !std::isfinite(value)) return false;
    return setSetPoint(static_cast<int>(std::lround(value)));
}

std::optional<double> ctr_Misc::value(std::string_view element) const {
    if (element != "UpDown1") return std::nullopt;
    return temp_.setPoint();
}

int ctr_Misc::fillInterval(int line) const { return timFill_.at(static_cast<std::size_t>(line))->interval(); }
int ctr_Misc::drainInterval() const { return timP3->interval(); }

MixerControl::ValvePicture ctr_Misc::valvePicture(int i) const {
    if (!valveOpen(i)) return ValvePicture::Closed;
    return pumpOn(i) ? ValvePicture::Flowing : ValvePicture::OpenIdle;
}

void ctr_Misc::driveOutputs(const std::string& uscite) {
    dispatch(uscite, [this](int k, char c) {
        switch (k) {
        case 1:
        case 2:
            Pompa(k - 1, c);
            break;
        case 3:
            Pompa_P3(c);
            break;
        case 4:
            Valvola_Aperta[3] = (c == '1');
            break;
        case 5:
            Motore_Mescolatore(c);
            motorPicture_[3] = mixerOn() ? MotorPicture::Running : MotorPicture::Stopped;
            break;
        case 6:
        case 7:
            Valvola(k - 6, c);
            break;
        case 8:
            Valvola_YV3(c);
            break;
        default:
            setLamp(k - 9, c);
            break;
        }
    });
}

// Pompa_P1 / Pompa_P2: a line fills exactly while its pump runs and its inlet valve is open.
void ctr_Misc::Pompa(int line, char c) {
    const auto i = static_cast<std::size_t>(line);
    Pompa_Attiva[i] = (c == '1');
    motorPicture_[i] = Pompa_Attiva[i] ? MotorPicture::Running : MotorPicture::Stopped;
    if (lineFull(line)) lines_[i].restart();
    Flusso(line, lineFull(line));
}

// Valvola_YV1 / Valvola_YV2.
void ctr_Misc::Valvola(int line, char c) {
    const auto i = static_cast<std::size_t>(line);
    Valvola_Aperta[i] = (c == '1');
    if (lineFull(line)) lines_[i].restart();
    Flusso(line, lineFull(line));
}

void ctr_Misc::Pompa_P3(char c) {
    Pompa_Attiva[2] = (c == '1');
    motorPicture_[2] = Pompa_Attiva[2] ? MotorPicture::Running : MotorPicture::Stopped;
    timP3->setEnabled(drainFull());
}

void ctr_Misc::Valvola_YV3(char c) {
    Valvola_Aperta[2] = (c == '1');
    timP3->setEnabled(drainFull());
}

// Flusso_P1 / Flusso_P2: start or stop the filling timer; a stop ends the pulse at once.
void ctr_Misc::Flusso(int line, bool abilita) {
    const auto i = static_cast<std::size_t>(line);
    timFill_[i]->setEnabled(abilita);
    std::string s = statoIngressi();
    if (!abilita) {
        lines_[i].stop();
        setCharAt(s, kBF[i], '0');
    }
    report(s);
}

void ctr_Misc::fillTick(int line) {
    const auto i = static_cast<std::size_t>(line);
    tank_.fillTick(lines_[i]);
    std::string s = statoIngressi();
    setCharAt(s, kBF[i], lines_[i].pulse ? '1' : '0');
    Aggiorna_AI();
    showLevelCode(s);
    report(s);
}

void ctr_Misc::drainTick() {
    tank_.drainTick();
    Aggiorna_AI();
    std::string s = statoIngressi();
    showLevelCode(s);
    if (*levelCodeShown_ == 0) temp_.resetShown();
    report(s);
}

void ctr_Misc::showLevelCode(std::string& ingressi) {
    const int code = levelCode(tank_.litres(), 2);
    levelCodeShown_ = code;
    setCharAt(ingressi, kBL1, (code & 2) ? '1' : '0');
    setCharAt(ingressi, kBL2, (code & 1) ? '1' : '0');
}

void ctr_Misc::temperatureTick() {
    const float shownBefore = temp_.shown();
    const std::string announcedBefore = changeText();
    const bool closed = temp_.tick(Valvola_Aperta[3], lineFull(0), lineFull(1));
    Aggiorna_AI();
    std::string s = statoIngressi();
    setCharAt(s, kBT, closed ? '1' : '0');
    // Every new temperature goes out (Change only when it or the thermostat differs); only a tick
    // that changes nothing the drawing shows skips the repaint.
    publishInputs(s);
    if (temp_.shown() != shownBefore || changeText() != announcedBefore) repaint();
}

bool ctr_Misc::setSetPoint(int degrees) {
    if (!temp_.setSetPoint(degrees)) return false;
    Aggiorna_AI();
    report(statoIngressi());
    return true;
}

void ctr_Misc::Aggiorna_AI() {
    aiw_ = {tank_.volts(), temp_.temperatureVolts(), temp_.setPointVolts()};
    for (std::size_t i = 0; i < aiw_.size(); ++i)
        aiText_[i] = voltsText(aiw_[i]);
}

bool ctr_Misc::gesture(std::string_view element, Gesture g) {
    std::string s = statoIngressi();
    const auto numbered = [&](std::string_view prefix, int count) -> int {
        if (element.size() != prefix.size() + 1 || element.substr(0, prefix.size()) != prefix) return -1;
        const int n = element.back() - '1';
        return n >= 0 && n < count ? n : -1;
    };
    if (const int i = numbered("SA", 5); i >= 0 && g == Gesture::Click) {
        const auto k = static_cast<std::size_t>(i);
        Selettore_On[k] = !Selettore_On[k];
        setCharAt(s, kSelectorChar[k], Selettore_On[k] ? '1' : '0');
    } else if (const int m = numbered("FR", 4); m >= 0 && g == Gesture::Click) {
        // A trip stops nothing; the next change of the motor's contactor redraws it.
        auto& relay = relays_[static_cast<std::size_t>(m)];
        relay.click(s);
        motorPicture_[static_cast<std::size_t>(m)] =
            relay.tripped() ? MotorPicture::Tripped : MotorPicture::Stopped;
    } else if ((element == "SB1" || element == "SB2") && (g == Gesture::Press || g == Gesture::Release)) {
        PushButton& b = element == "SB1" ? sb1_ : sb2_;
        if (g == Gesture::Press)
            b.press(s);
        else
            b.release(s);
    } else if (element == "BL" && (g == Gesture::Press || g == Gesture::Release)) {
        codeTableShown_ = (g == Gesture::Press);
        repaint();
        return true;
    } else {
        return false;
    }
    report(s);
    return true;
}

const IoTable& ctr_Misc::ioTable() const {
    static const IoTable table{3880,
                               {
                                   {"BF1", "I0.0", "Contatto (NO) Trasduttore  portata prodotto 1"},
                                   {"BF2", "I0.1", "Contatto (NO) Trasduttore  portata prodotto 2"},
                                   {"FR1", "I0.2", "Contatto (NC) rel\xE8 termico motore M1"},
                                   {"FR2", "I0.3", "Contatto (NC) rel\xE8 termico motore M2"},
                                   {"BL1", "I0.4", "Bit 1 Trasduttore Livello"},
                                   {"BL2", "I0.5", "Bit 0 Trasduttore Livello"},
                                   {"FR3", "I0.6", "Contatto (NC) Rel\xE8 termico motore M3"},
                                   {"BT", "I0.7", "Contatto (NO) Termostato temperatura miscela"},
                                   {"FR4", "I1.0", "Contatto (NC) Rel\xE8 termico motore M4"},
                                   {"SA1", "I1.1", "Contatto (NO) Selettore Automatico/Manuale"},
                                   {"SB1", "I1.2", "Pulsante (NO) Start Ciclo automatico"},
                                   {"SB2", "I1.3", "Pulsante (NC) Stop  Ciclo automatico"},
                                   {"SA2", "I1.4", "Contatto (NO) Selettore ON/OFF 'Carico Prodotto 1'"},
                                   {"SA3", "I1.5", "Contatto (NO) Selettore ON/OFF 'Carico Prodotto 2'"},
                                   {"SA4", "I1.6", "Contatto (NO) Selettore ON/OFF 'Scarico Miscela'"},
                                   {"SA5", "I1.7", "Contatto (NO) Selettore ON/OFF 'Agitatore-Vapore'"},
                                   {"KM1", "Q0.0", "Motore Pompa P1"},
                                   {"KM2", "Q0.1", "Motore Pompa P2"},
                                   {"KM3", "Q0.2", "Motore Pompa P3"},
                                   {"YV4", "Q0.3", "Elettrovalvola Vapore"},
                                   {"KM4", "Q0.4", "Motore Mescolatore"},
                                   {"YV1", "Q0.5", "Elettrovalvola Mandata Prodotto 1"},
                                   {"YV2", "Q0.6", "Elettrovalvola Mandata Prodotto 2"},
                                   {"YV3", "Q0.7", "Elettrovalvola Scarico Miscela"},
                                   {"HL1", "Q1.0", "Lampada Verde"},
                                   {"HL2", "Q1.1", "Lampada Verde"},
                                   {"HL3", "Q1.2", "Lampada Blu "},
                                   {"HL4", "Q1.3", "Lampada Rossa "},
                                   {"HL5", "Q1.4", "Lampada Gialla "},
                                   {"HL6", "Q1.5", "Lampada Gialla "},
                                   {"HL7", "Q1.6", "Lampada Gialla "},
                                   {"HL8", "Q1.7", "Lampada Gialla "},
                                   {"Level", "AIW0", "Segnale analogico 0-10 V Livello"},
                                   {"Temp", "AIW2", "Segnale analogico 0-10 V Temperatura"},
                                   {"Set_P", "AIW4", "Segnale analogico 0-10 V Set Point Temperatura"},
                               }};
    return table;
}

ProcessoParams plant10Window() {
    ProcessoParams params;
    params.caption = " 10-Miscelatore di due liquidi con controllo temperatura.";
    params.closedHeightTwips = 5400;
    params.openHeightTwips = 7425;
    params.ioCheckCaption = "Assegnazione  I/O";
    params.layout = {6150,
                     {0, 0, 6915, 4995},
                     {4500, 4140, 1635, 255},
                     {4500, 4560, 675, 375},
                     {5220, 4560, 855, 375},
                     {0, 5040, 6135, 1995}};
    params.statiLOffsetTwips = 0;
    params.statiLClosing = StatiLClosing::AfterLedReset;
    // Slider positions 1..6 stand for 600..100 ms; the positions set at load reach the plant, so
    // its intervals agree with what the sliders show from the start.
    for (const char* caption : {"Portata Pompa P1", "Portata Pompa P2", "Portata Pompa P3"})
        params.sliders.push_back({caption, 1, 6, 1, 2, 3, true});
    params.onSliders = [](Controllo_Processo& plant, const std::vector<int>& p, int) {
        plant.setSpeed("ME_Speed1", (7 - p[0]) * 100);
        plant.setSpeed("ME_Speed2", (7 - p[1]) * 100);
        plant.setSpeed("ME_SpeedS", (7 - p[2]) * 100);
    };
    return params;
}

} // namespace brenvik

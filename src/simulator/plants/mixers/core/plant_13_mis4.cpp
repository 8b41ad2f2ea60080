// Plant 13: the suction network, output routines, tank ticks, level switches, operator devices
// and the I/O table.
#include "simulator/plants/mixers/core/plant_13_mis4.h"

#include <algorithm>

namespace brenvik {

namespace {
// Input positions, counted from 1 in the order of the I/O table: SB1 at 1, SL1..SL4 at 2..5, SB2
// at 6, SL0 at 7, SB3 at 8, FR1 and FR2 at 9 and 10, SA at 11, SB4 at 12 and BF at 13.
constexpr int kSB4 = 12, kSA = 11, kBF = 13, kSL0 = 7;
// The switches are normally closed, so a reached level writes '0' at its position.
constexpr std::array<int, 4> kSL{2, 3, 4, 5}; // SL1..SL4, reached at 40, 80, 120, 160 litres
} // namespace

SuctionPipes suctionPipes(bool pumpOn, const std::array<bool, 4>& valveOpen) {
    SuctionPipes p;
    if (!pumpOn) return p;
    // Each product line carries liquid exactly when its valve is open. The loop below walks j = 2,
    // 1, 0 so each collector piece can use the one above it: with only D open, pieces 2, 1 and 0
    // all fill.
    for (std::size_t k = 0; k < 4; ++k)
        p.line[k] = valveOpen[k];
    // The collector piece above the junction of product B, C or D carries every product at or
    // below that junction.
    for (std::size_t j = 3; j-- > 0;)
        p.collector[j] = p.line[j + 1] || (j + 1 < 3 && p.collector[j + 1]);
    // The pump is fed whenever any valve is open. A feeds it through its own line, and B..D feed
    // it through collector piece 0.
    p.toPump = p.line[0] || p.collector[0];
    return p;
}

ctr_Mis4::ctr_Mis4(TimerService& timers) : MixerControl(timers, kRest, 16, 9) {
    timP1 = timers_.createTimer(kDesignFillMs, [this] { fillTick(); });
    timP3 = timers_.createTimer(kDesignDrainMs, [this] { drainTick(); });
    declareSpeed("ME_SpedP", SpeedKind::IntervalMs, 300);
    declareSpeed("ME_SpedS", SpeedKind::IntervalMs, 200);
}

ctr_Mis4::~ctr_Mis4() = default;

// Any name other than "ME_SpedP" sets the drain timer, so only the two declared names belong here.
void ctr_Mis4::speedChanged(const SpeedSetting& s) {
    (s.name == "ME_SpedP" ? *timP1 : *timP3).setInterval(intervalOf(s));
}

// Both are read back from the timers, so they show the interval last set by the constructor or by
// a speed.
int ctr_Mis4::fillInterval() const { return timP1->interval(); }
int ctr_Mis4::drainInterval() const { return timP3->interval(); }

// Only YV1..YV4 are returned; the drain valve YV5 at index 4 takes no part in filling.
std::array<bool, 4> ctr_Mis4::productValves() const {
    return {Valvola_Aperta[0], Valvola_Aperta[1], Valvola_Aperta[2], Valvola_Aperta[3]};
}

bool ctr_Mis4::anyProductOpen() const {
    const auto v = productValves();
    return std::any_of(v.begin(), v.end(), [](bool b) { return b; });
}

// An open valve shows flow only while the pump runs; a held product label leaves the picture
// unchanged.
MixerControl::ValvePicture ctr_Mis4::valvePicture(int i) const {
    if (!valveOpen(i)) return ValvePicture::Closed;
    return Pompa_Attiva ? ValvePicture::Flowing : ValvePicture::OpenIdle;
}

// k follows the output order of the I/O table from 1: YV1..YV4 at 1..4, KM2 at 5, KM1 at 6, YV5 at
// 7, and HL0..HL8 from 8 as lamps 0..8.
void ctr_Mis4::driveOutputs(const std::string& uscite) {
    dispatch(uscite, [this](int k, char c) {
        if (k <= 4) {
            Valvola_Prodotto(k - 1, c);
        } else if (k == 5) {
            Motore_Mescolatore(c);
            // Picture 1 is the mixer M2; writing its output replaces a tripped picture with
            // running or stopped.
            motorPicture_[1] = mixerOn() ? MotorPicture::Running : MotorPicture::Stopped;
        } else if (k == 6) {
            Pompa_P1(c);
        } else if (k == 7) {
            Valvola_YV5(c);
        } else {
            setLamp(k - 8, c);
        }
    });
}

// Valvola_YV1..YV4: the tank fills while the pump runs with at least one product valve open;
// every valve that opens while the pump runs restarts the delivered count.
void ctr_Mis4::Valvola_Prodotto(int i, char c) {
    // Opening a valve restarts the flow with the pump on, or stops it with the pump off. Closing
    // one stops the flow only when no other product valve still feeds the running pump; otherwise
    // the count carries on.
    Valvola_Aperta[static_cast<std::size_t>(i)] = (c == '1');
    if (c == '1')
        Flusso_P1(Pompa_Attiva);
    else if (!(Pompa_Attiva && anyProductOpen()))
        Flusso_P1(false);
}

void ctr_Mis4::Pompa_P1(char c) {
    Pompa_Attiva = (c == '1');
    // This also replaces a tripped picture of M1. The flow, and a restart of the delivered count,
    // follow only if some product valve is already open.
    motorPicture_[0] = Pompa_Attiva ? MotorPicture::Running : MotorPicture::Stopped;
    Flusso_P1(Pompa_Attiva && anyProductOpen());
}

void ctr_Mis4::Valvola_YV5(char c) {
    // Index 4 is YV5. The base routine works out the drain from the valve, the current empty flag
    // and the drain timer.
    Valvola_Aperta[4] = (c == '1');
    Valvola_Scarico(Valvola_Aperta[4], Serbatoio_Vuoto, *timP3);
}

void ctr_Mis4::Flusso_P1(bool abilita) {
    // The fill timer runs only while flow is enabled, so no fill ticks arrive with the pump or
    // every product valve shut.
    timP1->setEnabled(abilita);
    std::string s = statoIngressi();
    if (abilita) {
        line_.restart();
    } else {
        line_.stop();
        // Stopping forces BF to '0' so a pulse that was high at the stop does not stay reported.
        setCharAt(s, kBF, '0');
    }
    report(s);
}

void ctr_Mis4::fillTick() {
    // The supply flag goes in with the line, and BF then copies the line's pulse on every tick.
    tank_.fillTick(line_, Flusso_Abilitato);
    std::string s = statoIngressi();
    setCharAt(s, kBF, line_.pulse ? '1' : '0');
    Aggiorna_AIW0();
    // During filling the tank counts as empty below 2 litres, and on drain ticks below 1 litre. At
    // 1 litre a fill tick reports SL0 as '0' and a drain tick reports it as '1'.
    showSwitches(s, 2);
    report(s);
}

void ctr_Mis4::drainTick() {
    // Order matters: the level falls first, then the volts and switches follow it, and drainTicked
    // reads the empty flag that showSwitches has just set.
    tank_.drainTick();
    Aggiorna_AIW0();
    std::string s = statoIngressi();
    showSwitches(s, 1);
    drainTicked(Valvola_Aperta[4], Serbatoio_Vuoto);
    report(s);
}

void ctr_Mis4::showSwitches(std::string& ingressi, int emptyBelow) {
    const int l = tank_.litres();
    switchesShown_ = true;
    // SL0 reads '0' while the tank counts as empty. Switch n+1 reads '0' from 40·(n+1) litres: at
    // 85 litres SL1 and SL2 read '0', and SL3 and SL4 read '1'.
    Serbatoio_Vuoto = l < emptyBelow;
    setCharAt(ingressi, kSL0, Serbatoio_Vuoto ? '0' : '1');
    for (std::size_t n = 0; n < kSL.size(); ++n)
        setCharAt(ingressi, kSL[n], l >= 40 * static_cast<int>(n + 1) ? '0' : '1');
}

void ctr_Mis4::Aggiorna_AIW0() {
    aiw0_ = tank_.volts();
    etAI_ = voltsText(aiw0_);
}

bool ctr_Mis4::gesture(std::string_view element, Gesture g) {
    std::string s = statoIngressi();
    const bool pressRelease = (g == Gesture::Press || g == Gesture::Release);
    if (element.size() == 1 && element[0] >= 'A' && element[0] <= 'D' && pressRelease) {
        // Any held label stops whatever product flows; nothing is reported.
        labelHeld_[static_cast<std::size_t>(element[0] - 'A')] = (g == Gesture::Press);
        Flusso_Abilitato = (g == Gesture::Release);
        repaint();
        return true;
    }
    if (element == "SB4" && pressRelease) {
        // Moving the mushroom changes only the drawing; the input changes only when a click
        // latches or releases it.
        mushroomHeld_ = (g == Gesture::Press);
        repaint();
        return true;
    }
    if (element == "SB4" && g == Gesture::Click) {
        Emergenza_On = !Emergenza_On;
        // The emergency contact is normally closed, so a latched mushroom writes '0'.
        setCharAt(s, kSB4, Emergenza_On ? '0' : '1');
    } else if (element == "SA" && g == Gesture::Click) {
        Selettore_On = !Selettore_On;
        setCharAt(s, kSA, Selettore_On ? '1' : '0');
    } else if ((element == "FR1" || element == "FR2") && g == Gesture::Click) {
        // A trip stops nothing; a reset shows the stopped motor even while its contactor is on.
        const auto i = static_cast<std::size_t>(element[2] - '1');
        // The relay writes its own contact into s; index 0 or 1 comes from the element's third
        // character.
        relays_[i].click(s);
        motorPicture_[i] = relays_[i].tripped() ? MotorPicture::Tripped : MotorPicture::Stopped;
    } else if ((element == "SB1" || element == "SB2" || element == "SB3") && pressRelease) {
        // Buttons 0..2 are SB1..SB3, taken from the third character. Each writes its own NO or NC
        // contact into s.
        PushButton& b = buttons_[static_cast<std::size_t>(element[2] - '1')];
        if (g == Gesture::Press)
            b.press(s);
        else
            b.release(s);
    } else {
        // Unknown elements and unhandled gestures are refused without a report.
        return false;
    }
    // Each handled gesture apart from labels and mushroom moves ends in one report of the updated
    // inputs.
    report(s);
    return true;
}

const IoTable& ctr_Mis4::ioTable() const {
    // Rows follow the input positions 1..13 and the output order 1..16 used above, with the analog
    // row last.
    static const IoTable table{3880,
                               {
                                   {"SB1", "I0.0", "Pulsante (NO) Start ciclo"},
                                   {"SL1", "I0.1", "Micro (NC) Livello 1 serbatoio"},
                                   {"SL2", "I0.2", "Micro (NC) Livello 2 serbatoio"},
                                   {"SL3", "I0.3", "Micro (NC) Livello 3 serbatoio"},
                                   {"SL4", "I0.4", "Micro (NC) Livello 4 serbatoio"},
                                   {"SB2", "I0.5", "Pulsante (NC) Stop Ciclo"},
                                   {"SL0", "I0.6", "Micro (NC) Serbatoio vuoto"},
                                   {"SB3", "I0.7", "Pulsante (NO) Reset ind. manutenzione"},
                                   {"FR1", "I1.0", "Contatto (NC) rel\xE8 termico M1"},
                                   {"FR2", "I1.1", "Contatto (NC) rel\xE8 termico M2"},
                                   {"SA", "I1.2", "Selettore ON/OFF Scarico miscela"},
                                   {"SB4", "I1.3", "Pulsante (NC) emergenza esterna"},
                                   {"BF", "I1.4", "Contatto (NO) trasduttore digitale flusso"},
                                   {"YV1", "Q0.0", "Elettrovalvola mandata Prodotto A"},
                                   {"YV2", "Q0.1", "Elettrovalvola mandata Prodotto B"},
                                   {"YV3", "Q0.2", "Elettrovalvola mandata Prodotto C"},
                                   {"YV4", "Q0.3", "Elettrovalvola mandata Prodotto D"},
                                   {"KM2", "Q0.4", "Comando motore mescolatore M2"},
                                   {"KM1", "Q0.5", "Comando motore pompa P1"},
                                   {"YV5", "Q0.6", "Elettrovalcola Scarico miscela"},
                                   {"HL0", "Q0.7", "Lampada Rossa (Manutenzione M1)"},
                                   {"HL1", "Q1.0", "Lampada Rossa (Manutenzione M2)"},
                                   {"HL2", "Q1.1", "Lampada Verde (Ciclo Attivo)"},
                                   {"HL6", "Q1.2", "Lampada Blu (Fine Ciclo)"},
                                   {"HL3", "Q1.3", "Lampada Verde (Serbatoio in scarico)"},
                                   {"HL4", "Q1.4", "Lampada Verde (Motore M1 ON)"},
                                   {"HL5", "Q1.5", "Lampada Verde (Motore M2 ON)"},
                                   {"HL7", "Q1.6", "Lampada Gialla (Termico M1 Scattato)"},
                                   {"HL8", "Q1.7", "Lampada Gialla (Termico M2 Scattato)"},
                                   {"AI", "AIW0", "Valore analogico livello (0-10V) su ingresso AIW0",
                                    IoCellKind::Analog, AnalogShade::ToolTip},
                               }};
    return table;
}

ProcessoParams plant13Window() {
    ProcessoParams params;
    params.caption = " 13-Miscelatore di liquidi a quattro ingressi.";
    params.closedHeightTwips = 4305;
    params.openHeightTwips = 6375;
    params.ioCheckCaption = "Assegn. I/O";
    params.layout = {5145,
                     {-60, 0, 5235, 3915},
                     {2220, 3660, 1155, 195},
                     {3600, 3540, 615, 375},
                     {4260, 3540, 855, 375},
                     {0, 4020, 5115, 1995}};
    params.statiLOffsetTwips = 20;
    params.statiLClosing = StatiLClosing::AfterLedReset;
    // Positions 10..50 stand for 500..100 ms. The positions set at load reach the plant, so it
    // fills at 300 ms and drains at 400 ms, as the sliders show, from the start.
    params.sliders = {{"Velocit\xE0 Carico", 10, 50, 1, 10, 30, true},
                      {"Velocit\xE0 Scarico", 10, 50, 1, 10, 20, true}};
    // The third argument is ignored; both speeds are written on every call, whichever slider
    // moved.
    params.onSliders = [](Controllo_Processo& plant, const std::vector<int>& p, int) {
        plant.setSpeed("ME_SpedP", (60 - p[0]) * 10);
        plant.setSpeed("ME_SpedS", (60 - p[1]) * 10);
    };
    return params;
}

} // namespace brenvik

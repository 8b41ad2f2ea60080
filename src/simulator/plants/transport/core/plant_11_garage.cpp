// Plant 11, automatic car park: contactors, barrier and car runs, bays and the operator's elements.
#include "simulator/plants/transport/core/plant_11_garage.h"

#include "simulator/plants/transport/core/plant_values.h"

namespace brenvik {

namespace {
// Positions in Ingressi_Correnti of the entry-side and exit-side limit switches, photocells and
// thermal-relay contacts, passed to setIn.
constexpr int kSQ1 = 2, kSQ2 = 3, kSQ3 = 4, kB1 = 5, kFR1 = 8;
constexpr int kSQ4 = 10, kSQ5 = 11, kSQ6 = 12, kB2 = 13, kFR2 = 16;
// The lower-row bay tops (3300) lie below the aisle (2340), so this step grows the car's top,
// while upper-row runs shrink it by Passo_Auto.
constexpr double kLowerRowStep = 80; // the car into bays 4-6: a fixed step, whatever the speed
// The top at which the entering car leaves the lane for its bay, and at which a leaving car has
// reached the aisle.
constexpr double kAisleTop = 2340;
// Indexed by bay number: index 0 is the entering car's home, 1-3 the upper row (top 1380) and 4-6
// the lower row (top 3300).
constexpr double kBayLeft[7] = {ctr_Garage::kEntryHomeLeft, 300, 1140, 1920, 2760, 3600, 4440};
constexpr double kBayTop[7] = {ctr_Garage::kEntryHomeTop, 1380, 1380, 1380, 3300, 3300, 3300};
} // namespace

// A bay outside 0..kBays falls back to index 0, the entry home: bayLeft(7) gives 960.
double ctr_Garage::bayLeft(int bay) { return bay >= 0 && bay <= kBays ? kBayLeft[bay] : kBayLeft[0]; }
double ctr_Garage::bayTop(int bay) { return bay >= 0 && bay <= kBays ? kBayTop[bay] : kBayTop[0]; }

// Both the base and Ingressi_Correnti start from the rest inputs; each of the nine timers drives
// one tick method, and contactors, runs and reset switch them on and off.
ctr_Garage::ctr_Garage(TimerService& timers) : Controllo_Processo(timers, kRest), Ingressi_Correnti(kRest) {
    declareSpeed("ME_Speed", SpeedKind::Step, kDefaultSpeed);
    timSBIOpen = timers_.createTimer(kTickMs, [this] { tickEntryOpen(); });
    timSBIClose = timers_.createTimer(kTickMs, [this] { tickEntryClose(); });
    timSBUOpen = timers_.createTimer(kTickMs, [this] { tickExitOpen(); });
    timSBUClose = timers_.createTimer(kTickMs, [this] { tickExitClose(); });
    Timer1 = timers_.createTimer(kTickMs, [this] { tickEnterLane(); });
    Timer2 = timers_.createTimer(kTickMs, [this] { tickEnterBay(); });
    timOut0 = timers_.createTimer(kTickMs, [this] { tickOutToAisle(); });
    timOut1 = timers_.createTimer(kTickMs, [this] { tickOutToExit(); });
    timOut2 = timers_.createTimer(kTickMs, [this] { tickOut(); });
}

ctr_Garage::~ctr_Garage() = default;

void ctr_Garage::publish() { publishInputs(Ingressi_Correnti); }

// Example: the window's slider at 8 sets ME_Speed to 80, so each barrier tick moves 80 twips and
// each car tick 80.8 twips.
void ctr_Garage::speedChanged(const SpeedSetting& s) {
    Passo_Sbarra = s.value;
    Passo_Auto = s.value + 0.8;
}

// The lambda maps each output character position k to its part: 1 and 2 are KM1 and KM2; 3-6 and
// 9-10 are the lamps.
void ctr_Garage::driveOutputs(const std::string& uscite) {
    outputs_.apply(uscite, [this](int k, char c) {
        switch (k) {
        case 1:
            contactor(1, c);
            break;
        case 2:
            contactor(2, c);
            break;
        // Character 7 is Q0.6, which the I/O table names KM4, and character 8 is Q0.7, KM3; hence
        // the crossed numbers.
        case 7:
            contactor(4, c);
            break;
        case 8:
            contactor(3, c);
            break;
        default: // HL1..HL4 (characters 3-6), HL5 and HL6 (9, 10)
            // Characters 3-6 give lamp indexes 0-3 (HL1..HL4), and 9-10 give 4-5: k = 9 gives 9 -
            // 5 = 4, HL5.
            lamps_[static_cast<std::size_t>(k <= 6 ? k - 3 : k - 5)] = (c == '1');
            break;
        }
    });
}

// Contattore_KM1..KM4: coil, auxiliary contact, the motor's picture and the barrier timer. Neither
// the other contactor of the pair nor the thermal relay is consulted.
void ctr_Garage::contactor(int n, char c) {
    const bool on = (c == '1');
    // The contactor writes its auxiliary contact into Ingressi_Correnti, which publish() then
    // sends.
    km_[static_cast<std::size_t>(n - 1)].set(on ? '1' : '0', Ingressi_Correnti);
    (n <= 2 ? m1_ : m2_) = on ? MotorPicture::Running : MotorPicture::Off;
    // KM1 opens and KM2 closes the entry bar; KM3 opens and KM4 closes the exit bar. Switching a
    // contactor off stops only its own barrier timer, so the bar halts where it is.
    Timer* timer = n == 1   ? timSBIOpen.get()
                   : n == 2 ? timSBIClose.get()
                   : n == 3 ? timSBUOpen.get()
                            : timSBUClose.get();
    timer->setEnabled(on);
    publish();
}

// The entry bar slides right from 660 towards 1800. This timer is not stopped on arrival, so the
// bar keeps moving each tick until KM1 drops.
void ctr_Garage::tickEntryOpen() {
    entryBar_ = clampTravel(entryBar_ + Passo_Sbarra);
    setIn(kSQ2, '1');
    // With a step of 100 the bar needs 12 ticks: 660 + 11 * 100 = 1760 is still short, 1860
    // passes.
    if (entryBar_ >= kEntryBarOpen) {
        setIn(kSQ3, '0');
        // Only the car that waits at the entry with a bay assigned drives in; the bar held open
        // after it has left the lane starts no second run.
        if (Ingresso_In_Corso && enteringVisible_ && !Timer2->enabled()) Timer1->setEnabled(true);
    }
    publish();
    repaint();
}

// SQ2 goes back to '0' only once closing reaches kEntryBarClosed; SQ3 is set to '1' on every
// closing tick.
void ctr_Garage::tickEntryClose() {
    entryBar_ = clampTravel(entryBar_ - Passo_Sbarra);
    setIn(kSQ3, '1');
    if (entryBar_ <= kEntryBarClosed) setIn(kSQ2, '0');
    publish();
    repaint();
}

// The exit bar opens by sliding left, its left edge shrinking from 2940 towards 1740.
void ctr_Garage::tickExitOpen() {
    exitBar_ = clampTravel(exitBar_ - Passo_Sbarra);
    setIn(kSQ5, '1');
    // This test repeats every tick while KM3 is on, so a car that reaches SQ4 after the bar is
    // already open still leaves on the next tick.
    if (exitBar_ <= kExitBarOpen) {
        setIn(kSQ6, '0');
        // Only a car waiting at SQ4 drives out.
        if (leaving_ == Leaving::AtExit) {
            leaving_ = Leaving::Out;
            timOut2->setEnabled(true);
        }
    }
    publish();
    repaint();
}

void ctr_Garage::tickExitClose() {
    exitBar_ = clampTravel(exitBar_ + Passo_Sbarra);
    setIn(kSQ6, '1');
    if (exitBar_ >= kExitBarClosed) setIn(kSQ5, '0');
    publish();
    repaint();
}

// The entering car drives up the lane from its home top of 4500. With a step of 80 it passes 3780
// after 10 ticks (4500 - 10 * 80 = 3700), releasing SQ1.
void ctr_Garage::tickEnterLane() {
    enteringTop_ = clampTravel(enteringTop_ - Passo_Auto);
    if (enteringTop_ < 3780) {
        entryStallTeal_ = false;
        setIn(kSQ1, '0');
        publish();
    }
    // Below the aisle top the lane run stops, and Timer2 takes over to bring the car into its bay.
    if (enteringTop_ < kAisleTop) {
        Timer1->setEnabled(false);
        Timer2->setEnabled(true);
    }
    // B1 reads '1' only while the car's top lies strictly between 2820 and 3360.
    setIn(kB1, enteringTop_ > 2820 && enteringTop_ < 3360 ? '1' : '0');
    publish();
    repaint();
}

// While no bay in 1..kBays is assigned, each tick returns without moving the car.
void ctr_Garage::tickEnterBay() {
    const int t = Posto_Ingresso;
    if (t < 1 || t > kBays) return;
    // The car jumps to its bay's column on the first tick, then moves only vertically.
    enteringLeft_ = kBayLeft[t];
    bool arrived;
    if (t >= 4) {
        enteringTop_ = clampTravel(enteringTop_ + kLowerRowStep);
        // The comparisons are strict, so the car passes the bay's top by up to one step before it
        // is put away.
        arrived = enteringTop_ > kBayTop[t];
    } else {
        enteringTop_ = clampTravel(enteringTop_ - Passo_Auto);
        arrived = enteringTop_ < kBayTop[t];
    }
    // On arrival the moving car is hidden and sent home, and the bay is marked occupied so
    // bayCarVisible draws it. The entry run also ends, so Nuovo Ingresso works again and SB1 can
    // assign a bay.
    if (arrived) {
        Timer2->setEnabled(false);
        enteringVisible_ = false;
        enteringLeft_ = kEntryHomeLeft;
        enteringTop_ = kEntryHomeTop;
        Stato_Posti[static_cast<std::size_t>(t)] = true;
        countBays();
        cmdIngEnabled_ = true;
        Ingresso_In_Corso = false;
    }
    repaint();
}

// Upper-row cars (top 1380) drive down to the aisle and lower-row cars (top 3300) drive up; until
// they cross kAisleTop the tick only repaints.
void ctr_Garage::tickOutToAisle() {
    if (Posto_Uscita < 4) {
        leavingTop_ = clampTravel(leavingTop_ + Passo_Auto);
        if (!(leavingTop_ > kAisleTop)) return repaint();
    } else {
        leavingTop_ = clampTravel(leavingTop_ - Passo_Auto);
        if (!(leavingTop_ < kAisleTop)) return repaint();
    }
    // Once the car crosses the aisle, timOut1 takes the leaving car along the exit lane.
    timOut0->setEnabled(false);
    timOut1->setEnabled(true);
    leaving_ = Leaving::ToExit;
    repaint();
}

// The car jumps to the exit column and drives up to 1500, where it is held. The run waits with no
// timer until tickExitOpen finds the bar open.
void ctr_Garage::tickOutToExit() {
    leavingLeft_ = kExitLeft;
    leavingTop_ = clampTravel(leavingTop_ - Passo_Auto);
    if (leavingTop_ <= kExitStopTop) {
        leavingTop_ = kExitStopTop;
        timOut1->setEnabled(false);
        leaving_ = Leaving::AtExit;
        exitStallTeal_ = true;
        setIn(kSQ4, '1');
        publish();
    }
    repaint();
}

// From the stop at 1500 with a step of 80, SQ4 is released after 9 ticks (780). B2 reads '1' while
// the top is strictly between -240 and 300, and the run ends at -600.
void ctr_Garage::tickOut() {
    leavingTop_ = clampTravel(leavingTop_ - Passo_Auto);
    if (leavingTop_ <= 840) {
        exitStallTeal_ = false;
        setIn(kSQ4, '0');
        publish();
    }
    setIn(kB2, leavingTop_ > -240 && leavingTop_ < 300 ? '1' : '0');
    publish();
    if (leavingTop_ <= -600) {
        timOut2->setEnabled(false);
        leavingVisible_ = false;
        leaving_ = Leaving::None;
        // The exit run ends by freeing the bay, re-enabling Nuovo Ingresso and allowing the next
        // sendOut.
        Stato_Posti[static_cast<std::size_t>(Posto_Uscita)] = false;
        countBays();
        cmdIngEnabled_ = true;
        Uscita_In_Corso = false;
    }
    repaint();
}

// Posti_Occupati is the number of occupied bays, so the display stays within 0..6 whatever the
// runs do.
void ctr_Garage::countBays() {
    // Index 0, the entry home slot, is never counted.
    Posti_Occupati = 0;
    for (int b = 1; b <= kBays; ++b)
        if (Stato_Posti[static_cast<std::size_t>(b)]) ++Posti_Occupati;
}

// The button stays disabled until an entering car has parked or a car has driven out.
// Auto_Chiamata lets a later SB1 click assign a bay.
void ctr_Garage::nuovoIngresso() {
    if (!cmdIngEnabled_) return;
    enteringVisible_ = true;
    entryStallTeal_ = true;
    cmdIngEnabled_ = false;
    setIn(kSQ1, '1');
    publish();
    Auto_Chiamata = true;
    repaint();
}

// The lowest-numbered free bay is taken: with bays 1 and 2 occupied, Posto_Ingresso becomes 3.
// Ingresso_In_Corso then lets the open entry bar start the lane run.
void ctr_Garage::assignBay() {
    if (Ingresso_In_Corso || !Auto_Chiamata || postiLiberi() == 0) return;
    Ingresso_In_Corso = true;
    for (int b = 1; b <= kBays; ++b) {
        if (!Stato_Posti[static_cast<std::size_t>(b)]) {
            Posto_Ingresso = b;
            break;
        }
    }
}

// bay indexes Stato_Posti directly; gesture passes only 1..6. A second exit is refused until the
// running one ends, and bayCarVisible hides the parked car while its run lasts.
void ctr_Garage::sendOut(int bay) {
    if (Uscita_In_Corso || !Stato_Posti[static_cast<std::size_t>(bay)]) return;
    Posto_Uscita = bay;
    leavingLeft_ = kBayLeft[bay];
    leavingTop_ = kBayTop[bay];
    leavingVisible_ = true;
    leaving_ = Leaving::ToAisle;
    timOut0->setEnabled(true);
    Uscita_In_Corso = true;
    repaint();
}

// Each click toggles the relay. A tripped relay writes '0' to its NC input and shows the motor
// tripped; a reset shows it Off whatever its contactor's state.
void ctr_Garage::thermal(int motor) {
    bool& tripped = motor == 1 ? Intervento_FR1 : Intervento_FR2;
    tripped = !tripped;
    (motor == 1 ? m1_ : m2_) = tripped ? MotorPicture::Tripped : MotorPicture::Off;
    setIn(motor == 1 ? kFR1 : kFR2, tripped ? '0' : '1');
    publish();
    repaint();
}

void ctr_Garage::reset() {
    // The contactors that were on switch off through the output write, which publishes.
    Ingressi_Correnti = kRest;
    setStatoIngressi(kRest);
    setStatoUscite(std::string(kStatoLength, '0'));
    // The four barrier timers are not in this list; they stop when the output write above switches
    // their contactors off.
    for (Timer* t : {Timer1.get(), Timer2.get(), timOut0.get(), timOut1.get(), timOut2.get()})
        t->setEnabled(false);
    Stato_Posti.fill(false);
    enteringVisible_ = false;
    enteringLeft_ = kEntryHomeLeft;
    enteringTop_ = kEntryHomeTop;
    leavingVisible_ = false;
    leaving_ = Leaving::None;
    entryStallTeal_ = exitStallTeal_ = false;
    exitBar_ = kExitBarClosed;
    entryBar_ = kEntryBarClosed;
    Intervento_FR1 = Intervento_FR2 = false;
    m1_ = m2_ = MotorPicture::Off;
    Posti_Occupati = 0;
    Ingresso_In_Corso = Uscita_In_Corso = false;
    cmdIngEnabled_ = true;
    // The rest inputs reach the PLC now, also when no contactor was on.
    publish();
    repaint();
}

// SB1 and SB2 accept Press, Release and Click. A Click on SB2 is accepted but does nothing, and
// any other gesture on them is refused.
bool ctr_Garage::gesture(std::string_view element, Gesture g) {
    if (element == "SB1" || element == "SB2") {
        PushButton& b = element == "SB1" ? sb1_ : sb2_;
        if (g == Gesture::Press)
            b.press(Ingressi_Correnti);
        else if (g == Gesture::Release)
            b.release(Ingressi_Correnti);
        else if (g == Gesture::Click) {
            if (&b == &sb1_) assignBay();
            return true;
        } else
            return false;
        publish();
        repaint();
        return true;
    }
    // Every other element reacts only to Click.
    if (g != Gesture::Click) return false;
    if (element == "FR1" || element == "FR2") {
        thermal(element == "FR1" ? 1 : 2);
    } else if (element == "cmdIng") {
        nuovoIngresso();
    } else if (element == "cmdReset") {
        reset();
    } else if (element.size() == 2 && element[0] == 'P' && element[1] >= '1' && element[1] <= '6') {
        sendOut(element[1] - '0');
    } else {
        return false;
    }
    return true;
}

const IoTable& ctr_Garage::ioTable() const {
    // The table is a function-local static, built on the first call and shared by every later one.
    static const IoTable table{3500,
                               {
                                   {"SB1", "I0.0", "Pulsante (NO) veivolo in Ingresso"},
                                   {"SQ1", "I0.1", "Micro (NO) sensore presenza auto"},
                                   {"SQ2", "I0.2", "Micro (NO) Chiusura sbarra entrata"},
                                   {"SQ3", "I0.3", "Micro (NO) Apertura sbarra entrata"},
                                   {"B1", "I0.4", "Contatto (NO) Fotocellula auto entrata"},
                                   {"KM1a", "I0.5", "Contatto (NO) ausiliario KM1"},
                                   {"KM2a", "I0.6", "Contatto (NO) ausiliario KM2"},
                                   {"FR1", "I0.7", "Contatto (NC) rel\xE8 termico Motore M1"},
                                   {"SB2", "I1.0", "Pulsante (NO) Uscita Veicolo"},
                                   {"SQ4", "I1.1", "Micro (NO) sensore presenza auto in uscita"},
                                   {"SQ5", "I1.2", "Micro (NO) Chiusura sbarra uscita"},
                                   {"SQ6", "I1.3", "Micro (NO) Apertura sbarra uscita"},
                                   {"B2", "I1.4", "Contatto (NO) Fotocellula Auto Uscita"},
                                   {"KM4a", "I1.5", "Contatto (NO) ausiliario Contattore KM4"},
                                   {"KM3a", "I1.6", "Contatto (NO) ausiliario Contattore KM3"},
                                   {"FR2", "I1.7", "Contatto (NC) rel\xE8 termico motore M2"},
                                   {"KM1", "Q0.0", "Contattore M1 (apertura sbarra ingresso)"},
                                   {"KM2", "Q0.1", "Contattore M2 (chiusura sbarra ingresso)"},
                                   {"HL1", "Q0.2", "Lampada verde semaforo Ingresso"},
                                   {"HL2", "Q0.3", "Lampada Rossa semaforo Ingresso"},
                                   {"HL3", "Q0.4", "Lampada Verde semaforo Uscita"},
                                   {"HL4", "Q0.5", "Lampada Rossa semaforo Uscita"},
                                   {"KM4", "Q0.6", "Contattore motore M2 (Chiusura sbarra uscita)"},
                                   {"KM3", "Q0.7", "Contattore motore M2 (Apertura sbarra uscita)"},
                                   {"HL5", "Q1.0", "Lampada Gialla (Sbarra Ingresso in movimento)"},
                                   {"HL6", "Q1.1", "Lampada Gialla (Sbarra Uscita in movimento)"},
                               }};
    return table;
}

ProcessoParams plant11Window() {
    ProcessoParams params;
    params.caption = " 11-Garage automatico.";
    params.closedHeightTwips = 6210;
    params.openHeightTwips = 8310;
    params.ioCheckCaption = "Assegnaz. I/O";
    params.layout = {5370,
                     {0, 0, 5415, 5775},
                     {60, 5580, 1395, 255},
                     {3660, 5400, 795, 375},
                     {4500, 5400, 795, 375},
                     {0, 5880, 5355, 2055}};
    params.statiLOffsetTwips = 20;
    params.statiLClosing = StatiLClosing::AfterLedReset;
    params.sliders = {{"Velocit\xE0 Azioni", 1, 10, 1, 2, 8, true}};
    // Example: slider position 8 sets ME_Speed to 80, giving a barrier step of 80 and a car step
    // of 80.8.
    params.onSliders = [](Controllo_Processo& plant, const std::vector<int>& positions, int) {
        plant.setSpeed("ME_Speed", positions[0] * 10);
    };
    return params;
}

} // namespace brenvik

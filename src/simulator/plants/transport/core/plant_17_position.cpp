// Plant 17, analog position control: outputs, the speed from the control voltage, the carriage,
// the lead screw, the operator's devices and the set-point and hysteresis spinners.
#include "simulator/plants/transport/core/plant_17_position.h"

#include "simulator/plants/transport/core/plant_values.h"

#include <cmath>
#include <cstdio>

namespace brenvik {

namespace {
// One-based positions in the input string. Position 5 is the selector I0.4, and 6 and 7 are the
// overtravel switches I0.5 and I0.6, which kRest holds at '1' because they are normally closed at
// rest.
constexpr int kSelector = 5, kSQ1 = 6, kSQ2 = 7;
// Output positions in the order they are handled. MI comes after MA, so an update that turns both
// on leaves Verso_Carrello at 1, backward.
constexpr int kOrder[9] = {3, 1, 2, 4, 5, 6, 7, 8, 9}; // AC first, then MA, MI and the lamps
// Top of both spinners: 100 gives 10 V of set point or 0.1 V of hysteresis.
constexpr int kSpinnerMax = 100;
} // namespace

std::string formatVc(float volts) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(volts));
    std::string s(buf);
    // "%.2f" gives two decimals and one trailing zero is dropped, so 5.00 becomes "5.0" and 5.10
    // becomes "5.1", while 5.01 stays. The size guard never shortens a one-character text.
    if (s.size() > 1 && s.back() == '0') s.pop_back();
    return s;
}

std::string formatPos(float volts) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(volts));
    // Always two decimals, so -0.1361 V prints "-0.14".
    return buf;
}

ctr_Assi::ctr_Assi(TimerService& timers) : Controllo_Processo(timers, kRest), Ingressi_Correnti(kRest) {
    // timMove and timG are switched on only by motionRule or jog. Only timIO, the 20 ms sample of
    // VC, is enabled here.
    timMove = timers_.createTimer(kMoveTickMs, [this] { tickMove(); });
    timG = timers_.createTimer(kScrewTickMs, [this] {
        // Each screw tick flips the hatch phase, so the screw's apparent speed follows the
        // interval setVC gives timG.
        hatchUp_ = !hatchUp_;
        repaint();
    });
    timIO = timers_.createTimer(kSampleTickMs, [this] { tickSample(); });
    timIO->setEnabled(true);
    // position_ starts at kZero, so the first value written to AIW0 is 0 V.
    writeAnalogInput(0, posVolts_);
    // Start values: 50 gives a 5 V set point and 5 gives 0.005 V of hysteresis. Both setters also
    // write their analog inputs.
    setSetPointSpinner(50);
    setIsteresiSpinner(5);
}

ctr_Assi::~ctr_Assi() = default;

void ctr_Assi::driveOutputs(const std::string& uscite) {
    for (int k : kOrder) {
        // Uscite_Prec starts empty, so the first call acts on every position. Later calls act only
        // on characters that changed.
        const char c = charAt(uscite, k);
        auto& prev = Uscite_Prec[static_cast<std::size_t>(k - 1)];
        if (prev != c) {
            const bool on = (c == '1');
            switch (k) {
            case 1: // Marcia_Avanti
                MA_On = on;
                // Switching MA off keeps the last direction; only an output turning on picks a new
                // one.
                if (on) Verso_Carrello = 0;
                motionRule();
                break;
            case 2: // Marcia_Indietro
                MI_On = on;
                if (on) Verso_Carrello = 1;
                motionRule();
                break;
            case 3: // Contattore_AC
                AC_On = on;
                motionRule();
                break;
            default: // Lampada_HL1..HL6
                // Positions 4..9 map to lamps_ 0..5, which are HL1..HL6.
                lamps_[static_cast<std::size_t>(k - 4)] = on;
                break;
            }
        }
        prev = c;
    }
}

void ctr_Assi::motionRule() {
    // The carriage and the screw animation run only while AC is on together with MA or MI. A jog
    // release stops timMove alone until this runs again.
    const bool run = AC_On && (MA_On || MI_On);
    timMove->setEnabled(run);
    timG->setEnabled(run);
}

void ctr_Assi::setVC(float volts) {
    ME_VC = volts;
    // The negated test also catches NaN, which compares false with everything.
    if (!(volts <= kTopVoltage)) {
        // Beyond the top of the range the speed formula has no usable value (its screw interval
        // would be negative): the carriage stands still and the screw does not turn.
        Passo_Carrello = 0;
        timG->setInterval(0);
        return;
    }
    // Example: 3 V gives 6 twips per 100 ms tick and 8 V gives 48. The step jumps from 10 at 5 V
    // to about 30 just above it.
    Passo_Carrello = volts <= 5 ? 2.0 * volts : 6.0 * volts;
    // Example: 3 V gives floor(4.5) = 4, so 400 ms. 11 V gives floor(0.5) = 0, an interval that
    // screwTurning reports as not turning. Below 0.1 V, negatives included, the screw takes 3000
    // ms.
    timG->setInterval(volts < 0.1f ? 3000 : static_cast<int>(std::floor((12.0 - volts) / 2.0)) * 100);
    // Floor of one twip: 0.3 V (a step of 0.6) or any negative voltage still moves the carriage 1
    // twip per tick.
    if (Passo_Carrello < 1) Passo_Carrello = 1;
}

void ctr_Assi::tickSample() {
    // Reading the output every 20 ms also restores Passo_Carrello from VC after a jog replaced it.
    const float aq0 = readAnalogOutput(0);
    setVC(aq0);
    // The sample shows only as the VC text: an unchanged voltage repaints nothing.
    std::string vc = formatVc(aq0);
    if (vc == EtVc) return;
    EtVc = std::move(vc);
    repaint();
}

void ctr_Assi::tickMove() {
    // Forward adds the step and backward subtracts it. The clamp keeps the position inside the
    // 16-bit travel range.
    position_ = clampTravel(position_ + (Verso_Carrello == 0 ? Passo_Carrello : -Passo_Carrello));
    // 5880 twips are 10 V at 588 twips per volt. Position 7320 gives (7320-1440)*10/5880 = 10 V,
    // position 1440 gives 0 V, and anything below that is negative.
    posVolts_ = static_cast<float>((position_ - kZero) * 10.0 / 5880.0);
    EtPos = formatPos(posVolts_);
    writeAnalogInput(0, posVolts_);
    // Both switches are rewritten from the position alone on every tick: '0' past their limits
    // (below 1360, above 7400). This replaces any state left by a click on SQ1 or SQ2.
    setCharAt(Ingressi_Correnti, kSQ1, position_ < kSq1Limit ? '0' : '1');
    setCharAt(Ingressi_Correnti, kSQ2, position_ > kSq2Limit ? '0' : '1');
    // The new inputs are published before the drawing repaints.
    publish();
    repaint();
}

void ctr_Assi::setSetPointSpinner(int value) {
    upD1_ = std::clamp(value, 0, kSpinnerMax);
    // Spinner steps are tenths of a volt: 37 gives 3.7 V, shown as "3.7".
    setPoint_ = static_cast<float>(upD1_) / 10.0f;
    EtRif = shortestText(setPoint_);
    writeAnalogInput(1, setPoint_);
    repaint();
}

void ctr_Assi::setIsteresiSpinner(int value) {
    upD2_ = std::clamp(value, 0, kSpinnerMax);
    // Spinner steps are thousandths of a volt: 5 gives 0.005 V, shown as "0.005".
    isteresi_ = static_cast<float>(upD2_) / 1000.0f;
    EtIst = shortestText(isteresi_);
    writeAnalogInput(2, isteresi_);
    repaint();
}

bool ctr_Assi::setValue(std::string_view element, double v) {
    // Rejects other names, values outside 0..100, NaN (which fails v >= 0) and fractions such as
    // 12.5. An accepted value then goes through the spinner setter.
    if ((element != "UpD1" && element != "UpD2") || !(v >= 0 && v <= kSpinnerMax) || v != std::floor(v))
        return false;
    (element == "UpD1" ? setSetPointSpinner(static_cast<int>(v)) : setIsteresiSpinner(static_cast<int>(v)));
    return true;
}

std::optional<double> ctr_Assi::value(std::string_view element) const {
    // Returns the spinner counts, not the volts.
    if (element == "UpD1") return upD1_;
    if (element == "UpD2") return upD2_;
    return std::nullopt;
}

// A jog button moves the carriage 30 twips per tick whatever the outputs say, with the sampling
// paused; its release stops the carriage until AC, MA or MI next changes.
void ctr_Assi::jog(int n, bool press) {
    // n is 1 (cmdV1, forward) or 2 (cmdV2, backward), indexing jog_ at 0 or 1.
    jog_[static_cast<std::size_t>(n - 1)] = press;
    if (press) {
        // Sampling stops first so that tickSample's setVC cannot replace the jog step while the
        // button is held.
        timIO->setEnabled(false);
        Passo_Carrello = kJogStep;
        Verso_Carrello = n == 1 ? 0 : 1;
        timMove->setEnabled(true);
    } else {
        // Release restarts sampling, whose next tick sets the step from VC again. timG is left as
        // it was.
        timMove->setEnabled(false);
        timIO->setEnabled(true);
    }
    repaint();
}

bool ctr_Assi::gesture(std::string_view element, Gesture g) {
    const bool press = g == Gesture::Press;
    if (element == "cmdV1" || element == "cmdV2") {
        // Jog buttons take only Press and Release; any other gesture is refused without a repaint.
        if (g != Gesture::Press && g != Gesture::Release) return false;
        jog(element == "cmdV1" ? 1 : 2, press);
        return true;
    }
    if (element == "UpD1+" || element == "UpD1-" || element == "UpD2+" || element == "UpD2-") {
        if (g != Gesture::Click) return false;
        // In "UpD1+", index 3 holds the spinner number and index 4 the sign. The setters clamp, so
        // "-" at 0 stays at 0.
        const int step = element[4] == '+' ? 1 : -1;
        if (element[3] == '1')
            setSetPointSpinner(upD1_ + step);
        else
            setIsteresiSpinner(upD2_ + step);
        return true;
    }
    if (element == "SA" || element == "SQ1" || element == "SQ2") {
        if (g != Gesture::Click) return false;
        if (element == "SA") {
            // The selector toggles on each click and reads '1' while Selettore_M is set.
            Selettore_M = !Selettore_M;
            setCharAt(Ingressi_Correnti, kSelector, Selettore_M ? '1' : '0');
        } else {
            bool& tripped = element == "SQ1" ? Intervento_SQ1 : Intervento_SQ2;
            // A tripped switch reads '0' because its contact is normally closed.
            tripped = !tripped;
            setCharAt(Ingressi_Correnti, element == "SQ1" ? kSQ1 : kSQ2, tripped ? '0' : '1');
        }
    } else {
        // Each push button writes its own position and contact kind into the input string; stop_
        // is normally closed.
        PushButton* button = element == "SB3"   ? &start_
                             : element == "SB4" ? &stop_
                             : element == "SB1" ? &avanti_
                             : element == "SB2" ? &indietro_
                                                : nullptr;
        if (!button || (g != Gesture::Press && g != Gesture::Release)) return false;
        if (press)
            button->press(Ingressi_Correnti);
        else
            button->release(Ingressi_Correnti);
    }
    // Only selector, switch and push-button gestures reach here and publish the changed inputs.
    // The spinner and jog gestures returned above.
    publish();
    repaint();
    return true;
}

bool ctr_Assi::buttonPressed(std::string_view name) const {
    // Names other than the four push buttons read as not pressed.
    if (name == "SB3") return start_.pressed();
    if (name == "SB4") return stop_.pressed();
    if (name == "SB1") return avanti_.pressed();
    if (name == "SB2") return indietro_.pressed();
    return false;
}

// The symbol cells of rows 11 to 14 (MA, MI, AC, HL1) stand at their cells' lower left corner.
const IoTable& ctr_Assi::ioTable() const {
    // Built once on the first call and shared by every instance.
    static const IoTable table{
        5400,
        {
            {"Start", "I0.0", "Pulsante (NO) Start Controllo"},
            {"Stop", "I0.1", "Pulsante (NC) Stop Controllo"},
            {"SB1", "I0.2", "Pulsante (NO) Avanti Manuale"},
            {"SB2", "I0.3", "Pulsante (NO) Indietro Manuale"},
            {"SB3", "I0.4", "Selettore (NO) modo Controllo 'Automatico/Manuale'"},
            {"SQ1", "I0.5", "Micro (NC) Fuori corsa Indietro"},
            {"SQ2", "I0.6", "Micro (NC) Fuori corsa Avanti"},
            {"TP", "AIW0", "Valore analogico di Posizione (0-10 V)", IoCellKind::Auto,
             AnalogShade::LightRed12},
            {"SET", "AIW2", "Valore Analogico di Riferimento (0-10 V)", IoCellKind::Auto,
             AnalogShade::LightRed12},
            {"IST", "AIW4", "Valore analogico Isteresi (0-1 V)", IoCellKind::Auto, AnalogShade::LightRed12},
            {"MA", "Q0.0", "Segnale di controllo del AP per marcia avanti", IoCellKind::Auto,
             AnalogShade::LightYellow14, false, true},
            {"MI", "Q0.1", "Segnale di controllo del AP per marcia indietro", IoCellKind::Auto,
             AnalogShade::LightYellow14, false, true},
            {"AC", "Q0.2", "Contattore Alimentazione di potenza", IoCellKind::Auto,
             AnalogShade::LightYellow14, false, true},
            {"HL1", "Q0.3", "Lampada", IoCellKind::Auto, AnalogShade::LightYellow14, false, true},
            {"HL2", "Q0.4", "Lampada Blu "},
            {"HL3", "Q0.5", "Lampada Verde "},
            {"HL4", "Q0.6", "Lampada Verde ()"},
            {"HL5", "Q0.7", "Lampada Blu ()"},
            {"HL6", "Q1.0", "Lampada Rossa ()"},
            {"VC", "AQW0", "Tensione analogica di controllo uscita AP"},
        }};
    return table;
}

ProcessoParams plant17Window() {
    ProcessoParams params;
    params.caption = " 17-Controllo di Posizione.";
    params.closedHeightTwips = 4095;
    params.openHeightTwips = 6210;
    params.ioCheckCaption = "Assegnazione I/O";
    params.layout = {7770,
                     {0, 0, 7995, 3735},
                     {4980, 3420, 1635, 195},
                     {6960, 2880, 735, 375},
                     {6960, 3300, 735, 375},
                     {0, 3840, 7755, 1995}};
    params.statiLOffsetTwips = 20;
    params.statiLClosing = StatiLClosing::AfterLedReset;
    return params;
}

} // namespace brenvik

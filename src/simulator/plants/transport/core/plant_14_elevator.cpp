// Plant 14, four-floor teaching elevator: outputs, the cabin and door ticks, buttons, selector and
// load cell.
#include "simulator/plants/transport/core/plant_14_elevator.h"

#include "simulator/plants/transport/core/plant_values.h"

#include <cmath>

namespace brenvik {

namespace {
constexpr int kSQ5 = 5, kB1 = 15, kSQ6 = 16;
const std::string kOutputHalf(kStatoLength, '0'); // the fixed output half of the change text
constexpr const char* kButtonNames[9] = {"SB1", "SB2", "SB3", "SB4", "SB5", "SB6", "SB7", "SB8", "SB9"};
constexpr const char* kJogNames[4] = {"cmdSu", "cmdGiu", "cmdOpen", "cmdClose"};

// The value passes through clampTravel, and the result is truncated to an int.
int to16(int v) { return static_cast<int>(clampTravel(v)); }
} // namespace

// The starting position text comes from the cabin's start, 1020 / 500 = 2.04 volts. changeText_
// begins as the rest inputs.
ctr_Ascensore::ctr_Ascensore(TimerService& timers)
    : Controllo_Processo(timers, kRest), Ingressi_Correnti(kRest),
      EtPos(shortestText(static_cast<float>(kCabinStart) / 500.0f)) {
    changeText_ = Ingressi_Correnti;
    declareSpeed("ME_DeltaS", SpeedKind::Step, kDefaultDeltaS);
    declareSpeed("ME_DeltaP", SpeedKind::Step, kDefaultDeltaP);
    // Changing ME_SpedP reaches speedChanged, which sets timP's interval.
    declareSpeed("ME_SpedP", SpeedKind::IntervalMs, kDoorTickMs);
    timCab = timers_.createTimer(kCabTickMs, [this] { tickCabin(); });
    timP = timers_.createTimer(kDoorTickMs, [this] { tickDoors(); });
}

ctr_Ascensore::~ctr_Ascensore() = default;

// The change text is the input string, the fixed all-zero output half and an optional suffix,
// which tickCabin fills with EtPos.
void ctr_Ascensore::publish(std::string suffix) {
    changeText_ = Ingressi_Correnti + kOutputHalf + suffix;
    publishInputs(Ingressi_Correnti);
}

void ctr_Ascensore::speedChanged(const SpeedSetting& s) {
    // The value is capped at kTravelMax and rounded. ME_DeltaS and ME_DeltaP set the steps, and
    // any other name (ME_SpedP) sets timP's interval in ms.
    const int v = to16(static_cast<int>(std::lround(std::min(s.value, kTravelMax))));
    if (s.name == "ME_DeltaS")
        Passo_Cabina = v;
    else if (s.name == "ME_DeltaP")
        Isteresi_Piani = v;
    else
        timP->setInterval(v);
}

bool ctr_Ascensore::setValue(std::string_view element, double v) {
    // Only "UpD1" is accepted, and only whole numbers from 0 to 10: 3.5 or 11 is refused. A NaN
    // fails the range test because both comparisons are false.
    if (element != "UpD1" || !(v >= 0 && v <= kMaxLoad) || v != std::floor(v)) return false;
    setCarico(static_cast<int>(v));
    return true;
}

std::optional<double> ctr_Ascensore::value(std::string_view element) const {
    return element == "UpD1" ? std::optional<double>(carico_) : std::nullopt;
}

void ctr_Ascensore::setCarico(int volts) {
    // The clamp keeps the spinner arrows inside 0..10: "UpD1-" at 0 stays at 0.
    carico_ = std::clamp(volts, 0, kMaxLoad);
    ME_AIW0 = static_cast<float>(carico_);
    // The load value alone is the change text; the input string is not touched.
    changeText_ = std::to_string(carico_);
    announce();
    repaint();
}

// Positions 1 and 2 are KM1 (up) and KM2 (down), 3 is KM3 (closing) and 4 is KM4 (opening).
void ctr_Ascensore::driveOutputs(const std::string& uscite) {
    outputs_.apply(uscite, [this](int k, char c) {
        const bool on = (c == '1');
        switch (k) {
        case 1:
            hoist(true, on);
            break;
        case 2:
            hoist(false, on);
            break;
        case 3:
            doorDrive(false, on);
            break;
        case 4:
            doorDrive(true, on);
            break;
        default: // HL1..HL10
            // Positions 5-14 become lamp indexes 0-9: k = 14 gives HL10.
            lamps_[static_cast<std::size_t>(k - 5)] = on;
            break;
        }
    });
}

// Contattore_KM1 / KM2 and the hoist jog buttons: either one going off stops the cabin.
void ctr_Ascensore::hoist(bool up, bool on) {
    // The direction changes only when a drive starts. Switching either one off disables timCab,
    // whichever direction is running.
    if (on) Verso_Cabina = up ? 1 : 0;
    timCab->setEnabled(on);
    jog_[up ? 0 : 1] = on;
    motorRunning_ = on;
    (up ? upArrow_ : downArrow_) = on;
}

// Contattore_KM3 (closing, cmdOpen) / KM4 (opening, cmdClose) and the door jog buttons.
void ctr_Ascensore::doorDrive(bool opening, bool on) {
    // Opening marks jog index 3 (cmdClose) and closing marks index 2 (cmdOpen), matching the
    // swapped jog names.
    if (on) Verso_Porte = opening ? 1 : 0;
    timP->setEnabled(on);
    jog_[opening ? 3 : 2] = on;
}

void ctr_Ascensore::tickCabin() {
    // AIW2 and EtPos are taken before this tick's step, so they lag one tick: a cabin top of 1020
    // reads 2.04 volts.
    const float v = static_cast<float>(cabinTop_) / 500.0f;
    ME_AIW2 = v;
    EtPos = shortestText(v);
    // Verso_Cabina 0 (down) grows the cabin's top, 1 (up) shrinks it; the counterweight always
    // moves the opposite way.
    const double step = Verso_Cabina == 0 ? Passo_Cabina : -Passo_Cabina;
    cabinTop_ = clampTravel(cabinTop_ + step);
    counterweightTop_ = clampTravel(counterweightTop_ - step);
    // A floor switch (positions 1-4) reads '0' only while the rounded top lies strictly inside its
    // window. With h = 50 and the first floor at 3380, tops 3331..3429 read '0'.
    const int p = static_cast<int>(std::nearbyint(cabinTop_));
    const int h = Isteresi_Piani;
    for (int k = 0; k < 4; ++k) {
        const int r = kFloorTop[static_cast<std::size_t>(k)];
        setCharAt(Ingressi_Correnti, k + 1, r - h < p && p < r + h ? '0' : '1');
    }
    publish(EtPos);
    repaint();
}

// The leaves keep moving as long as timP runs; only the PLC stops them through KM3 or KM4.
void ctr_Ascensore::tickDoors() {
    int a = leftLeaf_, b = rightLeaf_;
    if (Verso_Porte == 0) {
        a += kDoorStep;
        b -= kDoorStep;
        Stato_Porte = Doors::Between;
        // Closed needs a leaf strictly past its mark. A left leaf going from 650 to 660 sets SQ5
        // while Stato_Porte stays Between until 670.
        if (a > kLeftLeafClosed || b < kRightLeafClosed) Stato_Porte = Doors::Closed;
    } else {
        a -= kDoorStep;
        b += kDoorStep;
        Stato_Porte = Doors::Between;
        if (a < kLeftLeafOpen || b > kRightLeafOpen) Stato_Porte = Doors::Open;
    }
    leftLeaf_ = to16(a);
    rightLeaf_ = to16(b);
    setCharAt(Ingressi_Correnti, kSQ5, leftLeaf_ >= kLeftLeafClosed ? '1' : '0');
    // SQ6 reads '0' only in the Open state, so it is '1' while the doors are moving in either
    // direction.
    setCharAt(Ingressi_Correnti, kSQ6, Stato_Porte == Doors::Open ? '0' : '1');
    publish();
    repaint();
}

bool ctr_Ascensore::gesture(std::string_view element, Gesture g) {
    const bool press = g == Gesture::Press;
    if (element == "SA1") {
        if (g != Gesture::Click) return false;
        // The selector only toggles the flag; jogs held at that moment keep their drive running.
        Manutenzione = !Manutenzione;
        repaint();
        return true;
    }
    if (element == "UpD1+" || element == "UpD1-") {
        if (g != Gesture::Click) return false;
        setCarico(carico_ + (element == "UpD1+" ? 1 : -1));
        return true;
    }
    if (g != Gesture::Press && g != Gesture::Release) return false;
    for (int j = 0; j < 4; ++j) {
        if (element != kJogNames[j]) continue;
        // Outside maintenance the jog buttons do nothing at all.
        if (!Manutenzione) return true;
        if (j < 2)
            hoist(j == 0, press);
        else
            doorDrive(j == 3, press);
        repaint();
        return true;
    }
    PushButton* button = nullptr;
    for (int i = 0; i < 9; ++i)
        if (element == kButtonNames[i]) button = &buttons_[static_cast<std::size_t>(i)];
    if (element == "B1") {
        // The click area exists only while the doors are open far enough; a held beam can be let
        // go.
        if (press && !photocellAreaShown()) return false;
        button = &photocell_;
    }
    if (!button) return false;
    if (press)
        button->press(Ingressi_Correnti);
    else
        button->release(Ingressi_Correnti);
    // SB1..SB4 occupy buttons_[0..3], so the call indicator follows each press and release of a
    // landing call button.
    if (button <= &buttons_[3]) callIndicator_ = press; // a landing call button
    publish();
    repaint();
    return true;
}

bool ctr_Ascensore::jogPressed(std::string_view name) const {
    // An unknown name reads as not pressed.
    for (int j = 0; j < 4; ++j)
        if (name == kJogNames[j]) return jog_[static_cast<std::size_t>(j)];
    return false;
}

bool ctr_Ascensore::buttonPressed(std::string_view name) const {
    if (name == "B1") return photocell_.pressed();
    for (int i = 0; i < 9; ++i)
        if (name == kButtonNames[i]) return buttons_[static_cast<std::size_t>(i)].pressed();
    return false;
}

const IoTable& ctr_Ascensore::ioTable() const {
    // The table is a function-local static, built on the first call.
    static const IoTable table{
        3500,
        {
            {"SQ1", "I0.0", "Micro (NC) preseza cabina piano Terra"},
            {"SQ2", "I0.1", "Micro (NC) preseza cabina 1^ Piano"},
            {"SQ3", "I0.2", "Micro (NC) preseza cabina 2^ Piano"},
            {"SQ4", "I0.3", "Micro (NC) preseza cabina 3^ Piano"},
            {"SQ5", "I0.4", "Micro (NO) Porte Chiuse"},
            {"SB1", "I0.5", "Pulsante (NO) Chiamata piano terra"},
            {"SB2", "I0.6", "Pulsante (NO) Chiamata 1^ Piano"},
            {"SB3", "I0.7", "Pulsante (NO) Chiamata 2^ Piano"},
            {"SB4", "I1.0", "Pulsante (NO) Chiamata 3^ Piano"},
            {"SB5", "I1.1", "Pulsante (NO) arresto cabina"},
            {"SB6", "I1.2", "Pulsante (NO) Mandata 3^ Piano"},
            {"SB7", "I1.3", "Pulsante (NO) Mandata 2^ Piano"},
            {"SB8", "I1.4", "Pulsante (NO) Mandata 1^ Piano"},
            {"SB9", "I1.5", "Pulsante (NO) Mandata Piano Terra"},
            {"B1", "I1.6", "Contatto (NO) Fotocellula presenza persone"},
            {"SQ6", "I1.7", "Micro (NC) apertura Porte"},
            {"T_P", "AIW0", "Cella di carico cabina (0-10V)", IoCellKind::Auto, AnalogShade::LightMagenta13},
            {"Pos", "AIW2", "Trasduttore posizione cabina (0-10V)", IoCellKind::Auto,
             AnalogShade::LightMagenta13},
            {"KM1", "Q0.0", "Teleruttore Salita Cabina"},
            {"KM2", "Q0.1", "Teleruttore Discesa Cabina"},
            {"KM3", "Q0.2", "Teleruttore Chiusura Porte"},
            {"KM4", "Q0.3", "Teleruttore Apertura Porte"},
            {"HL1", "Q0.4", "Lampada Piano Terra"},
            {"HL2", "Q0.5", "Lampada 1^ Piano"},
            {"HL3", "Q0.6", "Lampada 2^ Piano"},
            {"HL4", "Q0.7", "Lampada 3^ Piano"},
            {"HL5", "Q1.0", "Lampada Cabina 3^ Piano"},
            {"HL6", "Q1.1", "Lampada Cabina 2^ Piano"},
            {"HL7", "Q1.2", "Lampada Cabina 1^ Piano"},
            {"HL8", "Q1.3", "Lampada Cabina Piano Terra"},
            {"HL9", "Q1.4", "Lampada Allarme sovracarico cabina"},
            {"HL10", "Q1.5", "Lampada segnalazione malfunzionamento"},
        }};
    return table;
}

ProcessoParams plant14Window() {
    ProcessoParams params;
    params.caption = " 14-Ascensore didattico a quattro piani.";
    params.closedHeightTwips = 5955;
    params.openHeightTwips = 8025;
    params.ioCheckCaption = "Ass.  I/O";
    params.layout = {5775,
                     {0, 0, 5835, 5535},
                     {4740, 4860, 975, 195},
                     {4080, 5220, 615, 315},
                     {4860, 5220, 855, 315},
                     {0, 5640, 5775, 1995}};
    params.statiLOffsetTwips = 10;
    params.statiLClosing = StatiLClosing::AfterLedReset;
    params.inputOrder = InputOrder::SecondRowFirst; // SI(1) before SI(0)
    params.sliders = {{"Velocit\xE0 Cabina", 1, 5, 1, 2, 2, true},
                      {"Isteresi FC Piani", 1, 20, 1, 5, 5, true}};
    // Example: the load positions 2 and 5 give ME_DeltaS 20 and ME_DeltaP 50, the same as the
    // defaults.
    params.onSliders = [](Controllo_Processo& plant, const std::vector<int>& positions, int) {
        plant.setSpeed("ME_DeltaS", positions[0] * 10);
        plant.setSpeed("ME_DeltaP", positions[1] * 10);
    };
    return params;
}

} // namespace brenvik

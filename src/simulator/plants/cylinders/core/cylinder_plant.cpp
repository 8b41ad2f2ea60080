// The cylinder plant engine: output dispatch, distributor and valve coils, stroke ticks, the
// operator panel and the manual buttons.
#include "simulator/plants/cylinders/core/cylinder_plant.h"

#include "simulator/plants/parts/core/control_blocks.h"

#include <cmath>

namespace brenvik {

// Members are initialised in declaration order. def_ is held by reference, so the definition must
// outlive the plant. Each cylinder gets two spinners starting at 1, the minimum. Uscite_Prec has
// kStatoLength+1 slots so that the 1-based output character k indexes it directly, and each slot
// starts empty.
CylinderPlant::CylinderPlant(TimerService& timers, const CylinderPlantDef& def)
    : Controllo_Processo(timers, def.rest), def_(def), Ingressi(statoIngressi()),
      cylinders_(def.cylinders.size()), lamps_(def.lamps.size(), false),
      spinners_(2 * def.cylinders.size(), 1), Uscite_Prec(kStatoLength + 1),
      panelHeld_(def.panel.size(), false) {
    // The stroke factor starts at 1, so strokeStep() equals spinner × 20 until the slider moves
    // it.
    declareSpeed(kSpeed, SpeedKind::Factor, 1);
    for (std::size_t i = 0; i < cylinders_.size(); ++i) {
        cylinders_[i].position = def.cylinders[i].min;
        // Each timer's callback captures this and the cylinder index, so a tick moves only its own
        // cylinder. The timers are owned by cylinders_ and go with the plant.
        cylinders_[i].timer = timers_.createTimer(def.tickMs, [this, i] { tick(static_cast<int>(i)); });
    }
}

CylinderPlant::~CylinderPlant() = default;

// This refuses the change when spinners are off for this plant, when the stroke index has no
// spinner, or when the value is outside 1..9. A refusal changes nothing and does not repaint.
bool CylinderPlant::setStrokeSpinner(int stroke, int value) {
    if (!def_.strokeSpinners || stroke < 0 || stroke >= static_cast<int>(spinners_.size())) return false;
    if (value < kSpinnerMin || value > kSpinnerMax) return false;
    spinners_[static_cast<std::size_t>(stroke)] = value;
    repaint();
    return true;
}

int CylinderPlant::strokeSpinner(int stroke) const { return spinners_.at(static_cast<std::size_t>(stroke)); }

// For example, spinner 3 with speed factor 2 moves the piston 3 × 20 × 2 = 120 twips per tick.
float CylinderPlant::strokeStep(int stroke) const {
    return static_cast<float>(strokeSpinner(stroke) * kStepPerFactor) * speedFactor();
}

// With RedriveAll, every route runs at every write. With ChangedOnly, a route runs only when its
// character differs from the last one seen for that k. An empty slot compares unequal to any
// character, so the first write always runs every route.
void CylinderPlant::driveOutputs(const std::string& uscite) {
    for (const OutputRoute& r : def_.routes) {
        const char c = charAt(uscite, r.k);
        if (def_.dispatch == OutputDispatch::RedriveAll) {
            run(r, c);
            continue;
        }
        std::optional<char>& prec = Uscite_Prec.at(static_cast<std::size_t>(r.k));
        if (prec != c) run(r, c);
        prec = c;
    }
}

void CylinderPlant::run(const OutputRoute& r, char c) {
    switch (r.routine) {
    case CylinderRoutine::Air:
        Bobina_0Y1(c);
        break;
    case CylinderRoutine::SetCoil:
        setCoil(r.index, c);
        break;
    case CylinderRoutine::ResetCoil:
        resetCoil(r.index, c);
        break;
    case CylinderRoutine::Lamp:
        // Only '1' lights the lamp; any other character, including the one charAt gives past the
        // end of the string, turns it off.
        lamps_.at(static_cast<std::size_t>(r.index)) = (c == '1');
        break;
    }
}

void CylinderPlant::Bobina_0Y1(char c) {
    // Any character other than '1' counts as air off.
    if (c != '1') {
        // Every piston stops where it stands; positions, directions and contacts stay.
        for (Cylinder& z : cylinders_)
            z.timer->setEnabled(false);
        Aria_On = false;
        distributorButton_ = false;
        return;
    }
    Aria_On = true;
    distributorButton_ = true;
    // Each cylinder that is not at the end its valve points to starts from where it stands.
    for (int i = 0; i < cylinderCount(); ++i) {
        const Cylinder& z = cyl(i);
        if (z.Stato_Valvola && z.Stato_Pistone != PistonState::AtPlus)
            stroke(i, true);
        else if (!z.Stato_Valvola && z.Stato_Pistone != PistonState::AtMinus)
            stroke(i, false);
    }
}

// A '1' sets the valve and extends the piston only while the air is on; with the air off, the next
// air-on in Bobina_0Y1 starts the stroke instead.
void CylinderPlant::setCoil(int i, char c) {
    Cylinder& z = cyl(i);
    if (c == '1') {
        z.Stato_Valvola = true;
        z.setButton = true;
        if (Aria_On) stroke(i, true);
        return;
    }
    z.setButton = false;
    if (def_.valves == ValveKind::Bistable) return;
    // The spring returns a monostable valve.
    z.Stato_Valvola = false;
    if (Aria_On) stroke(i, false);
}

void CylinderPlant::resetCoil(int i, char c) {
    Cylinder& z = cyl(i);
    if (c != '1') {
        z.resetButton = false;
        return;
    }
    z.Stato_Valvola = false;
    z.resetButton = true;
    if (Aria_On) stroke(i, false);
}

// Reversing mid-stroke only flips Dir_Pistone, so the next tick moves the piston back from
// wherever it stands.
void CylinderPlant::stroke(int i, bool extend) {
    Cylinder& z = cyl(i);
    z.Dir_Pistone = extend;
    z.timer->setEnabled(true); // a running stroke goes on with its own countdown
}

// Each tick marks the piston Between and opens the switch of the end it is leaving, then advances
// it. An overshoot is clamped to the bound, closes that end's switch and stops the timer. For
// example, with min 420, max 1080 and a step of 20, the 34th tick reaches 1100 and is clamped to
// 1080.
void CylinderPlant::tick(int i) {
    Cylinder& z = cyl(i);
    const CylinderDef& d = def_.cylinders[static_cast<std::size_t>(i)];
    z.Stato_Pistone = PistonState::Between;
    if (z.Dir_Pistone) {
        setCharAt(Ingressi, d.minusChar, '0');
        z.position += strokeStep(2 * i);
        if (z.position > d.max) {
            z.position = d.max;
            setCharAt(Ingressi, d.plusChar, '1');
            z.timer->setEnabled(false);
            z.Stato_Pistone = PistonState::AtPlus;
        }
    } else {
        setCharAt(Ingressi, d.plusChar, '0');
        z.position -= strokeStep(2 * i + 1);
        if (z.position < d.min) {
            z.position = d.min;
            setCharAt(Ingressi, d.minusChar, '1');
            z.timer->setEnabled(false);
            z.Stato_Pistone = PistonState::AtMinus;
        }
    }
    // Inputs are published and the plant repainted on every tick, not only when a switch changes.
    Segnala_Ingressi();
}

void CylinderPlant::Segnala_Ingressi() {
    publishInputs(Ingressi);
    repaint();
}

const PanelDef* CylinderPlant::panelDevice(std::string_view name) const {
    for (const PanelDef& p : def_.panel)
        if (name == p.name) return &p;
    return nullptr;
}

bool CylinderPlant::held(std::string_view name) const {
    const PanelDef* p = panelDevice(name);
    // The pointer difference gives the device's index in def_.panel, which panelHeld_ parallels.
    return p && panelHeld_[static_cast<std::size_t>(p - def_.panel.data())];
}

bool CylinderPlant::gesture(std::string_view element, Gesture g) {
    const PanelDef* p = panelDevice(element);
    // A name that is not a panel device is tried as a manual coil button.
    if (!p) return manualButton(element, g);
    const auto held = panelHeld_.begin() + (p - def_.panel.data());
    switch (p->kind) {
    case PanelKind::PushNO:
    case PanelKind::PushNC: {
        if (g != Gesture::Press && g != Gesture::Release) return false;
        const bool down = (g == Gesture::Press);
        *held = down;
        // For a pressed NO button the expression is true == true, giving '1'; for a pressed NC
        // button it is true == false, giving '0'. Releasing inverts both.
        setCharAt(Ingressi, p->k, down == (p->kind == PanelKind::PushNO) ? '1' : '0');
        Segnala_Ingressi();
        return true;
    }
    case PanelKind::Emergency:
        if (g == Gesture::Press || g == Gesture::Release) {
            // Holding the mushroom changes only its picture; the click after it toggles the latch.
            *held = (g == Gesture::Press);
            repaint();
            return true;
        }
        if (g != Gesture::Click) return false;
        // Emergenza_On starts at 1, so the input reads '1' until the first click latches the
        // emergency (0, and the input becomes '0'); the next click releases it again.
        Emergenza_On = Emergenza_On != 0 ? 0 : 1;
        setCharAt(Ingressi, p->k, Emergenza_On != 0 ? '1' : '0');
        Segnala_Ingressi();
        return true;
    case PanelKind::Selector:
        if (g != Gesture::Click) return false;
        // The selector starts off (0); each click flips it and writes the new state to its input
        // character.
        Selettore_On = Selettore_On != 0 ? 0 : 1;
        setCharAt(Ingressi, p->k, Selettore_On != 0 ? '1' : '0');
        Segnala_Ingressi();
        return true;
    }
    return false;
}

bool CylinderPlant::manualButton(std::string_view element, Gesture g) {
    // Coil names: "0Y1" the distributor, "nY1" the set coil and "nY2" the reset coil of valve n.
    if (element.size() != 3 || element[1] != 'Y' || (g != Gesture::Press && g != Gesture::Release))
        return false;
    // A non-digit first character gives an n outside 0..cylinderCount(), so the name falls through
    // to the refusal below.
    const int n = element[0] - '0';
    const char coil = element[2];
    const bool down = (g == Gesture::Press);
    if (n == 0 && coil == '1') {
        // The air stays on only while the button is held, whatever the PLC output says.
        Bobina_0Y1(down ? '1' : '0');
    } else if (n >= 1 && n <= cylinderCount() && coil == '1') {
        // On a bistable plant, releasing the set button only clears its picture and the valve
        // keeps its place; on a monostable plant the release lets the spring return the valve.
        if (down)
            setCoil(n - 1, '1');
        else if (def_.valves == ValveKind::Monostable)
            setCoil(n - 1, '0');
        else
            cyl(n - 1).setButton = false;
    } else if (n >= 1 && n <= cylinderCount() && coil == '2' && def_.valves == ValveKind::Bistable) {
        if (down)
            resetCoil(n - 1, '1');
        else
            cyl(n - 1).resetButton = false;
    } else {
        return false;
    }
    // Bobina_0Y1, setCoil and resetCoil do not repaint themselves, so the picture is refreshed
    // here once for every accepted button.
    repaint();
    return true;
}

int CylinderPlant::spinnerIndex(std::string_view element) const {
    // The name must be exactly "UpDP" plus one digit, so only strokes 0..9 can be reached;
    // "UpDP3", for example, is stroke 3 if this plant has at least four spinners.
    if (!def_.strokeSpinners || element.size() != 5 || element.substr(0, 4) != "UpDP") return -1;
    const int stroke = element[4] - '0';
    return stroke >= 0 && stroke < static_cast<int>(spinners_.size()) ? stroke : -1;
}

bool CylinderPlant::setValue(std::string_view element, double value) {
    const int stroke = spinnerIndex(element);
    // The value must be a whole number in 1..9; the negated range test also rejects NaN, and 2.5
    // fails the floor check.
    if (stroke < 0 || !(value >= kSpinnerMin && value <= kSpinnerMax) || value != std::floor(value))
        return false;
    return setStrokeSpinner(stroke, static_cast<int>(value));
}

std::optional<double> CylinderPlant::value(std::string_view element) const {
    const int stroke = spinnerIndex(element);
    if (stroke < 0) return std::nullopt;
    return strokeSpinner(stroke);
}

ProcessoParams cylinderWindow(std::string caption, int closedHeightTwips, int openHeightTwips,
                              std::string ioCheckCaption, int sliderAtLoad, int largeStep,
                              bool sliderOnSettingsTab) {
    ProcessoParams params;
    params.caption = std::move(caption);
    params.closedHeightTwips = closedHeightTwips;
    params.openHeightTwips = openHeightTwips;
    params.ioCheckCaption = std::move(ioCheckCaption);
    params.statiLClosing = StatiLClosing::AfterLedReset;
    SliderFrame pressure;
    pressure.caption = "Pressione Aria";
    pressure.largeStep = largeStep;
    pressure.valueAtLoad = sliderAtLoad;
    // The model never runs on a factor the slider does not show.
    pressure.appliesAtLoad = true;
    pressure.onSettingsTab = sliderOnSettingsTab;
    params.sliders = {pressure};
    // Only the moved slider's position is read, and it becomes the ME_Speed factor; at() throws if
    // moved is outside positions.
    params.onSliders = [](Controllo_Processo& plant, const std::vector<int>& positions, int moved) {
        plant.setSpeed(CylinderPlant::kSpeed, positions.at(static_cast<std::size_t>(moved)));
    };
    return params;
}

// The table is taken by value and returned with the flags set. A symbol counts as a coil when it
// is a digit, then 'Y', then one more character: "1Y2" is styled, "HL1" and "SB1" are not.
IoTable coilRowsStyled(IoTable table) {
    for (IoRow& row : table.rows) {
        const std::string& s = row.simbolo;
        row.symbolStyled = s.size() == 3 && s[1] == 'Y' && s[0] >= '0' && s[0] <= '9';
    }
    return table;
}

} // namespace brenvik

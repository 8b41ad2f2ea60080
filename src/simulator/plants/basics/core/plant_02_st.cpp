// Plant 02, star-delta starter: the shared star-delta board and the wiring of the control ST.
#include "simulator/plants/basics/core/plant_02_st.h"

namespace brenvik {

// Both bases start from wiring.rest. One model is built per wiring entry, in the same order, so
// buttons_[i], relays_[i] and contactors_[i] answer to the names in wiring_.buttons[i],
// wiring_.relays[i] and wiring_.contactors[i]. One default lamp is made per lamp label.
StarDeltaControl::StarDeltaControl(TimerService& timers, const StarDeltaWiring& wiring)
    : Controllo_Processo(timers, wiring.rest), Ingressi_Locali(wiring.rest), wiring_(wiring) {
    for (const auto& b : wiring.buttons)
        buttons_.emplace_back(b.position, b.kind);
    for (const auto& r : wiring.relays)
        relays_.emplace_back(r.position);
    for (const auto& c : wiring.contactors)
        contactors_.emplace_back(c.auxPosition);
    lamps_.resize(wiring.lamps.size());
}

// Every contactor change takes this path, from the PLC outputs or a forcing double-click. An index
// out of range is ignored. Otherwise the contactor's auxiliary input is set in Ingressi_Locali,
// the motor state is recomputed and the inputs are published.
void StarDeltaControl::KM_Stato(int index, char s) {
    if (index < 0 || static_cast<std::size_t>(index) >= contactors_.size()) return;
    contactors_[static_cast<std::size_t>(index)].set(s, Ingressi_Locali);
    Aggiorna_Motore();
    publishInputs(Ingressi_Locali);
}

// Contactor 0 must be energised for the motor to run. Contactor 1 is tested before contactor 2, so
// Delta wins when both are on. In the ST wiring these are KM1, KM3 and KM2 in that order. At least
// three contactors are required.
void StarDeltaControl::Aggiorna_Motore() {
    const bool line = contactors_[0].energised();
    if (line && contactors_[1].energised())
        motorM1_ = StarDeltaMotor::Delta;
    else if (line && contactors_[2].energised())
        motorM1_ = StarDeltaMotor::Star;
    else
        motorM1_ = StarDeltaMotor::Stopped;
}

// Each drive takes one character of the output string. In the ST wiring, characters 1, 2 and 3 go
// to KM1, KM2 and KM3, the order of Q0.0 to Q0.2 in ioTable. Inputs are published once per
// contactor drive.
void StarDeltaControl::driveOutputs(const std::string& uscite) {
    for (const auto& d : wiring_.contactorDrives)
        KM_Stato(d.index, charAt(uscite, d.character));
    for (const auto& d : wiring_.lampDrives)
        lamps_[static_cast<std::size_t>(d.index)].set(charAt(uscite, d.character));
}

// Buttons react only to press and release, relays only to a click, and contactors only to a
// double-click. The first element whose name matches decides. A matching name with the wrong
// gesture returns false without searching the later groups. true means the gesture was handled and
// the board repainted.
bool StarDeltaControl::gesture(std::string_view element, Gesture g) {
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (element != wiring_.buttons[i].name) continue;
        if (g == Gesture::Press)
            buttons_[i].press(Ingressi_Locali);
        else if (g == Gesture::Release)
            buttons_[i].release(Ingressi_Locali);
        else
            return false;
        publishInputs(Ingressi_Locali);
        repaint();
        return true;
    }
    for (std::size_t i = 0; i < relays_.size(); ++i) {
        if (element != wiring_.relays[i].name) continue;
        if (g != Gesture::Click) return false;
        relays_[i].click(Ingressi_Locali);
        publishInputs(Ingressi_Locali);
        repaint();
        return true;
    }
    for (std::size_t i = 0; i < contactors_.size(); ++i) {
        if (element != wiring_.contactors[i].name) continue;
        if (g != Gesture::DoubleClick) return false;
        // The forced state goes through KM_Stato like a PLC output. The next driveOutputs call
        // sets it from the outputs again.
        KM_Stato(static_cast<int>(i), contactors_[i].energised() ? '0' : '1');
        repaint();
        return true;
    }
    return false;
}

// This is a linear search by name; an unknown name gives nullptr, as do relay() and lamp().
const PushButton* StarDeltaControl::button(std::string_view name) const {
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (name == wiring_.buttons[i].name) return &buttons_[i];
    return nullptr;
}

const ThermalRelay* StarDeltaControl::relay(std::string_view name) const {
    for (std::size_t i = 0; i < relays_.size(); ++i)
        if (name == wiring_.relays[i].name) return &relays_[i];
    return nullptr;
}

const Lamp* StarDeltaControl::lamp(std::string_view label) const {
    for (std::size_t i = 0; i < lamps_.size(); ++i)
        if (label == wiring_.lamps[i]) return &lamps_[i];
    return nullptr;
}

namespace {

const StarDeltaWiring& stWiring() {
    // The input positions 1 to 7 run in the order of I0.0 to I0.6 in ioTable: SB1 1, SB2 2, the
    // KM1, KM3 and KM2 auxiliaries 3 to 5, FR 6 and SB3 7. The last two lists map contactor and
    // lamp indices to output characters.
    static const StarDeltaWiring w{
        ST::kRest,
        {{"SB1", 1, Contact::NormallyClosed},
         {"SB2", 2, Contact::NormallyOpen},
         {"SB3", 7, Contact::NormallyClosed}},
        {{"FR", 6}},
        {{"KM1", 3}, {"KM3", 4}, {"KM2", 5}},
        {"HL1", "HL2", "HL3", "HL4"},
        {{0, 1}, {1, 3}, {2, 2}},
        {{2, 5}, {3, 6}, {1, 4}, {0, 7}},
    };
    return w;
}

} // namespace

// Every ST shares the one wiring table built by stWiring.
ST::ST(TimerService& timers) : StarDeltaControl(timers, stWiring()) {}

const IoTable& ST::ioTable() const {
    static const IoTable table{3500,
                               {
                                   {"SB1", "I0.0", "Pulsante (NC) 'Stop'"},
                                   {"SB2", "I0.1", "Pulsante (NO) 'Start'"},
                                   {"KM1a", "I0.2", "Contatto (NO) ausiliario contattore KM1"},
                                   {"KM3a", "I0.3", "Contatto (NO) ausiliario contattore KM3"},
                                   {"KM2a", "I0.4", "Contatto (NO) ausiliario contattore KM2"},
                                   {"FR", "I0.5", "Contatto (NC) rel\xE8 termico"},
                                   {"SB3", "I0.6", "Pulsante (NC)simulazione emergenza esterna"},
                                   {"KM1", "Q0.0", "Contattore di Linea"},
                                   {"KM2", "Q0.1", "Contattore Stella"},
                                   {"KM3", "Q0.2", "Contattore Triangolo"},
                                   {"HL2", "Q0.3", "Lampada Blu 'Motore Fermo'"},
                                   {"HL3", "Q0.4", "Lampada Verde 'Marcia Stella'"},
                                   {"HL4", "Q0.5", "Lampada Verde 'Marcia Triangolo'"},
                                   {"HL1", "Q0.6", "Lampada Gialla 'Rel\xE8 Termico'"},
                               }};
    return table;
}

// The closed and open heights are in twips; the plant's PLC panel is placed beside the plant.
ProcessoParams plant02Window() {
    ProcessoParams params;
    params.caption = " 02-Teleavviatore Stella/Triangolo per M.A.T.";
    params.closedHeightTwips = 4110;
    params.openHeightTwips = 6210;
    params.ioCheckCaption = "I/O";
    params.plcPlacement = PlcPlacement::BesidePlant;
    return params;
}

} // namespace brenvik

// The star-delta board of plants 02 and 03.
#include "simulator/plants/motor_starters/core/star_delta_board.h"

namespace brenvik {

// The part vectors are built in the wiring's order, so index i of buttons_, relays_, contactors_
// and lamps_ matches entry i of the wiring; gesture and the lookups depend on that. Lamps start
// default, and each contactor sits on its auxiliary character.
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

void StarDeltaControl::KM_Stato(int index, char s) {
    // An index outside the contactor list is ignored: nothing changes and nothing is published.
    if (index < 0 || static_cast<std::size_t>(index) >= contactors_.size()) return;
    contactors_[static_cast<std::size_t>(index)].set(s, Ingressi_Locali);
    Aggiorna_Motore();
    publishInputs(Ingressi_Locali);
}

// Slots 0, 1 and 2 are read without a range check, so a wiring needs at least three contactors.
// Delta is tested first, so line, delta and star all energised shows Delta.
void StarDeltaControl::Aggiorna_Motore() {
    const bool line = contactors_[0].energised();
    if (line && contactors_[1].energised())
        motorM1_ = StarDeltaMotor::Delta;
    else if (line && contactors_[2].energised())
        motorM1_ = StarDeltaMotor::Star;
    else
        motorM1_ = StarDeltaMotor::Stopped;
}

// Every output write re-drives every listed contactor, each one publishing its inputs and
// refreshing the motor picture, and then every lamp; lamp indices are not range-checked.
void StarDeltaControl::driveOutputs(const std::string& uscite) {
    for (const auto& d : wiring_.contactorDrives)
        KM_Stato(d.index, charAt(uscite, d.character));
    for (const auto& d : wiring_.lampDrives)
        lamps_[static_cast<std::size_t>(d.index)].set(charAt(uscite, d.character));
}

// Buttons are searched first, then relays, then contactors. A matching name with the wrong gesture
// returns false at once, and only a handled gesture repaints.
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
        // This toggles against the flag; the next output write sets the contactor again from the
        // PLC.
        KM_Stato(static_cast<int>(i), contactors_[i].energised() ? '0' : '1');
        repaint();
        return true;
    }
    return false;
}

// This is a linear search on the wiring's names that returns nullptr when none matches.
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

} // namespace brenvik

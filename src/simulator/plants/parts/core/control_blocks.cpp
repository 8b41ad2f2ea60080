// Building blocks of the plant controls.
#include "simulator/plants/parts/core/control_blocks.h"

namespace brenvik {

char charAt(const std::string& stato, int k) {
    // Positions start at 1. A k of zero, a negative k or a k past the end reads as '0', so
    // charAt("101", 4) gives '0'.
    if (k < 1 || static_cast<std::size_t>(k) > stato.size()) return '0';
    return stato[static_cast<std::size_t>(k - 1)];
}

void setCharAt(std::string& stato, int k, char c) {
    if (k < 1) return;
    // The string only ever grows: writing '1' at k = 5 into "10" gives "10001".
    if (stato.size() < static_cast<std::size_t>(k)) stato.resize(static_cast<std::size_t>(k), '0');
    stato[static_cast<std::size_t>(k - 1)] = c;
}

void PushButton::press(std::string& ingressi) {
    pressed_ = true;
    setCharAt(ingressi, position_, kind_ == Contact::NormallyOpen ? '1' : '0');
}

void PushButton::release(std::string& ingressi) {
    pressed_ = false;
    setCharAt(ingressi, position_, kind_ == Contact::NormallyOpen ? '0' : '1');
}

void ThermalRelay::click(std::string& ingressi) {
    Termico_Intervenuto = !Termico_Intervenuto;
    // Each click toggles the relay, so a second click resets it and puts '1' back.
    setCharAt(ingressi, position_, Termico_Intervenuto ? '0' : '1');
}

void Contactor::set(char s, std::string& ingressi) {
    const bool on = (s != '0');
    Eccitato = on;
    closedPicture_ = on;
    coilRed_ = on;
    auxClosed_ = on;
    // Only '0' de-energises; an output missing from a short string reaches here through charAt as
    // '0'.
    setCharAt(ingressi, auxPosition_, on ? '1' : '0');
}

void Contactor::forceOpen(std::string& ingressi) {
    // Eccitato and coilRed_ are left unchanged, so a red coil marker can sit beside an open
    // picture until the next set().
    closedPicture_ = false;
    auxClosed_ = false;
    setCharAt(ingressi, auxPosition_, '0');
}

void ChangedOnlyOutputs::apply(const std::string& uscite, const std::function<void(int, char)>& setter) {
    for (std::size_t i = 0; i < Uscite_Prec.size(); ++i) {
        const int k = static_cast<int>(i) + 1;
        const char c = charAt(uscite, k);
        // An empty Uscite_Prec entry never equals a char, so the first call reaches every setter.
        // For n = 2, "10" calls (1,'1') and (2,'0'), and a following "11" calls only (2,'1').
        if (Uscite_Prec[i] != c) setter(k, c);
        Uscite_Prec[i] = c;
    }
}

} // namespace brenvik

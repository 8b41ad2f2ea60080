// Controllo_Processo: string normalisation, the output write and the change notification.
#include "simulator/plants/framework/core/controllo_processo.h"

namespace brenvik {

std::string normaliseStato(std::string_view stato) {
    std::string out(stato.substr(0, kStatoLength));
    out.resize(kStatoLength, '0');
    return out;
}

Controllo_Processo::Controllo_Processo(TimerService& timers, std::string restInputs)
    : timers_(timers), ingressi_(normaliseStato(restInputs)) {}

Controllo_Processo::~Controllo_Processo() = default;

void Controllo_Processo::setStatoUscite(const std::string& stato) {
    uscite_ = normaliseStato(stato);
    const std::string stored = uscite_;
    driveOutputs(stored);
    repaint();
}

bool Controllo_Processo::gesture(std::string_view, Gesture) { return false; }

void Controllo_Processo::publishInputs(std::string_view inputs) {
    ingressi_ = normaliseStato(inputs);
    announce();
}

void Controllo_Processo::announce() {
    std::string text = changeText();
    if (announcedOnce_ && text == lastAnnounced_) return;
    announcedOnce_ = true;
    lastAnnounced_ = std::move(text);
    if (Change) Change();
}

} // namespace brenvik

// Controllo_Processo: string normalisation, the output write and the change notification.
#include "simulator/plants/framework/core/controllo_processo.h"

#include <charconv>
#include <cmath>

namespace brenvik {

// Cuts at sixteen characters and pads with '0', so "101" becomes "1010000000000000" and an empty
// input becomes sixteen zeros.
std::string normaliseStato(std::string_view stato) {
    std::string out(stato.substr(0, kStatoLength));
    out.resize(kStatoLength, '0');
    return out;
}

Controllo_Processo::Controllo_Processo(TimerService& timers, std::string restInputs)
    : timers_(timers), ingressi_(normaliseStato(restInputs)) {}

Controllo_Processo::~Controllo_Processo() = default;

// driveOutputs gets a local copy, so a nested write to uscite_ while the actuators are driven
// cannot change the string being driven; views repaint only after driving.
void Controllo_Processo::setStatoUscite(const std::string& stato) {
    uscite_ = normaliseStato(stato);
    const std::string stored = uscite_;
    driveOutputs(stored);
    repaint();
}

bool Controllo_Processo::gesture(std::string_view, Gesture) { return false; }

bool Controllo_Processo::setValue(std::string_view, double) { return false; }

std::optional<double> Controllo_Processo::value(std::string_view) const { return std::nullopt; }

void Controllo_Processo::declareSpeed(std::string name, SpeedKind kind, double initial) {
    speeds_.push_back({std::move(name), kind, initial});
}

// Only the first setting with this name is touched; an unknown name returns false.
bool Controllo_Processo::setSpeed(std::string_view name, double value) {
    for (SpeedSetting& s : speeds_) {
        if (s.name != name) continue;
        if (!std::isfinite(value) || value <= 0) return false;
        // Whole-number kinds round first, so 1.5 becomes 2, while 0.4 rounds to 0 and is refused.
        if (s.kind == SpeedKind::IntervalMs || s.kind == SpeedKind::Text) {
            value = std::round(value);
            if (value < 1) return false;
        }
        s.value = value;
        speedChanged(s);
        return true;
    }
    return false;
}

// from_chars must consume the whole text, so "400" passes but "400ms", " 400" or "" are refused.
bool Controllo_Processo::setSpeedText(std::string_view name, std::string_view text) {
    double v = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || ptr != end) return false;
    return setSpeed(name, v);
}

double Controllo_Processo::speed(std::string_view name) const {
    for (const SpeedSetting& s : speeds_)
        if (s.name == name) return s.value;
    return 0;
}

// Values kept while unlinked are replayed in the order first written, then dropped; passing
// nullptr detaches and keeps nothing pending.
void Controllo_Processo::attachAnalog(AnalogPort* port) {
    analog_ = port;
    if (!analog_) return;
    for (const auto& [index, volts] : pendingAnalog_)
        analog_->setAnalogInput(index, volts);
    pendingAnalog_.clear();
}

void Controllo_Processo::writeAnalogInput(int index, float volts) {
    if (analog_) {
        analog_->setAnalogInput(index, volts);
        return;
    }
    // While unlinked, a repeated index overwrites its kept value, so only the latest volts per
    // index are sent.
    for (auto& [i, v] : pendingAnalog_)
        if (i == index) {
            v = volts;
            return;
        }
    pendingAnalog_.emplace_back(index, volts);
}

float Controllo_Processo::readAnalogOutput(int index) const {
    return analog_ ? analog_->analogOutput(index) : 0.0f;
}

void Controllo_Processo::publishInputs(std::string_view inputs) {
    ingressi_ = normaliseStato(inputs);
    announce();
}

void Controllo_Processo::announce() { announceText(changeText()); }

void Controllo_Processo::announceText(std::string text) {
    // The flag lets the first announcement raise Change even when its text equals the empty
    // initial lastAnnounced_.
    if (announcedOnce_ && text == lastAnnounced_) return;
    announcedOnce_ = true;
    lastAnnounced_ = std::move(text);
    if (Change) Change();
}

} // namespace brenvik

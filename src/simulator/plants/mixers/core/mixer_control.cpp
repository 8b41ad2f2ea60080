// The shell shared by the mixer controls.
#include "simulator/plants/mixers/core/mixer_control.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace brenvik {

MixerControl::MixerControl(TimerService& timers, std::string restInputs, int outputs, int lamps)
    : Controllo_Processo(timers, std::move(restInputs)), lamps_(static_cast<std::size_t>(lamps)),
      outputs_(outputs) {
    timDos = timers_.createTimer(kMixerTickMs, [this] {
        Fase_Mescolatore = !Fase_Mescolatore;
        repaint();
    });
}

MixerControl::~MixerControl() = default;

std::string MixerControl::changeText() const {
    std::string text = statoIngressi();
    for (const float v : analogInputs()) {
        char buf[32];
        std::snprintf(buf, sizeof buf, " %.9g", static_cast<double>(v));
        text += buf;
    }
    return text;
}

void MixerControl::report(const std::string& ingressi) {
    publishInputs(ingressi);
    repaint();
}

int MixerControl::intervalOf(const SpeedSetting& s) {
    return static_cast<int>(std::clamp(std::round(s.value), 1.0, 32767.0));
}

void MixerControl::Motore_Mescolatore(char c) {
    mixerOn_ = (c == '1');
    timDos->setEnabled(mixerOn_);
}

void MixerControl::Valvola_Scarico(bool open, bool tankEmpty, Timer& timer) {
    if (!open)
        drainPicture_ = ValvePicture::Closed;
    else
        drainPicture_ = tankEmpty ? ValvePicture::OpenIdle : ValvePicture::Flowing;
    timer.setEnabled(drainPicture_ == ValvePicture::Flowing);
}

} // namespace brenvik

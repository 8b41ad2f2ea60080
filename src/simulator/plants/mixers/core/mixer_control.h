// The shell shared by the three mixer controls: the tank, the changed-only output dispatch, the
// mixer motor with its animation, the lamps, and a change notification that carries the analog
// values, so a change of the level, temperature or set point alone still reaches the CPU.
#pragma once

#include "simulator/plants/framework/core/controllo_processo.h"
#include "simulator/plants/mixers/core/mixer_tank.h"
#include "simulator/plants/parts/core/control_blocks.h"

#include <memory>
#include <string>
#include <vector>

namespace brenvik {

class MixerControl : public Controllo_Processo {
public:
    enum class MotorPicture { Stopped, Running, Tripped };
    enum class ValvePicture { Closed, OpenIdle, Flowing };
    static constexpr int kMixerTickMs = 200; // timDos

    ~MixerControl() override;

    const MixerTank& tank() const { return tank_; }
    // The mixer motor's contactor is on (its animation runs).
    bool mixerOn() const { return mixerOn_; }
    // The mixer's hatch: false = upward diagonal (as designed), true = downward.
    bool mixerPhase() const { return Fase_Mescolatore; }
    // The gravity drain's valve (plants 12 and 13): closed, open without flow, or flowing.
    ValvePicture drainPicture() const { return drainPicture_; }
    bool drainFull() const { return drainPicture_ == ValvePicture::Flowing; }
    // Lamp i (0-based, in the plant's own lamp order).
    bool lampLit(int i) const { return lamps_.at(static_cast<std::size_t>(i)).lit(); }

protected:
    MixerControl(TimerService& timers, std::string restInputs, int outputs, int lamps);

    // The input string followed by the analog values.
    std::string changeText() const override;
    // Segnala_Ingressi: publishes `ingressi` (Change when it or an analog value differs) and
    // asks the view to repaint.
    void report(const std::string& ingressi);
    // Motore_Mescolatore: the contactor starts or stops the animation.
    void Motore_Mescolatore(char c);
    // The changed-only dispatch of the output characters.
    void dispatch(const std::string& uscite, const std::function<void(int k, char c)>& routine) {
        outputs_.apply(uscite, routine);
    }
    void setLamp(int i, char c) { lamps_.at(static_cast<std::size_t>(i)).set(c); }
    // A speed setting's value as a timer interval: whole milliseconds, at most 32767.
    static int intervalOf(const SpeedSetting& s);
    // The gravity drain's valve: opened on a tank that is not empty it flows and `timer` runs;
    // opened on an empty tank it stands open without flow, and liquid that arrives later does not
    // start it; closed it stops.
    void Valvola_Scarico(bool open, bool tankEmpty, Timer& timer);
    // After a draining tick: emptied with the valve open, no flow is shown, but the timer keeps
    // running and takes out whatever comes in.
    void drainTicked(bool open, bool tankEmpty) {
        if (open && tankEmpty) drainPicture_ = ValvePicture::OpenIdle;
    }

    MixerTank tank_;

private:
    std::vector<Lamp> lamps_;
    ChangedOnlyOutputs outputs_;
    std::unique_ptr<Timer> timDos;
    bool Fase_Mescolatore = false;
    bool mixerOn_ = false;
    ValvePicture drainPicture_ = ValvePicture::Closed;
};

} // namespace brenvik

// The operator panel of the PLC, GUI-free: the four LED rows, the two switch rows, the thumbwheel,
// the front flap and the potentiometers, wired to the CPU as the PLC window shows them, and the
// plant link and unlink steps in their fixed order. The PLC window, the plant windows, the tests
// and the benchmarks all work on this one object.
#pragma once

#include "simulator/cpu/core/front_flap.h"
#include "simulator/cpu/core/led_row.h"
#include "simulator/cpu/core/plant_link.h"
#include "simulator/cpu/core/switch_row.h"
#include "simulator/cpu/core/thumbwheel.h"

#include <array>
#include <functional>
#include <memory>

namespace brenvik {

class PlcCpu;
class TimerService;

// Who drives the input bytes: a linked plant or the panel's switches.
enum Modo_Sportello { Ingressi_Processo = 2, Ingressi_Pannello = 3 };

class PlcPanel {
public:
    // Wires the LED rows into `cpu` (which outlives the panel); the destructor lets go of them.
    PlcPanel(PlcCpu& cpu, TimerService& timers);
    ~PlcPanel();
    PlcPanel(const PlcPanel&) = delete;
    PlcPanel& operator=(const PlcPanel&) = delete;

    PlcCpu& cpu() { return cpu_; }
    LedI& SI(int k) { return *si_[k & 1]; }
    LedQ& SQ(int k) { return *sq_[k & 1]; }
    SwitchRow& SimI(int k) { return *simI_[k & 1]; }
    Thumbwheel& SimC() { return *simC_; }
    FrontFlap& flap() { return *flap_; }
    // SlidP(k): SMB28 (k = 0) or SMB29 (k = 1) takes the potentiometer's value.
    void setPotenziometro(int k, int value);

    // Raised after the input source, the shown second input or the plant link changed (views
    // follow: switch rows, thumbwheel, flap sign, plant menu).
    std::function<void()> Changed;

    // ---- Input source ----
    // PLC_Sportello: the plant (switches hidden, flap closes and locks) or the panel (switches
    // shown, the flap takes clicks again) drives the input bytes. Writes no LED row.
    void PLC_Sportello(Modo_Sportello modo);
    bool panelInputs() const { return panelInputs_; }
    // The settings window's choice for IB1: the thumbwheel (true) or switch row I1; shown only
    // while the panel drives the inputs.
    void setSecondInputThumbwheel(bool thumbwheel);
    bool switchRowShown(int k) const { return panelInputs_ && (k == 0 || !thumbwheelShown_); }
    bool thumbwheelShown() const { return panelInputs_ && thumbwheelShown_; }

    // ---- Plant link ----
    // The plant menu's link of plant n: Processo_Num, LED_Reset of SI(0), SI(1), SQ(0), SQ(1),
    // INT_ON on the output rows, the inputs to the plant, Processo_Aperto. false (nothing done)
    // for a number outside the plants or while a plant is linked.
    bool linkPlant(int n);
    // The linked plant's output property, written at every output row change while linked.
    void setPlantOutputs(PlantOutputPort* port) { plantOutputs_ = port; }
    PlantOutputPort* plantOutputs() const { return plantOutputs_; }
    // The plant window's closing, in this order: LED_Reset of SI(0), SI(1), SQ(0), SQ(1) while
    // still linked (an output row that changes is written into the plant), `afterLedReset`
    // (e.g. the element-state window closed), the panel switches back, Processo_Aperto false,
    // Processo_Num 0; then the input rows take the switches' present state, so the live input
    // bits equal the panel's switches at once, and the output property is let go.
    void unlinkPlant(const std::function<void()>& afterLedReset = {});

private:
    void changed() {
        if (Changed) Changed();
    }
    void SQ_Change();

    PlcCpu& cpu_;
    std::array<std::unique_ptr<LedI>, 2> si_;
    std::array<std::unique_ptr<LedQ>, 2> sq_;
    std::array<std::unique_ptr<SwitchRow>, 2> simI_;
    std::unique_ptr<Thumbwheel> simC_;
    std::unique_ptr<FrontFlap> flap_;
    PlantOutputPort* plantOutputs_ = nullptr;
    bool panelInputs_ = true;
    bool thumbwheelShown_ = false;
};

} // namespace brenvik

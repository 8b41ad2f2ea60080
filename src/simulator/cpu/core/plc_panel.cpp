// The operator panel: wiring of the rows to the CPU, input source and plant link.
#include "simulator/cpu/core/plc_panel.h"

#include "simulator/cpu/core/plc_cpu.h"

namespace brenvik {

// Caption calls appear only for row 1. Each row is created before its raw pointer is handed to the
// CPU.
PlcPanel::PlcPanel(PlcCpu& cpu, TimerService& timers) : cpu_(cpu) {
    for (int k = 0; k < 2; ++k) {
        si_[k] = std::make_unique<LedI>(timers);
        sq_[k] = std::make_unique<LedQ>(timers);
        simI_[k] = std::make_unique<SwitchRow>();
    }
    si_[1]->setCaption("I1");
    sq_[1]->setCaption("Q1");
    simI_[1]->setCaption("I1");
    simC_ = std::make_unique<Thumbwheel>();
    flap_ = std::make_unique<FrontFlap>(timers);

    cpu_.setInputRows(si_[0].get(), si_[1].get());
    cpu_.setOutputRows(sq_[0].get(), sq_[1].get());
    for (int k = 0; k < 2; ++k) {
        // An input row's change copies it into the live input bits. A switch row or the thumbwheel
        // writes into the input row, so one toggle reaches SI_Change within the same call. An
        // output row's change goes on to SQ_Change.
        si_[k]->Change = [this, k] { cpu_.SI_Change(k); };
        sq_[k]->Change = [this] { SQ_Change(); };
        simI_[k]->Change = [this, k] { si_[k]->setStato_I(simI_[k]->Stato_I()); };
    }
    simC_->Change = [this] { si_[1]->setStato_I(simC_->SimC_Stato()); };
}

PlcPanel::~PlcPanel() {
    // The CPU's pointers are cleared before the unique_ptrs destroy the rows, so the CPU never
    // reads a destroyed row and finds rows that read as all off.
    cpu_.setInputRows(nullptr, nullptr);
    cpu_.setOutputRows(nullptr, nullptr);
}

void PlcPanel::setPotenziometro(int k, int value) { cpu_.setPotenziometro(k, value); }

void PlcPanel::SQ_Change() { brenvik::SQ_Change(cpu_, plantOutputs_); }

void PlcPanel::PLC_Sportello(Modo_Sportello modo) {
    if (modo == Ingressi_Processo) {
        panelInputs_ = false;
        flap_->closeForPlant();
    } else {
        panelInputs_ = true;
        thumbwheelShown_ = cpu_.Sim_Ing2;
        flap_->enableForPanel();
    }
    changed();
}

void PlcPanel::setSecondInputThumbwheel(bool thumbwheel) {
    // While the plant drives the inputs, the choice is dropped, not stored.
    if (!panelInputs_) return;
    thumbwheelShown_ = thumbwheel;
    changed();
}

bool PlcPanel::linkPlant(int n) {
    // Processo_Num is written only after both checks pass. The plant's output port is not set
    // here: setPlantOutputs does that.
    if (n < 0 || n >= kNumPlants || cpu_.Processo_Aperto) return false;
    cpu_.Processo_Num = static_cast<std::uint8_t>(n);
    for (int k = 0; k < 2; ++k)
        si_[k]->LED_Reset();
    for (int k = 0; k < 2; ++k)
        sq_[k]->LED_Reset();
    for (int k = 0; k < 2; ++k)
        sq_[k]->setINT_ON(true);
    PLC_Sportello(Ingressi_Processo);
    cpu_.Processo_Aperto = true;
    changed();
    return true;
}

void PlcPanel::unlinkPlant(const std::function<void()>& afterLedReset) {
    for (int k = 0; k < 2; ++k)
        si_[k]->LED_Reset();
    for (int k = 0; k < 2; ++k)
        sq_[k]->LED_Reset();
    if (afterLedReset) afterLedReset();
    PLC_Sportello(Ingressi_Pannello);
    cpu_.Processo_Aperto = false;
    cpu_.Processo_Num = 0;
    // No input the plant left on may drive the next program: the rows take the switches now.
    si_[0]->setStato_I(simI_[0]->Stato_I());
    // thumbwheelShown_ was just reloaded from Sim_Ing2 by PLC_Sportello, so IB1 follows the
    // settings window's choice.
    si_[1]->setStato_I(thumbwheelShown_ ? simC_->SimC_Stato() : simI_[1]->Stato_I());
    plantOutputs_ = nullptr;
    changed();
}

} // namespace brenvik

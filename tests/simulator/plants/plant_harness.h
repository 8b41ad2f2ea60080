// The one harness of the plant tests: a CPU with its four LED rows on the virtual clock, wired as
// the PLC window wires them, standing as the plant host; the plant menu's link, a plant window's
// session (loading, input forwarding, sliders, simulator box) and its unlink. Core tests use it
// headless; window tests pass it to FrmProcesso as the host.
#pragma once

#include "common/core/virtual_clock.h"
#include "simulator/cpu/core/led_row.h"
#include "simulator/cpu/core/plant_link.h"
#include "simulator/cpu/core/plc_cpu.h"
#include "simulator/cpu/core/plc_simulation.h"
#include "simulator/cpu/core/run_controller.h"
#include "simulator/editor/core/awl_compile.h"
#include "simulator/plants/catalog/core/plant_catalog.h"
#include "simulator/plants/framework/core/plant_session.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace brenvik {

struct PlantHarness : PlantHost {
    VirtualClock clock;
    CodeAWL code;
    PlcCpu cpu{code, clock};
    RunController control{cpu};
    LedI si0{clock}, si1{clock};
    LedQ sq0{clock}, sq1{clock};
    PlantOutputPort* outputs = nullptr; // the linked plant's output property
    bool panelInputs = true;            // PLC_Sportello: the panel switches drive the inputs
    int unlinks = 0;
    int statiLCloses = 0;
    std::unique_ptr<Controllo_Processo> plant;
    std::unique_ptr<PlantSession> session;

    PlantHarness() {
        cpu.setInputRows(&si0, &si1);
        cpu.setOutputRows(&sq0, &sq1);
        si0.Change = [this] { cpu.SI_Change(0); };
        si1.Change = [this] { cpu.SI_Change(1); };
        sq0.Change = [this] { SQ_Change(cpu, outputs); };
        sq1.Change = [this] { SQ_Change(cpu, outputs); };
    }
    ~PlantHarness() override {
        session.reset();
        plant.reset();
        cpu.setInputRows(nullptr, nullptr);
        cpu.setOutputRows(nullptr, nullptr);
    }

    // The plant menu's link of plant n on the PLC side (LED rows reset, inputs to the plant,
    // Processo_Aperto), before any plant window exists.
    void linkPlc(int n) {
        cpu.Processo_Num = static_cast<std::uint8_t>(n);
        si0.LED_Reset();
        si1.LED_Reset();
        sq0.LED_Reset();
        sq1.LED_Reset();
        sq0.setINT_ON(true);
        sq1.setINT_ON(true);
        PLC_Sportello(InputSource::Processo);
        cpu.Processo_Aperto = true;
    }

    // Links catalog plant n: the plant menu's link, then its window's loading (headless).
    void link(int n) {
        std::unique_ptr<Controllo_Processo> model = makePlantModel(n, clock);
        ASSERT_NE(model, nullptr) << n;
        link(n, std::move(model), plantWindow(n));
    }
    // Links `model` as plant n with the window description `params`.
    void link(int n, std::unique_ptr<Controllo_Processo> model, ProcessoParams params = {}) {
        linkPlc(n);
        plant = std::move(model);
        session = std::make_unique<PlantSession>(*plant, *this, std::move(params));
        session->open();
    }
    // Links a new plant of type P as plant n and returns it.
    template <class P> P& linkNew(int n, ProcessoParams params = {}) {
        link(n, std::make_unique<P>(clock), std::move(params));
        return static_cast<P&>(*plant);
    }

    // Closes the plant window: unlink while the plant is alive, then the plant goes.
    void closeWindow() {
        session->close();
        session.reset();
        plant.reset();
    }

    // Compiles the instruction lines of the main program and loads them.
    void load(std::string_view mainLines) {
        const CompileOutcome c = compileAwlText(code, PlcSimulation::project(mainLines));
        ASSERT_TRUE(c.ok) << c.listing;
        code.Programma_Caricato = 1;
        ASSERT_TRUE(control.activate());
    }

    bool run() {
        control.setMode(RunMode::Continuo);
        return control.run();
    }

    // Runs the loop until n more scans have completed; every slice ends on its budget.
    void scans(int n) {
        std::int64_t last = cpu.N_Cicli;
        for (int done = 0, guard = 0; done < n && guard < 100000; ++guard) {
            const SliceResult r = control.runSlice(1);
            if (cpu.N_Cicli != last) {
                ++done;
                last = cpu.N_Cicli;
            }
            ASSERT_EQ(r.end, SliceEnd::Budget);
        }
    }

    // A gesture on the plant, as a mouse event between two program lines.
    void gesture(std::string_view element, Gesture g) { ASSERT_TRUE(plant->gesture(element, g)); }

    std::string inputRows() const { return si0.Stato_I() + si1.Stato_I(); }
    std::string outputRows() const { return sq0.Stato_Q() + sq1.Stato_Q(); }
    // The live input bits of IB0 and IB1 as a sixteen-character string, bit 0 first.
    std::string liveInputs() const {
        std::string s;
        for (int k = 0; k < 2; ++k)
            for (int b = 0; b < 8; ++b)
                s += cpu.memory().IP_Ing[static_cast<std::size_t>(k)].Bit_Fisico[static_cast<std::size_t>(b)]
                         ? '1'
                         : '0';
        return s;
    }

    // PlantHost: the PLC window's side.
    void setInputRow(int row, const std::string& s) override { (row == 0 ? si0 : si1).setStato_I(s); }
    void setAnalogInput(int index, float v) override {
        if (index >= 0 && index < 3) cpu.Val_AI[static_cast<std::size_t>(index)] = v;
    }
    float analogOutput(int index) const override {
        return index >= 0 && index < 2 ? cpu.Val_AQ[static_cast<std::size_t>(index)] : 0.0f;
    }
    void PLC_Sportello(InputSource s) override { panelInputs = (s == InputSource::Pannello); }
    void setPlantOutputs(PlantOutputPort* port) override { outputs = port; }
    void unlinkPlant() override {
        ++unlinks;
        si0.LED_Reset();
        si1.LED_Reset();
        sq0.LED_Reset();
        sq1.LED_Reset();
        PLC_Sportello(InputSource::Pannello);
        cpu.Processo_Aperto = false;
        cpu.Processo_Num = 0;
        outputs = nullptr;
    }
    void closeStatiL() override { ++statiLCloses; }
};

} // namespace brenvik

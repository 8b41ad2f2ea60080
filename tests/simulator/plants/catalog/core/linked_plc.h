// A CPU with real LED rows and one linked plant on the virtual clock: the plant menu's link,
// the plant window's input forwarding and the unlink, as the PLC and plant windows do them.
#pragma once

#include "common/core/virtual_clock.h"
#include "simulator/cpu/core/led_row.h"
#include "simulator/cpu/core/plant_link.h"
#include "simulator/cpu/core/plc_cpu.h"
#include "simulator/cpu/core/plc_simulation.h"
#include "simulator/cpu/core/run_controller.h"
#include "simulator/plants/catalog/core/plant_catalog.h"
#include "simulator/plants/framework/core/plant_session.h"

#include <gtest/gtest.h>

#include <memory>

namespace brenvik {

struct LinkedPlc : PlantHost {
    VirtualClock clock;
    CodeAWL code;
    PlcCpu cpu{code, clock};
    RunController control{cpu};
    LedI si0{clock}, si1{clock};
    LedQ sq0{clock}, sq1{clock};
    PlantOutputPort* outputs = nullptr;
    bool panelInputs = true;
    std::unique_ptr<Controllo_Processo> plant;
    std::unique_ptr<PlantSession> session;

    LinkedPlc() {
        cpu.setInputRows(&si0, &si1);
        cpu.setOutputRows(&sq0, &sq1);
        si0.Change = [this] { cpu.SI_Change(0); };
        si1.Change = [this] { cpu.SI_Change(1); };
        sq0.Change = [this] { SQ_Change(cpu, outputs); };
        sq1.Change = [this] { SQ_Change(cpu, outputs); };
    }
    ~LinkedPlc() override { session.reset(); }

    // Compiles the instruction lines of the main program and loads them.
    void load(std::string_view mainLines) {
        const CompileOutcome c = compileAwlText(code, PlcSimulation::project(mainLines));
        ASSERT_TRUE(c.ok) << c.listing;
        code.Programma_Caricato = 1;
        ASSERT_TRUE(control.activate());
    }

    // The plant menu's command for plant n, then the plant window's loading.
    void link(int n) {
        cpu.Processo_Num = static_cast<std::uint8_t>(n);
        si0.LED_Reset();
        si1.LED_Reset();
        sq0.LED_Reset();
        sq1.LED_Reset();
        PLC_Sportello(InputSource::Processo);
        cpu.Processo_Aperto = true;
        plant = makePlantModel(n, clock);
        ASSERT_NE(plant, nullptr);
        session = std::make_unique<PlantSession>(*plant, *this);
        session->open();
    }

    // Closes the plant window: unlink while the plant is alive, then the plant goes.
    void closeWindow() {
        session->close();
        session.reset();
        plant.reset();
    }

    bool run() {
        control.setMode(RunMode::Continuo);
        return control.run();
    }

    // Runs the loop until n more scans have completed.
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
    std::string outputRows() const { return sq0.Stato_Q() + sq1.Stato_Q(); }

    // PlantHost.
    void setInputRow(int row, const std::string& s) override { (row == 0 ? si0 : si1).setStato_I(s); }
    void setAnalogInput(int index, float v) override { cpu.Val_AI[static_cast<std::size_t>(index)] = v; }
    void PLC_Sportello(InputSource s) override { panelInputs = (s == InputSource::Pannello); }
    void setPlantOutputs(PlantOutputPort* port) override { outputs = port; }
    void unlinkPlant() override {
        si0.LED_Reset();
        si1.LED_Reset();
        sq0.LED_Reset();
        sq1.LED_Reset();
        PLC_Sportello(InputSource::Pannello);
        cpu.Processo_Aperto = false;
        cpu.Processo_Num = 0;
        outputs = nullptr;
    }
    void closeStatiL() override {}
};

} // namespace brenvik

// A CPU with its four real LED rows on the virtual clock, as the PLC window wires them, standing
// as the plant host: what a plant sends reaches the input rows, the output rows reach the plant.
#pragma once

#include "common/core/virtual_clock.h"
#include "simulator/cpu/core/led_row.h"
#include "simulator/cpu/core/plant_link.h"
#include "simulator/cpu/core/plc_cpu.h"
#include "simulator/cpu/core/plc_simulation.h"
#include "simulator/cpu/core/run_controller.h"
#include "simulator/editor/core/awl_compile.h"
#include "simulator/plants/framework/core/plant_session.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace brenvik {

struct PlcWithRows : PlantHost {
    VirtualClock clock;
    CodeAWL code;
    PlcCpu cpu{code, clock};
    RunController control{cpu};
    LedI si0{clock}, si1{clock};
    LedQ sq0{clock}, sq1{clock};
    PlantOutputPort* outputs = nullptr;
    bool panelInputs = false;

    PlcWithRows() {
        cpu.setInputRows(&si0, &si1);
        cpu.setOutputRows(&sq0, &sq1);
        si0.Change = [this] { cpu.SI_Change(0); };
        si1.Change = [this] { cpu.SI_Change(1); };
        sq0.Change = [this] { SQ_Change(cpu, outputs); };
        sq1.Change = [this] { SQ_Change(cpu, outputs); };
    }

    // Compiles the instruction lines of the main program and loads them.
    void load(std::string_view mainLines) {
        const CompileOutcome c = compileAwlText(code, PlcSimulation::project(mainLines));
        ASSERT_TRUE(c.ok) << c.listing;
        code.Programma_Caricato = 1;
        ASSERT_TRUE(control.activate());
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

    std::string inputRows() const { return si0.Stato_I() + si1.Stato_I(); }
    std::string outputRows() const { return sq0.Stato_Q() + sq1.Stato_Q(); }

    // PlantHost.
    void setInputRow(int row, const std::string& s) override { (row == 0 ? si0 : si1).setStato_I(s); }
    void setAnalogInput(int index, float v) override { cpu.Val_AI[static_cast<std::size_t>(index)] = v; }
    void PLC_Sportello(InputSource s) override { panelInputs = (s == InputSource::Pannello); }
    void setPlantOutputs(PlantOutputPort* port) override { outputs = port; }
    void unlinkPlant() override { outputs = nullptr; }
    void closeStatiL() override {}
};

} // namespace brenvik

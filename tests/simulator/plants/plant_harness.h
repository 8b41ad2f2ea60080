// The one harness of the plant tests: a CPU with the panel model (LED rows, switches, thumbwheel,
// flap) on the virtual clock, standing as the plant host over that panel as the program's plant
// windows do; the plant menu's link, a plant window's session (loading, input forwarding,
// sliders, simulator box) and its unlink. Core tests use it headless; window tests pass it to
// FrmProcesso as the host.
#pragma once

#include "common/core/virtual_clock.h"
#include "simulator/cpu/core/plc_cpu.h"
#include "simulator/cpu/core/plc_panel.h"
#include "simulator/cpu/core/plc_simulation.h"
#include "simulator/cpu/core/run_controller.h"
#include "simulator/editor/core/awl_compile.h"
#include "simulator/plants/catalog/core/plant_catalog.h"
#include "simulator/plants/framework/core/panel_plant_host.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace brenvik {

// The CPU side, declared before the host that works on its panel.
struct PlantRig {
    VirtualClock clock;
    CodeAWL code;
    PlcCpu cpu{code, clock};
    RunController control{cpu};
    PlcPanel panel{cpu, clock};
};

struct PlantHarness : PlantRig, PanelPlantHost {
    LedI& si0 = panel.SI(0);
    LedI& si1 = panel.SI(1);
    LedQ& sq0 = panel.SQ(0);
    LedQ& sq1 = panel.SQ(1);
    int unlinks = 0;
    int statiLCloses = 0;
    std::unique_ptr<Controllo_Processo> plant;
    std::unique_ptr<PlantSession> session;

    PlantHarness() : PanelPlantHost(panel) {
        closeStatiLWindow = [this] { ++statiLCloses; };
    }
    ~PlantHarness() override {
        session.reset();
        plant.reset();
    }

    // The plant menu's link of plant n on the PLC side, before any plant window exists.
    void linkPlc(int n) { ASSERT_TRUE(panel.linkPlant(n)); }
    // The linked plant's output property as the panel writes it (nullptr: none).
    PlantOutputPort* outputs() const { return panel.plantOutputs(); }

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

    // PlantHost: the panel's side, counting the unlinks.
    void unlink(StatiLClosing when) override {
        ++unlinks;
        PanelPlantHost::unlink(when);
    }
};

// A plant of type P linked as the plant menu and its window link it (by default with the window's
// description: sliders at their load positions, analog rows), its program running continuously.
template <class P> struct LinkedPlant : PlantHarness {
    P& plant;

    LinkedPlant(int number, std::string_view program) : LinkedPlant(number, program, plantWindow(number)) {}
    LinkedPlant(int number, std::string_view program, ProcessoParams params)
        : plant(loadAndLink(number, program, std::move(params))) {
        EXPECT_TRUE(run());
        scans(2);
    }

    std::int64_t now = 0; // ms of plant time since the link

    // Plant time and PLC scans interleaved: 10 ms of time, then a scan.
    void step() {
        clock.advanceMs(10);
        now += 10;
        scans(1);
    }
    // step() for `ms` milliseconds.
    void runFor(int ms) {
        for (int t = 0; t < ms; t += 10)
            step();
    }
    // A gesture between two program lines, followed by two scans.
    void gesture(std::string_view element, Gesture g) {
        ASSERT_TRUE(plant.gesture(element, g));
        scans(2);
    }
    // A momentary push: pressed for two scans, then released.
    void tap(std::string_view element) {
        gesture(element, Gesture::Press);
        gesture(element, Gesture::Release);
    }
    void click(std::string_view element) { gesture(element, Gesture::Click); }
    // Output character k (1..16) of the output rows.
    char out(int k) const { return outputRows()[static_cast<std::size_t>(k - 1)]; }
    int aiw(int n) const { return cpu.memory().Mem_AIW[static_cast<std::size_t>(n)]; }

private:
    P& loadAndLink(int number, std::string_view program, ProcessoParams params) {
        load(program);
        return linkNew<P>(number, std::move(params));
    }
};

} // namespace brenvik

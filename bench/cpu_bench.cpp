// Interpreter speed: Esegui_Riga over a ~300-line mixed program, small per-family programs, the
// shared boolean program "PeerBool" and the ten-line "Short10" (the core loop), and the last
// two through the run controller's slice loop with the panel's LED rows on the CPU (the loop the
// window drives). Items per second = executed program lines per second.
#include "bench_programs.h"
#include "common/core/text_file.h"
#include "simulator/cpu/core/plc_panel.h"
#include "simulator/cpu/core/plc_simulation.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace brenvik {
namespace {

using bench::peerInput;

std::string dataFile(const char* name) {
    std::string bytes;
    if (!readFileBytes(std::string(BRENVIK_BENCH_DATA) + "/" + name, bytes, std::size_t(1) << 20))
        throw std::runtime_error(std::string("missing benchmark program ") + name);
    return bytes;
}

// The PLC window's panel on a CPU (its LED rows wired as the window has them) with a plant
// linked whose output string records every output row change.
struct PanelRows : PlantOutputPort {
    explicit PanelRows(PlcSimulation& sim) : panel(sim.cpu, sim.clock) {
        panel.linkPlant(0);
        panel.setPlantOutputs(this);
    }
    std::string statoUscite() const override { return outputs; }
    void setStatoUscite(const std::string& stato) override {
        outputs = stato;
        ++changes;
    }
    PlcPanel panel;
    std::string outputs = std::string(16, '0');
    std::int64_t changes = 0;
};

// Loads and starts a program (with the window's LED rows on the CPU, or the simple rows).
struct Bench {
    Bench(const std::string& awl, bool panelRows) {
        if (panelRows) rows = std::make_unique<PanelRows>(sim);
        const CompileOutcome c = sim.load(awl);
        if (!c.ok) throw std::runtime_error("benchmark program does not compile:\n" + c.listing);
        sim.start(RunMode::Continuo);
    }
    PlcSimulation sim;
    std::unique_ptr<PanelRows> rows;
};

// The core loop: Esegui_Riga called directly, new inputs and one time-base tick per scan, no
// observers on the rows; with `onPanel` the CPU works on the panel model's LED rows instead (inputs
// written into the input rows, outputs reaching the plant link). countedLinesPerScan 0 counts
// every executed line.
void runScans(benchmark::State& state, const std::string& awl, std::int64_t countedLinesPerScan,
              bool onPanel = false) {
    Bench b(awl, false);
    PlcCpu& cpu = b.sim.cpu;
    std::unique_ptr<PlcPanel> panel = onPanel ? std::make_unique<PlcPanel>(cpu, b.sim.clock) : nullptr;
    std::uint64_t scan = 0;
    std::int64_t calls = 0;
    for (auto _ : state) {
        const std::uint8_t in0 = peerInput(scan), in1 = static_cast<std::uint8_t>(scan >> 2);
        if (panel) {
            panel->SI(0).setStato_I(stateText(in0));
            panel->SI(1).setStato_I(stateText(in1));
        } else {
            b.sim.setInputByte(0, in0);
            b.sim.setInputByte(1, in1);
        }
        const std::int64_t before = cpu.N_Cicli;
        do {
            if (!cpu.Esegui_Riga()) {
                state.SkipWithError("run-time error");
                return;
            }
            ++calls;
        } while (cpu.N_Cicli == before);
        cpu.tickTimeBase();
        ++scan;
    }
    const std::int64_t lines =
        countedLinesPerScan > 0 ? countedLinesPerScan * static_cast<std::int64_t>(scan) : calls;
    state.SetItemsProcessed(lines);
    state.counters["lines_per_scan"] = static_cast<double>(calls) / static_cast<double>(scan ? scan : 1);
}

// The slice loop: RunController::runSlice in the runner's chunks, new inputs written into the
// input LED rows between two chunks (as a plant writes them). Items are whole scans times the
// counted lines of a scan.
void runSlices(benchmark::State& state, const std::string& awl, std::int64_t countedLinesPerScan) {
    Bench b(awl, true);
    PanelRows& rows = *b.rows;
    std::uint64_t slice = 0;
    std::int64_t calls = 0;
    const std::int64_t before = b.sim.cpu.N_Cicli;
    for (auto _ : state) {
        rows.panel.SI(0).setStato_I(stateText(peerInput(slice)));
        rows.panel.SI(1).setStato_I(stateText(static_cast<std::uint8_t>(slice >> 2)));
        const SliceResult r = b.sim.control.runSlice(bench::kChunkLines);
        if (r.end != SliceEnd::Budget) {
            state.SkipWithError("the loop ended");
            return;
        }
        calls += r.lines;
        ++slice;
    }
    const std::int64_t scans = b.sim.cpu.N_Cicli - before;
    state.SetItemsProcessed(countedLinesPerScan * scans);
    state.counters["lines_per_scan"] = static_cast<double>(calls) / static_cast<double>(scans ? scans : 1);
    state.counters["row_changes"] = static_cast<double>(rows.changes);
}

void BM_Mixed(benchmark::State& state) { runScans(state, dataFile("mixed.AWL"), 0); }
BENCHMARK(BM_Mixed);

// 297 instruction lines per scan as the shared rule counts them (NETWORK and MEND excluded).
void BM_PeerBool(benchmark::State& state) { runScans(state, dataFile("peer_bool.AWL"), 297); }
BENCHMARK(BM_PeerBool);

// The mixed program on the panel model the PLC window shows: inputs written into the input LED
// rows (as a plant or the switches write them), outputs into the output LED rows with their
// change reaching the plant link.
void BM_MixedOnPanel(benchmark::State& state) { runScans(state, dataFile("mixed.AWL"), 0, true); }
BENCHMARK(BM_MixedOnPanel);

void BM_PeerBoolSlice(benchmark::State& state) { runSlices(state, dataFile("peer_bool.AWL"), 297); }
BENCHMARK(BM_PeerBoolSlice);

// Counted as PeerBool counts: the ten instruction lines, not NETWORK and MEND.
void BM_Short10(benchmark::State& state) {
    runScans(state, PlcSimulation::project(bench::kShort10), bench::kShort10Lines);
}
BENCHMARK(BM_Short10);

void BM_Short10Slice(benchmark::State& state) {
    runSlices(state, PlcSimulation::project(bench::kShort10), bench::kShort10Lines);
}
BENCHMARK(BM_Short10Slice);

std::string repeat(const std::string& block, int times) {
    std::string body;
    for (int i = 0; i < times; ++i)
        body += block;
    return PlcSimulation::project(body);
}

void BM_BitLogic(benchmark::State& state) {
    runScans(
        state,
        repeat("LD I0.0\nA I0.1\nO M0.0\nAN I0.2\n= Q0.0\nLD I0.3\nLPS\nA M0.1\n= M0.2\nLPP\n= Q0.1\n", 25),
        0);
}
BENCHMARK(BM_BitLogic);

void BM_TimersCounters(benchmark::State& state) {
    runScans(state,
             repeat("LD I0.4\nTON T1 +20\nLD T1\n= Q0.2\nLD I0.5\nLD I0.6\nCTU C1 +10\nLD C1\n= M1.0\n", 30),
             0);
}
BENCHMARK(BM_TimersCounters);

void BM_WordArithmetic(benchmark::State& state) {
    runScans(
        state,
        repeat("LD SM0.0\n+I +3 VW0\n*I +2 VW2\n-I VW0 VW4\n+D +7 VD0\n*D +3 VD4\nINCW VW6\nMOVW VW0 VW8\n",
               35),
        0);
}
BENCHMARK(BM_WordArithmetic);

void BM_Comparisons(benchmark::State& state) {
    runScans(state, repeat("LDW>= VW0 +100\nAB= IB0 +7\nOD< VD0 +1000\n= M1.1\n", 70), 0);
}
BENCHMARK(BM_Comparisons);

} // namespace
} // namespace brenvik

// Interpreter speed: Esegui_Riga over a ~300-line mixed program, small per-family programs and
// the shared boolean program "PeerBool". Items per second = executed program lines per second.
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

std::string dataFile(const char* name) {
    std::string bytes;
    if (!readFileBytes(std::string(BRENVIK_BENCH_DATA) + "/" + name, bytes))
        throw std::runtime_error(std::string("missing benchmark program ") + name);
    return bytes;
}

// Loads and starts a program; the benchmark then calls Esegui_Riga directly, one time-base
// tick per scan, no observers on the rows.
struct Bench {
    explicit Bench(const std::string& awl) {
        const CompileOutcome c = sim.load(awl);
        if (!c.ok) throw std::runtime_error("benchmark program does not compile:\n" + c.listing);
        sim.start(RunMode::Continuo);
    }
    PlcSimulation sim;
};

// Inputs before scan s of the shared boolean benchmark.
std::uint8_t peerInput(std::uint64_t s) {
    return static_cast<std::uint8_t>((((s * 2654435761ull) >> 13) ^ (s >> 3)) & 0xFF);
}

// The eight characters "0"/"1" of a byte, bit 0 first.
std::string bitsText(std::uint8_t v) {
    std::string s(8, '0');
    for (int i = 0; i < 8; ++i)
        if (v & (1u << i)) s[static_cast<std::size_t>(i)] = '1';
    return s;
}

// Runs scans of `awl`; with `onPanel` the CPU works on the panel model's LED rows.
void runScans(benchmark::State& state, const std::string& awl, std::int64_t countedLinesPerScan,
              bool onPanel = false) {
    Bench b(awl);
    PlcCpu& cpu = b.sim.cpu;
    std::unique_ptr<PlcPanel> panel = onPanel ? std::make_unique<PlcPanel>(cpu, b.sim.clock) : nullptr;
    std::uint64_t scan = 0;
    std::int64_t calls = 0;
    for (auto _ : state) {
        const std::uint8_t in0 = peerInput(scan), in1 = static_cast<std::uint8_t>(scan >> 2);
        if (panel) {
            panel->SI(0).setStato_I(bitsText(in0));
            panel->SI(1).setStato_I(bitsText(in1));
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

// The windowed runner: the PLC window offscreen, its LED rows on the CPU, Short10 run by the
// window's scan runner through the event loop while a panel switch flips between two slices.
// Items = program lines as Short10 counts them.
#include "bench_programs.h"
#include "common/ui/qt_timer_service.h"
#include "simulator/cpu/core/plc_cpu.h"
#include "simulator/cpu/core/plc_simulation.h"
#include "simulator/cpu/ui/plc_window.h"
#include "simulator/editor/core/awl_compile.h"
#include "simulator/editor/core/code_awl.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdint>

namespace brenvik {
namespace {

// A student's hand: one switch of I0.0 .. I0.3 flips every twenty slices (ten times a second).
constexpr std::int64_t kSlicesPerFlip = 20;

void BM_Windowed(benchmark::State& state) {
    CodeAWL code;
    TimerService& timers = QtTimerService::instance();
    PlcCpu cpu(code, timers);
    PlcWindow win(code, cpu, timers);
    if (!compileAwlText(code, PlcSimulation::project(bench::kShort10)).ok) {
        state.SkipWithError("benchmark program does not compile");
        return;
    }
    code.Programma_Caricato = 1;
    win.show();
    win.Form_Activate();
    QApplication::processEvents();
    win.mnuPlcRun_Click();
    QApplication::processEvents(); // the first slice and the first paint
    const std::int64_t before = cpu.N_Cicli;
    const std::int64_t linesBefore = win.runnerLines();
    std::int64_t slice = 0;
    for (auto _ : state) {
        if (slice++ % kSlicesPerFlip == 0) win.SimI(0).click(static_cast<int>(slice / kSlicesPerFlip % 4));
        QApplication::processEvents();
    }
    const std::int64_t scans = cpu.N_Cicli - before;
    state.SetItemsProcessed(bench::kShort10Lines * scans);
    state.counters["lines_per_scan"] =
        static_cast<double>(win.runnerLines() - linesBefore) / static_cast<double>(scans ? scans : 1);
    win.mnuPlcStop_Click();
}
BENCHMARK(BM_Windowed);

} // namespace
} // namespace brenvik

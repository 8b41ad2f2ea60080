// Run control of the CPU: Run, Stop, the three modes, the run loops as time-boxed slices, Step,
// the cycle-mode pauses and "Riprendi", and the activation of the PLC window. Never loops
// forever and never reads the wall clock; the window calls runSlice from its runner.
#pragma once

#include "simulator/cpu/core/plc_cpu.h"
#include "simulator/editor/core/awl_strings.h" // leadingNumber: the number at the start of a text box

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace brenvik {

enum class RunMode : std::uint8_t { Continuo, Ciclo, Step };

// Why runSlice returned.
enum class SliceEnd : std::uint8_t {
    Budget,  // the line budget is spent; the loop goes on at the next slice
    NoLoop,  // no run loop is active (stopped, step mode, paused)
    Stopped, // the loop ended on Stop_Req (Stop, step mode chosen, unrecognised instruction)
    Paused,  // cycle mode paused ("Stop alla Riga" or "Esegui solo")
    Error,   // a run-time error stopped the CPU (already reported through onRunTimeError)
    Busy,    // called from inside a slice (e.g. from an error box's own event loop)
};

struct SliceResult {
    SliceEnd end = SliceEnd::NoLoop;
    std::int64_t lines = 0; // lines executed by this slice
};

// The cycle-mode settings of the "Ciclo" tab.
struct CycleSettings {
    bool eseguiSolo = false;   // chkSol "Esegui solo"
    std::int64_t cicli = 1;    // txtNC: pause when N_Cicli equals it
    bool stopAllaRiga = false; // chkStop "Stop alla Riga"
    std::int64_t riga = 0;     // txtStop: pause when Riga_PC (the next line) equals it
};

class RunController {
public:
    explicit RunController(PlcCpu& cpu);

    PlcCpu& cpu() { return cpu_; }

    // The PLC window became active. False when no program is loaded (run commands go off).
    // With a program: while stopped, takes it over (decodes it, calls Init_PLC, disables
    // "Riprendi"); while running (also paused in cycle mode) it leaves the CPU and "Riprendi"
    // alone: a program loaded meanwhile is taken over at the next Stop (or Run).
    bool activate();
    // The load (CodeAWL::loadCount) whose program the CPU holds: the window lists that program.
    std::uint32_t takenLoad() const { return takenLoad_; }

    // "&RUN": resets timers and edges, reads inputs, clears outputs, sets SM bits, starts the
    // time bases and starts the loop of the chosen mode (step mode: no loop). False without a
    // loaded program. A program loaded since the last take-over is taken over first. While a loop
    // is active it restarts the run in that same runner.
    bool run();
    // "&STOP": PLC_Run off, Stop_Req on, time bases off, outputs cleared; ends any loop. A
    // program loaded while the CPU ran is then taken over, as by an activation.
    void stop();
    // Choosing a mode. Continuous while running (re)starts the loop from Riga_PC; step sets
    // Stop_Req (a loop ends) and enables Step while running; cycle changes nothing else.
    void setMode(RunMode m);
    RunMode mode() const { return mode_; }

    // Runs at most maxLines lines of the active loop, then returns why it stopped.
    SliceResult runSlice(std::int64_t maxLines);
    // "&Step": executes one line when canStep(); false when nothing ran.
    bool step();
    // "Riprendi": clears Stop_Req and N_Cicli and resumes the cycle loop from Riga_PC.
    bool riprendi();
    // The program ends (closing the PLC window or "&Termina"): Stop_Req on, the loop ends.
    void terminate();

    CycleSettings cycle;

    bool loopActive() const { return loopActive_; }
    bool canStep() const { return canStep_; }
    bool canResume() const { return canResume_; }
    // The listing row the window selects (line about to run, last line after "Esegui solo",
    // the line of an unrecognised instruction after its stop).
    int listRow() const { return listRow_; }

    // A run-time error: the CPU is already stopped when this is called (after the slice or step).
    std::function<void(const RunTimeError&)> onRunTimeError;
    // After every slice, step, Run and Stop: the window refreshes its displays.
    std::function<void()> onRefresh;
    // The last run-time error box shown (for tests and the window).
    const std::optional<RunTimeError>& lastError() const { return lastError_; }

private:
    void takeOver(); // decodes Programma, Init_PLC, "Riprendi" off, listing row 0
    // After a line: a waiting error stops the CPU and is kept for report(); true if there was one.
    bool takeLineError(bool cont);
    void report();
    void refresh();

    PlcCpu& cpu_;
    RunMode mode_ = RunMode::Continuo;
    RunMode loopKind_ = RunMode::Continuo;
    bool loopActive_ = false;
    bool canStep_ = false;
    bool canResume_ = false;
    bool inSlice_ = false;
    int listRow_ = 0;
    std::uint32_t takenLoad_ = 0;
    std::optional<RunTimeError> toReport_;
    std::optional<RunTimeError> lastError_;
};

} // namespace brenvik

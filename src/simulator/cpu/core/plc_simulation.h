// A whole CPU on a virtual clock with simple panel rows: the facade that tests and benchmarks
// drive (load a project text, run in a mode, scans, lines, time, inputs, read any operand).
#pragma once

#include "common/core/virtual_clock.h"
#include "simulator/cpu/core/plc_cpu.h"
#include "simulator/cpu/core/run_controller.h"
#include "simulator/editor/core/awl_compile.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace brenvik {

// An input row holding one byte (what a switch row or a plant writes into the LED row).
class SimpleInputRow : public InputRowPort {
public:
    std::string Stato_I() const override;
    std::uint8_t Stato_IB() const override { return value; }
    std::string Stato_BitI() const override;
    InputRowBytes bytes() const override { return {value, value, value, true}; }
    std::uint8_t value = 0;
};

// An output row that raises change only when the state differs from the last one.
class SimpleOutputRow : public OutputRowPort {
public:
    std::string Stato_Q() const override;
    void setStato_Q(const std::string& stato) override;
    void setStatoBits(std::uint8_t bits) override;
    std::function<void()> change;
    int changes = 0;

private:
    void changed();
    std::uint8_t bits_ = 0; // the state, when it is eight "0"/"1" characters
    bool plain_ = true;
    std::string text_; // the state, when it is not
};

class PlcSimulation {
public:
    PlcSimulation();

    // Compiles an .AWL project text; on success loads it into the CPU (activation included).
    CompileOutcome load(std::string_view awlText);
    // Wraps instruction lines ("\n"-separated) of the main program, and optionally procedures
    // SBR_0, SBR_1 ..., into a project text.
    static std::string project(std::string_view mainLines, const std::vector<std::string>& procedures = {});
    // Loads a hand-made Programma as if compiled.
    void loadProgramma(std::vector<Istruzione> programma);

    // Chooses the mode and presses Run.
    bool start(RunMode mode = RunMode::Continuo);
    void stop() { control.stop(); }
    // Runs the active loop until n more scans have completed (or the loop ends, or maxLines).
    SliceResult scans(int n, std::int64_t maxLines = 1'000'000);
    // Runs at most n lines of the active loop.
    SliceResult lines(std::int64_t n) { return control.runSlice(n); }
    bool step() { return control.step(); }
    void advanceMs(std::int64_t ms) { clock.advanceMs(ms); }

    // Input bit ("I0.3") or byte written through the input row and its change.
    void setInput(std::string_view bitName, bool on);
    void setInputByte(int k, std::uint8_t value);
    void setPot(int k, int value) { cpu.setPotenziometro(k, value); }
    void setAnalogIn(int i, float value) { cpu.Val_AI[i] = value; }

    // Any operand by its instruction-list name: bits ("Q0.0", "SM1.1", "S0.1"), bytes ("QB0",
    // "VB3", "SMB28"), words ("VW10", "IW0", "AIW0", "AQW0"), "VD4", accumulators ("AC0"),
    // timers and counters ("T37", "C0": value; "T37.Q", "C0.Q": bit).
    std::int64_t read(std::string_view operand) const;

    int Riga_PC() const { return cpu.memory().Riga_PC; }
    bool PLC_Run() const { return cpu.PLC_Run; }
    std::int64_t N_Cicli() const { return cpu.N_Cicli; }
    const std::optional<RunTimeError>& lastError() const { return control.lastError(); }

    VirtualClock clock;
    CodeAWL code;
    SimpleInputRow si[2];
    SimpleOutputRow sq[2];
    PlcCpu cpu;
    RunController control;
};

} // namespace brenvik

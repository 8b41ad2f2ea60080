// Internal to the CPU core: the instruction families of Esegui_Riga that live in their own
// files (timers and counters; byte, word and double-word operations of ListIst).
#pragma once

#include "simulator/cpu/core/plc_cpu.h"

namespace brenvik {

struct CpuOps {
    // Timer and counter boxes; false = operand error (nothing changed).
    static bool timerBox(PlcCpu& cpu, DecodedLine& d, int line);
    static bool counterBox(PlcCpu& cpu, DecodedLine& d);
    // Moves, conversions, arithmetic, increments and comparisons; false = operand error.
    static bool wordOp(PlcCpu& cpu, DecodedLine& d);

    static PlcMemory& mem(PlcCpu& cpu) { return cpu.mem_; }
    static void writeFronte(PlcCpu& cpu, int line, std::int16_t v) { cpu.writeFronte(line, v); }
};

} // namespace brenvik

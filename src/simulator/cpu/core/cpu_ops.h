// Internal to the CPU core: the logic stack as the interpreter holds it (packed bits), and the
// instruction families of Esegui_Riga that live in their own files (timers and counters; byte,
// word and double-word operations of ListIst).
#pragma once

#include "simulator/cpu/core/plc_cpu.h"

namespace brenvik {

// The logic stack operations on its packed form (level i in bit i, levels hold 0 or 1); old level
// 8 counts as 0.
namespace logic {
constexpr unsigned kLevels = (1u << kStackLevels) - 1;
constexpr unsigned top(unsigned s) { return s & 1u; }
constexpr unsigned push(unsigned s, unsigned v) { return ((s << 1) | v) & kLevels; }
constexpr unsigned setTop(unsigned s, unsigned v) { return (s & ~1u) | v; }
constexpr unsigned andTop(unsigned s, unsigned v) { return s & (v | ~1u); }
constexpr unsigned orTop(unsigned s, unsigned v) { return s | v; }
constexpr unsigned kBelowSecond = (kLevels >> 1) & ~1u; // old levels 2..7 moved up to 1..6
constexpr unsigned andLoad(unsigned s) { return ((s >> 1) & kBelowSecond) | (s & (s >> 1) & 1u); }  // ALD
constexpr unsigned orLoad(unsigned s) { return ((s >> 1) & kBelowSecond) | ((s | (s >> 1)) & 1u); } // OLD
constexpr unsigned pushCopy(unsigned s) { return ((s << 1) | (s & 1u)) & kLevels; }                 // LPS
constexpr unsigned readSecond(unsigned s) { return (s & ~1u) | ((s >> 1) & 1u); }                   // LRD
constexpr unsigned pop(unsigned s) { return s >> 1; }                                               // LPP
} // namespace logic

struct CpuOps {
    // Timer and counter boxes on the logic stack `stack`; false = operand error (nothing changed).
    static bool timerBox(PlcCpu& cpu, const DecodedLine& d, int line, unsigned stack);
    static bool counterBox(PlcCpu& cpu, const DecodedLine& d, unsigned stack);
    // Moves, conversions, arithmetic and increments; false = operand error.
    static bool wordOp(PlcCpu& cpu, const DecodedLine& d, unsigned stack);
    // The comparisons: the logic stack after the line, or kOperandError.
    static constexpr int kOperandError = -1;
    static int compareOp(PlcCpu& cpu, const DecodedLine& d, unsigned stack);

    static PlcMemory& mem(PlcCpu& cpu) { return cpu.mem_; }
    static void writeFronte(PlcCpu& cpu, int line, std::int16_t v) { cpu.writeFronte(line, v); }
    static void writeOutputBits(PlcCpu& cpu, int k, std::uint8_t bits) { cpu.writeOutputBits(k, bits); }
    static void setOutputValue(PlcCpu& cpu, int k, std::int16_t valore, std::uint8_t bits) {
        cpu.setOutputValue(k, valore, bits);
    }
    static void outputTouched(PlcCpu& cpu, int k) { cpu.outputTouched(k); }
};

} // namespace brenvik

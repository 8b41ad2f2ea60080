// Texts of the element-state window's cells, computed from the PLC memory: four chosen timers,
// three chosen counters, IB0/IB1/QB0/QB1, four marker bytes, two V bytes, two V words, one V
// double word and AC0..AC3. The window rewrites only the cells whose text changed.
#pragma once

#include "simulator/cpu/core/plc_memory.h"

#include <array>
#include <string>
#include <vector>

namespace brenvik {

// What the window's selectors choose (list indexes).
struct StatiSelection {
    std::array<int, 4> timers{32, 33, 37, 38}; // cmbIndT(0..3): T0..T40
    std::array<int, 3> counters{0, 1, 2};      // cmbIndC(0..2): C0..C20
    int marker = 0;                            // cmbM1: rows show MB n..n+3
    int vb = 0;                                // cmbVb: VB n and n+1
    int vw = 0;                                // cmbVW: VW n and n+1
    int vd = 0;                                // cmbVD: VD n
};

// Cell numbering of a snapshot.
namespace stati {
enum TimerRow { Valore = 0, Set = 1, Bit = 2 };
constexpr int timer(int column, int row) { return column * 3 + row; }        // columns 0..3
constexpr int counter(int column, int row) { return 12 + column * 3 + row; } // columns 0..2
constexpr int ioBits(int row) { return 21 + row; } // rows: 0 IB0, 1 IB1, 2 QB0, 3 QB1
constexpr int ioValue(int row) { return 25 + row; }
constexpr int markerName(int row) { return 29 + row; } // rows 0..3
constexpr int markerBits(int row) { return 33 + row; }
constexpr int markerValue(int row) { return 37 + row; }
constexpr int vbAddress(int i) { return 41 + i; } // i = 0, 1
constexpr int vbValue(int i) { return 43 + i; }
constexpr int vwAddress(int i) { return 45 + i; }
constexpr int vwValue(int i) { return 47 + i; }
constexpr int vdAddress = 49;
constexpr int vdValue = 50;
constexpr int ac(int i) { return 51 + i; } // AC0..AC3
constexpr int kCells = 55;
} // namespace stati

using StatiSnapshot = std::array<std::string, stati::kCells>;

// The texts of every cell for the memory and selection given. Whole numbers are plain decimal
// text; bit strings as stored (bit 7 first); a cell whose element lies outside its area (VB 101
// and VW 101 when address 100 is chosen) is empty, and so is its address label.
// `decimalSeparator` is the one the accumulators show.
StatiSnapshot takeStatiSnapshot(const PlcMemory& mem, const StatiSelection& sel, char decimalSeparator = '.');

// The cells whose text differs between two snapshots, in cell order.
std::vector<int> changedCells(const StatiSnapshot& before, const StatiSnapshot& after);

// An accumulator's value as the shortest decimal text that reads back as the same single-precision
// value (at most seven significant digits); exponent form ("1.5E+07", "1E-05") outside
// 0.0001..9999999.
std::string accumulatorText(float value, char decimalSeparator = '.');

} // namespace brenvik

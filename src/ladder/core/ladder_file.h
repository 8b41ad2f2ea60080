// The ladder file (.KOP), the one reader and writer of the format for the editor and the
// converter: two dimension lines, then 14 lines per cell, row by row, each line ended by CR LF.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ladder/core/cella_kop.h"

namespace brenvik::ladder {

// Most cells a row of a ladder file may hold (the output column is the last one).
constexpr int kMaxColonneFile = kColonnaUscite;
// Most rows a ladder file may announce: the editor holds row numbers as 16-bit integers.
constexpr int kMaxRigheFile = 32767;

// The file's bytes for the grid: numbers in decimal, the area quoted and blank-padded to three
// characters, flags as #TRUE# / #FALSE#.
std::string writeLadderFile(const Griglia& griglia);

// Reads a whole ladder file (CR LF or LF lines). Gives nothing when the file is truncated, holds a
// value in the wrong notation or outside the 16-bit range, announces no rows, no columns or more
// than 20 columns, has an area of more than two letters or more than three characters before the
// closing padding, or carries further non-blank lines after the announced cells.
std::optional<Griglia> readLadderFile(std::string_view bytes);

// The instruction-list file the converter writes for a ladder file: its extension replaced by
// "awl" (PROVA.KOP gives PROVA.awl), ".awl" appended when it has none.
std::string awlPathFor(const std::string& kopPath);

} // namespace brenvik::ladder

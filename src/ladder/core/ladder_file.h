// The ladder file (.KOP), the one reader and writer of the format for the editor and the
// converter: two dimension lines, then 14 lines per cell, row by row, each line ended by CR LF.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "ladder/core/cella_kop.h"

namespace brenvik::ladder {

// Most cells a row of a ladder file may hold (the output column is the last one).
constexpr int kMaxColonneFile = kColonnaUscite;
// Most rows a ladder file may announce: the editor holds row numbers as 16-bit integers.
constexpr int kMaxRigheFile = 32767;
// The longest ladder file the editor and the converter read: a cell takes at most 116 bytes, so
// the editor's largest grid (67 rows of 20 cells) some 152 KB; the rest is room to spare, for a
// diagram of some 300 rows made by hand too. The editor writes nothing longer: a file written
// compactly by hand may open and be too long once written back in full, and is then not saved.
constexpr std::size_t kMaxLadderFileBytes = std::size_t(512) << 10;

// The file's bytes for the grid: numbers in decimal, the area quoted and blank-padded to three
// characters, flags as #TRUE# / #FALSE#.
std::string writeLadderFile(const Griglia& griglia);

// How the fields of a cell are read.
// Strict (the editor): every value in the notation the editor writes.
// Lenient (the converter): a number is the line's leading decimal number (none gives 0), a flag is
// 0 only for "#FALSE#", the area runs from the second character to the first blank or quote.
enum class FieldReading { Strict, Lenient };

// Reads a whole ladder file (CR LF or LF lines); lines after the announced cells are not read.
// Gives nothing when the file is truncated, holds a value outside the 16-bit range, announces no
// rows, no columns or more than 20 columns, or has an area of more than two letters; read
// strictly, also when a value is in the wrong notation or an area has more than three characters
// before the closing padding.
std::optional<Griglia> readLadderFile(std::string_view bytes, FieldReading reading = FieldReading::Strict);

// The instruction-list file the converter writes for a ladder file: its extension replaced by
// "awl" (PROVA.KOP gives PROVA.awl), ".awl" appended when it has none.
std::string awlPathFor(const std::string& kopPath);

} // namespace brenvik::ladder

// The ladder grid as the converter walks it: rows of 20 Cella_KOP cells counted from 0, read
// from a ladder file by the shared ladder-file reader.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "ladder/core/cella_kop.h"

namespace brenvik::converter {

using ladder::Cella_KOP;
using namespace ladder; // the element codes of Codice_Elemento

// Code the rung walk writes into a cell it has consumed.
constexpr std::int32_t kConsumedCell = -1;

// Cells per row of the grid the converter walks (column 0 heads, column 19 outputs).
constexpr int kGridColumns = ladder::kColonnaUscite;

// The diagram: n_righe rows of kGridColumns cells, row by row.
struct LadderGrid {
    int n_righe = 0;
    std::vector<Cella_KOP> celle;
};

// Reads a whole ladder file leniently (see ladder::readLadderFile) into rows of 20 cells: a row the
// editor wrote narrower (no output placed yet) is padded with empty cells. Gives nothing when the
// file cannot be read safely: too short for its dimensions, no rows, more than 20 columns, a
// value outside the 16-bit range or an area of more than two letters.
std::optional<LadderGrid> readLadderFile(std::string_view bytes);

} // namespace brenvik::converter

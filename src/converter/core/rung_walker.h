// Rung walker and instruction-list writer: turns the ladder grid into the text of the main
// block, one network per rung, or names the grid row on which the diagram cannot be converted.
#pragma once

#include <string>
#include <string_view>

#include "converter/core/ladder_file.h"

namespace brenvik::converter {

struct ConversionOutcome {
    enum class Kind { Converted, RowError, Malformed };
    Kind kind = Kind::Malformed;
    // Converted: the whole instruction-list file. RowError: the block head and the text written
    // before the failure. Malformed: empty (nothing is to be written).
    std::string awlText;
    int failedRow = 0; // RowError: the grid row counted from 1, as the ladder editor numbers rows

    // The result token: "0", "n" or the decimal failed row.
    std::string token() const;
};

// Walks the grid (which it consumes: cells are marked as they are used) and writes the text.
ConversionOutcome convertGrid(LadderGrid& griglia);

// Reads a ladder file's content and converts it: Malformed when the file cannot be read as a
// ladder file, else the outcome of the walk.
ConversionOutcome convertLadder(std::string_view kopBytes);

} // namespace brenvik::converter

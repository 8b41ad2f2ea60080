// Ladder files of a given length in the shape that costs the readers most: the most cells the
// length holds, for the bound tests of the ladder editor and the converter.
#pragma once

#include <cstddef>
#include <string>

namespace brenvik::ladder::test {

// A ladder file of exactly `bytes` bytes (at least some 70) that the editor reads: one column of
// rows, each a contact on I0.5 in the shortest notation the editor reads (LF lines, flags set),
// as many as fit, then empty lines.
inline std::string mostCellsLadderFile(std::size_t bytes) {
    const std::string cell = "21\n\"I\"\n0\n5\n0\n0\n#TRUE#\n#TRUE#\n#TRUE#\n#TRUE#\n#TRUE#\n0\n0\n0\n";
    const std::size_t rows = (bytes - 16) / cell.size();
    std::string file = std::to_string(rows) + "\n1\n";
    file.reserve(bytes);
    for (std::size_t r = 0; r < rows; ++r)
        file += cell;
    file.resize(bytes, '\n');
    return file;
}

} // namespace brenvik::ladder::test

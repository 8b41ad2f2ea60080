// How the tests read back what the programs wrote: the programs' one reader, with a bound far above
// any file a test makes.
#pragma once

#include "common/core/text_file.h"

#include <cstddef>
#include <string>

namespace brenvik::test_files {

inline bool readBack(const std::string& path, std::string& out, int* error = nullptr) {
    return readFileBytes(path, out, std::size_t(64) << 20, error);
}

} // namespace brenvik::test_files

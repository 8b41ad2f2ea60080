// Single-byte text files: whole-file read, line splitting and the Windows-1252 <-> UTF-8 mapping
// used where core text meets the windows; the all-or-nothing save comes with it (atomic_save.h).
#pragma once

#include "common/core/atomic_save.h"

#include <string>
#include <string_view>
#include <vector>

namespace brenvik {

// Reads the whole file as bytes; false when it cannot be opened or read.
bool readFileBytes(const std::string& path, std::string& out);

// Splits text into lines ending at CR LF, a lone CR or a lone LF. A final line without an
// end is kept; an end at the very end of the text adds no empty line.
std::vector<std::string> splitLines(std::string_view text);

// Windows-1252 bytes to UTF-8 (the five unassigned bytes map to U+FFFD).
std::string cp1252ToUtf8(std::string_view bytes);
// UTF-8 to Windows-1252; characters the code page lacks become '?'.
std::string utf8ToCp1252(std::string_view utf8);

} // namespace brenvik

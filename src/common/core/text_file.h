// Single-byte text files: whole-file read, all-or-nothing save, line splitting and the
// Windows-1252 <-> UTF-8 mapping used where core text meets the windows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brenvik {

// Reads the whole file as bytes; false when it cannot be opened or read.
bool readFileBytes(const std::string& path, std::string& out);

// Saves `bytes` as the whole content of `path`; false on failure. The content goes to a new
// temporary file beside `path`, flushed to the disk with its close checked, then renamed over
// `path`: either the whole new content is there afterwards or the old file is untouched. The
// temporary name is short whatever the file's name, hidden, created exclusively and never through
// a link; one left by a save killed half way is cleared by the next save of the same file.
// A read-only file is never replaced (false); through a symbolic link the file it points to is
// written (created when the link dangles) and the link stays; a replaced file keeps its
// permissions, owner and group, a new one gets 0666 less the umask. A file that may be written
// but not replaced (another user's file, whose owner a new file cannot take; a folder that
// refuses the new name or the rename) is written in place instead: room for the content is
// reserved before its first byte changes, so a full disk leaves it untouched, but an I/O error
// after that can leave it damaged (reported as a failure).
bool writeFileAtomic(const std::string& path, std::string_view bytes);

// Splits text into lines ending at CR LF, a lone CR or a lone LF. A final line without an
// end is kept; an end at the very end of the text adds no empty line.
std::vector<std::string> splitLines(std::string_view text);

// Windows-1252 bytes to UTF-8 (the five unassigned bytes map to U+FFFD).
std::string cp1252ToUtf8(std::string_view bytes);
// UTF-8 to Windows-1252; characters the code page lacks become '?'.
std::string utf8ToCp1252(std::string_view utf8);

} // namespace brenvik

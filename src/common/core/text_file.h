// Single-byte text files: the one whole-file read, line splitting and the Windows-1252 <-> UTF-8
// mapping used where core text meets the windows; the all-or-nothing saves come with it
// (atomic_save.h: writeFileAtomic, writeFileWithin, and for the student's work writeChosenFile and
// writeNewOrOwnFile).
#pragma once

#include "common/core/atomic_save.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brenvik {

// Reads the whole of the regular file `path` (a symbolic link is followed to its file) into `out`,
// which changes only on success; false on failure, with `error` (when given) set to why (an errno
// value or a code of the reader's own, kNotARegularFile or kTooLong; 0 on success). The file is
// opened without waiting and judged by what was opened: a folder fails with EISDIR, anything else
// that is not a regular file (a named pipe, a device, a socket) with kNotARegularFile, a file
// longer than `maxBytes` with kTooLong, and never more than `maxBytes` + 1 bytes are read, so that
// a file growing meanwhile fails too (kNoSizeBound reads the whole file). So whatever someone else
// put under the name never fills a program's memory or ends it, and holds it up only as long as the
// one wait below. Each reader passes its own bound: what the programs write of its kind, with room
// to spare. The one wait: the file is read under its shared lock, so never while a save writes it
// in place (writeFileAtomic), and the reader waits for that lock as long as the save does, a second
// by the clock, then fails with EBUSY, as for another program's lease on the file; another program
// that holds the lock costs that second. Readers share the lock and never wait for each other; on a
// file system without locks the file is read without one. An open that a signal cuts short is tried
// again. On success `identity` (when given) is the file read, held, as the window that opens it
// knows it for its next save (writeChosenFile).
bool readFileBytes(const std::string& path, std::string& out, std::size_t maxBytes, int* error = nullptr,
                   FileIdentity* identity = nullptr);

// Why a read failed, in Italian (Windows-1252), for the line under a program's own failure message:
// the reason for an `error` of readFileBytes with the bound `maxBytes` it was given (a file too
// long says it, tooLongReason); empty for 0.
std::string readFailureReason(int error, std::size_t maxBytes);

// A program's own read-failure `message` with the reason for `error` on the line below it.
std::string readFailureMessage(std::string_view message, int error, std::size_t maxBytes);

// A size in the file dialogs' units: bytes below 1 KiB ("220 byte"), else KiB, MiB or GiB with two
// decimals after a comma ("1,46 KiB"), none for a whole number of them ("128 KiB").
std::string fileSizeText(std::uint64_t bytes);

// The reason for a file longer than its bound `maxBytes`, read or saved:
// "Il file supera la dimensione consentita (128 KiB).".
std::string tooLongReason(std::uint64_t maxBytes);

// Splits text into lines ending at CR LF, a lone CR or a lone LF. A final line without an
// end is kept; an end at the very end of the text adds no empty line.
std::vector<std::string> splitLines(std::string_view text);

// Windows-1252 bytes to UTF-8 (the five unassigned bytes map to U+FFFD).
std::string cp1252ToUtf8(std::string_view bytes);
// UTF-8 to Windows-1252; characters the code page lacks become '?'.
std::string utf8ToCp1252(std::string_view utf8);

} // namespace brenvik

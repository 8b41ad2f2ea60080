// The file a save dialog writes for a name the student types without its extension, or for the
// name it proposes, where a file of hers spells the extension in another case.
#pragma once

#include <cstddef>
#include <string>

namespace brenvik {

// The path a save writes for `stated`, a path whose last `extensionSize` bytes are the extension the
// program adds to a typed name or proposes with its name (".AWL", ".TXT", ".KOP"), file-system
// bytes. Students bring files from disks on which lezione.awl and lezione.AWL are one file; a second
// file beside hers would leave her work where she does not look. So where nothing stands under
// `stated` itself, the file meant is a regular file of this user's own whose name differs from it
// only in the extension's case (lezione.awl for lezione.AWL): `openFile` (the file the window has
// open, may be empty) where it is one of them, else the only one. Anything else spelled so never
// takes the name and never blocks it: another user's file, a symbolic link (dangling or not), a
// named pipe or other special file, a folder; nor do several files of hers none of which is open,
// nor a longer name that only starts with the typed one. Then, and wherever `stated` exists, it is
// `stated` as it stands. The path keeps `stated`'s folder as written.
std::string fileMeant(const std::string& stated, std::size_t extensionSize, const std::string& openFile);

} // namespace brenvik

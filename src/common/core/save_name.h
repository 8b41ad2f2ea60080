// The file a save dialog writes for a name the student types without its extension, or for the
// name it proposes, where a file of hers spells the extension in another case; and what she chose
// when the dialog closed.
#pragma once

#include "common/core/atomic_save.h"

#include <cstddef>
#include <string>

namespace brenvik {

// The path a save writes for `stated`, a path whose last `extensionSize` bytes are the extension
// the program adds to a typed name or proposes with its name (".AWL", ".TXT", ".KOP"), file-system
// bytes. Students bring files from disks on which lezione.awl and lezione.AWL are one file; a
// second file beside hers would leave her work where she does not look. So among the names that
// differ from `stated` only in the extension's case, `stated` itself included, the file meant is a
// regular file of this user's own: `openFile` (the file the window has open, may be empty) by its
// own name where it is one of them, whatever other names share it; else the only one of hers (a
// file with several such names counts once, under `stated` where that is one of them). Anything
// else spelled so never takes the name and never blocks it: another user's file, at `stated` too, a
// symbolic link (dangling or not), a named pipe or other special file, a folder; nor do several
// files of hers none of which is open, nor a longer name that only starts with the typed one, nor
// one that differs in the name's case. Where none of hers qualifies it is `stated` as it stands.
// Each spelling is looked up on its own, never through a link and without listing the folder, so a
// folder she may write but not read gives the same answer. The path keeps `stated`'s folder as
// written.
std::string fileMeant(const std::string& stated, std::size_t extensionSize, const std::string& openFile);

// What the student chose as a save dialog closed on `path` (file-system bytes): where `path` names
// the file the window has open (`opened`: the same name in the same folder), that file as the
// window read or wrote it last, where it knows it, whatever stands under the name now; else the
// file that stands under `path` now, which she was asked about; else a new file.
SaveChoice choiceOnClosing(const std::string& path, const OpenFile& opened);

} // namespace brenvik

// The save's write into the existing file itself, for a file that may be written but not replaced.
#pragma once

#include "common/core/atomic_save.h"
#include "common/core/file_access.h"

#include <chrono>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace brenvik::internal {

// Whether a failure tells that the folder or the file's owner refuses a new file in the file's
// place (the file itself may still be writable): the save then writes it in place.
bool replaceRefused(int error);

// writeInPlace's failure for a name that held no file any more when the save came to write it:
// the name is free for a new file. A code of the save's own, never told.
inline constexpr int kNameEmptied = 4352;

// Writes `bytes` into the file under `name` itself, for a file this user may write but not replace
// (another user's file, whose owner and group a new file could not take, or a folder that refuses
// the new name or the rename): owner and group stay as they are, and so do its rights, but that a
// file of hers other than the one she chose is first narrowed as accessInPlace tells (`newFile`:
// what the folder gives a new file), and that a file of hers whose ACL could not be read is left
// to her alone. 0, with `file` (when given) the file written (held, with its rights now) and
// `aclLost` (when given) whether the rights it was given lost an ACL (LearntAccess's `aclLost`, or
// one giveAccess could not give), or why it failed. What stands under the name once the save holds
// its lock is judged again: a file of another owner than `owner` (the one judged at the start), or
// one the student's `choice` may not write over, is not written (ECANCELED, or judgeFound's
// reason); none at all is kNameEmptied; a file of hers other than the one she chose that has other
// names (hard links) is not written either (kHasOtherNames), whatever the save's choice.
// The saves of one file that write it in place take turns: each holds the file's exclusive lock
// from the reservation of room to the flush, waiting for it within `lockWait` (EBUSY after it), so
// the file always ends as one whole version. A save that replaced the file by a rename meanwhile
// gave the name to a new file: that one is taken instead, as if the saves had run one after the
// other. Unlike the rename this cannot be all-or-nothing, so the risk is kept small: the new text
// is whole in memory, room for it is reserved before the first byte changes (a full disk or quota
// fails here with the old file untouched), every write is checked and the file is flushed to the
// disk. A write that fails before any of the new text is written gives the file its old length
// back, so the old file stays as it was. An I/O error after the first byte written, or the program
// killed after the reservation, can leave the file damaged (see atomic_save.h); the error is
// reported all the same.
int writeInPlace(int dirFd, const std::string& name, uid_t owner, const SaveChoice& choice,
                 const LearntAccess& newFile, std::string_view bytes, std::chrono::milliseconds lockWait,
                 FileIdentity* file, bool* aclLost = nullptr);

} // namespace brenvik::internal

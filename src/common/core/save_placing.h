// Putting a save's temporary file under the file's name, and the check after it.
#pragma once

#include "common/core/atomic_save.h"
#include "common/core/file_access.h"

#include <string>

#include <sys/stat.h>

namespace brenvik::internal {

// A save's temporary file on its way under the name, for the student's `choice`: the folder, the
// two names, the temporary file as it was made and a descriptor that holds it (open for writing);
// who may do what with it (`access`, narrowed on the way where it displaces a file that allows
// fewer, see narrowed); and the file that stood under the name as the save began (`old`, nullptr
// where none did), whose access `access` already took into account.
struct Placing {
    int dir;
    const std::string& tmp;
    const std::string& name;
    const struct stat& temp;
    int held;
    const SaveChoice& choice;
    LearntAccess& access;
    const struct stat* old;
};

// Puts the temporary file under the name: 0, or why not (the temporary file is then still under its
// own name, or gone where a classmate moved it). A save with no choice to carry renames it over
// whatever stands there. Otherwise a file the student may not write over (judgeFound) is never
// displaced, whatever the file system's rename offers; `replacing` tells that a file she may write
// over stood under the name as the save began. The order of tries:
// - a name that holds a file: the two names are exchanged, and what comes out under the temporary
//   name is removed where she may write over it, else given its name back; a file system that
//   cannot exchange names looks at the name right before a plain rename, as below;
// - a name that is free: a rename that never replaces; where the file system takes no flags, a
//   second name (a link) made only where none stands, then the temporary name removed; where it has
//   no links either, a look at the name right before a plain rename, and again after one that the
//   folder refused (a sticky folder refusing to replace another user's file), so that his file is
//   told as his. A name found taken is looked at and judged, a name found empty takes the new file,
//   a few times at most while the name keeps changing under the save (then ECANCELED). Whatever
//   other file it displaces, nobody may do more with the saved file than with that one (narrowed,
//   her own reading and writing kept), before or right as it takes the name.
int putUnderTheName(const Placing& p, bool replacing);

// The check after the rename, by this rule: the name now holds the file the save wrote (`p.held`, a
// descriptor of it), or a regular file of the same owner, which is a later save of the same file,
// free to rename its own over this one at any moment. Between the last look at the temporary name
// and the rename a classmate may still have moved a file there, which the rename then gave the
// name: one of another user, or the file that stood under the name before the save (`old`, when
// `replacing`, held open meanwhile so that its number went to no other file), is no text of this
// save; nor is a name found empty. 0 where the rule holds; else the reason judgeFound gives for
// what stands there and the student's `choice` (another user's file, a link, a folder, a pipe),
// or ECANCELED where it gives none (the old file back, a name found empty, a save with no choice to
// carry); a look that fails gives its own errno.
int checkRenamed(const Placing& p, bool replacing, const struct stat& old);

} // namespace brenvik::internal

// Who may do what with a file, as the save reads it, gives it and narrows it: the mode bits and,
// where the file has one, its access ACL (the system's own attribute, read and written as it
// stands), and what a folder gives a new file.
#pragma once

#include "common/core/atomic_save.h"

#include <cstdint>

namespace brenvik::internal {

// Reads who may do what with the file open as `fd` (any descriptor, one that only names the file
// too): 0, or the errno of why the file cannot be looked at. An ACL that cannot be read, where the
// file system has ACLs at all, leaves the group and anyone it might name nothing: the group's mode
// bits may be its mask, which is never taken for the group's right.
int readAccess(int fd, FileAccess& access);

// What the folder `dirFd` gives a new file that any program makes there with the mode 0666: its
// default ACL where it has one (the umask then counts for nothing), else 0666 less the umask; the
// file this user's, of the group `group` (the one the system gave a file made there).
FileAccess newFileAccess(int dirFd, std::uint32_t group);

// `shape` narrowed so that nobody may do more with it than with the file `limit`: each of its
// entries (its owner, group, other users, and each user and group its ACL names) keeps only the
// rights that every user it stands for surely has in `limit`, as far as the entries of that file
// tell without knowing who belongs to which group. A right given to a group counts for that group
// only: a group that `limit` neither owns nor names gets from it no more than anybody there. The
// set-user-ID, set-group-ID and sticky bits stay where `limit` has them too.
FileAccess narrowed(const FileAccess& shape, const FileAccess& limit);

// `access` with the owner `owner` and the group `group` in place of its own, narrowed so that its
// new owner and group get nothing that its own did not give them (see narrowed).
FileAccess rehomed(const FileAccess& access, std::uint32_t owner, std::uint32_t group);

// Gives the file open for writing as `fd`, whose owner and group are already those of `access`,
// the rights `access` tells: its ACL where it names anyone (any ACL it had, such as one a folder's
// default gave it, replaced whole), else its mode alone. Where the file system takes no ACL, or the
// ACL cannot be given, the file gets fewer rights, never more: its mode with the group's own right
// (never the mask), nobody named; on a file system that has no ACLs and refuses the mode too (FAT
// gives every file the rights of its mount) the file keeps what it has, as any program's file
// there. 0, or the errno of a change of mode that failed.
int giveAccess(int fd, const FileAccess& access);

} // namespace brenvik::internal

// Who may do what with a file, as the save reads it, gives it and narrows it: the mode bits and,
// where the file has one, its access ACL (the system's own attribute, read and written as it
// stands), what a folder gives a new file, and the save's rules for the access of her work.
#pragma once

#include "common/core/atomic_save.h"

#include <cstdint>

namespace brenvik::internal {

// Rights as the save learnt them (`rights`), and whether an ACL they come from was lost on the way
// (`aclLost`): it could not be read (the file's own, a folder's default, or that of a file they
// were narrowed by), so that nobody but the owner gets anything from it. Either way fewer rights
// than the ACL gave, never more. How the rights were learnt is no part of what they are: rights
// are compared as `rights`.
struct LearntAccess {
    FileAccess rights;
    bool aclLost = false;
};

// Reads who may do what with the file open as `fd` (any descriptor, one that only names the file
// too) into `read`: 0, or the errno of why the file cannot be looked at. An ACL that cannot be
// read, where the file system has ACLs at all, leaves the file to its owner alone (`aclLost`): the
// group's mode bits may be its mask, and whom its entries keep out is unknown.
int readAccess(int fd, LearntAccess& read);

// The rights a look at `file` learnt (FileIdentity's `access`), lost where that look could not
// read its ACL (`aclUnread`).
LearntAccess learntOf(const FileIdentity& file);

// What the folder `dirFd` gives a new file that any program makes there with the mode 0666: its
// default ACL where it has one, as the system narrows it by that mode (the umask then counts for
// nothing), else 0666 less the umask; the file this user's, of the group `group` (the one the
// system gave a file made there). A default ACL that cannot be read leaves the file to her alone
// (`aclLost`), as an access ACL that cannot be read does.
LearntAccess newFileAccess(int dirFd, std::uint32_t group);

// `shape` narrowed so that nobody may do more with it than with the file `limit`: each of its
// entries (its owner, group, other users, and each user and group its ACL names) keeps only the
// rights that every user it stands for surely has in `limit`, as far as the entries of that file
// tell without knowing who belongs to which group. A right given to a group counts for that group
// only: a group that `limit` neither owns nor names gets from it no more than anybody there. A
// right that takes effect is judged by what `limit` gives now; one that `shape`'s mask hides, by
// what `limit` would give with its own mask opened too, so that opening both masks opens the
// narrowed file no further than `limit`. What goes, goes from the entry itself; the mask stays. The
// set-user-ID, set-group-ID and sticky bits stay where `limit` has them too.
FileAccess narrowed(const FileAccess& shape, const FileAccess& limit);

// narrowed for rights as the save learnt them: an ACL lost by either (`aclLost`) is lost for the
// narrowed rights too.
LearntAccess narrowed(const LearntAccess& shape, const LearntAccess& limit);

// `access` with the owner `owner` and the group `group` in place of its own, narrowed so that its
// new owner and group get nothing that its own did not give them (see narrowed).
FileAccess rehomed(const FileAccess& access, std::uint32_t owner, std::uint32_t group);

// What giving a file its rights came to: 0, or the errno of a change of mode that failed
// (`error`); and whether, on a file system that has ACLs, the file got fewer rights than it was to
// have for an ACL that could not be given or removed (`aclLost`, never where `error` is told).
struct Given {
    int error = 0;
    bool aclLost = false;
};

// Gives the file open for writing as `fd`, whose owner and group are already those of `access`,
// the rights `access` tells: its ACL, every entry and the mask as they stand, where it names anyone
// or has a mask (any ACL the file had, such as one a folder's default gave it, replaced whole),
// else its mode alone. Where the file system takes no ACL, or the ACL cannot be given, the file
// gets its mode alone, built from the rights in effect (a right the mask hides stays hidden), and
// gives nobody more than the ACL did: the group's and everyone's rights are each narrowed by every
// entry they would then stand for (a named user may be in the group; a named user or a member of a
// named group is among everyone else), and where an ACL the file already has can be neither
// replaced nor removed the group gets nothing, since its bits would be that ACL's mask. On a file
// system that has no ACLs and refuses the mode too (FAT gives every file the rights of its mount)
// the file keeps what it has, as any program's file there. A change of mode that fails otherwise,
// one refused where the file system has ACLs too, is told (`error`): the file then has neither.
Given giveAccess(int fd, const FileAccess& access);

// `access` with her own reading and writing, where it is a file of hers: never taken from her.
FileAccess withHerOwn(FileAccess access);
LearntAccess withHerOwn(LearntAccess access);

// What her choice of `file` carries to her work: who may do what with it as it is now where her
// choice holds that file and it is hers (only she may change it), else as it was when she chose it
// or last saved it (nobody but her where that is unknown); owned by her. Her own reading and
// writing her work are never taken from her all the same: every access of her work below comes
// withHerOwn.
LearntAccess accessCarried(const FileIdentity& file);

// The file her work may be no more open than for her `choice` (see narrowed): the file she chose
// as her choice carries it (accessCarried), or for the listing of a file the source she converts
// (NewOrOwn's `file`), carried the same way, since nobody whom the diagram keeps out may read its
// listing; where she chose a new name, or nothing is known, a new file (`newFile`: what the folder
// gives any program's new file).
LearntAccess limitOf(const SaveChoice& choice, const LearntAccess& newFile);

// Who may do what with the file a save puts under the name by a rename, in place of `replaced`
// (the regular file it writes over, with its access; nullptr where the name is free), for the
// student's `choice`: with no choice to carry, or over the very file she chose, the replaced file's
// own, as it is now (a new file's where there is none); else, her work being hers alone to share,
// the access her chosen file carries (its group and ACL with it) or, where she chose a new name, a
// new file's, narrowed by the file it replaces or, under a free name, by a new file's. A listing
// keeps the access of the file it replaces, or gets a new file's, narrowed by its source where
// known (else, over a file, by a new file's).
LearntAccess accessByRename(const SaveChoice& choice, const FileIdentity* replaced,
                            const LearntAccess& newFile);

// Who may do what with `replaced`, written in place (its owner and group stay), for the student's
// `choice`: its own for a save with no choice to carry and for the very file she chose; any other
// (a file of hers moved or linked where her choice stood, written there again by another program
// of hers, or under a name no dialog named) narrowed by limitOf, so that her work never gets
// rights she did not give it.
LearntAccess accessInPlace(const SaveChoice& choice, const FileIdentity& replaced,
                           const LearntAccess& newFile);

} // namespace brenvik::internal

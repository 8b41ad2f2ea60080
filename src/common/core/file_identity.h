// How the save, the reader and the save dialogs tell files apart, and the save's one judgement of
// what it finds under the name.
//
// Three comparisons, one rule: a file the save holds open (through a descriptor) keeps its number
// while it is held, since the system gives that number to no other file meanwhile, so its device
// and number tell it (sameFile, holds). A file known only by a value kept from an earlier look (her
// choice, FileIdentity's operator==) is held by nobody, and its number may have gone to another
// file since: that comparison takes the owner and the birth too.
#pragma once

#include "common/core/atomic_save.h"

#include <memory>
#include <string>

#include <sys/stat.h>

namespace brenvik::internal {

// One look at a file, as the save, the reader and the save dialogs' name rule tell files apart: its
// type and rights (st_mode's bits) and its identity (with its access where the look read it).
struct FileLook {
    unsigned mode = 0;
    FileIdentity id;
};

// Looks at `name` in the folder `dirFd` (statx; `flags` AT_SYMLINK_NOFOLLOW to look at a link
// itself, AT_EMPTY_PATH with an empty name for the file open as `dirFd`, which may be an O_PATH
// descriptor): 0, or the errno of why it cannot.
int lookAt(int dirFd, const char* name, int flags, FileLook& look);

// lookAt for the file open as `fd`, with who may do what with it (FileIdentity's `access`).
int lookWithAccess(int fd, FileLook& look);

// The file open as `fd`, with its access; unknown when it cannot be looked at.
FileIdentity identityOf(int fd);

// The file open as `fd` held by a descriptor of its own that neither reads nor locks it
// (FileIdentity's `held`), where the system lets this process name it again (/proc/self/fd); else
// none.
std::shared_ptr<const FileHold> hold(int fd);

// identityOf, the file held as well (hold).
FileIdentity heldIdentityOf(int fd);

// Whether `look` is a regular file of this user's own: the one file besides her choice that a save
// of hers may write over.
bool herOwnRegularFile(const FileLook& look);

// Whether two looks at files the save holds tell of one file.
bool sameFile(const struct stat& a, const struct stat& b);
bool sameFile(const struct stat& held, const FileLook& look);

// Whether the name `name` in the folder holds the file `file` (looked at without following a link).
bool holds(int dirFd, const std::string& name, const struct stat& file);

// Removes the name `name` while it holds the file `file`; whatever else stands there (a file
// someone moved there meanwhile) stays.
void removeIfHolds(int dirFd, const std::string& name, const struct stat& file);

// Whether the save may write over `found`, what stands under the name, for the student's `choice`:
// 0, or the reason it may not, the same wherever the save looks. Her choice may be written over,
// and so may a regular file of her own (another save of hers, in this window or another, may have
// given the name a new file of hers). Anything else is not hers to write: for a file that no dialog
// named, a link (ELOOP), a folder (EISDIR), a pipe or device (kNotARegularFile) or another user's
// file (kNotHerFile); for a file chosen in a dialog, a classmate's file moved under a new name or
// over the one she opened, or given the number of the one she opened (ECANCELED). A save with no
// choice to carry may write over anything.
int judgeFound(const SaveChoice& choice, const FileLook& found);

// Whether `found` is the very file the student chose (`choice` names that file).
bool isHerChoice(const SaveChoice& choice, const FileIdentity& found);

// `access` with her own reading and writing, where it is a file of hers: never taken from her.
FileAccess withHerOwn(FileAccess access);

// What her choice of `file` carries to her work: who may do what with it as it is now where her
// choice holds that file and it is hers (only she may change it), else as it was when she chose it
// or last saved it (nobody but her where that is unknown); owned by her. Her own reading and
// writing her work are never taken from her all the same: every access of her work below comes
// withHerOwn.
FileAccess accessCarried(const FileIdentity& file);

// The file her work may be no more open than for her `choice` (see narrowed): the file she chose
// as her choice carries it (accessCarried), or for the listing of a file the source she converts
// (NewOrOwn's `file`), carried the same way, since nobody whom the diagram keeps out may read its
// listing; where she chose a new name, or nothing is known, a new file (`newFile`: what the folder
// gives any program's new file).
FileAccess limitOf(const SaveChoice& choice, const FileAccess& newFile);

// Who may do what with the file a save puts under the name by a rename, in place of `replaced`
// (the regular file it writes over, with its access; nullptr where the name is free), for the
// student's `choice`: with no choice to carry, or over the very file she chose, the replaced file's
// own, as it is now (a new file's where there is none); else, her work being hers alone to share,
// the access her chosen file carries (its group and ACL with it) or, where she chose a new name, a
// new file's, narrowed by the file it replaces or, under a free name, by a new file's. A listing
// keeps the access of the file it replaces, or gets a new file's, narrowed by its source where
// known (else, over a file, by a new file's).
FileAccess accessByRename(const SaveChoice& choice, const FileLook* replaced, const FileAccess& newFile);

// Who may do what with `replaced`, written in place (its owner and group stay), for the student's
// `choice`: its own for a save with no choice to carry and for the very file she chose; any other
// (a file of hers moved or linked where her choice stood, written there again by another program
// of hers, or under a name no dialog named) narrowed by limitOf, so that her work never gets
// rights she did not give it.
FileAccess accessInPlace(const SaveChoice& choice, const FileLook& replaced, const FileAccess& newFile);

// Whether the file that stood under the name as the save began may be saved over, whoever it is
// for: 0, or why not. Only a regular file is, and never a read-only one, whoever runs the program.
int judgeOld(const struct stat& st);

} // namespace brenvik::internal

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

// lookAt for the file open as `fd`, with who may do what with it (FileIdentity's `access` and
// `aclUnread`).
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

// Whether the file that stood under the name as the save began may be saved over, whoever it is
// for: 0, or why not. Only a regular file is, and never a read-only one, whoever runs the program.
int judgeOld(const struct stat& st);

} // namespace brenvik::internal

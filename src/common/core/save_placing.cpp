// Putting a save's temporary file under the file's name (see save_placing.h).
#include "common/core/save_placing.h"
#include "common/core/file_access.h"
#include "common/core/file_identity.h"
#include "common/core/save_calls.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace brenvik::internal {

namespace {

// How often a save that finds the name changing under it looks again before it gives up.
constexpr int kMaxLooks = 4;

// What one try to put the temporary file under the name ended in.
struct Tried {
    enum class End { Placed, NameTaken, NameFree, Failed };
    End end;
    int error = 0; // Failed's
};
constexpr Tried kPlaced{Tried::End::Placed};
constexpr Tried kNameTaken{Tried::End::NameTaken};
constexpr Tried kNameFree{Tried::End::NameFree};
Tried failed(int error) { return {Tried::End::Failed, error}; }
Tried placedOr(int error) { return error == 0 ? kPlaced : failed(error); }

// The rename with `flags`, asked of the system itself, so that a kernel without it answers as it
// does (ENOSYS) whatever the C library makes of that: 0, or -1 with errno.
int renameFlags(const Placing& p, unsigned flags) {
    return untilNotInterrupted(
        [&] { return int(::syscall(SYS_renameat2, p.dir, p.tmp.c_str(), p.dir, p.name.c_str(), flags)); });
}

// The plain rename over whatever stands under the name: 0, or its errno.
int plainRename(const Placing& p) {
    return untilNotInterrupted([&] { return ::renameat(p.dir, p.tmp.c_str(), p.dir, p.name.c_str()); }) == 0
               ? 0
               : lastError();
}

// A rename flag that the file system does not take (network file systems answer EINVAL).
bool flagRefused(int error) { return error == EINVAL || error == ENOSYS; }

// A file system without links (EPERM, as FAT answers).
bool linksRefused(int error) { return error == EPERM || error == EOPNOTSUPP; }

// Narrows who may do what with the saved file to what `displaced` allows, the file under the name
// that it is about to displace or has just displaced, looked at with its access (narrowed; a file
// the save began with already counted), an ACL lost on the way told by its `aclLost`: 0, or the
// errno of a change of rights that failed.
int narrowFor(const Placing& p, const FileLook& displaced) {
    if (!S_ISREG(displaced.mode) || (p.old && sameFile(*p.old, displaced))) return 0;
    LearntAccess narrower = withHerOwn(narrowed(p.access, learntOf(displaced.id)));
    if (narrower.rights != p.access.rights) {
        const Given given = giveAccess(p.held, narrower.rights);
        if (given.error != 0) return given.error;
        narrower.aclLost = narrower.aclLost || given.aclLost;
    }
    p.access = narrower;
    return 0;
}

// What stands under the name, judged for the student's choice, with the rights of the saved file
// narrowed for it: 0 (free, which `free` tells, or hers to write over), or the errno of a look that
// failed, the reason judgeFound gives or why the rights could not be narrowed.
int judgeName(const Placing& p, bool& free) {
    const UniqueFd fd(openAt(p.dir, p.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    free = fd.get() < 0 && errno == ENOENT;
    if (fd.get() < 0) return free ? 0 : lastError();
    FileLook found;
    if (const int error = lookWithAccess(fd.get(), found)) return error;
    if (const int refusal = judgeFound(p.choice, found)) return refusal;
    return narrowFor(p, found);
}

// Whether a link of the temporary file under the name was made, whatever the link's answer said: a
// network file system may lose the answer and, asked again, tell that the name exists. The file
// then has two names and the name holds it.
bool linkLanded(const Placing& p) {
    struct stat now {};
    return ::fstat(p.held, &now) == 0 && now.st_nlink >= 2 && holds(p.dir, p.name, p.temp);
}

// Where the file system has neither a rename that never replaces nor links, or cannot exchange
// names: the name is looked at right before a plain rename, and after one the folder refused, so
// that another user's file is told as such.
int lookThenRename(const Placing& p) {
    bool free = false;
    if (const int refusal = judgeName(p, free)) return refusal;
    const int error = plainRename(p);
    if (error == 0) return 0;
    FileLook found;
    if (lookAt(p.dir, p.name.c_str(), AT_SYMLINK_NOFOLLOW, found) == 0)
        if (const int refusal = judgeFound(p.choice, found)) return refusal;
    return error;
}

// The tries for a name that was free: a rename that never replaces, else a link, else a look and a
// plain rename.
Tried takeFreeName(const Placing& p) {
    if (renameFlags(p, RENAME_NOREPLACE) == 0) return kPlaced;
    if (const int error = lastError(); error == EEXIST || !flagRefused(error))
        return error == EEXIST ? kNameTaken : failed(error);
    int error = 0;
    if (untilNotInterrupted([&] { return ::linkat(p.dir, p.tmp.c_str(), p.dir, p.name.c_str(), 0); }) != 0) {
        error = lastError();
        if (linkLanded(p)) error = 0;
    }
    if (error == 0) {
        removeIfHolds(p.dir, p.tmp, p.temp);
        return kPlaced;
    }
    if (error == EEXIST) return kNameTaken;
    return linksRefused(error) ? placedOr(lookThenRename(p)) : failed(error);
}

// The try for a name that holds a file she may write over: the two names are exchanged, and what
// comes out is removed where she may write over it, else given its name back (a classmate moved his
// file there between the look and the exchange). A file system that cannot exchange names renames.
Tried exchange(const Placing& p) {
    if (renameFlags(p, RENAME_EXCHANGE) != 0) {
        const int error = lastError();
        // The name emptied meanwhile, unless it is the temporary file that went.
        if (error == ENOENT) return holds(p.dir, p.tmp, p.temp) ? kNameFree : failed(ECANCELED);
        return flagRefused(error) ? placedOr(lookThenRename(p)) : failed(error);
    }
    struct stat out {};
    FileLook came;
    const UniqueFd fd(openAt(p.dir, p.tmp.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    int refusal = ECANCELED;
    if (fd.get() >= 0 && ::fstat(fd.get(), &out) == 0 && lookWithAccess(fd.get(), came) == 0)
        refusal = judgeFound(p.choice, came);
    if (refusal == 0) refusal = narrowFor(p, came);
    if (refusal == 0) {
        removeIfHolds(p.dir, p.tmp, out);
        return kPlaced;
    }
    if (renameFlags(p, RENAME_EXCHANGE) != 0) static_cast<void>(plainRename(p) == 0);
    return failed(refusal);
}

} // namespace

int putUnderTheName(const Placing& p, bool replacing) {
    if (p.choice.kind == SaveChoice::Kind::Unstated) return plainRename(p);
    bool taken = replacing;
    for (int looks = 0; looks <= kMaxLooks; ++looks) {
        const Tried tried = taken ? exchange(p) : takeFreeName(p);
        switch (tried.end) {
        case Tried::End::Placed:
            return 0;
        case Tried::End::Failed:
            return tried.error;
        case Tried::End::NameFree:
            taken = false;
            break;
        case Tried::End::NameTaken: {
            bool free = false;
            if (const int refusal = judgeName(p, free)) return refusal;
            taken = !free;
            break;
        }
        }
    }
    return ECANCELED;
}

int checkRenamed(const Placing& p, bool replacing, const struct stat& old) {
    struct stat mine {};
    if (::fstat(p.held, &mine) != 0) return lastError();
    FileLook named;
    if (const int error = lookAt(p.dir, p.name.c_str(), AT_SYMLINK_NOFOLLOW, named))
        return error == ENOENT ? ECANCELED : error;
    if (sameFile(mine, named)) return 0;
    if (replacing && sameFile(old, named)) return ECANCELED;
    if (S_ISREG(named.mode) && named.id.owner == mine.st_uid) return 0;
    const int refusal = judgeFound(p.choice, named);
    return refusal != 0 ? refusal : ECANCELED;
}

} // namespace brenvik::internal

// How files are told apart (see file_identity.h).
#include "common/core/file_identity.h"
#include "common/core/file_access.h"
#include "common/core/save_calls.h"

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace brenvik::internal {

// Two looks are at the same file where device and inode match, whatever name each was taken
// through.
bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A look whose identity is not known never matches, so a failed look cannot pass for the held
// file.
bool sameFile(const struct stat& held, const FileLook& look) {
    return look.id.known && look.id.device == std::uint64_t(held.st_dev) &&
           look.id.inode == std::uint64_t(held.st_ino);
}

// With AT_SYMLINK_NOFOLLOW a symlink under `name` is looked at itself, so a link to `file` does
// not count as holding it; a name that cannot be looked at holds nothing.
bool holds(int dirFd, const std::string& name, const struct stat& file) {
    struct stat named {};
    return ::fstatat(dirFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(file, named);
}

// The outcome of unlinkat is ignored.
void removeIfHolds(int dirFd, const std::string& name, const struct stat& file) {
    if (holds(dirFd, name, file)) ::unlinkat(dirFd, name.c_str(), 0);
}

bool isHerChoice(const SaveChoice& choice, const FileIdentity& found) {
    return choice.kind == SaveChoice::Kind::ThisFile && choice.file == found;
}

// The order decides: a save with no stated choice, her chosen file, or any regular file of hers
// passes; other choices refuse anything else with ECANCELED. Only NewOrOwn tells why, e.g. a
// symlink gives ELOOP, since S_ISREG fails on it before.
int judgeFound(const SaveChoice& choice, const FileLook& found) {
    if (choice.kind == SaveChoice::Kind::Unstated || isHerChoice(choice, found.id)) return 0;
    if (herOwnRegularFile(found)) return 0;
    if (choice.kind != SaveChoice::Kind::NewOrOwn) return ECANCELED;
    if (S_ISLNK(found.mode)) return ELOOP;
    if (S_ISDIR(found.mode)) return EISDIR;
    return S_ISREG(found.mode) ? kNotHerFile : kNotARegularFile;
}

// Only the owner's write bit is checked: a regular file with mode 0444 gives EACCES, one with 0644
// gives 0.
int judgeOld(const struct stat& st) {
    if (S_ISDIR(st.st_mode)) return EISDIR;
    if (!S_ISREG(st.st_mode)) return kNotARegularFile;
    return (st.st_mode & S_IWUSR) != 0 ? 0 : EACCES;
}

// look.id is reset before it is filled, so nothing of an earlier look stays; the birth time is
// taken only where statx reports it in stx_mask.
int lookAt(int dirFd, const char* name, int flags, FileLook& look) {
    struct statx file {};
    if (::statx(dirFd, name, flags | AT_STATX_SYNC_AS_STAT, STATX_BASIC_STATS | STATX_BTIME, &file) != 0)
        return lastError();
    look.mode = file.stx_mode;
    look.id = {};
    look.id.known = true;
    look.id.device = std::uint64_t(makedev(file.stx_dev_major, file.stx_dev_minor));
    look.id.inode = file.stx_ino;
    look.id.owner = file.stx_uid;
    if ((file.stx_mask & STATX_BTIME) != 0) {
        look.id.birthKnown = true;
        look.id.birthSeconds = file.stx_btime.tv_sec;
        look.id.birthNanoseconds = file.stx_btime.tv_nsec;
    }
    return 0;
}

int lookWithAccess(int fd, FileLook& look) {
    // The empty name with AT_EMPTY_PATH looks at `fd` itself.
    if (const int error = lookAt(fd, "", AT_EMPTY_PATH, look)) return error;
    LearntAccess read;
    if (const int error = readAccess(fd, read)) return error;
    look.id.access = read.rights;
    look.id.aclUnread = read.aclLost;
    return 0;
}

// Where the look or the access fails, an empty identity takes its place.
FileIdentity identityOf(int fd) {
    FileLook look;
    return lookWithAccess(fd, look) == 0 ? look.id : FileIdentity{};
}

std::shared_ptr<const FileHold> hold(int fd) {
    // A descriptor of its own: one shared with `fd` would keep its lock, and its reading or
    // writing.
    auto held = std::make_shared<FileHold>(openAt(AT_FDCWD, selfPath(fd).c_str(), O_PATH | O_CLOEXEC));
    struct stat opened {};
    struct stat named {};
    if (held->get() < 0 || ::fstat(fd, &opened) != 0 || ::fstat(held->get(), &named) != 0 ||
        !sameFile(opened, named))
        return nullptr;
    return held;
}

FileIdentity heldIdentityOf(int fd) {
    FileIdentity file = identityOf(fd);
    if (file.known) file.held = hold(fd);
    return file;
}

// Hers means owned by the effective user ID.
bool herOwnRegularFile(const FileLook& look) { return S_ISREG(look.mode) && look.id.owner == ::geteuid(); }

} // namespace brenvik::internal

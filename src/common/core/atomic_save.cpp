// The all-or-nothing save (see atomic_save.h for what it promises): the walk to the file that
// follows only the links this user may follow, the temporary file and its clearing, the rename,
// and the write in place for a file that may be written but not replaced.
#include "common/core/atomic_save.h"
#include "common/core/atomic_save_internal.h"
#include "common/core/text_file.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <deque>
#include <utility>
#include <vector>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace brenvik {

namespace {

// A file descriptor closed when it goes out of scope (unless released).
class UniqueFd {
public:
    explicit UniqueFd(int fd = -1) : fd_(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        if (this != &other) {
            reset();
            fd_ = other.release();
        }
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() { reset(); }
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }
    void reset() {
        if (fd_ >= 0) ::close(release());
    }

private:
    int fd_;
};

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the file `look` tells of is the file `st` tells of.
bool sameFile(const struct stat& st, const internal::FileLook& look) {
    return look.id.known && look.id.device == std::uint64_t(st.st_dev) &&
           look.id.inode == std::uint64_t(st.st_ino);
}

// Whether the save may write over `found`, the file that stands under the name, for the student's
// `choice`: the file she chose, or a regular file of her own (another save of hers, in this window
// or another, may have given the name a new file of hers); anything else (a classmate's file moved
// under a new name or over the one she opened, or given the number of the one she opened) is not
// hers to write.
bool mayWriteOver(const SaveChoice& choice, const internal::FileLook& found) {
    if (choice.kind == SaveChoice::Kind::Unstated) return true;
    if (choice.kind == SaveChoice::Kind::ThisFile && choice.file == found.id) return true;
    return internal::herOwnRegularFile(found);
}

// Whether the name `name` in the folder holds the file `file` (looked at without following a link).
bool holds(int dirFd, const std::string& name, const struct stat& file) {
    struct stat named {};
    return ::fstatat(dirFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(file, named);
}

// Removes the name `name` while it holds the file `file`; whatever else stands there (a file someone
// moved there meanwhile) stays.
void removeIfHolds(int dirFd, const std::string& name, const struct stat& file) {
    if (holds(dirFd, name, file)) ::unlinkat(dirFd, name.c_str(), 0);
}

// The errno of the call that just failed; never 0, so that a failure is never told as success.
int lastError() { return errno != 0 ? errno : EIO; }

// openat, tried again while a signal cuts it short.
int openAt(int dirFd, const char* name, int flags, mode_t mode = 0) {
    return internal::untilNotInterrupted([&] { return ::openat(dirFd, name, flags, mode); });
}

// fsync, tried again while a signal cuts it short.
int flush(int fd) {
    return internal::untilNotInterrupted([&] { return ::fsync(fd); });
}

// Writes all of `bytes` at the start of the file; the errno of the first write that fails, else 0.
// `done` tells how many bytes were written.
int writeAll(int fd, std::string_view bytes, std::size_t& done) {
    for (done = 0; done < bytes.size();) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, off_t(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return lastError();
        if (n == 0) return EIO;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// Where a save writes: the folder (a descriptor that only names it) and the file's name in it.
struct Place {
    UniqueFd dir;
    std::string name;
};

// The names of a path, in order; "." and ".." kept, empty ones (doubled or leading slashes) left
// out. A path ending in "/" names a folder: it ends in ".", which no save accepts.
void appendNames(std::string_view path, std::deque<std::string>& names, bool front) {
    std::deque<std::string> parts;
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (end > start) parts.emplace_back(path.substr(start, end - start));
        start = end + 1;
    }
    if (!path.empty() && path.back() == '/') parts.emplace_back(".");
    names.insert(front ? names.begin() : names.end(), parts.begin(), parts.end());
}

// Whether a symbolic link standing in `folder` may be followed by this user. Where others may
// plant links (a folder that anyone but its owner may write, such as a class folder, sticky or not)
// only a link of this user or of the folder's owner is followed: the rule of the system's own link
// protection for sticky folders, kept here for every shared folder and whether or not the system
// has it switched on.
bool mayFollow(const struct stat& folder, const struct stat& link) {
    const bool shared = (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    return !shared || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

// The text of the link `link` (a descriptor of the link itself); false with errno when unreadable.
bool readLink(int link, std::string& to) {
    std::string buffer(256, '\0');
    for (;;) {
        const ssize_t n = ::readlinkat(link, "", buffer.data(), buffer.size());
        if (n < 0) return false;
        if (std::size_t(n) < buffer.size()) {
            to.assign(buffer.data(), std::size_t(n));
            return true;
        }
        if (buffer.size() >= 65536) {
            errno = ENAMETOOLONG;
            return false;
        }
        buffer.resize(buffer.size() * 2);
    }
}

// Finds the folder and name of the file `path` names, walking it name by name and never letting
// the system follow a link on its own: every link is read through a descriptor of the link itself
// and followed only where mayFollow allows it (a refused one fails with ELOOP). The file itself
// need not exist: a dangling link names the file it would create. Without `linkAtName` a link that
// stands at the file's own name is refused (ELOOP), whoever made it. errno tells why it fails.
bool resolve(std::string_view path, Place& place, bool linkAtName) {
    constexpr int kMaxLinks = 40;
    if (path.empty()) {
        errno = ENOENT;
        return false;
    }
    UniqueFd dir(openAt(AT_FDCWD, path.front() == '/' ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) return false;
    std::deque<std::string> names;
    appendNames(path, names, false);
    int links = 0;
    while (!names.empty()) {
        std::string name = std::move(names.front());
        names.pop_front();
        UniqueFd at(openAt(dir.get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (at.get() < 0) {
            if (errno != ENOENT || !names.empty()) return false;
            place = {std::move(dir), std::move(name)};
            return true;
        }
        struct stat st {};
        if (::fstat(at.get(), &st) != 0) return false;
        if (S_ISLNK(st.st_mode)) {
            struct stat folder {};
            std::string to;
            if (++links > kMaxLinks) {
                errno = ELOOP;
                return false;
            }
            if (::fstat(dir.get(), &folder) != 0 || !readLink(at.get(), to)) return false;
            if (!mayFollow(folder, st) || (names.empty() && !linkAtName)) {
                errno = ELOOP;
                return false;
            }
            if (to.empty()) {
                errno = ENOENT;
                return false;
            }
            if (to.front() == '/') {
                dir = UniqueFd(openAt(AT_FDCWD, "/", O_PATH | O_DIRECTORY | O_CLOEXEC));
                if (dir.get() < 0) return false;
            }
            appendNames(to, names, true);
            continue;
        }
        if (names.empty()) {
            place = {std::move(dir), std::move(name)};
            return true;
        }
        if (!S_ISDIR(st.st_mode)) {
            errno = ENOTDIR;
            return false;
        }
        dir = std::move(at);
    }
    // Only "/" itself (or a link to it) gets here: a folder, not a file.
    errno = EISDIR;
    return false;
}

// Whether the file found under the name may be saved over: 0, or why not. Only a regular file
// is, and never a read-only one, whoever runs the program.
int judgeOld(const struct stat& st) {
    if (S_ISDIR(st.st_mode)) return EISDIR;
    if (!S_ISREG(st.st_mode)) return kNotARegularFile;
    return (st.st_mode & S_IWUSR) != 0 ? 0 : EACCES;
}

std::string hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(value));
    return text;
}

// Temporary files of a save are named after the file they replace, by a digest of its name (64-bit
// FNV-1a): ".brenvik-DIGEST-" then a part of the save's own, then ".tmp". Short whatever the
// file's name, hidden in the folder listings, and recognisable as that file's.
std::string tempPrefix(std::string_view name) {
    std::uint64_t digest = 14695981039346656037ull;
    for (const unsigned char c : name)
        digest = (digest ^ c) * 1099511628211ull;
    return ".brenvik-" + hex(digest) + "-";
}
constexpr std::string_view kTempSuffix = ".tmp";

// A temporary file's own part: 64 bits of the system's random source, so that nobody can foresee
// the name and plant something there. False with errno when the source fails.
bool randomPart(std::string& part) {
    std::uint64_t value = 0;
    ssize_t got = 0;
    do
        got = ::getrandom(&value, sizeof value, 0);
    while (got < 0 && errno == EINTR);
    if (got != ssize_t(sizeof value)) {
        if (got >= 0) errno = EIO;
        return false;
    }
    part = hex(value);
    return true;
}

constexpr mode_t kOwnerRights = S_IRUSR | S_IWUSR;

// Opens the leftover `name`, which `seen` (taken without following a link) shows to be a regular
// file of this user, for its lock: never through a link, never waiting. One that its owner may
// neither read nor write (a save killed under the umask 0777 before it gave its temporary file
// its owner's rights) gets them first, through a descriptor that names that very file; they are
// the rights a running save gives its own temporary file (see createTemp).
UniqueFd openLeftover(int dirFd, const std::string& name, const struct stat& seen) {
    constexpr int kOpen = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    UniqueFd fd(openAt(dirFd, name.c_str(), O_RDONLY | kOpen));
    // Writing it is opening enough for the lock, for a file left with the mode of a write-only one.
    if (fd.get() < 0 && errno == EACCES) fd = UniqueFd(openAt(dirFd, name.c_str(), O_WRONLY | kOpen));
    if (fd.get() >= 0 || errno != EACCES || (seen.st_mode & kOwnerRights) != 0) return fd;
    const UniqueFd named(openAt(dirFd, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (named.get() < 0 || ::fstat(named.get(), &st) != 0 || !sameFile(st, seen) || !S_ISREG(st.st_mode))
        return UniqueFd();
    const std::string self = "/proc/self/fd/" + std::to_string(named.get());
    if (::chmod(self.c_str(), (st.st_mode & 07777) | kOwnerRights) != 0) return UniqueFd();
    return UniqueFd(openAt(AT_FDCWD, self.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
}

// Removes the temporary files that saves of the same file left when they were killed half way:
// files of this user only, regular files with that file's temporary name, that no running save
// holds (a save keeps its temporary file locked until it is renamed or removed). Each name is
// judged by its owner and type, read without opening it or following a link; only this user's
// regular files are opened, so names that others plant (their files, links, FIFOs) cost a look
// each and are never opened. A file system without locks keeps them: a file of a running save is
// never taken for a stale one.
void clearStaleTemps(int dirFd, const std::string& prefix) {
    std::vector<std::string> found;
    const int scanFd = openAt(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (scanFd < 0) return;
    DIR* scan = ::fdopendir(scanFd);
    if (scan == nullptr) {
        ::close(scanFd);
        return;
    }
    while (const dirent* entry = ::readdir(scan)) {
        const std::string_view name = entry->d_name;
        if ((entry->d_type == DT_REG || entry->d_type == DT_UNKNOWN) && name.starts_with(prefix) &&
            name.ends_with(kTempSuffix))
            found.emplace_back(name);
    }
    ::closedir(scan);
    const uid_t me = ::geteuid();
    for (const std::string& name : found) {
        struct stat seen {};
        if (::fstatat(dirFd, name.c_str(), &seen, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(seen.st_mode) ||
            seen.st_uid != me)
            continue;
        // Judged again on the descriptor: the name may have been given to another file meanwhile.
        const UniqueFd fd = openLeftover(dirFd, name, seen);
        struct stat held {};
        if (fd.get() < 0 || ::fstat(fd.get(), &held) != 0 || !sameFile(held, seen) ||
            !S_ISREG(held.st_mode) || held.st_uid != me)
            continue;
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue;
        removeIfHolds(dirFd, name, held);
    }
}

// Removes this save's temporary file `name` after a failure that errno tells; gives -1, errno kept.
int dropTemp(int dirFd, const std::string& name) {
    const int error = errno;
    ::unlinkat(dirFd, name.c_str(), 0);
    errno = error;
    return -1;
}

// Creates this save's temporary file in the folder: a name nobody can foresee, created exclusively
// and never through a link, locked so that no other save clears it as stale, and open to its owner
// whatever the umask (so that a save killed half way leaves a file the next save can clear);
// `made` is the file as created, with the mode the umask gave it. -1 when none can be made, with
// errno telling why, and nothing left behind.
int createTemp(int dirFd, const std::string& prefix, mode_t mode, std::string& name, struct stat& made) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string part;
        if (!randomPart(part)) return -1;
        name = prefix + part + std::string(kTempSuffix);
        UniqueFd fd(openAt(dirFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (fd.get() < 0) {
            if (errno == EEXIST) continue;
            return -1;
        }
        if (::fstat(fd.get(), &made) != 0) return dropTemp(dirFd, name);
        // Another save may have found it between its creation and the lock, and be removing it as
        // stale; or a signal cut the lock short: then it is given up, removed while its name still
        // holds it, and a new name tried. Without locks there is nothing to wait for.
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 && (errno == EWOULDBLOCK || errno == EINTR)) {
            removeIfHolds(dirFd, name, made);
            continue;
        }
        struct stat named {};
        if (::fstatat(dirFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT) continue;
            return dropTemp(dirFd, name);
        }
        if (!sameFile(made, named)) continue;
        const mode_t created = made.st_mode & 07777;
        if ((created & kOwnerRights) == 0 && ::fchmod(fd.get(), created | kOwnerRights) != 0)
            return dropTemp(dirFd, name);
        return fd.release();
    }
    errno = EEXIST;
    return -1;
}

// The folder or the file's owner refuses a new file in its place; the file itself may still be
// writable.
bool replaceRefused(int error) { return error == EPERM || error == EACCES; }

// Opens the file under `name` for writing in place and takes its exclusive lock within `lockWait`
// (see lockBefore): 0, with `fd` and `st` the file's, or why not. A save that replaced the file by
// a rename meanwhile gave the name to a new file: that one is taken instead, as if the saves had run
// one after the other, within the same wait. The file was there when the save began: a name that
// holds none any more was emptied during the save (ECANCELED). A lease of another program on the
// file refuses the open without waiting, as a lock held past the wait does (EBUSY); a named pipe or
// a device put under the name is no file to write (kNotARegularFile).
int openLocked(int dirFd, const std::string& name, std::chrono::milliseconds lockWait, UniqueFd& fd,
               struct stat& st) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + lockWait;
    for (;;) {
        fd = UniqueFd(openAt(dirFd, name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (fd.get() < 0) {
            if (errno == ENOENT) return ECANCELED;
            // A named pipe without a reader, or a device without its driver, put under the name.
            if (errno == ENXIO) return kNotARegularFile;
            return errno == EWOULDBLOCK ? EBUSY : lastError();
        }
        if (const int error = internal::lockBefore(fd.get(), LOCK_EX, deadline)) return error;
        struct stat named {};
        if (::fstat(fd.get(), &st) != 0) return lastError();
        if (::fstatat(dirFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(st, named)) return 0;
        if (Clock::now() >= deadline) return EBUSY;
    }
}

// Writes `bytes` into the existing file itself, for a file this user may write but not replace
// (another user's file, whose owner and group a new file could not take, or a folder that refuses
// the new name or the rename): owner, group and mode stay as they are. 0, or why it failed.
// The saves of one file that write it in place take turns: each holds the file's exclusive lock
// from the reservation of room to the flush, so the file always ends as one whole version. Unlike
// the rename this cannot be all-or-nothing, so the risk is kept small: the new text is whole in
// memory, room for it is reserved before the first byte changes (a full disk or quota fails here
// with the old file untouched), every write is checked and the file is flushed to the disk. A write
// that fails before any of the new text is written gives the file its old length back, so the old
// file stays as it was. An I/O error after the first byte written, or the program killed after
// the reservation, can leave the file damaged (see atomic_save.h); the error is reported all the
// same.
int writeInPlace(int dirFd, const std::string& name, uid_t owner, const SaveChoice& choice,
                 std::string_view bytes, std::chrono::milliseconds lockWait, FileIdentity* file) {
    UniqueFd fd;
    struct stat st {};
    if (const int error = openLocked(dirFd, name, lockWait, fd, st)) return error;
    internal::FileLook look;
    if (const int error = internal::lookAt(fd.get(), "", AT_EMPTY_PATH, look)) return error;
    // Judged again under the lock, as the file now is: one of another owner than the file judged at
    // the start was put under the name meanwhile (another user's, swapped in during the wait), or
    // one the student did not choose.
    if (st.st_uid != owner || !mayWriteOver(choice, look)) return ECANCELED;
    if (const int error = judgeOld(st)) return error;
    const off_t size = off_t(bytes.size());
    // Room made for the new text is given back after a failure that changed nothing else: the old
    // file stays as it was.
    const auto cutTo = [&](off_t length) {
        return internal::untilNotInterrupted([&] { return ::ftruncate(fd.get(), length); });
    };
    const auto giveRoomBack = [&](int error) {
        static_cast<void>(cutTo(st.st_size) == 0);
        return error;
    };
    if (size > st.st_size) {
        int error = 0;
        do
            error = ::posix_fallocate(fd.get(), st.st_size, size - st.st_size);
        while (error == EINTR);
        if (error != 0) return giveRoomBack(error);
    }
    std::size_t written = 0;
    if (const int error = writeAll(fd.get(), bytes, written))
        return written == 0 ? giveRoomBack(error) : error;
    if (cutTo(size) != 0 || flush(fd.get()) != 0) return lastError();
    if (::close(fd.release()) != 0) return lastError();
    if (file) *file = look.id;
    return 0;
}

// Whether the name holds, after the rename, the file that this save wrote (`written`, a descriptor
// of it): 0, ECANCELED (also for a name found empty), or the errno of a look that failed. Between
// the last look at the temporary name and the rename a classmate may still have moved a file there,
// which the rename then gave the name: one of another user, or the file that stood under the name
// before the save (`old`, when `replacing`), is no text of this save. A regular file of the same
// owner is another save of the same file, which may rename its own over this one at any moment.
int checkRenamed(int dirFd, const std::string& name, int written, bool replacing, const struct stat& old) {
    struct stat mine {};
    if (::fstat(written, &mine) != 0) return lastError();
    internal::FileLook named;
    if (const int error = internal::lookAt(dirFd, name.c_str(), AT_SYMLINK_NOFOLLOW, named))
        return error == ENOENT ? ECANCELED : error;
    if (sameFile(mine, named)) return 0;
    if (replacing && sameFile(old, named)) return ECANCELED;
    return S_ISREG(named.mode) && named.id.owner == mine.st_uid ? 0 : ECANCELED;
}

// A save's temporary file on its way under the name, for the student's `choice`: the folder, the
// two names, the temporary file as it was made and a descriptor that holds it.
struct Placing {
    int dir;
    const std::string& tmp;
    const std::string& name;
    const struct stat& temp;
    int held;
    const SaveChoice& choice;
};

// How often a save that finds the name changing under it looks again before it gives up.
constexpr int kMaxLooks = 4;

int renameFlags(const Placing& p, unsigned flags) {
    return internal::untilNotInterrupted(
        [&] { return ::renameat2(p.dir, p.tmp.c_str(), p.dir, p.name.c_str(), flags); });
}

// The plain rename over whatever stands under the name: 0, or its errno.
int plainRename(const Placing& p) {
    return internal::untilNotInterrupted(
               [&] { return ::renameat(p.dir, p.tmp.c_str(), p.dir, p.name.c_str()); }) == 0
               ? 0
               : lastError();
}

// A rename flag that the file system does not take (network file systems answer EINVAL).
bool flagRefused(int error) { return error == EINVAL || error == ENOSYS; }

int placeNew(const Placing& p, int looks);

// Puts the temporary file under the name where a file stands that the save may write over (judged
// by the caller), so that the file it displaces is one it may: the two names are exchanged, and
// what comes out under the temporary name is removed where the student may write over it, else
// given its name back (ECANCELED: a classmate moved his file there between the check and the
// exchange). A name found empty meanwhile takes a new file. A file system that cannot exchange
// names renames as usual.
int replaceChecked(const Placing& p, int looks) {
    if (looks > kMaxLooks) return ECANCELED;
    if (renameFlags(p, RENAME_EXCHANGE) != 0) {
        const int error = lastError();
        // The name emptied meanwhile, unless it is the temporary file that went.
        if (error == ENOENT) return holds(p.dir, p.tmp, p.temp) ? placeNew(p, looks + 1) : ECANCELED;
        return flagRefused(error) ? plainRename(p) : error;
    }
    struct stat out {};
    internal::FileLook look;
    const UniqueFd came(openAt(p.dir, p.tmp.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (came.get() >= 0 && ::fstat(came.get(), &out) == 0 &&
        internal::lookAt(came.get(), "", AT_EMPTY_PATH, look) == 0 && mayWriteOver(p.choice, look)) {
        removeIfHolds(p.dir, p.tmp, out);
        return 0;
    }
    if (renameFlags(p, RENAME_EXCHANGE) != 0) static_cast<void>(plainRename(p) == 0);
    return ECANCELED;
}

// The name holds a file (a rename or a link found it taken): replaced where the student may write
// over it, else ECANCELED; a name emptied meanwhile takes the new file.
int nameTaken(const Placing& p, int looks) {
    internal::FileLook found;
    if (const int error = internal::lookAt(p.dir, p.name.c_str(), AT_SYMLINK_NOFOLLOW, found))
        return error == ENOENT ? placeNew(p, looks + 1) : error;
    return mayWriteOver(p.choice, found) ? replaceChecked(p, looks + 1) : ECANCELED;
}

// Whether a link of the temporary file under the name was made, whatever the link's answer said: a
// network file system may lose the answer and, asked again, tell that the name exists. The file
// then has two names and the name holds it.
bool linkLanded(const Placing& p) {
    struct stat now {};
    return ::fstat(p.held, &now) == 0 && now.st_nlink >= 2 && holds(p.dir, p.name, p.temp);
}

// Where the file system has neither a rename that never replaces nor links: the name is looked at
// right before a plain rename, and after one the folder refused (a sticky folder refuses a rename
// over another user's file), so that another user's file is told as such.
int lookThenRename(const Placing& p) {
    internal::FileLook found;
    const int looked = internal::lookAt(p.dir, p.name.c_str(), AT_SYMLINK_NOFOLLOW, found);
    if (looked == 0 && !mayWriteOver(p.choice, found)) return ECANCELED;
    if (looked != 0 && looked != ENOENT) return looked;
    const int error = plainRename(p);
    if (error == 0) return 0;
    if (internal::lookAt(p.dir, p.name.c_str(), AT_SYMLINK_NOFOLLOW, found) == 0 &&
        !mayWriteOver(p.choice, found))
        return ECANCELED;
    return error;
}

// Puts the temporary file under a name where nothing stood as the save began, only while nothing
// stands there or a file the student may write over: by a rename that never replaces, or where the
// file system has none, by a link, which is never made over a name that exists, after which the
// temporary name goes.
int placeNew(const Placing& p, int looks) {
    if (looks > kMaxLooks) return ECANCELED;
    if (renameFlags(p, RENAME_NOREPLACE) == 0) return 0;
    if (const int error = lastError(); error == EEXIST || !flagRefused(error))
        return error == EEXIST ? nameTaken(p, looks) : error;
    int error = 0;
    if (internal::untilNotInterrupted(
            [&] { return ::linkat(p.dir, p.tmp.c_str(), p.dir, p.name.c_str(), 0); }) != 0) {
        error = lastError();
        if (linkLanded(p)) error = 0;
    }
    if (error == 0) {
        removeIfHolds(p.dir, p.tmp, p.temp);
        return 0;
    }
    if (error == EEXIST) return nameTaken(p, looks);
    // A file system without links (EPERM, as FAT answers).
    if (error == EPERM || error == EOPNOTSUPP) return lookThenRename(p);
    return error;
}

// Puts the temporary file under the name: for a save with no choice to carry by a plain rename;
// else over the file that stood there as the save began (`replacing`) or where nothing stood, as
// replaceChecked and placeNew do. 0, or why not.
int putUnderTheName(const Placing& p, bool replacing) {
    if (p.choice.kind == SaveChoice::Kind::Unstated) return plainRename(p);
    return replacing ? replaceChecked(p, 0) : placeNew(p, 0);
}

// Flushes the folder's entries (the rename) to the disk, where the system allows it.
void syncFolder(int dirFd) {
    const UniqueFd fd(openAt(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) flush(fd.get());
}

// The most this process may write into a file (ulimit -f), in bytes; kNoSizeBound when unbounded.
std::uint64_t fileSizeLimit() {
    rlimit limit{};
    return ::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY ? limit.rlim_cur
                                                                                     : kNoSizeBound;
}

} // namespace

namespace internal {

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

FileIdentity identityOf(int fd) {
    FileLook look;
    return lookAt(fd, "", AT_EMPTY_PATH, look) == 0 ? look.id : FileIdentity{};
}

bool herOwnRegularFile(const FileLook& look) { return S_ISREG(look.mode) && look.id.owner == ::geteuid(); }

int lockBefore(int fd, int operation, std::chrono::steady_clock::time_point deadline) {
    using Clock = std::chrono::steady_clock;
    // The longest pause between two tries.
    constexpr std::chrono::milliseconds kPause{5};
    while (::flock(fd, operation | LOCK_NB) != 0) {
        if (errno == ENOLCK || errno == EINVAL) return 0;
        if (errno != EWOULDBLOCK && errno != EINTR) return lastError();
        const Clock::time_point now = Clock::now();
        if (now >= deadline) return EBUSY;
        const auto pause = std::min<Clock::duration>(kPause, deadline - now);
        const timespec time{0, long(std::chrono::duration_cast<std::chrono::nanoseconds>(pause).count())};
        ::nanosleep(&time, nullptr);
    }
    return 0;
}

int saveFile(const std::string& path, std::string_view bytes, std::chrono::milliseconds lockWait,
             const SaveChoice& choice, FileIdentity* file) {
    Place place;
    // A file that no dialog named is never reached through a link at its name.
    if (!resolve(path, place, choice.kind != SaveChoice::Kind::NewOrOwn)) return lastError();
    const int dir = place.dir.get();
    const std::string& name = place.name;
    if (name == "." || name == "..") return EISDIR;
    // A replaced file keeps its mode, owner and group; a new one is created 0666 less the user's
    // umask, as any other program would. The old file is held (a descriptor that only names it) until
    // the save ends, so that the system gives its number to no other file meanwhile: a name that holds
    // that number after the rename holds the old file itself.
    const UniqueFd oldFile(openAt(dir, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    const bool replacing = oldFile.get() >= 0;
    if (!replacing && errno != ENOENT) return lastError();
    struct stat old {};
    if (replacing) {
        internal::FileLook oldLook;
        if (::fstat(oldFile.get(), &old) != 0) return lastError();
        if (const int error = internal::lookAt(oldFile.get(), "", AT_EMPTY_PATH, oldLook)) return error;
        if (choice.kind == SaveChoice::Kind::NewOrOwn && S_ISREG(old.st_mode) &&
            !internal::herOwnRegularFile(oldLook))
            return kNotHerFile;
        if (const int error = judgeOld(old)) return error;
        if (!mayWriteOver(choice, oldLook)) return ECANCELED;
        if (::faccessat(dir, name.c_str(), W_OK, 0) != 0) return lastError();
    }
    // A text that the file-size limit would cut short fails before anything changes, on either
    // path: written in place it would leave the file half new, half old.
    if (bytes.size() > fileSizeLimit()) return kTooLong;

    const std::string prefix = tempPrefix(name);
    clearStaleTemps(dir, prefix);
    std::string tmp;
    struct stat temp {};
    // A failure that tells that the folder or the file's owner refuses a new file in the file's
    // place has the file written in place instead, where it may be written.
    const auto orWriteInPlace = [&](int error) {
        return replacing && replaceRefused(error)
                   ? writeInPlace(dir, name, old.st_uid, choice, bytes, lockWait, file)
                   : error;
    };
    UniqueFd fd(createTemp(dir, prefix, replacing ? 0600 : 0666, tmp, temp));
    if (fd.get() < 0) return orWriteInPlace(lastError());
    // From here on the temporary file goes whenever the save does not end in the rename; only the
    // file this save made, never one that someone moved to its name meanwhile.
    const auto fail = [&](int error) {
        fd.reset();
        removeIfHolds(dir, tmp, temp);
        return error;
    };
    const auto failOrWriteInPlace = [&](int error) { return orWriteInPlace(fail(error)); };
    std::size_t written = 0;
    if (const int error = writeAll(fd.get(), bytes, written)) return fail(error);
    if (afterTemporaryWritten) afterTemporaryWritten(dir, tmp);
    if (replacing) {
        // The owner and group are given after the text, so that a save killed while writing
        // leaves a temporary file of this user, which the next save clears.
        struct stat mine {};
        if (::fstat(fd.get(), &mine) != 0) return fail(lastError());
        if ((mine.st_uid != old.st_uid || mine.st_gid != old.st_gid) &&
            ::fchown(fd.get(), old.st_uid, old.st_gid) != 0)
            return failOrWriteInPlace(lastError());
        if (::fchmod(fd.get(), old.st_mode & 07777) != 0) return fail(lastError());
    }
    // The temporary file stays locked until its rename, or another save of the file could take it
    // for a stale one and remove it: a second descriptor of it holds the lock while the first one is
    // closed (and its close checked), and goes right after the rename and its check, so that a save writing
    // the file in place never waits for this one.
    UniqueFd lockHolder(::fcntl(fd.get(), F_DUPFD_CLOEXEC, 0));
    if (lockHolder.get() < 0 || flush(fd.get()) != 0) return fail(lastError());
    if (::close(fd.release()) != 0) return fail(lastError());
    // In a folder whose entries others may rename (its group or others may write it, without the
    // sticky bit) a classmate may have moved any file to the temporary name, the saved file itself
    // among them, which the rename would give back to the name: the name must still hold this save's.
    if (!holds(dir, tmp, temp)) return fail(ECANCELED);
    if (const int error = putUnderTheName({dir, tmp, name, temp, lockHolder.get(), choice}, replacing)) {
        if (error == ECANCELED) return fail(error);
        return failOrWriteInPlace(error);
    }
    if (const int error = checkRenamed(dir, name, lockHolder.get(), replacing, old)) return error;
    if (file) *file = internal::identityOf(lockHolder.get());
    // A new file that the umask closes to its owner gets that mode only now that it no longer has a
    // temporary name (see createTemp); a save killed right before leaves it open to its owner.
    const mode_t created = temp.st_mode & 07777;
    if (!replacing && (created & kOwnerRights) == 0)
        static_cast<void>(::fchmod(lockHolder.get(), created) == 0);
    lockHolder.reset();
    syncFolder(dir);
    return 0;
}

} // namespace internal

int linkStopsSave(const std::string& path) {
    Place place;
    return !resolve(path, place, true) && errno == ELOOP ? ELOOP : 0;
}

bool writeFileAtomic(const std::string& path, std::string_view bytes, int* error) {
    const int failure = internal::saveFile(path, bytes, internal::kLockWait);
    if (error != nullptr) *error = failure;
    return failure == 0;
}

bool writeFileWithin(const std::string& path, std::string_view bytes, std::size_t maxBytes, int* error) {
    SaveChoice unstated;
    return writeChosenFile(path, bytes, maxBytes, unstated, error);
}

bool writeNewOrOwnFile(const std::string& path, std::string_view bytes, std::size_t maxBytes, int* error) {
    SaveChoice newOrOwn = SaveChoice::newOrOwn();
    return writeChosenFile(path, bytes, maxBytes, newOrOwn, error);
}

bool writeChosenFile(const std::string& path, std::string_view bytes, std::size_t maxBytes,
                     SaveChoice& choice, int* error) {
    FileIdentity written;
    const int failure = bytes.size() > maxBytes
                            ? kTooLong
                            : internal::saveFile(path, bytes, internal::kLockWait, choice, &written);
    if (error != nullptr) *error = failure;
    if (failure != 0) return false;
    choice = SaveChoice::thisFile(written);
    return true;
}

std::string saveFailureReason(int error, std::size_t maxBytes) {
    if (error == kTooLong) {
        // Longer than its readers take or than this process may write (ulimit -f), whichever refused
        // it: longer than the smaller of the two all the same, which is the one to tell.
        const std::uint64_t bound = std::min<std::uint64_t>(maxBytes, fileSizeLimit());
        if (bound != kNoSizeBound) return tooLongReason(bound);
    }
    switch (error) {
    case 0:
        return {};
    case EACCES:
    case EPERM:
        return "Permesso negato: il file o la sua cartella non si possono scrivere.";
    case ENOSPC:
        return "Disco pieno: non c'\xE8 spazio per il file.";
    case EDQUOT:
        return "Quota del disco superata: lo spazio concesso all'utente \xE8 esaurito.";
    case kTooLong:
    case EFBIG: // the system's own maximum, which the save cannot know beforehand
        return "Il file supera la dimensione consentita.";
    case EROFS:
        return "Il file system \xE8 di sola lettura.";
    case ENOENT:
    case ENOTDIR:
        return "La cartella non esiste.";
    case ENAMETOOLONG:
        return "Nome del file troppo lungo.";
    case ELOOP:
        return "Il percorso passa per un collegamento simbolico che non pu\xF2 essere seguito.";
    case EISDIR:
        return "Il nome indica una cartella, non un file.";
    case kNotARegularFile:
        return "Il nome non indica un file ordinario.";
    case EINVAL:
        return "Il sistema ha rifiutato l'operazione come non valida.";
    case EAGAIN:
        return "Risorsa temporaneamente non disponibile: riprovare.";
    case ENOLCK:
        return "Il file system non ha blocchi dei file disponibili.";
    case EBUSY:
        return "Il file \xE8 in uso da un altro programma: riprovare.";
    case ECANCELED:
        return "Un altro utente ha modificato il file durante il salvataggio.";
    case kNotHerFile:
        return "Il nome indica un file di un altro utente, che non viene sovrascritto.";
    case EEXIST:
        return "Impossibile creare il file temporaneo nella cartella.";
    case EMFILE:
    case ENFILE:
        return "Troppi file aperti.";
    case EIO:
        return "Errore di scrittura sul disco.";
    default:
        return "Errore del sistema (codice " + std::to_string(error) + ").";
    }
}

void failWritesPastTheFileSizeLimit() { std::signal(SIGXFSZ, SIG_IGN); }

namespace {

// A menu caption as the menu shows it: without the "&" before its access key, "&&" as one "&".
std::string shownCaption(std::string_view caption) {
    std::string shown;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && ++i == caption.size()) break;
        shown += caption[i];
    }
    return shown;
}

} // namespace

std::string saveFailureMessage(std::string_view message, int error, std::size_t maxBytes,
                               std::string_view saveAs) {
    std::string text(message);
    if (error != 0) text += "\r\n" + saveFailureReason(error, maxBytes);
    if (error == ECANCELED && !saveAs.empty())
        text += "\r\nPer salvare il lavoro scegliere un altro nome con \"" + shownCaption(saveAs) + "\".";
    return text;
}

} // namespace brenvik

// The save's temporary files (see save_temp.h).
#include "common/core/save_temp.h"
#include "common/core/file_identity.h"
#include "common/core/save_calls.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <unistd.h>

namespace brenvik::internal {

namespace {

constexpr std::string_view kTempSuffix = ".tmp";

std::string hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(value));
    return text;
}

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
    const std::string self = selfPath(named.get());
    if (::chmod(self.c_str(), (st.st_mode & 07777) | kOwnerRights) != 0) return UniqueFd();
    return UniqueFd(openAt(AT_FDCWD, self.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
}

// Removes this save's temporary file `name` after a failure that errno tells; gives -1, errno kept.
int dropTemp(int dirFd, const std::string& name) {
    const int error = errno;
    ::unlinkat(dirFd, name.c_str(), 0);
    errno = error;
    return -1;
}

} // namespace

std::string tempPrefix(std::string_view name) {
    // 64-bit FNV-1a.
    std::uint64_t digest = 14695981039346656037ull;
    for (const unsigned char c : name)
        digest = (digest ^ c) * 1099511628211ull;
    return ".brenvik-" + hex(digest) + "-";
}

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

} // namespace brenvik::internal

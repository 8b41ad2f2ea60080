// The save's walk to the folder of the file it writes (see save_path.h).
#include "common/core/save_path.h"
#include "common/core/atomic_save.h"

#include <algorithm>
#include <deque>
#include <utility>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brenvik {

namespace internal {

namespace {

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

} // namespace

Split split(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return {".", path};
    return {std::string(path.substr(0, slash + 1)), path.substr(slash + 1)};
}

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

} // namespace internal

int linkStopsSave(const std::string& path) {
    internal::Place place;
    return !internal::resolve(path, place, true) && errno == ELOOP ? ELOOP : 0;
}

} // namespace brenvik

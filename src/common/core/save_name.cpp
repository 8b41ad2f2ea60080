// The student's own file that a name completed with its extension means.
#include "common/core/save_name.h"

#include <string_view>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brenvik {

namespace {

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Whether two extensions differ at most in the case of their ASCII letters.
bool sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    return true;
}

// A folder's listing, closed when it goes out of scope.
struct Listing {
    explicit Listing(DIR* d) : dir(d) {}
    Listing(const Listing&) = delete;
    Listing& operator=(const Listing&) = delete;
    ~Listing() {
        if (dir) ::closedir(dir);
    }
    DIR* dir;
};

} // namespace

std::string fileMeant(const std::string& stated, std::size_t extensionSize, const std::string& openFile) {
    const std::size_t slash = stated.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::string_view name = std::string_view(stated).substr(nameStart);
    if (extensionSize == 0 || extensionSize >= name.size()) return stated;
    struct stat st {};
    if (::lstat(stated.c_str(), &st) == 0 || errno != ENOENT) return stated;

    const std::string folder = nameStart == 0 ? std::string(".") : stated.substr(0, nameStart);
    const Listing listing(::opendir(folder.c_str()));
    if (!listing.dir) return stated;
    const int folderFd = ::dirfd(listing.dir);
    const std::string_view stem = name.substr(0, name.size() - extensionSize);
    const std::string_view extension = name.substr(stem.size());
    struct stat open {};
    const bool hasOpen = !openFile.empty() && ::stat(openFile.c_str(), &open) == 0;
    std::string mine;
    int found = 0;
    while (const dirent* entry = ::readdir(listing.dir)) {
        const std::string_view other = entry->d_name;
        if (other.size() != name.size() || other.substr(0, stem.size()) != stem ||
            !sameLetters(other.substr(stem.size()), extension))
            continue;
        // Judged as the name holds it, never through a link.
        struct stat file {};
        if (::fstatat(folderFd, entry->d_name, &file, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(file.st_mode) ||
            file.st_uid != ::geteuid())
            continue;
        if (hasOpen && file.st_dev == open.st_dev && file.st_ino == open.st_ino)
            return stated.substr(0, nameStart) + std::string(other);
        mine = other;
        ++found;
    }
    return found == 1 ? stated.substr(0, nameStart) + mine : stated;
}

} // namespace brenvik

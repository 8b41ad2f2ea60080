// What the process holds open of a file, whatever its names: a file that lost its name (removed, or
// replaced by a rename) keeps its space, and its file system stays busy, as long as it is held.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include <sys/stat.h>

namespace brenvik::test_files {

// A file as the system tells it apart while it is held: its device and number.
struct FileNumber {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
};

// The file under `path` now; none (zeros) where there is none.
inline FileNumber fileUnder(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    return {std::uint64_t(st.st_dev), std::uint64_t(st.st_ino)};
}

// How many of this process's descriptors (/proc/self/fd) are open on `file`, whether it still has
// a name or not.
inline int descriptorsOn(const FileNumber& file) {
    int count = 0;
    std::error_code error;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        struct stat st {};
        if (::stat(fd.path().c_str(), &st) == 0 && std::uint64_t(st.st_dev) == file.device &&
            std::uint64_t(st.st_ino) == file.inode)
            ++count;
    }
    return count;
}

} // namespace brenvik::test_files

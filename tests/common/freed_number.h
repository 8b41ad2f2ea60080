// A file given the inode number of a removed one: the file system hands a freed number to the next
// file made (ext4 at once, lowest first), which is how a classmate's file comes to carry the number
// of the student's file he removed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brenvik::test {

// Makes empty files "numero0", "numero1", ... in the folder open as `dir` until one gets the inode
// number `number`, for at most `tries` files; the others go. The name of the one that got it, or
// empty where the number never came back.
inline std::string fileGivenNumber(int dir, std::uint64_t number, int tries) {
    std::vector<std::string> made;
    std::string found;
    for (int n = 0; n < tries && found.empty(); ++n) {
        const std::string name = "numero" + std::to_string(n);
        const int fd = ::openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) break;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && std::uint64_t(st.st_ino) == number)
            found = name;
        else
            made.push_back(name);
        ::close(fd);
    }
    for (const std::string& name : made)
        ::unlinkat(dir, name.c_str(), 0);
    return found;
}

} // namespace brenvik::test

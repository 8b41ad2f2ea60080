// A class folder in which a classmate has planted names before the student saves: his files, links
// and pipes, made by root and given to him. Only root can give a file away: a test that plants for
// him runs as root.
#pragma once

#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brenvik::test {

// The classmate's user and group (no account needed).
inline constexpr uid_t kClassmate = 65533;

enum class Planted { File, Link, DanglingLink, Pipe, Folder };

// Makes `path` a `kind` of this user's, or of the classmate's when `his`: a file of 0666 holding a
// short text, a link to `linkTo` (a missing name for a dangling one), a named pipe or a folder.
inline bool plant(const std::string& path, Planted kind, bool his, const std::string& linkTo = {}) {
    bool made = false;
    switch (kind) {
    case Planted::File: {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        made = fd >= 0 && ::write(fd, "pianta\r\n", 8) == 8 && ::fchmod(fd, 0666) == 0;
        if (fd >= 0) ::close(fd);
        break;
    }
    case Planted::Link:
        made = ::symlink(linkTo.c_str(), path.c_str()) == 0;
        break;
    case Planted::DanglingLink:
        made = ::symlink((path + ".manca").c_str(), path.c_str()) == 0;
        break;
    case Planted::Pipe:
        made = ::mkfifo(path.c_str(), 0666) == 0;
        break;
    case Planted::Folder:
        made = ::mkdir(path.c_str(), 0777) == 0;
        break;
    }
    return made && (!his || ::lchown(path.c_str(), kClassmate, kClassmate) == 0);
}

// Makes `folder` a class folder: set-group-ID, its group (the classmate's) may write it, others
// not.
inline bool makeClassFolder(const std::string& folder) {
    return ::chown(folder.c_str(), ::geteuid(), kClassmate) == 0 && ::chmod(folder.c_str(), 02770) == 0;
}

} // namespace brenvik::test

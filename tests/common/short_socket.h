// A socket bound to a name for the tests of the reader and the save: something under a file's name
// that is no file.
#pragma once

#include <filesystem>
#include <string>

#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace brenvik::test_files {

// A socket bound to a name (never listening: the name is all the tests need) in a short folder of
// its own, made and removed with it: a socket's path must fit in sun_path (108 bytes), which a
// folder under a long TMPDIR would not.
class ShortPathSocket {
public:
    ShortPathSocket() {
        char folder[] = "/tmp/brs.XXXXXX";
        if (::mkdtemp(folder) == nullptr) return;
        folder_ = folder;
        path_ = folder_ + "/socket.awl";
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path_.copy(address.sun_path, path_.size());
        bound_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~ShortPathSocket() {
        if (fd_ >= 0) ::close(fd_);
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }
    ShortPathSocket(const ShortPathSocket&) = delete;
    ShortPathSocket& operator=(const ShortPathSocket&) = delete;

    bool bound() const { return bound_; }
    const std::string& path() const { return path_; }

private:
    std::string folder_;
    std::string path_;
    int fd_ = -1;
    bool bound_ = false;
};

} // namespace brenvik::test_files

// The system calls of the save, each tried again when a signal cuts it short, and the descriptor
// that closes itself: what every part of the save (atomic_save.cpp and the save_*.cpp beside it)
// calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include <sys/types.h>
#include <unistd.h>

namespace brenvik::internal {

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

// The errno of the call that just failed; never 0, so that a failure is never told as success.
int lastError();

// openat, tried again while a signal cuts it short.
int openAt(int dirFd, const char* name, int flags, mode_t mode = 0);

// fsync, tried again while a signal cuts it short.
int flush(int fd);

// Writes all of `bytes` at the start of the file; the errno of the first write that fails, else 0.
// `done` tells how many bytes were written.
int writeAll(int fd, std::string_view bytes, std::size_t& done);

// The most this process may write into a file (ulimit -f), in bytes; SIZE_MAX when unbounded.
std::uint64_t fileSizeLimit();

// The rights a new file of this process gets: 0666 less its umask.
mode_t newFileRights();

} // namespace brenvik::internal

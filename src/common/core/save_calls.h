// The system calls of the save, each tried again when a signal cuts it short, the descriptor that
// closes itself, and the wait for a file's lock that the save and the reader share: what every part
// of the save (atomic_save.cpp and the save_*.cpp beside it) and the reader call.
#pragma once

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include <sys/types.h>
#include <unistd.h>

namespace brenvik::internal {

// The longest wait of readFileBytes and writeFileAtomic for the lock of a file (one written in
// place, for the save). A save in place holds the lock only while it writes a text of a few
// kilobytes and flushes it; a lock held longer is another program's, which anyone who may read the
// file can take, and may cost a window no more than about a second before it gives the reason.
inline constexpr std::chrono::milliseconds kLockWait = std::chrono::seconds(1);

// Takes the flock `operation` (LOCK_SH or LOCK_EX) of the open file `fd`, trying again a pause
// apart while another holds it, until `deadline` by the clock however long each try and pause
// take: 0, EBUSY at the deadline, or the errno of a failure. A file system without locks has
// nothing to wait for: 0 at once.
int lockBefore(int fd, int operation, std::chrono::steady_clock::time_point deadline);

// Runs the system call `call` (-1 with errno on failure) again while a signal cuts it short
// (EINTR), as the save and the reader do with every call that may be cut so: its result.
template <typename Call> auto untilNotInterrupted(Call call) {
    for (;;) {
        const auto result = call();
        if (result != -1 || errno != EINTR) return result;
    }
}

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

// The name by which this process reaches the file open as `fd` again, whatever its names and
// whatever the descriptor may do (one that only names the file too): /proc/self/fd/`fd`.
std::string selfPath(int fd);

} // namespace brenvik::internal

// The system calls of the save and the wait for a file's lock that the save and the reader share.
#include "common/core/save_calls.h"
#include "common/core/atomic_save.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace brenvik::internal {

int lastError() { return errno != 0 ? errno : EIO; }

int openAt(int dirFd, const char* name, int flags, mode_t mode) {
    return untilNotInterrupted([&] { return ::openat(dirFd, name, flags, mode); });
}

int flush(int fd) {
    return untilNotInterrupted([&] { return ::fsync(fd); });
}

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

std::uint64_t fileSizeLimit() {
    rlimit limit{};
    return ::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY ? limit.rlim_cur
                                                                                     : kNoSizeBound;
}

mode_t newFileRights() {
    constexpr mode_t kNewFile = 0666;
    // The system tells the umask without changing it; only a kernel too old for that has it read by
    // setting it and setting it back.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        unsigned mask = 0;
        if (std::sscanf(line.c_str(), "Umask: %o", &mask) == 1) return kNewFile & ~mode_t(mask);
    }
    const mode_t mask = ::umask(077);
    ::umask(mask);
    return kNewFile & ~mask;
}

std::string selfPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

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

} // namespace brenvik::internal

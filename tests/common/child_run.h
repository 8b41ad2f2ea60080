// A piece of a test run in a forked child that reports back what it found, or run in the test's own
// process where it works a window. Each is held to a time limit, and may be held to a memory limit,
// so that a fault in the code under test (a read that waits for ever or swells without end) shows
// as the piece's abnormal end, never as a suite that hangs.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <functional>
#include <string>

#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace brenvik::test_children {

namespace detail {

// A forked process that says what it found on a pipe, and whose end is waited for once.
class PipedChild {
public:
    PipedChild(const PipedChild&) = delete;
    PipedChild& operator=(const PipedChild&) = delete;

    // The process's id (while it runs: until its report).
    pid_t pid() const { return pid_; }

protected:
    PipedChild() = default;
    ~PipedChild() = default;

    // Waits for the end of the process that was started: what it said, and whether it was seen to
    // end, with `status` as waitpid gives it.
    bool collect(std::string& said, int& status) {
        char buf[4096];
        for (ssize_t n; (n = ::read(out_, buf, sizeof buf)) > 0;)
            said.append(buf, std::size_t(n));
        ::close(out_);
        const bool ended = ::waitpid(pid_, &status, 0) == pid_;
        pid_ = 0;
        return ended;
    }

    pid_t pid_ = -1;
    int out_ = -1;
};

} // namespace detail

// How long a forked child of the tests runs at most where its test sets no shorter time: far more
// than any needs on a loaded machine, so that only one that hangs reaches it.
inline constexpr unsigned kChildSeconds = 120;

// A forked child that runs `body`, held to kChildSeconds unless `body` sets a shorter time; what it
// returns (empty: all as expected) comes back through report(). The child does no Qt work: a copy
// of a process that runs Qt lacks its threads, and painting may wait for them for ever (a window's
// piece runs in the test's own process, see withinLimits, or in a program of its own, see
// program_run.h).
class ChildRun : public detail::PipedChild {
public:
    explicit ChildRun(const std::function<std::string()>& body) {
        int out[2];
        if (::pipe(out) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::alarm(kChildSeconds);
            ::close(out[0]);
            // Nothing thrown may leave the child, which would then go on with the test as a
            // second copy of it.
            std::string said;
            try {
                said = body();
            } catch (const std::exception& e) {
                said = std::string("the child threw: ") + e.what();
            } catch (...) {
                said = "the child threw";
            }
            static_cast<void>(::write(out[1], said.data(), said.size()));
            ::_exit(0);
        }
        ::close(out[1]);
        out_ = out[0];
    }
    ~ChildRun() {
        if (pid_ > 0) report();
    }

    // Waits for the child's end; its report, or why it did not end well.
    std::string report() {
        if (pid_ <= 0) return "no child";
        std::string said;
        int status = 0;
        if (!collect(said, status) || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            said += " (the child ended abnormally: " +
                    (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                         : "status " + std::to_string(status)) +
                    ")";
        return said;
    }
};

namespace detail {

// The address space that lets this process map at most `extraBytes` more than it maps now, in
// bytes; 0 where that cannot be told.
inline rlim_t roomFor(std::size_t extraBytes) {
    unsigned long pages = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%lu", &pages) != 1) pages = 0;
        std::fclose(statm);
    }
    return pages == 0 ? 0 : rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE)) + extraBytes;
}

// What the test program says as a piece run in its own process passes its time, and says it with
// write(), all a signal handler may call.
inline char timeUp[512];
inline std::size_t timeUpLength = 0;
inline void endAtTimeUp(int) {
    static_cast<void>(::write(STDERR_FILENO, timeUp, timeUpLength));
    ::_exit(1);
}

} // namespace detail

// Called in a child: SIGALRM ends it after `seconds`, and it may map at most `extraBytes` more
// than it maps now (a larger allocation fails).
inline void limitThisChild(unsigned seconds, std::size_t extraBytes = std::size_t(1) << 30) {
    ::alarm(seconds);
    if (const rlim_t room = detail::roomFor(extraBytes)) {
        const rlimit space{room, room};
        static_cast<void>(::setrlimit(RLIMIT_AS, &space));
    }
}

// Room in the address space that a window's process needs beyond what its piece reads: its
// threads (Qt starts some as it goes) each reserve a stack and a malloc arena of 64 MiB, which a
// tighter limit refuses, and a thread that cannot start leaves the window waiting for it.
inline constexpr std::size_t kThreadsRoom = std::size_t(8) << 30;

// Runs `body` in the test's own process, held to `seconds` and to mapping at most `extraBytes` more
// than the process maps now, besides kThreadsRoom (a larger allocation fails): a piece that works a
// window, which a forked child cannot. What `body` returns (empty: all as expected), or what it
// threw. A piece still running after its time cannot be given up: the test program ends there,
// naming the test.
inline std::string withinLimits(unsigned seconds, std::size_t extraBytes,
                                const std::function<std::string()>& body) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Appended piece by piece: GCC 12 at -O3 takes a literal added to a temporary string for an
    // overlapping copy (-Wrestrict).
    std::string said = "\n";
    if (test) said.append(test->test_suite_name()).append(".").append(test->name());
    said.append(": still running after its time limit of ")
        .append(std::to_string(seconds))
        .append(" s; the test program ends here.\n");
    detail::timeUpLength = std::min(said.size(), sizeof detail::timeUp);
    std::memcpy(detail::timeUp, said.data(), detail::timeUpLength);
    // Set back on the way out, thrown or not.
    struct Held {
        struct sigaction before {};
        rlimit space{};
        bool limited = false;
        Held(unsigned seconds, std::size_t extraBytes) {
            struct sigaction atTimeUp {};
            atTimeUp.sa_handler = detail::endAtTimeUp;
            ::sigaction(SIGALRM, &atTimeUp, &before);
            ::alarm(seconds);
            // The soft limit alone, which any user may raise again.
            const rlim_t room = detail::roomFor(extraBytes + kThreadsRoom);
            if (room == 0 || ::getrlimit(RLIMIT_AS, &space) != 0) return;
            const rlimit lowered{std::min(room, space.rlim_cur), space.rlim_max};
            limited = ::setrlimit(RLIMIT_AS, &lowered) == 0;
        }
        ~Held() {
            if (limited) ::setrlimit(RLIMIT_AS, &space);
            ::alarm(0);
            ::sigaction(SIGALRM, &before, nullptr);
        }
    } held(seconds, extraBytes);
    try {
        return body();
    } catch (const std::exception& e) {
        return std::string("the piece threw: ") + e.what();
    } catch (...) {
        return "the piece threw";
    }
}

// Whether the process `pid` is still running (its end is left to waitpid).
inline bool running(pid_t pid) {
    siginfo_t info{};
    return ::waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}

// The system call the main thread of the process `pid` is in, as /proc tells (its number, as in
// sys/syscall.h); -1 when it runs or cannot be told.
inline long systemCallOf(pid_t pid) {
    std::ifstream call("/proc/" + std::to_string(pid) + "/syscall");
    long nr = -1;
    return call >> nr ? nr : -1;
}

} // namespace brenvik::test_children

// A piece of a test run in a forked child that reports back what it found. A child can be held to
// a time and a memory limit, so that a fault in the code under test (a read that waits for ever or
// swells without end) shows as the child's abnormal end, never as a suite that hangs.
#pragma once

#include <cstddef>
#include <cstdio>
#include <exception>
#include <fstream>
#include <functional>
#include <string>

#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace brenvik::test_children {

// A forked child that runs `body`; what it returns (empty: all as expected) comes back through
// report().
class ChildRun {
public:
    explicit ChildRun(const std::function<std::string()>& body) {
        int out[2];
        if (::pipe(out) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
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
    ChildRun(const ChildRun&) = delete;
    ChildRun& operator=(const ChildRun&) = delete;

    // The child's process id (while it runs: until report()).
    pid_t pid() const { return pid_; }

    // Waits for the child's end; its report, or why it did not end well.
    std::string report() {
        if (pid_ <= 0) return "no child";
        std::string said;
        char buf[4096];
        for (ssize_t n; (n = ::read(out_, buf, sizeof buf)) > 0;)
            said.append(buf, std::size_t(n));
        ::close(out_);
        int status = 0;
        if (::waitpid(pid_, &status, 0) != pid_ || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            said += " (the child ended abnormally: " +
                    (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                         : "status " + std::to_string(status)) +
                    ")";
        pid_ = 0;
        return said;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
};

// Called in a child: SIGALRM ends it after `seconds`, and it may map at most `extraBytes` more
// than it maps now (a larger allocation fails).
inline void limitThisChild(unsigned seconds, std::size_t extraBytes = std::size_t(1) << 30) {
    ::alarm(seconds);
    unsigned long pages = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%lu", &pages) != 1) pages = 0;
        std::fclose(statm);
    }
    if (pages == 0) return;
    const rlim_t limit = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE)) + extraBytes;
    const rlimit space{limit, limit};
    static_cast<void>(::setrlimit(RLIMIT_AS, &space));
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

// Students in tests: a forked child that, when the tests run as root, becomes another user (uid
// and gid 65533 or 65534, no other group), runs a piece of the test there and reports back.
#pragma once

#include <functional>
#include <string>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/test_users.h"

namespace brenvik::ladder::test {

constexpr uid_t kStudentA = 65533;
constexpr uid_t kStudentB = 65534;

// The user `student` stands for: itself when the tests run as root, else the user running them.
inline uid_t studentUid(uid_t student) { return ::geteuid() == 0 ? student : ::geteuid(); }

// Holds forked children until it is opened: each passes it once, all at the same moment.
class Gate {
public:
    Gate() { static_cast<void>(::pipe(fds_)); }
    ~Gate() {
        open();
        ::close(fds_[0]);
    }
    void pass() { // in a child
        open();
        char c;
        static_cast<void>(::read(fds_[0], &c, 1));
    }
    void open() {
        if (fds_[1] >= 0) ::close(fds_[1]);
        fds_[1] = -1;
    }

private:
    int fds_[2] = {-1, -1};
};

// A forked child as a student; what `body` returns (empty: all as expected) comes back through
// report().
class StudentRun {
public:
    StudentRun(uid_t student, const std::function<std::string()>& body) {
        int out[2];
        if (::pipe(out) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(out[0]);
            std::string said = "could not become user " + std::to_string(student);
            if (::geteuid() != 0 || brenvik::test_users::become(student)) said = body();
            static_cast<void>(::write(out[1], said.data(), said.size()));
            ::_exit(0);
        }
        ::close(out[1]);
        out_ = out[0];
    }
    ~StudentRun() {
        if (pid_ > 0) report();
    }
    StudentRun(const StudentRun&) = delete;
    StudentRun& operator=(const StudentRun&) = delete;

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
            said += " (the child ended abnormally: " + std::to_string(status) + ")";
        pid_ = 0;
        return said;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
};

} // namespace brenvik::ladder::test

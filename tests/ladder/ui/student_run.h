// Students in tests: a forked child that, when the tests run as root, becomes another user (uid
// and gid 65533 or 65534, no other group), runs a piece of the test there and reports back.
#pragma once

#include <functional>
#include <string>

#include <sys/types.h>
#include <unistd.h>

#include "common/child_run.h"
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
class StudentRun : public brenvik::test_children::ChildRun {
public:
    StudentRun(uid_t student, const std::function<std::string()>& body)
        : ChildRun([student, &body]() -> std::string {
              if (::geteuid() == 0 && !brenvik::test_users::become(student))
                  return "could not become user " + std::to_string(student);
              return body();
          }) {}
};

} // namespace brenvik::ladder::test

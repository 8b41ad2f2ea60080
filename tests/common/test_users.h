// Other users in tests: when the tests run as root, a forked child drops to another uid, with the
// group of the same number and no other, to stand for a classmate or a second student; and the
// student's umask for a test run in this process.
#pragma once

#include <grp.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace brenvik::test_users {

// Makes this process the user `user`, with the group `user` and no other: true when it did. Only
// root can, and only in a child: it cannot be undone.
inline bool become(uid_t user) {
    const gid_t group = user;
    return ::setgroups(1, &group) == 0 && ::setresgid(group, group, group) == 0 &&
           ::setresuid(user, user, user) == 0;
}

// For its lifetime, this process's umask is `mask`, as the student set hers; the one before comes
// back afterwards.
class UmaskFor {
public:
    explicit UmaskFor(mode_t mask) : before_(::umask(mask)) {}
    ~UmaskFor() { ::umask(before_); }
    UmaskFor(const UmaskFor&) = delete;
    UmaskFor& operator=(const UmaskFor&) = delete;

private:
    mode_t before_;
};

} // namespace brenvik::test_users

// Other users in tests: when the tests run as root, a forked child drops to another uid, with the
// group of the same number and no other, to stand for a classmate or a second student.
#pragma once

#include <grp.h>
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

} // namespace brenvik::test_users

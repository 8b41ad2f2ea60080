// ACLs in tests, written as the system keeps them (the attribute "system.posix_acl_access", or
// "system.posix_acl_default" of a folder), so that no setfacl is needed; and who may read a file,
// asked of the system itself by a child that becomes that user.
#pragma once

#include "common/child_run.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <endian.h>
#include <fcntl.h>
#include <grp.h>
#include <linux/posix_acl.h>
#include <linux/posix_acl_xattr.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace brenvik::test_acl {

// Sets the ACL `text`, in setfacl's short form ("u::rw,u:65530:r,g::-,m::r,o::-"; a user or group
// by its number), on `path`: its access ACL, or with `folderDefault` the default ACL of a folder.
// 0, or the errno of why not (EOPNOTSUPP: the file system has no ACLs).
inline int setAcl(const std::string& path, std::string_view text, bool folderDefault = false) {
    struct Entry {
        unsigned tag, rights;
        std::uint32_t id;
    };
    std::vector<Entry> entries;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find(',', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view item = text.substr(at, end - at);
        at = end + 1;
        const std::size_t first = item.find(':'), second = item.rfind(':');
        if (first == std::string_view::npos || second == first) return EINVAL;
        const std::string_view id = item.substr(first + 1, second - first - 1);
        Entry e{0, 0, std::uint32_t(ACL_UNDEFINED_ID)};
        for (const char c : item.substr(second + 1))
            e.rights |= c == 'r' ? ACL_READ : c == 'w' ? ACL_WRITE : c == 'x' ? ACL_EXECUTE : 0;
        switch (item[0]) {
        case 'u':
            e.tag = id.empty() ? ACL_USER_OBJ : ACL_USER;
            break;
        case 'g':
            e.tag = id.empty() ? ACL_GROUP_OBJ : ACL_GROUP;
            break;
        case 'm':
            e.tag = ACL_MASK;
            break;
        default:
            e.tag = ACL_OTHER;
            break;
        }
        if (!id.empty()) e.id = std::uint32_t(std::stoul(std::string(id)));
        entries.push_back(e);
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.tag != b.tag ? a.tag < b.tag : a.id < b.id; });
    const posix_acl_xattr_header header{htole32(POSIX_ACL_XATTR_VERSION)};
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
    for (const Entry& e : entries) {
        const posix_acl_xattr_entry entry{htole16(std::uint16_t(e.tag)), htole16(std::uint16_t(e.rights)),
                                          htole32(e.id)};
        bytes.append(reinterpret_cast<const char*>(&entry), sizeof entry);
    }
    const char* name = folderDefault ? "system.posix_acl_default" : "system.posix_acl_access";
    return ::setxattr(path.c_str(), name, bytes.data(), bytes.size(), 0) == 0 ? 0 : errno;
}

// A user of the tests: a number, the group it starts with and its other groups.
struct User {
    uid_t uid;
    std::vector<gid_t> groups; // the first is its own
};

// Makes this process (a forked child) the user `user`: true when it did. Only root can.
inline bool become(const User& user) {
    return !user.groups.empty() && ::setgroups(user.groups.size(), user.groups.data()) == 0 &&
           ::setresgid(user.groups[0], user.groups[0], user.groups[0]) == 0 &&
           ::setresuid(user.uid, user.uid, user.uid) == 0;
}

// Whether `user` may open `path` with `flags` (O_RDONLY, O_WRONLY), as the system decides it.
inline bool opens(const std::string& path, const User& user, int flags) {
    test_children::ChildRun child([&]() -> std::string {
        test_children::limitThisChild(30);
        if (!become(user)) return "no user";
        const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
        if (fd < 0) return "refused";
        ::close(fd);
        return {};
    });
    return child.report().empty();
}

// Whether `user` may open `path` for reading, as the system decides it.
inline bool reads(const std::string& path, const User& user) { return opens(path, user, O_RDONLY); }

// Whether `user` may open `path` for writing, as the system decides it.
inline bool writes(const std::string& path, const User& user) { return opens(path, user, O_WRONLY); }

} // namespace brenvik::test_acl

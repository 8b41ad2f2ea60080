// Who may do what with a file, narrowed: checked against the system's own rule of who gets which
// right from an ACL, for every user of small classes with mixed groups.
#include "common/core/file_access.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace brenvik;

namespace {

struct User {
    std::uint32_t uid;
    std::set<std::uint32_t> groups;
};

// The rights `user` has on a file of `access`, as the system grants them bit by bit: its owner's,
// a named user's, the union of the group entries he matches where he matches any, else
// everyone else's; the group's and the named ones within the mask.
unsigned rightsOf(const FileAccess& access, const User& user) {
    const unsigned mask = access.mask.value_or(7);
    if (user.uid == access.owner) return access.ownerRights;
    for (const FileAccess::Named& named : access.users)
        if (named.id == user.uid) return named.rights & mask;
    bool matched = false;
    unsigned rights = 0;
    if (user.groups.count(access.group) != 0) {
        matched = true;
        rights |= access.groupRights & mask;
    }
    for (const FileAccess::Named& named : access.groups)
        if (user.groups.count(named.id) != 0) {
            matched = true;
            rights |= named.rights & mask;
        }
    return matched ? rights : access.otherRights;
}

// A file of a small class: users 1 to 5, groups 10 to 13.
FileAccess randomAccess(std::mt19937& random, std::uint32_t owner) {
    std::uniform_int_distribution<unsigned> rights(0, 7), coin(0, 3);
    FileAccess access;
    access.known = true;
    access.owner = owner;
    access.group = 10 + coin(random);
    access.ownerRights = rights(random);
    access.groupRights = rights(random);
    access.otherRights = rights(random);
    for (std::uint32_t uid = 1; uid <= 5; ++uid)
        if (uid != owner && coin(random) == 0) access.users.push_back({uid, rights(random)});
    for (std::uint32_t gid = 10; gid <= 13; ++gid)
        if (gid != access.group && coin(random) == 0) access.groups.push_back({gid, rights(random)});
    // Every ACL that names anyone has a mask; now and then one that names nobody has one too.
    if (!access.users.empty() || !access.groups.empty() || coin(random) == 0) access.mask = rights(random);
    access.special = (coin(random) & 1 ? 04000u : 0u) | (coin(random) & 1 ? 02000u : 0u) |
                     (coin(random) & 1 ? 01000u : 0u);
    return access;
}

// `access` after a chmod that opens its group's bits whole: its mask, where it has one.
FileAccess opened(FileAccess access) {
    if (access.mask) access.mask = 7;
    return access;
}

std::string described(const FileAccess& a) {
    std::string text = "owner " + std::to_string(a.owner) + ":" + std::to_string(a.ownerRights) + " group " +
                       std::to_string(a.group) + ":" + std::to_string(a.groupRights) +
                       " other:" + std::to_string(a.otherRights);
    for (const auto& u : a.users)
        text += " u" + std::to_string(u.id) + ":" + std::to_string(u.rights);
    for (const auto& g : a.groups)
        text += " g" + std::to_string(g.id) + ":" + std::to_string(g.rights);
    if (a.mask) text += " mask:" + std::to_string(*a.mask);
    return text;
}

} // namespace

// Nobody, whatever groups he is in, gets from the narrowed file a right that the file it was shaped
// from does not give him, nor one that the limit does not give him; rehomed to another owner or
// group the same. Opening both masks opens the narrowed file no further than the limit either, yet
// an entry keeps what its mask hides wherever nothing withholds it (rehomed, the named ones stay
// as they are). The set-user-ID, set-group-ID and sticky bits stay only where both have them. A
// same-shaped file narrowed by a file of the everyday kind (mode bits only, no group shut out)
// keeps what both give, so that the class's everyday files lose nothing.
TEST(FileAccess, NarrowedGivesNobodyARightTheShapeOrEveryLimitWithholds) {
    std::mt19937 random(20261216);
    std::vector<User> users;
    // Every user in a few group mixes, the owner of the files (1) among them.
    for (std::uint32_t uid = 1; uid <= 6; ++uid)
        for (const std::set<std::uint32_t>& groups :
             std::vector<std::set<std::uint32_t>>{{}, {10}, {11}, {10, 11}, {12, 13}, {10, 12, 13}})
            users.push_back({uid, groups});
    std::uniform_int_distribution<unsigned> owner(1, 3), group(10, 13);
    FileAccess wideOpen;
    wideOpen.known = true;
    wideOpen.owner = 1;
    wideOpen.special = 07000;
    wideOpen.ownerRights = wideOpen.groupRights = wideOpen.otherRights = 7;
    for (int round = 0; round < 3000; ++round) {
        const FileAccess shape = randomAccess(random, 1);
        const FileAccess limit = randomAccess(random, owner(random) == 1 ? 1 : 2);
        const FileAccess out = internal::narrowed(shape, limit);
        const FileAccess moved = internal::rehomed(shape, owner(random), group(random));
        const std::string told = described(shape) + " -> " + described(out) + " by " + described(limit);
        for (const User& user : users) {
            const unsigned allowed = rightsOf(limit, user), got = rightsOf(out, user);
            ASSERT_EQ(got & ~rightsOf(shape, user), 0u) << told;
            ASSERT_EQ(got & ~allowed, 0u) << "user " << user.uid << ", " << told;
            ASSERT_EQ(rightsOf(opened(out), user) & ~rightsOf(opened(limit), user), 0u)
                << "masks opened, user " << user.uid << ", " << told;
            ASSERT_EQ(rightsOf(moved, user) & ~rightsOf(shape, user), 0u)
                << described(shape) << " -> " << described(moved);
        }
        ASSERT_EQ(out.special, shape.special & limit.special) << told;
        ASSERT_EQ(moved.users, shape.users) << described(shape) << " -> " << described(moved);
        ASSERT_EQ(internal::narrowed(shape, wideOpen), shape) << described(shape);
    }
    // The everyday kind: the class group's hand-in and her private file.
    const auto plain = [](unsigned mode) {
        FileAccess a;
        a.known = true;
        a.owner = 1;
        a.group = 10;
        a.ownerRights = mode >> 6 & 7;
        a.groupRights = mode >> 3 & 7;
        a.otherRights = mode & 7;
        return a;
    };
    for (const unsigned mode : {0664u, 0644u, 0640u, 0600u})
        EXPECT_EQ(internal::narrowed(plain(mode), plain(0664)).mode(), mode);
    EXPECT_EQ(internal::narrowed(plain(0664), plain(0640)).mode(), 0640u);
}

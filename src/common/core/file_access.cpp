// Who may do what with a file (see file_access.h). ACLs are read and written as the system keeps
// them, the attributes "system.posix_acl_access" and "system.posix_acl_default" in the kernel's own
// layout: a descriptor that only names a file (the held one, a folder the save walked to) can be
// read through /proc/self/fd, and the rules of narrowing are the save's own.
#include "common/core/file_access.h"
#include "common/core/file_identity.h"
#include "common/core/save_calls.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <cerrno>
#include <endian.h>
#include <linux/posix_acl.h>
#include <linux/posix_acl_xattr.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace brenvik {

unsigned FileAccess::mode() const {
    unsigned groupClass = mask.value_or(groupRights);
    if (!mask)
        for (const std::vector<Named>* named : {&users, &groups})
            for (const Named& e : *named)
                groupClass |= e.rights;
    return (special & 07000) | (ownerRights & 7) << 6 | (groupClass & 7) << 3 | (otherRights & 7);
}

FileAccess FileAccess::inEffect() const {
    FileAccess effect = *this;
    effect.groupRights = masked(groupRights);
    for (std::vector<Named>* named : {&effect.users, &effect.groups})
        for (Named& e : *named)
            e.rights = masked(e.rights);
    effect.mask.reset();
    return effect;
}

namespace internal {

namespace {

constexpr const char* kAccessAcl = "system.posix_acl_access";
constexpr const char* kDefaultAcl = "system.posix_acl_default";
constexpr unsigned kAll = 7;

// One entry of an ACL as the system keeps it.
struct AclEntry {
    unsigned tag;
    unsigned rights;
    std::uint32_t id;
};

// Whether `error` tells that the file system has no ACLs (some answer that they have no such call).
bool noAcls(int error) { return error == EOPNOTSUPP || error == ENOSYS; }

// What reading an ACL found.
enum class Acl { None, Read, Unreadable };

// The bytes of the attribute `name` of the file open as `fd`, whatever their size: asked first,
// and again where the attribute grew meanwhile. -1 with errno where they cannot be read.
ssize_t readAttribute(int fd, const char* name, std::string& bytes) {
    // A descriptor that only names the file is read through the name the system gives it, found
    // once.
    std::string byName;
    const auto get = [&](void* into, std::size_t size) {
        if (byName.empty()) {
            const ssize_t n = ::fgetxattr(fd, name, into, size);
            if (n >= 0 || errno != EBADF) return n;
            byName = selfPath(fd);
        }
        return ::getxattr(byName.c_str(), name, into, size);
    };
    for (;;) {
        const ssize_t size = get(nullptr, 0);
        if (size < 0) return size;
        bytes.assign(std::size_t(size), '\0');
        const ssize_t n = get(bytes.data(), bytes.size());
        if (n >= 0) {
            bytes.resize(std::size_t(n));
            return n;
        }
        if (errno != ERANGE) return n;
    }
}

// Reads the ACL `name` of the file open as `fd` into `entries`.
Acl readAcl(int fd, const char* name, std::vector<AclEntry>& entries) {
    std::string bytes;
    if (readAttribute(fd, name, bytes) < 0)
        return errno == ENODATA || noAcls(errno) ? Acl::None : Acl::Unreadable;
    posix_acl_xattr_header header{};
    if (bytes.size() < sizeof header) return Acl::Unreadable;
    std::memcpy(&header, bytes.data(), sizeof header);
    const std::size_t body = bytes.size() - sizeof header;
    if (le32toh(header.a_version) != POSIX_ACL_XATTR_VERSION || body % sizeof(posix_acl_xattr_entry) != 0)
        return Acl::Unreadable;
    entries.clear();
    for (std::size_t at = sizeof header; at < bytes.size(); at += sizeof(posix_acl_xattr_entry)) {
        posix_acl_xattr_entry entry{};
        std::memcpy(&entry, bytes.data() + at, sizeof entry);
        entries.push_back({le16toh(entry.e_tag), le16toh(entry.e_perm) & kAll, le32toh(entry.e_id)});
    }
    return Acl::Read;
}

// Fills `access` from the ACL `entries`, each entry as the file keeps it, narrowed as the system
// narrows a default ACL for a file made with the mode `create` (0777 for an access ACL: nothing):
// the owner and everyone else, and the mask or, without one, the group; the named ones by
// ascending id. False where the ACL lacks an entry every ACL has.
bool fromAcl(const std::vector<AclEntry>& entries, unsigned create, FileAccess& access) {
    bool owner = false, group = false, other = false;
    access.users.clear();
    access.groups.clear();
    access.mask.reset();
    for (const AclEntry& e : entries) {
        switch (e.tag) {
        case ACL_USER_OBJ:
            owner = true;
            access.ownerRights = e.rights & (create >> 6);
            break;
        case ACL_GROUP_OBJ:
            group = true;
            access.groupRights = e.rights;
            break;
        case ACL_MASK:
            access.mask = e.rights & (create >> 3);
            break;
        case ACL_OTHER:
            other = true;
            access.otherRights = e.rights & create;
            break;
        case ACL_USER:
            access.users.push_back({e.id, e.rights});
            break;
        case ACL_GROUP:
            access.groups.push_back({e.id, e.rights});
            break;
        default:
            break;
        }
    }
    if (!access.mask) access.groupRights &= create >> 3;
    for (std::vector<FileAccess::Named>* named : {&access.users, &access.groups})
        std::sort(named->begin(), named->end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    return owner && group && other;
}

// The rights of `access`'s owner, group and everyone else as the mode bits `mode` tell them.
void takeMode(FileAccess& access, unsigned mode) {
    access.ownerRights = (mode >> 6) & kAll;
    access.groupRights = (mode >> 3) & kAll;
    access.otherRights = mode & kAll;
}

// Leaves `access` to its owner alone, its ACL lost: whom that ACL kept out is unknown.
void ownerAlone(LearntAccess& access) {
    access.rights.groupRights = 0;
    access.rights.otherRights = 0;
    access.rights.users.clear();
    access.rights.groups.clear();
    access.rights.mask.reset();
    access.aclLost = true;
}

// The least that every user `entries` of a file stand for surely has: AND over them.
unsigned leastOf(const std::vector<FileAccess::Named>& entries, unsigned rights = kAll) {
    for (const FileAccess::Named& e : entries)
        rights &= e.rights;
    return rights;
}

const FileAccess::Named* find(const std::vector<FileAccess::Named>& entries, std::uint32_t id) {
    for (const FileAccess::Named& e : entries)
        if (e.id == id) return &e;
    return nullptr;
}

// What the file `limit` surely gives each kind of user of a file owned by `owner`: the least of
// the entries that may stand for them in `limit`, every right of `limit` as it takes effect (it
// has no mask). Its owner, where another user, may be anyone there but the owner.
struct Floor {
    const FileAccess& limit;
    std::uint32_t owner;
    // Its own owner's right, where that user may stand for any other entry of the narrowed file.
    unsigned ownersRight() const { return limit.owner == owner ? kAll : limit.ownerRights; }
    // A user that `limit` neither owns nor names gets a group's right or everyone else's.
    unsigned unnamed() const { return leastOf(limit.groups, limit.groupRights & limit.otherRights); }
    unsigned user(std::uint32_t uid) const {
        if (uid == limit.owner) return limit.ownerRights;
        if (const FileAccess::Named* named = find(limit.users, uid)) return named->rights;
        return unnamed();
    }
    // A member of `gid` may be a user `limit` names, or its owner; else, where `limit` owns or
    // names the group, he has at least its right.
    unsigned group(std::uint32_t gid) const {
        unsigned rights = unnamed();
        if (gid == limit.group)
            rights = limit.groupRights;
        else if (const FileAccess::Named* named = find(limit.groups, gid))
            rights = named->rights;
        return leastOf(limit.users, rights) & ownersRight();
    }
    unsigned anyone() const { return leastOf(limit.users, unnamed()) & ownersRight(); }
};

// The bytes of an ACL with `access`'s entries, in the order the system requires.
std::string aclBytes(const FileAccess& access) {
    std::vector<AclEntry> entries;
    entries.push_back({ACL_USER_OBJ, access.ownerRights, std::uint32_t(ACL_UNDEFINED_ID)});
    for (const FileAccess::Named& u : access.users)
        entries.push_back({ACL_USER, u.rights, u.id});
    entries.push_back({ACL_GROUP_OBJ, access.groupRights, std::uint32_t(ACL_UNDEFINED_ID)});
    for (const FileAccess::Named& g : access.groups)
        entries.push_back({ACL_GROUP, g.rights, g.id});
    if (access.mask || !access.users.empty() || !access.groups.empty())
        entries.push_back({ACL_MASK, (access.mode() >> 3) & kAll, std::uint32_t(ACL_UNDEFINED_ID)});
    entries.push_back({ACL_OTHER, access.otherRights, std::uint32_t(ACL_UNDEFINED_ID)});
    const posix_acl_xattr_header header{htole32(POSIX_ACL_XATTR_VERSION)};
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
    for (const AclEntry& e : entries) {
        const posix_acl_xattr_entry entry{htole16(std::uint16_t(e.tag)),
                                          htole16(std::uint16_t(e.rights & kAll)), htole32(e.id)};
        bytes.append(reinterpret_cast<const char*>(&entry), sizeof entry);
    }
    return bytes;
}

} // namespace

int readAccess(int fd, LearntAccess& read) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return lastError();
    read = {};
    FileAccess& access = read.rights;
    access.known = true;
    access.owner = st.st_uid;
    access.group = st.st_gid;
    access.special = st.st_mode & 07000;
    takeMode(access, st.st_mode);
    if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) return 0;
    std::vector<AclEntry> entries;
    const Acl acl = readAcl(fd, kAccessAcl, entries);
    if (acl == Acl::None || (acl == Acl::Read && fromAcl(entries, 0777, access))) return 0;
    ownerAlone(read);
    return 0;
}

LearntAccess learntOf(const FileIdentity& file) { return {file.access, file.aclUnread}; }

LearntAccess newFileAccess(int dirFd, std::uint32_t group) {
    constexpr unsigned kNewFile = 0666;
    LearntAccess learnt;
    FileAccess& access = learnt.rights;
    access.known = true;
    access.owner = ::geteuid();
    access.group = group;
    std::vector<AclEntry> entries;
    const Acl acl = readAcl(dirFd, kDefaultAcl, entries);
    if (acl == Acl::Read && fromAcl(entries, kNewFile, access)) return learnt;
    takeMode(access, newFileRights());
    // A default that cannot be read may keep anyone out, as an access ACL may.
    if (acl != Acl::None) ownerAlone(learnt);
    return learnt;
}

FileAccess narrowed(const FileAccess& shape, const FileAccess& limit) {
    FileAccess opened = limit;
    opened.mask.reset();
    const FileAccess effect = limit.inEffect();
    const Floor now{effect, shape.owner};
    const Floor later{opened, shape.owner};
    // A right in effect stays where `limit` gives it now; one the mask hides, where `limit` would
    // give it with its mask opened.
    const unsigned shown = shape.mask.value_or(kAll);
    const auto keep = [&](unsigned rights, unsigned nowFloor, unsigned laterFloor) {
        return (rights & shown & nowFloor) | (rights & ~shown & laterFloor);
    };
    FileAccess out = shape;
    out.special &= limit.special;
    out.ownerRights &= now.user(shape.owner);
    out.groupRights = keep(shape.groupRights, now.group(shape.group), later.group(shape.group));
    out.otherRights &= now.anyone();
    for (FileAccess::Named& u : out.users)
        u.rights = keep(u.rights, now.user(u.id), later.user(u.id));
    for (FileAccess::Named& g : out.groups)
        g.rights = keep(g.rights, now.group(g.id), later.group(g.id));
    return out;
}

LearntAccess narrowed(const LearntAccess& shape, const LearntAccess& limit) {
    return {narrowed(shape.rights, limit.rights), shape.aclLost || limit.aclLost};
}

FileAccess rehomed(const FileAccess& access, std::uint32_t owner, std::uint32_t group) {
    if (access.owner == owner && access.group == group) return access;
    FileAccess shape = access;
    shape.owner = owner;
    shape.group = group;
    return narrowed(shape, access);
}

Given giveAccess(int fd, const FileAccess& access) {
    const std::string acl = aclBytes(access);
    if (::fsetxattr(fd, kAccessAcl, acl.data(), acl.size(), 0) == 0) {
        if ((access.special & 07000) == 0) return {};
        return {::fchmod(fd, access.mode()) == 0 ? 0 : lastError()};
    }
    const bool withoutAcls = noAcls(errno);
    // The mode alone, nobody named: the group's bits stand for anyone of the group, a named user
    // among them, and everyone else's for anyone else, a named user or a member of a named group
    // among them; so each keeps only what all of those had. An ACL the file keeps (one the folder's
    // default gave it, that could not be taken away) would read the group's bits as its mask: then
    // the group gets nothing.
    const FileAccess effect = access.inEffect();
    FileAccess modeOnly;
    modeOnly.special = access.special;
    modeOnly.ownerRights = effect.ownerRights;
    modeOnly.groupRights = leastOf(effect.users, effect.groupRights);
    modeOnly.otherRights = leastOf(effect.groups, leastOf(effect.users, effect.otherRights));
    if (::fremovexattr(fd, kAccessAcl) != 0 && errno != ENODATA && !noAcls(errno)) modeOnly.groupRights = 0;
    // A file system with neither ACLs nor a mode of each file's own (FAT, as on a USB stick) gives
    // every file the rights of its mount, whatever program makes it, and refuses any other: those
    // stand.
    if (::fchmod(fd, modeOnly.mode()) != 0) return {errno == EPERM && withoutAcls ? 0 : lastError()};
    // Where the file system has none, no ACL was lost: nothing could have kept one there.
    return {0, !withoutAcls && (access.mask || !access.users.empty() || !access.groups.empty() ||
                                modeOnly.groupRights != effect.groupRights)};
}

FileAccess withHerOwn(FileAccess access) {
    if (access.owner == ::geteuid()) access.ownerRights |= S_IRUSR >> 6 | S_IWUSR >> 6;
    return access;
}

LearntAccess withHerOwn(LearntAccess access) {
    access.rights = withHerOwn(access.rights);
    return access;
}

LearntAccess accessCarried(const FileIdentity& file) {
    LearntAccess carried = learntOf(file);
    if (LearntAccess now;
        file.held && readAccess(file.held->get(), now) == 0 && now.rights.owner == ::geteuid())
        carried = now;
    if (!carried.rights.known) {
        // Nothing known of it: nobody but her.
        carried = {};
        carried.rights.known = true;
        carried.rights.owner = file.owner;
    }
    FileAccess& rights = carried.rights;
    rights.special = 0;
    // Her work is hers whoever owned the file she chose.
    if (rights.owner != ::geteuid()) rights = rehomed(rights, ::geteuid(), rights.group);
    return carried;
}

LearntAccess limitOf(const SaveChoice& choice, const LearntAccess& newFile) {
    const bool carried =
        choice.kind == SaveChoice::Kind::ThisFile || choice.kind == SaveChoice::Kind::NewOrOwn;
    return carried && choice.file.known ? accessCarried(choice.file) : newFile;
}

LearntAccess accessByRename(const SaveChoice& choice, const FileIdentity* replaced,
                            const LearntAccess& newFile) {
    if (choice.kind == SaveChoice::Kind::Unstated) return replaced ? learntOf(*replaced) : newFile;
    if (replaced && isHerChoice(choice, *replaced)) return learntOf(*replaced);
    if (choice.kind == SaveChoice::Kind::NewOrOwn) {
        // A listing keeps the access of the file it replaces, or gets a new file's, no more open
        // than its source (or, over a file, than a new file).
        if (!replaced && !choice.file.known) return newFile;
        return withHerOwn(narrowed(replaced ? learntOf(*replaced) : newFile, limitOf(choice, newFile)));
    }
    // Her chosen file carries its own access, group and ACL, a new name a new file's, no more open
    // than the file it replaces (or a new file).
    const bool carried = choice.kind == SaveChoice::Kind::ThisFile && choice.file.known;
    if (!carried && !replaced) return newFile;
    return withHerOwn(
        narrowed(carried ? accessCarried(choice.file) : newFile, replaced ? learntOf(*replaced) : newFile));
}

LearntAccess accessInPlace(const SaveChoice& choice, const FileIdentity& replaced,
                           const LearntAccess& newFile) {
    if (choice.kind == SaveChoice::Kind::Unstated || isHerChoice(choice, replaced)) return learntOf(replaced);
    return withHerOwn(narrowed(learntOf(replaced), limitOf(choice, newFile)));
}

} // namespace internal

} // namespace brenvik

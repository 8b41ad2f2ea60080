// The all-or-nothing save (see atomic_save.h for what it promises), step by step: the walk to the
// file (save_path.cpp), the judgement of what stands there (file_identity.cpp), the temporary file
// (save_temp.cpp), putting it under the name (save_placing.cpp), and the write in place for a file
// that may be written but not replaced (save_in_place.cpp). Why a save failed: save_failure.cpp.
#include "common/core/atomic_save.h"
#include "common/core/atomic_save_internal.h"
#include "common/core/file_access.h"
#include "common/core/file_identity.h"
#include "common/core/save_calls.h"
#include "common/core/save_in_place.h"
#include "common/core/save_path.h"
#include "common/core/save_placing.h"
#include "common/core/save_temp.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brenvik {

namespace internal {

namespace {

// Flushes the folder's entries (the rename) to the disk, where the system allows it.
void syncFolder(int dirFd) {
    const UniqueFd fd(openAt(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) flush(fd.get());
}

// One save, as saveFile promises, but that a file to be written in place that went from under the
// name during the save ends it with kNameEmptied.
int saveOnce(const std::string& path, std::string_view bytes, std::chrono::milliseconds lockWait,
             const SaveChoice& choice, FileIdentity* file, bool* aclLost) {
    Place place;
    // A file that no dialog named is never reached through a link at its name.
    if (!resolve(path, place, choice.kind != SaveChoice::Kind::NewOrOwn)) return lastError();
    const int dir = place.dir.get();
    const std::string& name = place.name;
    if (name == "." || name == "..") return EISDIR;
    // Who may do what with the saved file comes from the file it replaces, the file she chose or
    // what the folder gives a new file (accessByRename). The old file is held (a descriptor that
    // only names it) until the save ends, so that the system gives its number to no other file
    // meanwhile: a name that holds that number after the rename holds the old file itself.
    const UniqueFd oldFile(openAt(dir, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    const bool replacing = oldFile.get() >= 0;
    if (!replacing && errno != ENOENT) return lastError();
    struct stat old {};
    FileLook oldLook;
    struct stat folder {};
    if (::fstat(dir, &folder) != 0) return lastError();
    // What a new file gets here, of the group the system gives it.
    LearntAccess newFile =
        newFileAccess(dir, (folder.st_mode & S_ISGID) != 0 ? std::uint32_t(folder.st_gid) : ::getegid());
    if (replacing) {
        if (::fstat(oldFile.get(), &old) != 0) return lastError();
        if (const int error = lookWithAccess(oldFile.get(), oldLook)) return error;
        // A regular file is judged as at every later look; a folder, a pipe or a read-only file is
        // refused whoever it is for.
        if (const int error = S_ISREG(old.st_mode) ? judgeFound(choice, oldLook) : 0) return error;
        if (const int error = judgeOld(old)) return error;
        if (::faccessat(dir, name.c_str(), W_OK, 0) != 0) return lastError();
    }
    // A text that the file-size limit would cut short fails before anything changes, on either
    // path: written in place it would leave the file half new, half old.
    if (bytes.size() > fileSizeLimit()) return kTooLong;

    const std::string prefix = tempPrefix(name);
    clearStaleTemps(dir, prefix);
    std::string tmp;
    struct stat temp {};
    // A failure that tells that the folder or the file's owner refuses a new file in the file's
    // place has the file written in place instead, where it may be written.
    const auto orWriteInPlace = [&](int error) {
        return replacing && replaceRefused(error)
                   ? writeInPlace(dir, name, old.st_uid, choice, newFile, bytes, lockWait, file, aclLost)
                   : error;
    };
    // The temporary file starts open to its owner alone, whatever the folder's default ACL would
    // give it, and gets its rights once its text is written.
    UniqueFd fd(createTemp(dir, prefix, kOwnerRights, tmp, temp));
    if (fd.get() < 0) return orWriteInPlace(lastError());
    newFile.rights.group = temp.st_gid;
    LearntAccess access = accessByRename(choice, replacing ? &oldLook.id : nullptr, newFile);
    // From here on the temporary file goes whenever the save does not end in the rename; only the
    // file this save made, never one that someone moved to its name meanwhile.
    const auto fail = [&](int error) {
        fd.reset();
        removeIfHolds(dir, tmp, temp);
        return error;
    };
    const auto failOrWriteInPlace = [&](int error) { return orWriteInPlace(fail(error)); };
    std::size_t written = 0;
    if (const int error = writeAll(fd.get(), bytes, written)) return fail(error);
    if (afterTemporaryWritten) afterTemporaryWritten(dir, tmp);
    // The owner and group are given after the text, so that a save killed while writing leaves a
    // temporary file of this user, which the next save clears. Where the system refuses them, a
    // file replaced is written in place; a new file keeps the group it was made with, and the
    // rights meant for another group go to none.
    FileAccess& rights = access.rights;
    if ((temp.st_uid != rights.owner || temp.st_gid != rights.group) &&
        ::fchown(fd.get(), rights.owner, rights.group) != 0) {
        if (replacing) return failOrWriteInPlace(lastError());
        rights = rehomed(rights, temp.st_uid, temp.st_gid);
    }
    // Open to its owner until it has its name, where its rights would close it to her (see below).
    LearntAccess untilRenamed = access;
    if ((rights.ownerRights & (kOwnerRights >> 6)) == 0) untilRenamed.rights.ownerRights |= kOwnerRights >> 6;
    const Given given = giveAccess(fd.get(), untilRenamed.rights);
    if (given.error != 0) return fail(given.error);
    untilRenamed.aclLost = untilRenamed.aclLost || given.aclLost;
    // The temporary file stays locked until its rename, or another save of the file could take it
    // for a stale one and remove it: a second descriptor of it holds the lock while the first one
    // is closed (and its close checked), and goes right after the rename and its check, so that a
    // save writing the file in place never waits for this one.
    UniqueFd lockHolder(::fcntl(fd.get(), F_DUPFD_CLOEXEC, 0));
    if (lockHolder.get() < 0 || flush(fd.get()) != 0) return fail(lastError());
    if (::close(fd.release()) != 0) return fail(lastError());
    // In a folder whose entries others may rename (its group or others may write it, without the
    // sticky bit) a classmate may have moved any file to the temporary name, the saved file itself
    // among them, which the rename would give back to the name: the name must still hold this
    // save's.
    if (!holds(dir, tmp, temp)) return fail(ECANCELED);
    const Placing placing{
        dir, tmp, name, temp, lockHolder.get(), choice, untilRenamed, replacing ? &old : nullptr};
    if (const int error = putUnderTheName(placing, replacing)) {
        // Refused for what stands under the name: nothing is written in place either.
        if (!replaceRefused(error)) return fail(error);
        return failOrWriteInPlace(error);
    }
    if (const int error = checkRenamed(placing, replacing, old)) return error;
    // A new file that the umask closes to its owner gets that mode only now that it no longer has a
    // temporary name (see createTemp); a save killed right before leaves it open to its owner.
    if (untilRenamed.rights.ownerRights != rights.ownerRights) {
        untilRenamed.rights.ownerRights = rights.ownerRights;
        if (giveAccess(lockHolder.get(), untilRenamed.rights).aclLost) untilRenamed.aclLost = true;
    }
    if (file) *file = heldIdentityOf(lockHolder.get());
    if (aclLost) *aclLost = untilRenamed.aclLost;
    lockHolder.reset();
    syncFolder(dir);
    return 0;
}

} // namespace

int saveFile(const std::string& path, std::string_view bytes, std::chrono::milliseconds lockWait,
             const SaveChoice& choice, FileIdentity* file, bool* aclLost) {
    const int error = saveOnce(path, bytes, lockWait, choice, file, aclLost);
    if (error != kNameEmptied) return error;
    // The file to be written in place was removed, not replaced: the name is free and takes a new
    // file of hers, by the rules of a new file.
    const int again = saveOnce(path, bytes, lockWait, choice, file, aclLost);
    return again == kNameEmptied ? ECANCELED : again;
}

} // namespace internal

FileHold::~FileHold() {
    if (fd_ >= 0) ::close(fd_);
}

bool writeFileAtomic(const std::string& path, std::string_view bytes, int* error) {
    const int failure = internal::saveFile(path, bytes, internal::kLockWait);
    if (error != nullptr) *error = failure;
    return failure == 0;
}

bool writeFileWithin(const std::string& path, std::string_view bytes, std::size_t maxBytes, int* error) {
    SaveChoice unstated;
    return writeChosenFile(path, bytes, maxBytes, unstated, error);
}

bool writeNewOrOwnFile(const std::string& path, std::string_view bytes, std::size_t maxBytes,
                       const FileIdentity& source, int* error, bool* aclNotKept) {
    SaveChoice newOrOwn = SaveChoice::newOrOwn(source);
    return writeChosenFile(path, bytes, maxBytes, newOrOwn, error, aclNotKept);
}

bool writeChosenFile(const std::string& path, std::string_view bytes, std::size_t maxBytes,
                     SaveChoice& choice, int* error, bool* aclNotKept) {
    FileIdentity written;
    bool lost = false;
    const int failure = bytes.size() > maxBytes
                            ? kTooLong
                            : internal::saveFile(path, bytes, internal::kLockWait, choice, &written, &lost);
    if (error != nullptr) *error = failure;
    if (aclNotKept != nullptr) *aclNotKept = failure == 0 && lost;
    if (failure != 0) return false;
    choice = SaveChoice::thisFile(written);
    return true;
}

} // namespace brenvik

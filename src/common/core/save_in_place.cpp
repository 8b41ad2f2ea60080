// The save's write in place (see save_in_place.h).
#include "common/core/save_in_place.h"
#include "common/core/file_access.h"
#include "common/core/file_identity.h"
#include "common/core/save_calls.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace brenvik::internal {

namespace {

// Opens the file under `name` for writing in place and takes its exclusive lock within `lockWait`
// (see lockBefore): 0, with `fd` and `st` the file's, or why not. A save that replaced the file by
// a rename meanwhile gave the name to a new file: that one is taken instead, within the same wait.
// The file was there when the save began: a name that holds none any more was emptied during the
// save (kNameEmptied). A lease of another program on the file refuses the open without waiting, as
// a lock held past the wait does (EBUSY); a named pipe or a device put under the name is no file to
// write (kNotARegularFile).
int openLocked(int dirFd, const std::string& name, std::chrono::milliseconds lockWait, UniqueFd& fd,
               struct stat& st) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + lockWait;
    for (;;) {
        fd = UniqueFd(openAt(dirFd, name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (fd.get() < 0) {
            if (errno == ENOENT) return kNameEmptied;
            // A named pipe without a reader, or a device without its driver, put under the name.
            if (errno == ENXIO) return kNotARegularFile;
            return errno == EWOULDBLOCK ? EBUSY : lastError();
        }
        if (const int error = lockBefore(fd.get(), LOCK_EX, deadline)) return error;
        struct stat named {};
        if (::fstat(fd.get(), &st) != 0) return lastError();
        if (::fstatat(dirFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(st, named)) return 0;
        if (Clock::now() >= deadline) return EBUSY;
    }
}

} // namespace

bool replaceRefused(int error) { return error == EPERM || error == EACCES; }

int writeInPlace(int dirFd, const std::string& name, uid_t owner, const SaveChoice& choice,
                 const LearntAccess& newFile, std::string_view bytes, std::chrono::milliseconds lockWait,
                 FileIdentity* file, bool* aclLost) {
    UniqueFd fd;
    struct stat st {};
    if (const int error = openLocked(dirFd, name, lockWait, fd, st)) return error;
    FileLook look;
    if (const int error = lookWithAccess(fd.get(), look)) return error;
    // Judged again under the lock, as the file now is: one the student did not choose, or one of
    // another owner than the file judged at the start (another user's, swapped in during the wait).
    if (const int error = judgeFound(choice, look)) return error;
    if (st.st_uid != owner) return ECANCELED;
    if (const int error = judgeOld(st)) return error;
    // A file of hers that she did not choose and that has other names would show her work under
    // all of them: a classmate's hard link of her hand-in, in a folder of his that takes no file of
    // hers.
    if (st.st_nlink > 1 && herOwnRegularFile(look) && !isHerChoice(choice, look.id)) return kHasOtherNames;
    // Narrowed before the first byte of her work goes in, and given where its rights come from an
    // ACL lost elsewhere (her choice's, the folder's default). A file of hers whose ACL could not
    // be read is left to her alone, whatever entries it really has.
    const LearntAccess access = accessInPlace(choice, look.id, newFile);
    const bool given = access.rights != look.id.access ||
                       (access.aclLost && (!look.id.aclUnread || herOwnRegularFile(look)));
    bool lost = access.aclLost;
    if (given) {
        const Given done = giveAccess(fd.get(), access.rights);
        if (done.error != 0) return done.error;
        lost = lost || done.aclLost;
    }
    const off_t size = off_t(bytes.size());
    // Room made for the new text is given back after a failure that changed nothing else: the old
    // file stays as it was.
    const auto cutTo = [&](off_t length) {
        return untilNotInterrupted([&] { return ::ftruncate(fd.get(), length); });
    };
    const auto giveRoomBack = [&](int error) {
        static_cast<void>(cutTo(st.st_size) == 0);
        return error;
    };
    if (size > st.st_size) {
        int error = 0;
        do
            error = ::posix_fallocate(fd.get(), st.st_size, size - st.st_size);
        while (error == EINTR);
        if (error != 0) return giveRoomBack(error);
    }
    std::size_t written = 0;
    if (const int error = writeAll(fd.get(), bytes, written))
        return written == 0 ? giveRoomBack(error) : error;
    if (cutTo(size) != 0 || flush(fd.get()) != 0) return lastError();
    // The file written, held, with the rights it now has: her next save's choice. Rights it was
    // given are known, whatever ACL they came from.
    FileIdentity saved = look.id;
    saved.access = access.rights;
    if (given) saved.aclUnread = false;
    if (file) saved.held = hold(fd.get());
    if (::close(fd.release()) != 0) return lastError();
    if (file) *file = std::move(saved);
    if (aclLost) *aclLost = given && lost;
    return 0;
}

} // namespace brenvik::internal

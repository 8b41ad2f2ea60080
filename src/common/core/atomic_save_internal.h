// The reader and the save behind readFileBytes and writeFileAtomic with the wait for a file's lock
// as a parameter, so that the tests of that wait need not wait the programs' second; the one
// wait for a lock that both use; and the moment after a save's first write, where the tests act as
// a classmate would.
#pragma once

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "common/core/atomic_save.h"

namespace brenvik::internal {

// One look at a file, as the save, the reader and the save dialogs' name rule tell files apart: its
// type and rights (st_mode's bits) and its identity.
struct FileLook {
    unsigned mode = 0;
    FileIdentity id;
};

// Looks at `name` in the folder `dirFd` (statx; `flags` AT_SYMLINK_NOFOLLOW to look at a link
// itself, AT_EMPTY_PATH with an empty name for the file open as `dirFd`, which may be an O_PATH
// descriptor): 0, or the errno of why it cannot.
int lookAt(int dirFd, const char* name, int flags, FileLook& look);

// The file open as `fd`; unknown when it cannot be looked at.
FileIdentity identityOf(int fd);

// Whether `look` is a regular file of this user's own: the one file besides her choice that a save
// of hers may write over.
bool herOwnRegularFile(const FileLook& look);

// The longest wait of readFileBytes and writeFileAtomic for the lock of a file (one written in
// place, for the save). A save in place holds the lock only while it writes a text of a few
// kilobytes and flushes it; a lock held longer is another program's, which anyone who may read the
// file can take, and may cost a window no more than about a second before it gives the reason.
inline constexpr std::chrono::milliseconds kLockWait = std::chrono::seconds(1);

// Takes the flock `operation` (LOCK_SH or LOCK_EX) of the open file `fd`, trying again a pause
// apart while another holds it, until `deadline` by the clock however long each try and pause
// take: 0, EBUSY at the deadline, or the errno of a failure. A file system without locks has
// nothing to wait for: 0 at once.
int lockBefore(int fd, int operation, std::chrono::steady_clock::time_point deadline);

// Runs the system call `call` (-1 with errno on failure) again while a signal cuts it short
// (EINTR), as the save and the reader do with every call that may be cut so: its result.
template <typename Call> auto untilNotInterrupted(Call call) {
    for (;;) {
        const auto result = call();
        if (result != -1 || errno != EINTR) return result;
    }
}

// readFileBytes with `lockWait` as the longest wait for the file's shared lock (EBUSY after it):
// 0, with `identity` (when given) the file read, or the errno of why the read failed.
int readFile(const std::string& path, std::string& out, std::size_t maxBytes,
             std::chrono::milliseconds lockWait, FileIdentity* identity = nullptr);

// writeFileAtomic with `lockWait` as the longest wait for the lock of a file written in place
// (EBUSY after it), for the student's `choice` as writeChosenFile takes it: 0, with `file` (when
// given) the file written, or the errno of why the save failed.
int saveFile(const std::string& path, std::string_view bytes, std::chrono::milliseconds lockWait,
             const SaveChoice& choice = {}, FileIdentity* file = nullptr);

// Called, when set, right after a save wrote its text into its temporary file, named `temporary` in
// the folder `dirFd`, before its rename: there the tests move files as a classmate may in a shared
// folder. Never set in the programs.
inline std::function<void(int dirFd, const std::string& temporary)> afterTemporaryWritten;

} // namespace brenvik::internal

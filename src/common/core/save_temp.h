// The save's temporary file beside the file it writes: its name, its creation, and the clearing of
// those that saves killed half way left behind.
#pragma once

#include <string>
#include <string_view>

#include <sys/stat.h>

namespace brenvik::internal {

// The rights a running save gives its own temporary file, whatever the umask, so that a save killed
// half way leaves a file the next save can clear.
inline constexpr mode_t kOwnerRights = S_IRUSR | S_IWUSR;

// The start of the names of the temporary files of saves of the file `name`: ".brenvik-", a digest
// of the name, "-". Short whatever the file's name, hidden in the folder listings, and recognisable
// as that file's.
std::string tempPrefix(std::string_view name);

// Removes the temporary files that saves of the same file (`prefix`) left when they were killed
// half way: files of this user only, regular files with that file's temporary name, that no running
// save holds (a save keeps its temporary file locked until it is renamed or removed). Each name is
// judged by its owner and type, read without opening it or following a link; only this user's
// regular files are opened, so names that others plant (their files, links, FIFOs) cost a look
// each and are never opened. A file system without locks keeps them: a file of a running save is
// never taken for a stale one.
void clearStaleTemps(int dirFd, const std::string& prefix);

// Creates this save's temporary file in the folder, created `mode` less the umask: a name nobody
// can foresee (64 random bits), created exclusively and never through a link, locked so that no
// other save clears it as stale, and open to its owner whatever the umask (so that a save killed
// half way leaves a file the next save can clear); `made` is the file as created, with the mode the
// umask gave it. Its descriptor, or -1 when none can be made, with errno telling why and nothing
// left behind.
int createTemp(int dirFd, const std::string& prefix, mode_t mode, std::string& name, struct stat& made);

} // namespace brenvik::internal

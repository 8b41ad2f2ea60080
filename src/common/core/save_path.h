// The save's walk to the folder of the file it writes, through the links it may follow.
#pragma once

#include "common/core/save_calls.h"

#include <string>
#include <string_view>

namespace brenvik::internal {

// A path's folder, as written up to its last "/" and with it ("." for a bare name), and its name.
struct Split {
    std::string folder;
    std::string_view name;
};
Split split(std::string_view path);

// Where a save writes: the folder (a descriptor that only names it) and the file's name in it.
struct Place {
    UniqueFd dir;
    std::string name;
};

// Finds the folder and name of the file `path` names, walking it name by name and never letting
// the system follow a link on its own: every link is read through a descriptor of the link itself
// and followed only where this user may follow it (see atomic_save.h: in a folder that anyone but
// its owner may write, only a link of this user or of the folder's owner); a refused one fails with
// ELOOP. The file itself need not exist: a dangling link names the file it would create. Without
// `linkAtName` a link that stands at the file's own name is refused (ELOOP), whoever made it.
// False with errno telling why it fails.
bool resolve(std::string_view path, Place& place, bool linkAtName);

} // namespace brenvik::internal

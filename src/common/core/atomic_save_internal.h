// The save behind writeFileAtomic with the wait for a file's lock as a parameter, so that the
// tests of that wait need not wait the programs' ten seconds, and the moment after a save's first
// write, where the tests act as a classmate would.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "common/core/atomic_save.h"

namespace brenvik::internal {

// The longest wait of writeFileAtomic for the lock of a file written in place.
inline constexpr std::chrono::milliseconds kLockWait = std::chrono::seconds(10);

// writeFileAtomic with `lockWait` as the longest wait for the lock of a file written in place
// (EBUSY after it): 0, or the errno of why the save failed; `saved` as for writeFileAtomic.
int saveFile(const std::string& path, std::string_view bytes, std::chrono::milliseconds lockWait,
             FileIdentity* saved = nullptr);

// Called, when set, right after a save wrote its text into its temporary file, named `temporary` in
// the folder `dirFd`, before its rename: there the tests move files as a classmate may in a shared
// folder. Never set in the programs.
inline std::function<void(int dirFd, const std::string& temporary)> afterTemporaryWritten;

} // namespace brenvik::internal

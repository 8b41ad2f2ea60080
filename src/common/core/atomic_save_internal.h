// The reader and the save behind readFileBytes and writeFileAtomic with the wait for a file's lock
// as a parameter, so that the tests of that wait need not wait the programs' second (the programs'
// own wait and the wait loop are in save_calls.h); and the moment after a save's first write, where
// the tests act as a classmate would.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "common/core/atomic_save.h"

namespace brenvik::internal {

// readFileBytes with `lockWait` as the longest wait for the file's shared lock (EBUSY after it):
// 0, with `identity` (when given) the file read, or the errno of why the read failed.
int readFile(const std::string& path, std::string& out, std::size_t maxBytes,
             std::chrono::milliseconds lockWait, FileIdentity* identity = nullptr);

// writeFileAtomic with `lockWait` as the longest wait for the lock of a file written in place
// (EBUSY after it), for the student's `choice` as writeChosenFile takes it: 0, with `file` (when
// given) the file written and `aclLost` (when given) whether the ACL it was to have was lost
// (writeChosenFile's `aclNotKept`), or the errno of why the save failed.
int saveFile(const std::string& path, std::string_view bytes, std::chrono::milliseconds lockWait,
             const SaveChoice& choice = {}, FileIdentity* file = nullptr, bool* aclLost = nullptr);

// Called, when set, right after a save wrote its text into its temporary file, named `temporary` in
// the folder `dirFd`, before its rename: there the tests move files as a classmate may in a shared
// folder. Never set in the programs.
inline std::function<void(int dirFd, const std::string& temporary)> afterTemporaryWritten;

} // namespace brenvik::internal

// The renames of a test process's own thread answered as its test says, in a process that goes on
// afterwards (a GUI test, whose Qt application cannot be forked): a seccomp filter, set once per
// process by the first test that asks, hands each rename to a thread of the process's own. While a
// test holds a plan, the renames of the thread that set the filter onto the plan's name are
// answered as the plan says; every other rename, of any thread or child, and every one while no
// plan is held, goes on as the system makes it.
#pragma once

#include "common/syscall_filter.h"

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <linux/seccomp.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace brenvik::test_syscalls {

// What a test makes of the renames onto one name.
struct RenamePlan {
    std::string name;           // the last part of the new name: "lezione.AWL"
    bool refuseFlags = false;   // a rename with flags fails with EINVAL, as network file systems answer
    bool interruptOnce = false; // the first rename fails with EINTR, as when a signal cuts it short
    // Run at each rename not cut short, with its flags, before it goes on or fails: where a
    // classmate acts at that very moment.
    std::function<void(unsigned flags)> meanwhile;
};

namespace detail {

class RenameSupervisor {
public:
    // Never destroyed: its thread answers until the process ends.
    static RenameSupervisor& instance() {
        static RenameSupervisor* const supervisor = new RenameSupervisor;
        return *supervisor;
    }
    bool ready() const { return ready_; }
    void hold(RenamePlan plan) {
        const std::lock_guard lock(mutex_);
        plan_ = std::move(plan);
        interrupted_ = false;
    }
    void release() {
        const std::lock_guard lock(mutex_);
        plan_.reset();
    }

private:
    RenameSupervisor() : thread_(::gettid()) {
        ready_ = superviseCalls(
            {
#ifdef SYS_rename
                SYS_rename,
#endif
#ifdef SYS_renameat
                SYS_renameat,
#endif
                SYS_renameat2},
            [this](const seccomp_notif& call) { return answer(call); });
    }

    // 0: the rename goes on; else the errno it fails with. Only a call of the thread that set the
    // filter is looked into: the names of another process's call are not in this one's memory.
    int answer(const seccomp_notif& call) {
        if (pid_t(call.pid) != thread_) return 0;
        const seccomp_data& data = call.data;
        const char* to = reinterpret_cast<const char*>(data.args[3]); // renameat, renameat2
        unsigned flags = 0;
        if (data.nr == SYS_renameat2)
            flags = unsigned(data.args[4]);
        else if (data.nr == kRename)
            to = reinterpret_cast<const char*>(data.args[1]);
        if (to == nullptr) return 0;
        std::string_view name(to);
        if (const auto slash = name.rfind('/'); slash != std::string_view::npos)
            name.remove_prefix(slash + 1);
        std::unique_lock lock(mutex_);
        if (!plan_ || name != plan_->name) return 0;
        if (plan_->interruptOnce && !interrupted_) {
            interrupted_ = true;
            return EINTR;
        }
        const auto meanwhile = plan_->meanwhile;
        const bool refuse = plan_->refuseFlags && flags != 0;
        lock.unlock();
        if (meanwhile) meanwhile(flags);
        return refuse ? EINVAL : 0;
    }

#ifdef SYS_rename
    static constexpr long kRename = SYS_rename; // rename(from, to): the new name second
#else
    static constexpr long kRename = -1;
#endif

    const pid_t thread_;
    bool ready_ = false;
    std::mutex mutex_;
    std::optional<RenamePlan> plan_;
    bool interrupted_ = false;
};

} // namespace detail

// Holds `plan` for its lifetime, on the renames of the calling thread, which must be the one that
// set the filter: the test program's main thread.
class RenamesHeld {
public:
    explicit RenamesHeld(RenamePlan plan) {
        if (ready()) detail::RenameSupervisor::instance().hold(std::move(plan));
    }
    ~RenamesHeld() {
        if (ready()) detail::RenameSupervisor::instance().release();
    }
    RenamesHeld(const RenamesHeld&) = delete;
    RenamesHeld& operator=(const RenamesHeld&) = delete;

    // Whether the renames are held: false where no such filter can be set (the test is skipped).
    static bool ready() { return detail::RenameSupervisor::instance().ready(); }
};

} // namespace brenvik::test_syscalls

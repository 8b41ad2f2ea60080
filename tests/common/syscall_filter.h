// Real system calls made to fail, for the tests of the save and the reader: a seccomp filter meets
// some system calls with an action of the test's choosing and lets every other call pass. A filter
// cannot be undone, so a forked child sets one, or a process that hands the calls to a thread of
// its own for its whole life (rename_hook.h).
#pragma once

#include <cerrno>
#include <cstddef>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace brenvik::test_syscalls {

// Sets a seccomp filter on the calling thread that meets each of the system calls `nrs` with
// `action` and lets every other call pass: what seccomp gives (a listener with
// SECCOMP_FILTER_FLAG_NEW_LISTENER), or -1. Real system calls, nothing of the code under test
// replaced.
inline int filterCalls(const std::vector<long>& nrs, unsigned action, unsigned flags) {
#if defined(__x86_64__)
    constexpr unsigned kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    constexpr unsigned kArch = AUDIT_ARCH_AARCH64;
#else
    return -1;
#endif
    std::vector<sock_filter> filter = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
    };
    // Each match jumps over the matches after it and the "pass" to the action.
    unsigned char after = static_cast<unsigned char>(nrs.size());
    for (const long nr : nrs)
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, unsigned(nr), after--, 0));
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, action));
    const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return -1;
    return int(::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, flags, &program));
}

// filterCalls for the one system call `nr`.
inline int filterCall(long nr, unsigned action, unsigned flags) { return filterCalls({nr}, action, flags); }

// Holds each of the system calls `nrs` of the calling thread, and of the threads and processes it
// starts afterwards, until `answer` has run with it: 0 lets the call go on, an errno makes it fail
// so. A thread of the process's own, started before the filter and so free of it, answers, for the
// whole life of the process. False where no such filter can be set.
inline bool superviseCalls(const std::vector<long>& nrs,
                           std::function<int(const seccomp_notif& call)> answer) {
    int handOff[2];
    if (::pipe(handOff) != 0) return false;
    std::thread([answer = std::move(answer), from = handOff[0]] {
        int listener = -1;
        const bool handed = ::read(from, &listener, sizeof listener) == ssize_t(sizeof listener);
        ::close(from);
        if (!handed || listener < 0) return;
        for (;;) {
            seccomp_notif call{};
            if (::ioctl(listener, SECCOMP_IOCTL_NOTIF_RECV, &call) != 0) {
                if (errno == EINTR) continue;
                return;
            }
            const int error = answer(call);
            seccomp_notif_resp reply{};
            reply.id = call.id;
            if (error == 0)
                reply.flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
            else
                reply.error = -error;
            ::ioctl(listener, SECCOMP_IOCTL_NOTIF_SEND, &reply);
        }
    }).detach();
    const int listener = filterCalls(nrs, SECCOMP_RET_USER_NOTIF, SECCOMP_FILTER_FLAG_NEW_LISTENER);
    const bool handed = ::write(handOff[1], &listener, sizeof listener) == ssize_t(sizeof listener);
    ::close(handOff[1]);
    return handed && listener >= 0;
}

// Makes the system call `nr` of this process fail with `error`, or end the process when `error`
// is 0.
inline bool filterSyscall(long nr, int error) {
    const unsigned action =
        error == 0 ? SECCOMP_RET_KILL_PROCESS : SECCOMP_RET_ERRNO | (unsigned(error) & SECCOMP_RET_DATA);
    return filterCall(nr, action, 0) >= 0;
}

} // namespace brenvik::test_syscalls

// Real system calls made to fail in a forked child, for the tests of the save and the reader: a
// seccomp filter meets one system call with an action of the test's choosing and lets every other
// call pass. A filter cannot be undone, so only a forked child sets one.
#pragma once

#include <cstddef>
#include <iterator>

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace brenvik::test_syscalls {

// Sets a seccomp filter on the calling thread that meets the system call `nr` with `action` and lets
// every other call pass: what seccomp gives (a listener with SECCOMP_FILTER_FLAG_NEW_LISTENER), or
// -1. Real system calls, nothing of the code under test replaced.
inline int filterCall(long nr, unsigned action, unsigned flags) {
#if defined(__x86_64__)
    constexpr unsigned kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    constexpr unsigned kArch = AUDIT_ARCH_AARCH64;
#else
    return -1;
#endif
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, unsigned(nr), 0, 1),
        BPF_STMT(BPF_RET | BPF_K, action),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return -1;
    return int(::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, flags, &program));
}

// Makes the system call `nr` of this process fail with `error`, or end the process when `error`
// is 0.
inline bool filterSyscall(long nr, int error) {
    const unsigned action =
        error == 0 ? SECCOMP_RET_KILL_PROCESS : SECCOMP_RET_ERRNO | (unsigned(error) & SECCOMP_RET_DATA);
    return filterCall(nr, action, 0) >= 0;
}

} // namespace brenvik::test_syscalls

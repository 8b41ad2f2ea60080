// The all-or-nothing save, run as root with second and third users where it matters: shared
// folders, planted links and names, file-size limits, locks, and saves killed or failing half way.
#include "common/child_run.h"
#include "common/core/atomic_save.h"
#include "common/core/atomic_save_internal.h"
#include "common/core/file_identity.h"
#include "common/core/text_file.h"
#include "common/file_acl.h"
#include "common/freed_number.h"
#include "common/read_back.h"
#include "common/short_socket.h"
#include "common/syscall_filter.h"
#include "common/test_folder.h"
#include "common/test_users.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <cstddef>
#include <cstdint>
#include <linux/seccomp.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace brenvik;
using brenvik::test_syscalls::filterSyscall;

namespace {

// A new folder of its own for one test, named after `what`, where the second and third users reach
// it.
std::filesystem::path freshDir(const std::string& what) {
    return test::freshTestFolder("brenvik_atomic_save_" + what + "_");
}

// The names a folder holds.
std::set<std::string> namesIn(const std::filesystem::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.insert(entry.path().filename().string());
    return names;
}

// Runs `body` in a forked child and gives its exit code, or minus the signal that ended it.
int inChild(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(test_children::kChildSeconds);
        ::_exit(body());
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1000;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// Caps the size of any file this process writes at `limit` bytes; with `survive` a write past
// it fails (EFBIG), otherwise it kills the process (SIGXFSZ, without a core file), as a save
// killed half way.
bool limitFileSize(rlim_t limit, bool survive) {
    if (survive) std::signal(SIGXFSZ, SIG_IGN);
    const rlimit noCore{0, 0};
    const rlimit lim{limit, limit};
    return ::setrlimit(RLIMIT_CORE, &noCore) == 0 && ::setrlimit(RLIMIT_FSIZE, &lim) == 0;
}

// A second user exists for the tests only when they run as root: a forked child drops to uid and
// gid 65533 with no other group; files of a third one belong to 65534.
constexpr uid_t kSecondUser = 65533;
constexpr uid_t kThirdUser = 65534;
bool becomeSecondUser() { return test_users::become(kSecondUser); }

// Runs `body` in a forked child as the second user when the tests run as root, else as this user.
int asSaver(const std::function<int()>& body) {
    return inChild([&] { return ::geteuid() == 0 && !becomeSecondUser() ? 2 : body(); });
}

// The owner of the files `asSaver` saves.
uid_t saverUid() { return ::geteuid() == 0 ? kSecondUser : ::geteuid(); }

// Makes `file` hold `bytes` and gives it to `owner`: a third user's file is one that all may write
// (0666), as a classmate leaves his; the second user's is her group's to write (0664).
bool giveFile(const std::string& file, const std::string& bytes, uid_t owner) {
    return writeFileAtomic(file, bytes) && ::chown(file.c_str(), owner, owner) == 0 &&
           ::chmod(file.c_str(), owner == kThirdUser ? 0666 : 0664) == 0;
}

// The system call behind renameat.
#ifdef SYS_renameat
constexpr long kRename = SYS_renameat;
#else
constexpr long kRename = SYS_renameat2; // the same first four arguments
#endif

// The save of `text` to `path` by the saver (see asSaver) while the system call `nr` fails with
// `injected` (a seccomp filter, real system calls otherwise): 0 when the save's error is `expected`
// (0: a success), 1 when not, 2 where no such filter can be set.
int saveWhileACallFails(const std::string& path, const std::string& text, long nr, int injected,
                        int expected) {
    return asSaver([&] {
        if (!filterSyscall(nr, injected)) return 2;
        int error = -1;
        writeFileAtomic(path, text, &error);
        return error == expected ? 0 : 1;
    });
}

// Holds each system call `nr` of this process's thread until `meanwhile` has run with its
// arguments, as another program would act in between; the call then goes on, or fails with the
// errno that `meanwhile` gives (0: it goes on). A thread of the process's own, started before the
// filter and so free of it, runs `meanwhile`. False where no such filter can be set.
bool atEachCall(long nr, const std::function<int(const seccomp_data& call)>& meanwhile) {
    return nr >= 0 && test_syscalls::superviseCalls(
                          {nr}, [meanwhile](const seccomp_notif& call) { return meanwhile(call.data); });
}

// Holds each rename of this process's thread until `meanwhile` has run with the folder and the name
// that the rename moves (see atEachCall).
bool beforeEachRename(const std::function<void(int dirFd, const char* from)>& meanwhile) {
    return atEachCall(kRename, [meanwhile](const seccomp_data& call) {
        meanwhile(int(call.args[0]), reinterpret_cast<const char*>(call.args[1]));
        return 0;
    });
}

// Runs `meanwhile` with the save's folder once, at the first look of this process's thread at the
// name `name` itself (statx, not following a link), and then lets that look go on or fail with the
// errno `meanwhile` gives (see atEachCall). In a save by a rename that is the look right after the
// rename, where a later save may already have renamed its file over the name. `ran` tells whether
// it ran. False where no such filter can be set.
bool atTheLookAfterTheRename(const std::string& name, const std::function<int(int dirFd)>& meanwhile,
                             const std::shared_ptr<bool>& ran) {
    return atEachCall(SYS_statx, [name, meanwhile, ran](const seccomp_data& call) {
        const auto* path = reinterpret_cast<const char*>(call.args[1]);
        if (*ran || (call.args[2] & AT_SYMLINK_NOFOLLOW) == 0 || path == nullptr || name != path) return 0;
        *ran = true;
        return meanwhile(int(call.args[0]));
    });
}

// Sends this process (a forked child) SIGUSR1 every millisecond from now on, each one cutting short
// any pause it is in.
bool interruptEveryMillisecond() {
    struct sigaction action {};
    action.sa_handler = [](int) {};
    sigevent event{};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = SIGUSR1;
    timer_t timer{};
    const itimerspec every{{0, 1'000'000}, {0, 1'000'000}};
    return ::sigaction(SIGUSR1, &action, nullptr) == 0 &&
           ::timer_create(CLOCK_MONOTONIC, &event, &timer) == 0 &&
           ::timer_settime(timer, 0, &every, nullptr) == 0;
}

// Cuts short each system call `nr` of this process's thread once, as a signal would (EINTR): one
// call fails, the next goes on, and so on (see atEachCall), so that each call tried again goes on
// and each one not tried again meets the failure. False where no such filter can be set.
bool interruptEachOnce(long nr) {
    const auto interrupted = std::make_shared<bool>(false);
    return atEachCall(nr, [interrupted](const seccomp_data&) {
        *interrupted = !*interrupted;
        return *interrupted ? EINTR : 0;
    });
}

// A save run by `user` when the tests run as root, else by this user.
std::function<int()> by(uid_t user, const std::function<int()>& save) {
    return [user, save] { return ::geteuid() == 0 && !test_users::become(user) ? 102 : save(); };
}

// Starts `savers` forked children that each save, held at a gate until all are ready; gives their
// exit codes.
std::vector<int> saveAtOnce(const std::vector<std::function<int()>>& savers) {
    int gate[2];
    if (::pipe(gate) != 0) return {};
    std::vector<pid_t> pids;
    for (const auto& save : savers) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::alarm(test_children::kChildSeconds);
            ::close(gate[1]);
            char c;
            static_cast<void>(::read(gate[0], &c, 1) >= 0);
            ::_exit(save());
        }
        pids.push_back(pid);
    }
    ::close(gate[0]);
    ::close(gate[1]); // opens the gate
    std::vector<int> codes;
    for (const pid_t pid : pids) {
        int status = 0;
        codes.push_back(
            pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
    return codes;
}

// A file "prog.awl" holding `text` in the folder `dir`/"folder", for the saver (see asSaver) to
// save: replaced by a rename in a folder of the saver's own, or with `inPlace` written in place,
// for the folder refuses new names (0555) and the file is one that all may write (a third user's
// when the tests run as root). Empty when it cannot be made.
std::string saverFile(const std::filesystem::path& dir, const std::string& text, bool inPlace) {
    const auto folder = dir / "folder";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "prog.awl").string();
    const uid_t owner = inPlace && ::geteuid() == 0 ? kThirdUser : saverUid();
    const bool made = writeFileAtomic(path, text) && ::chown(path.c_str(), owner, owner) == 0 &&
                      ::chmod(path.c_str(), inPlace ? 0666 : 0644) == 0 &&
                      ::chown(folder.c_str(), saverUid(), saverUid()) == 0 &&
                      ::chmod(folder.c_str(), inPlace ? 0555 : 0755) == 0;
    return made ? path : std::string();
}

// A tmpfs of `size` mounted at a fresh folder named after `what`, for as long as it lives; root
// only. `mounted` tells whether the mount was made.
struct TmpfsDisk {
    std::filesystem::path at;
    bool mounted = false;
    TmpfsDisk(const std::string& what, const std::string& size) : at(freshDir(what)) {
        std::filesystem::create_directories(at);
        mounted =
            ::mount("brenvik-test", at.c_str(), "tmpfs", 0, ("size=" + size + ",mode=0777").c_str()) == 0;
    }
    TmpfsDisk(const TmpfsDisk&) = delete;
    TmpfsDisk& operator=(const TmpfsDisk&) = delete;
    ~TmpfsDisk() {
        if (mounted) ::umount2(at.c_str(), MNT_DETACH);
        std::filesystem::remove_all(at);
    }
};

constexpr off_t kBlock = 4096;

// Fills the disk of `file` with it, made anew, block by block: its length, 0 where it cannot be
// made.
off_t fillDisk(const std::string& file) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return 0;
    const std::string block(kBlock, 'f');
    off_t filled = 0;
    while (::write(fd, block.data(), block.size()) == ssize_t(block.size()))
        filled += kBlock;
    ::close(fd);
    return filled;
}

// Removes `dir` with the folder of saverFile in it.
void removeSaverDir(const std::filesystem::path& dir) {
    ::chmod((dir / "folder").c_str(), 0755);
    std::filesystem::remove_all(dir);
}

// The names in the events that the inotify descriptor `watch` (opened non-blocking) holds.
std::set<std::string> eventNames(int watch) {
    std::set<std::string> names;
    alignas(inotify_event) char buffer[65536];
    for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;) {
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0) names.insert(event->name);
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    return names;
}

// Whether the process `pid` holds `file` open for writing, as /proc tells.
bool holdsOpenForWriting(pid_t pid, const struct stat& file) {
    const std::filesystem::path proc = "/proc/" + std::to_string(pid);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(proc / "fd", error)) {
        struct stat st {};
        if (::stat(entry.path().c_str(), &st) != 0 || st.st_dev != file.st_dev || st.st_ino != file.st_ino)
            continue;
        std::ifstream info(proc / "fdinfo" / entry.path().filename());
        for (std::string key; info >> key;) {
            unsigned long flags = 0;
            if (key == "flags:" && info >> std::oct >> flags && (flags & O_ACCMODE) != O_RDONLY) return true;
        }
    }
    return false;
}

// Starts `save` in a forked child as `user` (the second user unless told; see by) while this
// process holds the lock `held` of the file `path`; gives its pid once it holds that file open for
// writing, waiting for the lock (or once it ended). The child is ended after 30 seconds, should it
// never stop waiting.
pid_t startWaitingSaver(int held, const std::string& path, const std::function<int()>& save,
                        uid_t user = kSecondUser) {
    struct stat file {};
    if (::stat(path.c_str(), &file) != 0) return -1;
    const pid_t saver = ::fork();
    if (saver == 0) {
        ::close(held); // the lock stays the test's
        ::alarm(30);
        ::_exit(by(user, save)());
    }
    while (saver > 0 && test_children::running(saver) && !holdsOpenForWriting(saver, file))
        ::sched_yield();
    return saver;
}

// The exit code of the forked child `pid`, or minus the signal that ended it.
int endOf(pid_t pid) {
    int status = 0;
    if (pid <= 0 || ::waitpid(pid, &status, 0) != pid) return -1000;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// The names of temporary files of saves in `dir`.
std::set<std::string> tempsIn(const std::filesystem::path& dir) {
    std::set<std::string> temps;
    for (const auto& name : namesIn(dir))
        if (name.starts_with(".brenvik-")) temps.insert(name);
    return temps;
}

// The exit code of a forked child that could set no seccomp filter.
constexpr int kNoFilter = 250;

// The bound the reads are held to here.
constexpr std::size_t kReadBound = std::size_t(1) << 20;

// Another program's lease of a file (fcntl F_SETLEASE, F_WRLCK, as a file server takes for a
// client), held by a forked child until the end of this object: anyone else's open of the file
// then fails at once (EWOULDBLOCK) while the lease is being broken. The child ignores the signal
// that tells it to give the lease up.
class LeaseHolder {
public:
    explicit LeaseHolder(const std::string& path) {
        int ready[2], release[2];
        if (::pipe(ready) != 0) return;
        if (::pipe(release) != 0) {
            ::close(ready[0]);
            ::close(ready[1]);
            return;
        }
        holder_ = ::fork();
        if (holder_ == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            ::alarm(30);
            std::signal(SIGIO, SIG_IGN);
            const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            const char leased = fd >= 0 && ::fcntl(fd, F_SETLEASE, F_WRLCK) == 0 ? 1 : 0;
            static_cast<void>(::write(ready[1], &leased, 1) == 1);
            char c;
            static_cast<void>(::read(release[0], &c, 1) >= 0);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        release_ = release[1];
        char leased = 0;
        held_ = holder_ > 0 && ::read(ready[0], &leased, 1) == 1 && leased == 1;
        ::close(ready[0]);
    }
    ~LeaseHolder() {
        if (release_ >= 0) ::close(release_);
        if (holder_ > 0) endOf(holder_);
    }
    LeaseHolder(const LeaseHolder&) = delete;
    LeaseHolder& operator=(const LeaseHolder&) = delete;
    bool held() const { return held_; }

private:
    pid_t holder_ = -1;
    int release_ = -1;
    bool held_ = false;
};

// Starts a save of `text` into the file `path` in a forked child as the second user (see by), held
// right before it cuts the file to the new text's length (its ftruncate) until `go` is closed: a
// save in place of a text shorter than the old one has then left the new text followed by the end
// of the old one. Gives its pid once it is held there, or -1 when it ended first, with `ended` its
// exit code: the save's error, or kNoFilter where no seccomp listener can be set.
pid_t startSaveHeldBeforeItsTruncation(const std::string& path, const std::string& text, int& go,
                                       int& ended) {
    int held[2], release[2];
    if (::pipe(held) != 0 || ::pipe(release) != 0) return -1;
    const pid_t saver = ::fork();
    if (saver == 0) {
        ::close(held[0]);
        ::close(release[1]);
        ::alarm(30);
        ::_exit(by(kSecondUser, [&] {
            const bool listening = atEachCall(SYS_ftruncate, [&](const seccomp_data&) {
                char c = 'h';
                static_cast<void>(::write(held[1], &c, 1) == 1 && ::read(release[0], &c, 1) >= 0);
                return 0;
            });
            if (!listening) return kNoFilter;
            int error = 0;
            writeFileAtomic(path, text, &error);
            return error;
        })());
    }
    ::close(held[1]);
    ::close(release[0]);
    go = release[1];
    char c;
    const bool isHeld = saver > 0 && ::read(held[0], &c, 1) == 1;
    ::close(held[0]);
    if (isHeld) return saver;
    ended = endOf(saver);
    return -1;
}

// Whether the process `pid` is in a pause (nanosleep), as /proc tells.
bool pausing(pid_t pid) {
    const long nr = test_children::systemCallOf(pid);
#ifdef SYS_nanosleep
    if (nr == SYS_nanosleep) return true;
#endif
    return nr == SYS_clock_nanosleep;
}

// Whether a file made in `dir` right after one was removed there gets the removed one's inode
// number, as on ext4, which gives the lowest free number (tmpfs and btrfs count upwards).
bool givesAFreedNumberAgain(const std::filesystem::path& dir) {
    const auto numberOfANewFile = [&](const char* name) -> ino_t {
        const std::string path = (dir / name).string();
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        struct stat st {};
        const bool made = fd >= 0 && ::fstat(fd, &st) == 0;
        if (fd >= 0) ::close(fd);
        ::unlink(path.c_str());
        return made ? st.st_ino : 0;
    };
    for (int attempt = 0; attempt < 3; ++attempt) {
        const ino_t first = numberOfANewFile("probe-a");
        if (first != 0 && numberOfANewFile("probe-b") == first) return true;
    }
    return false;
}

} // namespace

TEST(AtomicSave, ReplacesWholeFileOrNothing) {
    const auto dir = freshDir("whole");
    const std::string path = (dir / "a.awl").string();
    ASSERT_TRUE(writeFileAtomic(path, "one\r\n"));
    ASSERT_TRUE(writeFileAtomic(path, "two\r\n"));
    std::string back;
    ASSERT_TRUE(brenvik::test_files::readBack(path, back));
    EXPECT_EQ(back, "two\r\n");
    EXPECT_FALSE(writeFileAtomic((dir / "missing" / "b.awl").string(), "x"));
    EXPECT_FALSE(brenvik::test_files::readBack((dir / "missing" / "b.awl").string(), back));
    std::filesystem::remove_all(dir);
}

// A read-only file is kept, whoever runs the program; a link is written through and stays a link.
TEST(AtomicSave, KeepsReadOnlyFilesAndWritesThroughLinks) {
    namespace fs = std::filesystem;
    const auto dir = freshDir("links");
    fs::create_directories(dir / "real");
    const std::string locked = (dir / "locked.awl").string();
    ASSERT_TRUE(writeFileAtomic(locked, "old\r\n"));
    fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_FALSE(writeFileAtomic(locked, "new\r\n"));
    std::string back;
    ASSERT_TRUE(brenvik::test_files::readBack(locked, back));
    EXPECT_EQ(back, "old\r\n");
    EXPECT_EQ(fs::status(locked).permissions() & fs::perms::owner_write, fs::perms::none);

    const fs::path target = dir / "real" / "prog.awl";
    ASSERT_TRUE(writeFileAtomic(target.string(), "one\r\n"));
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const fs::path link = dir / "link.awl";
    fs::create_symlink(target, link);
    ASSERT_TRUE(writeFileAtomic(link.string(), "two\r\n"));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    ASSERT_TRUE(brenvik::test_files::readBack(target.string(), back));
    EXPECT_EQ(back, "two\r\n");
    EXPECT_EQ(fs::status(target).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "real"), fs::directory_iterator{}),
              1); // no leftovers
    fs::remove_all(dir);
}

// A new file gets 0666 less the user's umask; a replaced file keeps the mode it had.
TEST(AtomicSave, HonoursTheUmaskForNewFilesOnly) {
    namespace fs = std::filesystem;
    const auto dir = freshDir("umask");
    fs::create_directories(dir);
    struct Case {
        mode_t umask;
        mode_t created;
    };
    const Case cases[] = {{022, 0644}, {077, 0600}, {002, 0664}, {0, 0666}, {0777, 0}};
    const mode_t saved = ::umask(022);
    for (const auto& c : cases) {
        const std::string path = (dir / ("new" + std::to_string(c.umask) + ".awl")).string();
        ::umask(c.umask);
        ASSERT_TRUE(writeFileAtomic(path, "one\r\n"));
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.created) << "umask " << std::oct << c.umask;
        ::chmod(path.c_str(), 0640);
        ::umask(0);
        ASSERT_TRUE(writeFileAtomic(path, "two\r\n"));
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode_t(0640)) << "replaced under umask 0";
    }
    ::umask(saved);
    fs::remove_all(dir);
}

// Through a dangling link the file the link names is created and the link stays; a link whose
// folder is missing, or a loop of links, is refused and left as it was.
TEST(AtomicSave, ThroughDanglingLinkCreatesItsTarget) {
    namespace fs = std::filesystem;
    const auto dir = freshDir("dangling");
    fs::create_directories(dir / "real");
    const fs::path link = dir / "link.awl";
    fs::create_symlink(fs::path("real") / "prog.awl", link); // relative to the link's folder
    ASSERT_TRUE(writeFileAtomic(link.string(), "one\r\n"));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    std::string back;
    ASSERT_TRUE(brenvik::test_files::readBack((dir / "real" / "prog.awl").string(), back));
    EXPECT_EQ(back, "one\r\n");

    const fs::path nowhere = dir / "nowhere.awl";
    fs::create_symlink(dir / "missing" / "prog.awl", nowhere);
    EXPECT_FALSE(writeFileAtomic(nowhere.string(), "x"));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(nowhere)));

    const fs::path loopA = dir / "a.awl", loopB = dir / "b.awl";
    fs::create_symlink(loopB, loopA);
    fs::create_symlink(loopA, loopB);
    EXPECT_FALSE(writeFileAtomic(loopA.string(), "x"));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(loopA)));
    fs::remove_all(dir);
}

// The temporary file's name stays short whatever the file's name: names of 250 and 255 bytes
// are created and replaced, and nothing else is left in the folder.
TEST(AtomicSave, SavesLongNames) {
    namespace fs = std::filesystem;
    const auto dir = freshDir("long");
    fs::create_directories(dir);
    for (const std::size_t length : {250u, 255u}) {
        const std::string name = std::string(length - 4, 'p') + ".awl";
        const std::string path = (dir / name).string();
        ASSERT_TRUE(writeFileAtomic(path, "one\r\n")) << length;
        ASSERT_TRUE(writeFileAtomic(path, "two\r\n")) << length;
        std::string back;
        ASSERT_TRUE(brenvik::test_files::readBack(path, back));
        EXPECT_EQ(back, "two\r\n");
        EXPECT_EQ(namesIn(dir), std::set<std::string>{name});
        fs::remove(path);
    }
    fs::remove_all(dir);
}

// A save that fails leaves the old file whole and no temporary file. One killed half way (at its
// flush, by a seccomp filter) leaves its temporary file only until the next save of that file,
// which clears it; other files beside it, and a temporary file a running save still holds, stay.
TEST(AtomicSave, LeavesNoTemporaryFileBehind) {
    namespace fs = std::filesystem;
    const auto dir = freshDir("leftovers");
    fs::create_directories(dir);
    const std::string path = (dir / "prog.awl").string();
    const std::string big(4096, 'x');
    ASSERT_TRUE(writeFileAtomic(path, "old\r\n"));
    std::ofstream(dir / "prog.awl.bak") << "mine";
    std::ofstream(dir / ".prog.awl.swp") << "mine";
    const std::set<std::string> mine = namesIn(dir);
    std::string back;

    EXPECT_EQ(inChild([&] { return limitFileSize(64, true) && !writeFileAtomic(path, big) ? 0 : 1; }), 0);
    ASSERT_TRUE(brenvik::test_files::readBack(path, back));
    EXPECT_EQ(back, "old\r\n");
    EXPECT_EQ(namesIn(dir), mine) << "a failed save left a file";

    const int killed =
        inChild([&] { return filterSyscall(SYS_fsync, 0) && writeFileAtomic(path, big) ? 0 : 1; });
    if (killed == 1) GTEST_SKIP() << "no seccomp filter on this machine";
    EXPECT_EQ(killed, -SIGSYS);
    ASSERT_TRUE(brenvik::test_files::readBack(path, back));
    EXPECT_EQ(back, "old\r\n");
    std::set<std::string> left = namesIn(dir);
    ASSERT_EQ(left.size(), mine.size() + 1) << "the killed save left no temporary file";
    for (const auto& name : mine)
        left.erase(name);
    const fs::path stale = dir / *left.begin();

    {
        // While a save still holds it, the temporary file is not taken for a stale one.
        const int held = ::open(stale.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(held, 0);
        ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
        ASSERT_TRUE(writeFileAtomic(path, "held\r\n"));
        EXPECT_TRUE(fs::exists(stale));
        ::close(held);
    }
    if (::geteuid() == 0) {
        // Another user's file is never removed, whatever its name.
        ASSERT_EQ(::chown(stale.c_str(), kThirdUser, kThirdUser), 0);
        ASSERT_TRUE(writeFileAtomic(path, "foreign\r\n"));
        EXPECT_TRUE(fs::exists(stale));
        ASSERT_EQ(::chown(stale.c_str(), 0, 0), 0);
    }

    ASSERT_TRUE(writeFileAtomic(path, "new\r\n"));
    ASSERT_TRUE(brenvik::test_files::readBack(path, back));
    EXPECT_EQ(back, "new\r\n");
    EXPECT_EQ(namesIn(dir), mine) << "the stale temporary file stayed";
    fs::remove_all(dir);
}

// Saving in a shared folder keeps the file its owner's: owner, group and mode stay whoever saves,
// also in a folder with the sticky bit or one the saver may not write, where the file is written
// in place. A file the saver may not write, or a save that cannot get room for the new text, keeps
// the old file byte for byte. Each save runs in a forked child, as root or as a second user.
TEST(AtomicSave, KeepsOwnerGroupAndModeInSharedFolders) {
    namespace fs = std::filesystem;
    if (::geteuid() != 0) GTEST_SKIP() << "a second user exists only when the tests run as root";
    const std::string oldText = "the old text of the program\r\n";
    struct Case {
        const char* what;
        mode_t folder;
        uid_t uid; // the file before the save
        gid_t gid;
        mode_t mode;
        bool bySecondUser; // else by root
        rlim_t sizeLimit;
        std::string text;
        bool saved;
    };
    const Case cases[] = {
        {"root saves another user's file", 0755, kThirdUser, kThirdUser, 0640, false, RLIM_INFINITY,
         "new\r\n", true},
        {"a file all may write in a sticky folder", 01777, kThirdUser, kThirdUser, 0666, true, RLIM_INFINITY,
         "new\r\n", true},
        {"another user's file the saver's group may write", 0777, kThirdUser, kSecondUser, 0664, true,
         RLIM_INFINITY, "new\r\n", true},
        {"the saver's own file of a group the saver is not in", 0777, kSecondUser, kThirdUser, 0644, true,
         RLIM_INFINITY, "new\r\n", true},
        {"a longer text in place", 01777, kThirdUser, kThirdUser, 0666, true, RLIM_INFINITY,
         std::string(300, 'y') + "\r\n", true},
        {"a folder the saver may not write", 0555, kThirdUser, kThirdUser, 0666, true, RLIM_INFINITY,
         "new\r\n", true},
        {"a file the saver may not write", 0777, kThirdUser, kThirdUser, 0644, true, RLIM_INFINITY, "new\r\n",
         false},
        {"no room for the new text in place", 0555, kThirdUser, kThirdUser, 0666, true, 64,
         std::string(300, 'y') + "\r\n", false},
    };
    const auto dir = freshDir("shared");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = dir / "folder";
        fs::create_directories(folder);
        const std::string path = (folder / "prog.awl").string();
        ASSERT_TRUE(writeFileAtomic(path, oldText));
        ASSERT_EQ(::chown(path.c_str(), c.uid, c.gid), 0);
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        ASSERT_EQ(::chmod(folder.c_str(), c.folder), 0);

        const int result = inChild([&] {
            if (c.bySecondUser && !becomeSecondUser()) return 2;
            if (c.sizeLimit != RLIM_INFINITY && !limitFileSize(c.sizeLimit, true)) return 2;
            return writeFileAtomic(path, c.text) ? 0 : 1;
        });
        EXPECT_EQ(result, c.saved ? 0 : 1);
        std::string back;
        ASSERT_TRUE(brenvik::test_files::readBack(path, back));
        EXPECT_EQ(back, c.saved ? c.text : oldText);
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, c.uid);
        EXPECT_EQ(st.st_gid, c.gid);
        EXPECT_EQ(st.st_mode & 07777, c.mode);
        EXPECT_EQ(namesIn(folder), std::set<std::string>{"prog.awl"});
        fs::remove_all(folder);
    }
    fs::remove_all(dir);
}

// Why a save failed is told, in words a student can act on.
TEST(AtomicSave, TellsWhyItFailed) {
    namespace fs = std::filesystem;
    const auto dir = freshDir("why");
    fs::create_directories(dir / "folder");
    const std::string locked = (dir / "locked.awl").string();
    ASSERT_TRUE(writeFileAtomic(locked, "old\r\n"));
    fs::permissions(locked, fs::perms::owner_read);
    fs::create_symlink(dir / "loop.awl", dir / "loop.awl");
    const std::string pipe = (dir / "pipe.awl").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
    const test_files::ShortPathSocket listener;
    ASSERT_TRUE(listener.bound());
    const std::string& socket = listener.path();
    struct Case {
        std::string path;
        int error;
        const char* reason;
    };
    const Case cases[] = {
        {pipe, kNotARegularFile, "Il nome non indica un file ordinario."},
        {socket, kNotARegularFile, "Il nome non indica un file ordinario."},
        {(dir / "missing" / "a.awl").string(), ENOENT, "La cartella non esiste."},
        {locked, EACCES, "Permesso negato: il file o la sua cartella non si possono scrivere."},
        {(dir / (std::string(252, 'n') + ".awl")).string(), ENAMETOOLONG, "Nome del file troppo lungo."},
        {(dir / "folder").string(), EISDIR, "Il nome indica una cartella, non un file."},
        {(dir / "folder").string() + "/", EISDIR, "Il nome indica una cartella, non un file."},
        {(dir / "loop.awl").string(), ELOOP,
         "Il percorso passa per un collegamento simbolico che non pu\xF2 essere seguito."},
    };
    for (const Case& c : cases) {
        int error = -1;
        EXPECT_FALSE(writeFileAtomic(c.path, "x", &error)) << c.path;
        EXPECT_EQ(error, c.error) << c.path;
        EXPECT_EQ(saveFailureReason(error), c.reason);
    }
    int error = -1;
    EXPECT_TRUE(writeFileAtomic((dir / "fine.awl").string(), "x", &error));
    EXPECT_EQ(error, 0);
    EXPECT_EQ(saveFailureReason(ENOSPC), "Disco pieno: non c'\xE8 spazio per il file.");
    EXPECT_EQ(saveFailureReason(EDQUOT),
              "Quota del disco superata: lo spazio concesso all'utente \xE8 esaurito.");
    EXPECT_EQ(saveFailureReason(kNotHerFile),
              "Il nome indica un file di un altro utente, che non viene sovrascritto.");
    // A refusal is told with the way out where the program names its command, and only then.
    EXPECT_EQ(
        saveFailureMessage("Errore", ECANCELED, kNoSizeBound, "Salva con nome"),
        "Errore\r\nUn altro utente ha modificato il file dopo l'ultima apertura o l'ultimo salvataggio.\r\n"
        "Per salvare il lavoro scegliere un altro nome con \"Salva con nome\".");
    EXPECT_EQ(saveFailureMessage("Errore", kHasOtherNames, kNoSizeBound, "Salva con nome"),
              "Errore\r\nIl file ha anche altri nomi e la cartella non permette di sostituirlo: non viene "
              "sovrascritto.\r\nPer salvare il lavoro scegliere un altro nome con \"Salva con nome\".");
    EXPECT_EQ(saveFailureMessage("Errore", EBUSY, kNoSizeBound, "Salva con nome"),
              "Errore\r\nIl file \xE8 in uso da un altro programma: riprovare.");
    // Over quota every name on that disk fails alike, as on a full disk.
    EXPECT_EQ(saveFailureMessage("Errore", EDQUOT, kNoSizeBound, "Salva con nome"),
              "Errore\r\nQuota del disco superata: lo spazio concesso all'utente \xE8 esaurito.\r\n"
              "Per salvare il lavoro liberare spazio nella propria quota o scegliere una cartella su un "
              "altro disco con \"Salva con nome\".");
    // The command given by its menu caption is named as the menu shows it.
    const std::pair<const char*, std::string> captions[] = {
        {"Salva Progetto come File T&XT", "Salva Progetto come File TXT"},
        {"&Salva && chiudi", "Salva & chiudi"},
    };
    for (const auto& [caption, shown] : captions)
        EXPECT_EQ(saveFailureMessage("Errore", ECANCELED, kNoSizeBound, caption),
                  "Errore\r\nUn altro utente ha modificato il file dopo l'ultima apertura o l'ultimo "
                  "salvataggio.\r\n"
                  "Per salvare il lavoro scegliere un altro nome con \"" +
                      shown + "\".");
    EXPECT_EQ(saveFailureReason(EROFS), "Il file system \xE8 di sola lettura.");
    fs::remove_all(dir);
}

// What the system tells is told in its own words, for a save and a read alike: an EINVAL of the
// system is never taken for something that is not a regular file under the name, which has a code
// of its own, and a resource or a lock that is not there is no system error with a number.
TEST(AtomicSave, TellsWhatTheSystemSaysInItsOwnWords) {
    const char* const notAFile = "Il nome non indica un file ordinario.";
    const char* const invalid = "Il sistema ha rifiutato l'operazione come non valida.";
    const char* const noLocks = "Il file system non ha blocchi dei file disponibili.";
    struct Case {
        int error;
        const char* saved;
        const char* read;
    };
    const Case cases[] = {
        {kNotARegularFile, notAFile, notAFile},
        {EINVAL, invalid, invalid},
        {EAGAIN, "Risorsa temporaneamente non disponibile: riprovare.",
         "Il file non \xE8 pronto per la lettura: riprovare."},
        {ENOLCK, noLocks, noLocks},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(saveFailureReason(c.error, kReadBound), c.saved);
        EXPECT_EQ(readFailureReason(c.error, kReadBound), c.read);
    }
}

// A link is followed only where the system's link protection would let the saver follow it in a
// sticky folder: in a folder that everybody or its group may write (a class folder of the saver's
// group), sticky or not, another user's link (not the folder owner's) is refused, dangling or not,
// also on the way to the file, and nothing is written anywhere; one's own link, the folder owner's
// and links in folders only their owner may write are followed and stay links. Each save runs in a
// forked child as a second user (A); the links belong to a third one (B) unless the case says
// otherwise.
TEST(AtomicSave, FollowsOnlyLinksTheSaverMayFollow) {
    namespace fs = std::filesystem;
    if (::geteuid() != 0) GTEST_SKIP() << "a second user exists only when the tests run as root";
    struct Case {
        const char* what;
        mode_t folder;
        uid_t folderOwner;
        uid_t linkOwner;
        const char* linkTo;  // relative to the saver's own folder "home"
        const char* saved;   // the path saved, relative to the shared folder
        const char* written; // the file the save writes, relative to "home"; null when refused
    };
    const Case cases[] = {
        {"another user's link in a sticky folder", 01777, 0, kThirdUser, "notes.txt", "P.AWL", nullptr},
        {"another user's dangling link in a sticky folder", 01777, 0, kThirdUser, "new.txt", "P.AWL",
         nullptr},
        {"another user's link to a folder, on the way", 01777, 0, kThirdUser, ".", "sub/notes.txt", nullptr},
        {"one's own link in a sticky folder", 01777, 0, kSecondUser, "notes.txt", "P.AWL", "notes.txt"},
        {"one's own dangling link in a sticky folder", 01777, 0, kSecondUser, "new.txt", "P.AWL", "new.txt"},
        {"the folder owner's link in a sticky folder", 01777, kThirdUser, kThirdUser, "notes.txt", "P.AWL",
         "notes.txt"},
        {"another user's link in a folder only its owner may write", 0755, 0, kThirdUser, "notes.txt",
         "P.AWL", "notes.txt"},
        {"another user's link in a sticky folder only its group may write", 01770, 0, kThirdUser, "notes.txt",
         "P.AWL", nullptr},
        {"a classmate's link in a folder its group may write", 0770, 0, kThirdUser, "notes.txt", "P.AWL",
         nullptr},
        {"a classmate's link in a set-group-ID folder its group may write", 02770, 0, kThirdUser, "notes.txt",
         "P.AWL", nullptr},
        {"another user's link in a folder all may write", 0777, 0, kThirdUser, "notes.txt", "P.AWL", nullptr},
        {"one's own link in a folder its group may write", 0770, 0, kSecondUser, "notes.txt", "P.AWL",
         "notes.txt"},
        {"one's own link in a set-group-ID folder its group may write", 02770, 0, kSecondUser, "notes.txt",
         "P.AWL", "notes.txt"},
        {"one's own link in a folder all may write", 0777, 0, kSecondUser, "notes.txt", "P.AWL", "notes.txt"},
        {"the folder owner's link in a folder its group may write", 0770, kThirdUser, kThirdUser, "notes.txt",
         "P.AWL", "notes.txt"},
        {"the folder owner's link in a set-group-ID folder its group may write", 02770, kThirdUser,
         kThirdUser, "notes.txt", "P.AWL", "notes.txt"},
        {"the folder owner's link in a folder all may write", 0777, kThirdUser, kThirdUser, "notes.txt",
         "P.AWL", "notes.txt"},
    };
    const auto dir = freshDir("planted");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path home = dir / "home", shared = dir / "shared";
        fs::create_directories(home);
        fs::create_directories(shared);
        ASSERT_TRUE(writeFileAtomic((home / "notes.txt").string(), "A's notes\r\n"));
        ASSERT_EQ(::chown((home / "notes.txt").c_str(), kSecondUser, kSecondUser), 0);
        ASSERT_EQ(::chown(home.c_str(), kSecondUser, kSecondUser), 0);
        ASSERT_EQ(::chown(shared.c_str(), c.folderOwner, kSecondUser), 0);
        ASSERT_EQ(::chmod(shared.c_str(), c.folder), 0);
        const fs::path link = shared / fs::path(c.saved).begin()->string();
        fs::create_symlink(home / c.linkTo, link);
        ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);

        int error = -1;
        const int result = inChild([&] {
            if (!becomeSecondUser()) return 2;
            return writeFileAtomic((shared / c.saved).string(), "new\r\n", &error) ? 0 : 10 + error;
        });
        EXPECT_EQ(result, c.written != nullptr ? 0 : 10 + ELOOP);
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
        std::string back;
        ASSERT_TRUE(brenvik::test_files::readBack((home / "notes.txt").string(), back));
        EXPECT_EQ(back, c.written != nullptr && std::string(c.written) == "notes.txt" ? "new\r\n"
                                                                                      : "A's notes\r\n");
        EXPECT_EQ(fs::exists(home / "new.txt"), c.written != nullptr && std::string(c.written) == "new.txt");
        EXPECT_EQ(namesIn(shared), std::set<std::string>{link.filename().string()});
        fs::remove_all(dir);
    }
}

// In a folder its group may write without the sticky bit, a classmate may move any entry to a
// save's temporary name: the saved file itself, or a file of theirs. Whether that comes right after
// the save's first write or while its rename is held (after its last look at the temporary name),
// the save tells a failure with its own reason (ECANCELED) and never a success: the rename would
// give the name the old text or the classmate's. What was moved to the temporary name stays there,
// and nothing of the student's old text is removed by the save. The saver is the student (the
// second user), or root saving the student's file; the classmate's file belongs to a third user.
TEST(AtomicSave, TellsAFailureWhenAClassmateReplacedItsTemporaryFile) {
    namespace fs = std::filesystem;
    if (::geteuid() != 0) GTEST_SKIP() << "a second user exists only when the tests run as root";
    const std::string oldText = "old\r\n", theirs = "the classmate's\r\n";
    const std::multiset<std::string> both{oldText, theirs}, onlyTheirs{theirs};
    struct Case {
        const char* what;
        bool atTheRename;                 // else right after the first write
        bool movesTheSavedFile;           // else the classmate's own file
        bool byRoot;                      // else by the student
        const char* underTheName;         // null when no file stands under the name afterwards
        std::multiset<std::string> texts; // of all the files in the folder afterwards
    };
    const Case cases[] = {
        {"the saved file, after the first write", false, true, false, nullptr, both},
        {"the saved file, after root's first write", false, true, true, nullptr, both},
        {"the classmate's file, after the first write", false, false, false, "old\r\n", both},
        {"the saved file, at the rename", true, true, false, "old\r\n", both},
        {"the classmate's file, at the rename", true, false, false, "the classmate's\r\n", onlyTheirs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto dir = freshDir("replaced_temp");
        const fs::path folder = dir / "class";
        fs::create_directories(folder);
        const std::string path = (folder / "prog.awl").string(), planted = (folder / "planted.awl").string();
        ASSERT_TRUE(writeFileAtomic(path, oldText));
        ASSERT_TRUE(writeFileAtomic(planted, theirs));
        ASSERT_EQ(::chown(path.c_str(), kSecondUser, kSecondUser), 0);
        ASSERT_EQ(::chown(planted.c_str(), kThirdUser, kThirdUser), 0);
        ASSERT_EQ(::chown(folder.c_str(), 0, kSecondUser), 0);
        ASSERT_EQ(::chmod(folder.c_str(), 0770), 0);
        // Who moves the file makes no difference to the save: the process of the save does it.
        const std::string moved = c.movesTheSavedFile ? path : planted;
        const auto move = [moved](int dirFd, const std::string& temporary) {
            static_cast<void>(::renameat(AT_FDCWD, moved.c_str(), dirFd, temporary.c_str()) == 0);
        };
        const int result = inChild([&] {
            if (!c.byRoot && !becomeSecondUser()) return 2;
            if (!c.atTheRename)
                internal::afterTemporaryWritten = move;
            else if (!beforeEachRename([&](int dirFd, const char* from) { move(dirFd, from); }))
                return 3;
            int error = 0;
            return !writeFileAtomic(path, "new\r\n", &error) && error == ECANCELED ? 0 : 1;
        });
        if (result == 3) GTEST_SKIP() << "no seccomp listener on this machine";
        EXPECT_EQ(result, 0);
        std::string back;
        EXPECT_EQ(brenvik::test_files::readBack(path, back), c.underTheName != nullptr);
        if (c.underTheName != nullptr) {
            EXPECT_EQ(back, c.underTheName);
        }
        std::multiset<std::string> texts;
        for (const auto& name : namesIn(folder))
            texts.insert(
                brenvik::test_files::readBack((folder / name).string(), back) ? back : "unreadable " + name);
        EXPECT_EQ(texts, c.texts) << "the texts of the files in the folder";
        fs::remove_all(dir);
    }
    EXPECT_EQ(saveFailureReason(ECANCELED),
              "Un altro utente ha modificato il file dopo l'ultima apertura o l'ultimo salvataggio.");
}

// A save writes only into what the student chose: a new name, or the file she opened or agreed to
// replace (device and inode as they were then). In a class folder (2770) a classmate's 0666 file
// moved under the name before the save, or over the file she opened, or another file of his moved
// over the one of his she chose while she saves (written in place: she cannot give a new file his
// owner), is left as it is, nothing is written anywhere, and the save fails (ECANCELED). Her own
// file that appeared under the name is hers to write, and the file she chose is written, his in
// place keeping its owner. The student is the second user, the classmate the third.
TEST(AtomicSave, WritesOnlyIntoTheFileTheStudentChose) {
    namespace fs = std::filesystem;
    if (::geteuid() != 0) GTEST_SKIP() << "a second user exists only when the tests run as root";
    enum class Stands { Nothing, Hers, His };
    enum class Moved { Nothing, His, Hers };
    const std::string hers = "her old text\r\n", his = "his text\r\n", other = "his other text\r\n",
                      mine = "her other text\r\n", text = "her work\r\n";
    const struct Case {
        const char* what;
        Stands before;    // under the name as she chose (a new name where nothing)
        Moved first;      // moved under the name before the save
        Moved during;     // moved under the name right after the save's first write
        bool atTheRename; // `during` is moved right before the rename of a new file instead
        bool saved;
        uid_t owner;      // of the file under the name afterwards
        std::string left; // its text
    } cases[] = {
        {"a new name", Stands::Nothing, Moved::Nothing, Moved::Nothing, false, true, kSecondUser, text},
        {"her open file", Stands::Hers, Moved::Nothing, Moved::Nothing, false, true, kSecondUser, text},
        {"his file she agreed to replace", Stands::His, Moved::Nothing, Moved::Nothing, false, true,
         kThirdUser, text},
        {"a new name, her own file moved under it", Stands::Nothing, Moved::Hers, Moved::Nothing, false, true,
         kSecondUser, text},
        {"a new name, his file moved under it", Stands::Nothing, Moved::His, Moved::Nothing, false, false,
         kThirdUser, other},
        {"her open file, his file moved over it", Stands::Hers, Moved::His, Moved::Nothing, false, false,
         kThirdUser, other},
        {"his file she chose, another of his moved over it as she saves", Stands::His, Moved::Nothing,
         Moved::His, false, false, kThirdUser, other},
        {"a new name, his new file there at the same moment", Stands::Nothing, Moved::Nothing, Moved::His,
         true, false, kThirdUser, other},
        {"a new name, her own new file there at the same moment", Stands::Nothing, Moved::Nothing,
         Moved::Hers, true, true, kSecondUser, text},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto dir = freshDir("chosen");
        const fs::path folder = dir / "class";
        fs::create_directories(folder);
        const std::string path = (folder / "prog.awl").string();
        if (c.before != Stands::Nothing) {
            ASSERT_TRUE(giveFile(path, c.before == Stands::Hers ? hers : his,
                                 c.before == Stands::Hers ? kSecondUser : kThirdUser));
        }
        ASSERT_TRUE(giveFile((folder / "altro.awl").string(), other, kThirdUser));
        ASSERT_TRUE(giveFile((folder / "mio.awl").string(), mine, kSecondUser));
        ASSERT_EQ(::chown(folder.c_str(), 0, kSecondUser), 0);
        ASSERT_EQ(::chmod(folder.c_str(), 02770), 0);
        SaveChoice choice = SaveChoice::newFile();
        if (internal::FileLook there;
            c.before != Stands::Nothing && internal::lookAt(AT_FDCWD, path.c_str(), 0, there) == 0)
            choice = SaveChoice::thisFile(there.id);
        const auto moveUnderTheName = [&](Moved what) {
            if (what == Moved::Nothing) return true;
            return ::rename((folder / (what == Moved::His ? "altro.awl" : "mio.awl")).c_str(),
                            path.c_str()) == 0;
        };
        ASSERT_TRUE(moveUnderTheName(c.first));
        const int result = inChild([&] {
            if (!becomeSecondUser()) return 2;
            // The classmate's move is made by the save's own process: who moves it makes no
            // difference.
            if (!c.atTheRename) {
                internal::afterTemporaryWritten = [&](int, const std::string&) {
                    moveUnderTheName(c.during);
                };
            } else if (!atEachCall(SYS_renameat2, [&, moved = false](const seccomp_data&) mutable {
                           // At the first rename, the one that is to put her new file in place.
                           if (moved) return 0;
                           moved = true;
                           return moveUnderTheName(c.during) ? 0 : EIO;
                       })) {
                return 3;
            }
            int error = 0;
            if (writeChosenFile(path, text, kNoSizeBound, choice, &error)) return 0;
            return error == ECANCELED ? 1 : 10 + error;
        });
        if (result == 3) {
            fs::remove_all(dir);
            continue; // no seccomp listener on this machine
        }
        EXPECT_EQ(result, c.saved ? 0 : 1);
        std::string back;
        ASSERT_TRUE(brenvik::test_files::readBack(path, back));
        EXPECT_EQ(back, c.left);
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, c.owner);
        // No file of his holds her work, and no temporary file is left.
        for (const auto& name : namesIn(folder)) {
            EXPECT_EQ(name.rfind(".brenvik-", 0), std::string::npos) << name;
            if (::stat((folder / name).c_str(), &st) == 0 && st.st_uid == kThirdUser &&
                brenvik::test_files::readBack((folder / name).string(), back)) {
                EXPECT_TRUE(back != text || c.saved) << name;
            }
        }
        fs::remove_all(dir);
    }
}

// Names that look like the saved file's temporary files, planted in a shared sticky folder by
// another user, neither stop a save nor lead it anywhere: its temporary name is one nobody can
// foresee, created exclusively and never through a link, and of such names the save opens only the
// saver's own regular files (a FIFO without a reader would hold it, others' files slow it). Planted
// at every name the saver's process would take if the name came from its number and a count: links
// and FIFOs, in turn of the saver's own (judged by their type) and of a third user (judged by their
// owner); and regular files of the third user under many more such names. When the tests do not
// run as root there is no third user: all are the saver's, links and FIFOs only.
TEST(AtomicSave, IsNeitherStoppedNorMisledByNamesPlantedBesideTheFile) {
    namespace fs = std::filesystem;
    const auto dir = freshDir("planted_names");
    const fs::path shared = dir / "shared";
    fs::create_directories(dir / "elsewhere");
    fs::create_directories(shared);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    ASSERT_TRUE(writeFileAtomic((dir / "elsewhere" / "victim.txt").string(), "victim\r\n"));
    const std::string path = (shared / "prog.awl").string();

    // ".brenvik-DIGEST-", the part of the temporary name that comes from the file's name.
    const int learn = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(::inotify_add_watch(learn, shared.c_str(), IN_CREATE), 0);
    ASSERT_EQ(asSaver([&] { return writeFileAtomic(path, "old\r\n") ? 0 : 1; }), 0);
    std::string prefix;
    for (const auto& name : eventNames(learn))
        if (name.starts_with(".brenvik-")) prefix = name.substr(0, name.find('-', 9) + 1);
    ::close(learn);
    ASSERT_FALSE(prefix.empty());

    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    const pid_t saver = ::fork();
    if (saver == 0) {
        ::alarm(test_children::kChildSeconds);
        ::close(gate[1]);
        char c;
        static_cast<void>(::read(gate[0], &c, 1) >= 0);
        ::_exit(by(kSecondUser, [&] { return writeFileAtomic(path, "new\r\n") ? 0 : 1; })());
    }
    ::close(gate[0]);
    const uid_t third = ::geteuid() == 0 ? kThirdUser : ::geteuid();
    std::set<std::string> planted;
    const auto plant = [&](const std::string& name, uid_t owner,
                           const std::function<bool(const fs::path&)>& make) {
        const fs::path at = shared / name;
        EXPECT_TRUE(make(at) && ::lchown(at.c_str(), owner, owner) == 0) << name;
        planted.insert(name);
    };
    for (unsigned count = 0; count < 256; ++count) {
        char name[64];
        std::snprintf(name, sizeof name, "%x-%x.tmp", unsigned(saver), count);
        const uid_t owner = count / 2 % 2 == 0 ? saverUid() : third;
        if (count % 2 != 0) {
            plant(prefix + name, owner, [](const fs::path& at) { return ::mkfifo(at.c_str(), 0666) == 0; });
            continue;
        }
        const fs::path to = dir / "elsewhere" / (count == 0 ? "victim.txt" : "new" + std::to_string(count));
        plant(prefix + name, owner, [&](const fs::path& at) {
            fs::create_symlink(to, at);
            return true;
        });
    }
    for (unsigned k = 0; ::geteuid() == 0 && k < 1000; ++k) {
        char name[64];
        std::snprintf(name, sizeof name, "%016x.tmp", k * 2654435761u);
        plant(prefix + name, third, [](const fs::path& at) { return std::ofstream(at).good(); });
    }

    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    EXPECT_GE(::inotify_add_watch(watch, shared.c_str(), IN_OPEN), 0);
    ::close(gate[1]); // the save starts
    int status = 0;
    ASSERT_EQ(::waitpid(saver, &status, 0), saver);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    for (const auto& name : eventNames(watch))
        EXPECT_EQ(planted.count(name), 0u) << "opened " << name;
    ::close(watch);
    std::string back;
    ASSERT_TRUE(brenvik::test_files::readBack(path, back));
    EXPECT_EQ(back, "new\r\n");
    ASSERT_TRUE(brenvik::test_files::readBack((dir / "elsewhere" / "victim.txt").string(), back));
    EXPECT_EQ(back, "victim\r\n");
    EXPECT_EQ(namesIn(dir / "elsewhere"), std::set<std::string>{"victim.txt"});
    EXPECT_EQ(tempsIn(shared), planted) << "the planted names stay as they were";
    fs::remove_all(dir);
}

// A text longer than the file-size limit allows fails before its first byte is written, whether
// the file would be replaced or written in place, also when the old file is longer than the limit
// already: the save tells kTooLong, nothing ends it (SIGXFSZ is left as it is), and the file and
// its folder stay as they were. Its reason names the limit, which refused it under a program's
// larger bound. A text exactly as long as the limit is saved, also where room for it is
// made in place up to the limit.
TEST(AtomicSave, RefusesATextOverTheFileSizeLimitBeforeWritingIt) {
    constexpr rlim_t kLimit = 4096;
    struct Case {
        std::size_t oldSize;
        std::size_t newSize;
        bool saved;
    };
    const Case cases[] = {
        {1024, kLimit, true}, {1024, kLimit + 1, false}, {8192, kLimit, true}, {8192, 6144, false}};
    for (const bool inPlace : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(inPlace ? "in place, " : "by a rename, ") + std::to_string(c.oldSize) +
                         " bytes over " + std::to_string(c.newSize));
            const std::string oldText(c.oldSize, 'o'), newText(c.newSize, 'n');
            const auto dir = freshDir("size_limit");
            const std::string path = saverFile(dir, oldText, inPlace);
            ASSERT_FALSE(path.empty());
            const std::set<std::string> before = namesIn(dir / "folder");
            EXPECT_EQ(asSaver([&] {
                          if (!limitFileSize(kLimit, false)) return 2;
                          int error = 0;
                          const bool saved = writeFileWithin(path, newText, std::size_t(128) << 10, &error);
                          if (!saved && saveFailureReason(error, std::size_t(128) << 10) !=
                                            "Il file supera la dimensione consentita (4 KiB).")
                              return 3;
                          return saved == c.saved && error == (c.saved ? 0 : kTooLong) ? 0 : 1;
                      }),
                      0);
            std::string back;
            ASSERT_TRUE(brenvik::test_files::readBack(path, back));
            EXPECT_TRUE(back == (c.saved ? newText : oldText)) << back.size() << " bytes";
            EXPECT_EQ(namesIn(dir / "folder"), before);
            removeSaverDir(dir);
        }
    }
}

// A file that the system itself refuses as too large, the text being within the program's bound
// (the save's write fails with EFBIG, a seccomp filter, as on a file system whose largest file is
// smaller than the text), is told without a size, whether or not the process has a file-size limit:
// neither the program's bound nor that limit is what refused it.
TEST(AtomicSave, TellsAFileTheSystemRefusesAsTooLargeWithoutABoundItWasWithin) {
    constexpr std::size_t kBound = std::size_t(128) << 10;
    const auto dir = freshDir("system_refuses_size");
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "prog.awl").string();
    ASSERT_TRUE(writeFileAtomic(path, "old\r\n"));
    for (const rlim_t limit : {RLIM_INFINITY, rlim_t(1) << 20}) {
        SCOPED_TRACE(limit == RLIM_INFINITY ? "no file-size limit" : "a file-size limit of 1 MiB");
        test_children::ChildRun run([&]() -> std::string {
            if (!limitFileSize(limit, true) || !filterSyscall(SYS_pwrite64, EFBIG)) return "no filter";
            int error = 0;
            if (writeFileWithin(path, "new\r\n", kBound, &error)) return "saved";
            if (error != EFBIG) return "error " + std::to_string(error);
            return saveFailureReason(error, kBound);
        });
        const std::string report = run.report();
        if (report == "no filter") GTEST_SKIP() << "no seccomp filter or file-size limit on this machine";
        EXPECT_EQ(report, "Il file supera la dimensione consentita.");
    }
    std::string back;
    ASSERT_TRUE(brenvik::test_files::readBack(path, back));
    EXPECT_EQ(back, "old\r\n");
    std::filesystem::remove_all(dir);
}

// The programs make a write past the file-size limit a failure (EFBIG) instead of their end.
TEST(AtomicSave, PastTheFileSizeLimitAWriteFailsInsteadOfEndingTheProgram) {
    const auto dir = freshDir("past_limit");
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "big.txt").string();
    EXPECT_EQ(inChild([&] {
                  failWritesPastTheFileSizeLimit();
                  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
                  return fd >= 0 && limitFileSize(16, false) && ::pwrite(fd, "x", 1, 64) < 0 && errno == EFBIG
                             ? 0
                             : 1;
              }),
              0);
    std::filesystem::remove_all(dir);
}

// A flush or a write that fails is told as a failure, with its reason, whether the file is
// replaced or written in place: the child's fsync or pwrite fails for real (a seccomp filter), as
// on a failing disk. Replaced, the old file stays whole with no temporary file left; written in
// place, a first write that fails leaves the old file as it was, its length too, though room for
// the longer new text was made before it.
TEST(AtomicSave, TellsAFailedFlushOrWriteAndKeepsTheOldFile) {
    const std::string oldText(3068, 'o'), newText(3570, 'n');
    struct Case {
        const char* what;
        long nr;
        bool inPlace;
        bool keepsOld;
    };
    const Case cases[] = {
        {"a failed flush, by a rename", SYS_fsync, false, true},
        {"a failed flush, in place", SYS_fsync, true, false},
        {"a failed write, by a rename", SYS_pwrite64, false, true},
        {"a failed first write, in place", SYS_pwrite64, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto dir = freshDir("write_fails");
        const std::string path = saverFile(dir, oldText, c.inPlace);
        ASSERT_FALSE(path.empty());
        const int result = saveWhileACallFails(path, newText, c.nr, EIO, EIO);
        if (result == 2) GTEST_SKIP() << "no seccomp filter on this machine";
        EXPECT_EQ(result, 0);
        std::string back;
        ASSERT_TRUE(brenvik::test_files::readBack(path, back));
        if (c.keepsOld) {
            EXPECT_EQ(back.size(), oldText.size());
            EXPECT_TRUE(back == oldText) << "the old file changed";
        }
        EXPECT_EQ(namesIn(dir / "folder"), std::set<std::string>{"prog.awl"});
        removeSaverDir(dir);
    }
}

// A temporary file whose lock a signal cuts short, or another save holds, is given up for a new
// name and removed first: a lock that always fails leaves no hidden file behind, and the save tells
// that it could make no temporary file.
TEST(AtomicSave, LeavesNoTemporaryFileWhoseLockFailed) {
    for (const int refusal : {EWOULDBLOCK, EINTR}) {
        SCOPED_TRACE(refusal == EINTR ? "EINTR" : "EWOULDBLOCK");
        const auto dir = freshDir("lock_fails");
        const std::string path = saverFile(dir, "old\r\n", false);
        ASSERT_FALSE(path.empty());
        const int result = saveWhileACallFails(path, "new\r\n", SYS_flock, refusal, EEXIST);
        if (result == 2) GTEST_SKIP() << "no seccomp filter on this machine";
        EXPECT_EQ(result, 0);
        EXPECT_EQ(namesIn(dir / "folder"), std::set<std::string>{"prog.awl"});
        removeSaverDir(dir);
    }
}

// A folder that refuses new names gets no new file: the save fails with EACCES and nothing
// appears.
TEST(AtomicSave, CreatesNothingInAFolderThatRefusesIt) {
    const auto dir = freshDir("refused");
    const std::string path = saverFile(dir, "old\r\n", true);
    ASSERT_FALSE(path.empty());
    const std::string fresh = (dir / "folder" / "new.awl").string();
    EXPECT_EQ(asSaver([&] {
                  int error = 0;
                  return !writeFileAtomic(fresh, "new\r\n", &error) && error == EACCES ? 0 : 1;
              }),
              0);
    EXPECT_EQ(namesIn(dir / "folder"), std::set<std::string>{"prog.awl"});
    removeSaverDir(dir);
}

// A rename that the system refuses after the temporary file was made (EPERM or EACCES, as from a
// folder that takes new names but lets no entry be replaced) has the file written in place instead,
// where the saver may write it: the text is saved into the same file, and no temporary file stays.
TEST(AtomicSave, WritesInPlaceWhenTheRenameIsRefused) {
    for (const int refusal : {EPERM, EACCES}) {
        SCOPED_TRACE(refusal);
        const auto dir = freshDir("rename_refused");
        const std::string path = saverFile(dir, "old\r\n", false);
        ASSERT_FALSE(path.empty());
        struct stat before {};
        ASSERT_EQ(::stat(path.c_str(), &before), 0);
        const int result = saveWhileACallFails(path, "new\r\n", kRename, refusal, 0);
        if (result == 2) GTEST_SKIP() << "no seccomp filter on this machine";
        EXPECT_EQ(result, 0);
        std::string back;
        ASSERT_TRUE(brenvik::test_files::readBack(path, back));
        EXPECT_EQ(back, "new\r\n");
        struct stat after {};
        ASSERT_EQ(::stat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << "not written in place";
        EXPECT_EQ(namesIn(dir / "folder"), std::set<std::string>{"prog.awl"});
        removeSaverDir(dir);
    }
}

// A reservation of room in place that fails part way gives the file its old length back. On a full
// disk whose file system makes room by writing (as a network share without fallocate: the system
// call fails with EOPNOTSUPP, and the C library writes a byte into each block instead) the first
// blocks are made before the disk is full. The disk is a small tmpfs filled but for a few blocks,
// fewer than the new text needs; root only, for the mount.
TEST(AtomicSave, InPlaceAFailedReservationGivesTheOldLengthBack) {
    namespace fs = std::filesystem;
    if (::geteuid() != 0) GTEST_SKIP() << "only root may mount the small disk";
    const TmpfsDisk disk("full_disk", "256k");
    if (!disk.mounted) GTEST_SKIP() << "no tmpfs mount on this machine";
    const std::string oldText(100, 'o'), newText(65536, 'n');
    const std::string path = saverFile(disk.at, oldText, true);
    ASSERT_FALSE(path.empty());
    const std::string filler = (disk.at / "filler").string();
    const off_t filled = fillDisk(filler);
    ASSERT_GT(filled, 0);
    ASSERT_EQ(::truncate(filler.c_str(), filled - 4 * kBlock), 0);

    const int result = saveWhileACallFails(path, newText, SYS_fallocate, EOPNOTSUPP, ENOSPC);
    if (result == 2) GTEST_SKIP() << "no seccomp filter on this machine";
    EXPECT_EQ(result, 0);
    std::string back;
    ASSERT_TRUE(brenvik::test_files::readBack(path, back));
    EXPECT_EQ(back.size(), oldText.size());
    EXPECT_TRUE(back == oldText) << "the old file changed";
}

// A file written in place whose lock another program holds is waited for only so long: then the
// save fails with EBUSY, telling that another program uses the file, and the file stays as it was.
// writeFileAtomic's wait is about a second, measured by the clock: signals that cut each pause
// short do not shorten it (nor does a slow machine lengthen it much past its end).
TEST(AtomicSave, InPlaceGivesUpOnALockHeldByAnotherProgram) {
    using std::chrono::steady_clock;
    const auto dir = freshDir("lock_held");
    const std::string path = saverFile(dir, "old\r\n", true);
    ASSERT_FALSE(path.empty());
    const int held = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    EXPECT_EQ(asSaver([&] {
                  ::alarm(20); // ends a save that would wait for ever
                  if (!interruptEveryMillisecond()) return 2;
                  const steady_clock::time_point start = steady_clock::now();
                  int error = 0;
                  writeFileAtomic(path, "new\r\n", &error);
                  const steady_clock::duration waited = steady_clock::now() - start;
                  if (error != EBUSY) return 3;
                  return waited >= std::chrono::milliseconds(900) && waited < std::chrono::seconds(3) ? 0 : 1;
              }),
              0);
    EXPECT_EQ(saveFailureReason(EBUSY), "Il file \xE8 in uso da un altro programma: riprovare.");
    ::close(held);
    std::string back;
    ASSERT_TRUE(brenvik::test_files::readBack(path, back));
    EXPECT_EQ(back, "old\r\n");
    removeSaverDir(dir);
}

// writeFileAtomic waits for the lock of a file written in place that another program lets go of
// within its wait, then writes the file.
TEST(AtomicSave, InPlaceWaitsForALockAnotherProgramLetsGoWithinItsWait) {
    const auto dir = freshDir("lock_released");
    const std::string path = saverFile(dir, "old\r\n", true);
    ASSERT_FALSE(path.empty());
    const int held = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    const pid_t saver =
        startWaitingSaver(held, path, [&] { return writeFileAtomic(path, "new\r\n") ? 0 : 1; });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ::close(held);
    EXPECT_EQ(endOf(saver), 0);
    std::string back;
    ASSERT_TRUE(brenvik::test_files::readBack(path, back));
    EXPECT_EQ(back, "new\r\n");
    removeSaverDir(dir);
}

// A save that waits for the lock of a file it writes in place, while another replaces the file by
// a rename, writes the new file once it has the lock, as if the two had run one after the other:
// the file holds the waiting save's text. The test holds the lock, sees the save hold the old file
// open for writing, renames a new file of the same owner over it (as a save by a rename leaves it)
// and lets the lock go. When the test holds the new
// file's lock too, the save waits for it only until the end of the wait that began with the save.
TEST(AtomicSave, InPlaceTakesTheFileRenamedOverTheOneItWaitedFor) {
    namespace fs = std::filesystem;
    using std::chrono::steady_clock;
    constexpr std::chrono::milliseconds kWait(2000);
    for (const bool newOneHeld : {false, true}) {
        SCOPED_TRACE(newOneHeld ? "the new file's lock held" : "the new file's lock free");
        const auto dir = freshDir("take_new");
        const std::string path = saverFile(dir, "old\r\n", true);
        ASSERT_FALSE(path.empty());
        const int held = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_EQ(::flock(held, LOCK_EX), 0);
        const pid_t saver = startWaitingSaver(held, path, [&] {
            const steady_clock::time_point start = steady_clock::now();
            const int error = internal::saveFile(path, "waited\r\n", kWait);
            const steady_clock::duration waited = steady_clock::now() - start;
            if (!newOneHeld) return error;
            return error == EBUSY && waited >= kWait && waited < kWait * 7 / 5 ? 0 : 1;
        });
        // Late in the wait, so that a wait begun again would end well after the first one.
        if (newOneHeld) std::this_thread::sleep_for(kWait * 3 / 4);

        const fs::path folder = dir / "folder", next = folder / "next.awl";
        ASSERT_EQ(::chmod(folder.c_str(), 0755), 0); // for the test, which may be the folder's owner only
        std::ofstream(next, std::ios::binary) << "renamed\r\n";
        struct stat before {};
        ASSERT_EQ(::stat(path.c_str(), &before), 0);
        ASSERT_EQ(::chown(next.c_str(), before.st_uid, before.st_gid), 0);
        ASSERT_EQ(::chmod(next.c_str(), 0666), 0);
        const int nextHeld = ::open(next.c_str(), O_RDONLY | O_CLOEXEC);
        if (newOneHeld) {
            ASSERT_EQ(::flock(nextHeld, LOCK_EX), 0);
        }
        ASSERT_EQ(::rename(next.c_str(), path.c_str()), 0);
        ::close(held);
        EXPECT_EQ(endOf(saver), 0);
        ::close(nextHeld);
        std::string back;
        ASSERT_TRUE(brenvik::test_files::readBack(path, back));
        EXPECT_EQ(back, newOneHeld ? "renamed\r\n" : "waited\r\n");
        removeSaverDir(dir);
    }
}

// A save killed half way leaves a temporary file that its owner may not read (killed at the flush,
// after it gave the file the mode of a write-only one) or, under the umask 0777, neither read nor
// write (killed as it opens the new file to its owner): the next save of that file by that user
// clears it all the same. A killed save of another file in the folder keeps its temporary file
// until a save of that file.
TEST(AtomicSave, ClearsOnlyThisFilesStaleTemporariesWhateverTheirMode) {
    namespace fs = std::filesystem;
    const auto dir = freshDir("write_only");
    fs::create_directories(dir);
    ASSERT_EQ(::chown(dir.c_str(), saverUid(), saverUid()), 0);
    const std::string path = (dir / "prog.awl").string(), other = (dir / "other.awl").string();
    // In a forked child of the saver, the save of `file` killed at the system call `nr`: 0, or 2
    // where no seccomp filter can be set.
    const auto killSave = [](const std::string& file, mode_t umask, long nr) {
        const int killed = inChild([&] {
            ::umask(umask);
            return !filterSyscall(nr, 0) ? 2 : writeFileAtomic(file, "new\r\n") ? 0 : 1;
        });
        return killed == -SIGSYS ? 0 : killed == 2 ? 2 : 1;
    };
    const int made = asSaver([&] {
        if (!writeFileAtomic(path, "old\r\n") || !writeFileAtomic(other, "other\r\n") ||
            ::chmod(path.c_str(), 0200) != 0)
            return 1;
        return killSave(other, 022, SYS_fsync);
    });
    if (made == 2) GTEST_SKIP() << "no seccomp filter on this machine";
    ASSERT_EQ(made, 0);
    const std::set<std::string> others = tempsIn(dir);
    ASSERT_EQ(others.size(), 1u);

    struct Case {
        const char* what;
        mode_t umask;
        long nr;
        mode_t left;
    };
    const Case cases[] = {
        {"killed at the flush of a write-only file", 022, SYS_fsync, 0200},
        {"killed under the umask 0777 as it opens its file to its owner", 0777, SYS_fchmod, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(asSaver([&] { return killSave(path, c.umask, c.nr); }), 0);
        std::set<std::string> left = tempsIn(dir);
        ASSERT_EQ(left.size(), 2u);
        left.erase(*others.begin());
        struct stat st {};
        ASSERT_EQ(::stat((dir / *left.begin()).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.left);
        EXPECT_EQ(asSaver([&] { return writeFileAtomic(path, "newer\r\n") ? 0 : 1; }), 0);
        EXPECT_EQ(tempsIn(dir), others) << "the killed save's temporary file stayed";
    }
    EXPECT_EQ(asSaver([&] { return writeFileAtomic(other, "other, newer\r\n") ? 0 : 1; }), 0);
    EXPECT_EQ(namesIn(dir), (std::set<std::string>{"other.awl", "prog.awl"}));
    fs::remove_all(dir);
}

// Two saves of one file written in place at the same moment take turns: the file is always one of
// the two texts whole, and both saves succeed. The folder refuses new names, so both write in
// place (as the second user when the tests run as root, else as this user in a folder of its own
// that it may not write).
TEST(AtomicSave, InPlaceAtTheSameMomentLeavesOneWholeVersion) {
    namespace fs = std::filesystem;
    const auto dir = freshDir("in_place_race");
    const fs::path folder = dir / "folder";
    const std::string path = saverFile(dir, "old\r\n", true);
    ASSERT_FALSE(path.empty());
    std::string one, two;
    for (int i = 0; one.size() < 3'000'000; ++i)
        one += "LD I0." + std::to_string(i % 8) + "\r\n";
    for (int i = 0; two.size() < 2'000'000; ++i)
        two += "= Q1." + std::to_string(i % 8) + "\r\n";
    for (int pair = 0; pair < 30; ++pair) {
        SCOPED_TRACE(pair);
        const std::vector<int> codes =
            saveAtOnce({by(kSecondUser, [&] { return writeFileAtomic(path, one) ? 0 : 1; }),
                        by(kSecondUser, [&] { return writeFileAtomic(path, two) ? 0 : 1; })});
        EXPECT_EQ(codes, (std::vector<int>{0, 0}));
        std::string back;
        ASSERT_TRUE(brenvik::test_files::readBack(path, back));
        ASSERT_TRUE(back == one || back == two) << "a mixture of " << back.size() << " bytes";
    }
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"prog.awl"});
    removeSaverDir(dir);
}

// Two saves of one file looping at the same moment never make each other fail: a save's
// temporary file is never taken for a stale one before its rename.
TEST(AtomicSave, LoopingSavesOfOneFileNeverFailEachOther) {
    namespace fs = std::filesystem;
    const auto dir = freshDir("loops");
    fs::create_directories(dir);
    ASSERT_EQ(::chown(dir.c_str(), saverUid(), saverUid()), 0);
    const std::string path = (dir / "prog.awl").string();
    const auto loop = [&](const std::string& text, int saves) {
        // The exit code is the reason of the first save that failed (an errno value), else 0.
        return [&path, text, saves] {
            int error = 0;
            for (int i = 0; i < saves && error == 0; ++i)
                writeFileAtomic(path, text, &error);
            return std::min(error, 255);
        };
    };
    EXPECT_EQ(saveAtOnce({by(kSecondUser, loop("one\r\n", 3000)), by(kSecondUser, loop("two\r\n", 3000))}),
              (std::vector<int>{0, 0}));
    EXPECT_EQ(namesIn(dir), std::set<std::string>{"prog.awl"});

    // The owner replaces the file by a rename while another user, who may write it but not replace
    // it in a sticky folder, writes it in place: the one writing in place takes the new file.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
        ASSERT_EQ(::chmod(dir.c_str(), 01777), 0);
        EXPECT_EQ(saveAtOnce({by(kSecondUser, loop("one\r\n", 500)), by(kThirdUser, loop("two\r\n", 500))}),
                  (std::vector<int>{0, 0}));
        std::string back;
        ASSERT_TRUE(brenvik::test_files::readBack(path, back));
        EXPECT_TRUE(back == "one\r\n" || back == "two\r\n") << back;
        EXPECT_EQ(namesIn(dir), std::set<std::string>{"prog.awl"});
    }
    fs::remove_all(dir);
}

// A reader takes the file's shared lock, waiting for it as long as its wait allows: it never reads
// a file while a save writes it in place. A lock that another program lets go of while the reader
// waits (seen in its pause between two tries) lets it read the whole text; one held throughout
// fails the read with EBUSY at the end of its wait (by the clock: it ends well before two and a
// half times its length), the text given unchanged. A save in place, held by a seccomp listener
// right before it cuts the file to its new length (the new text followed by the old one's end on
// the disk), is such a lock: the reader gets the new text whole once the save ends, or EBUSY. Where
// no seccomp listener can be set the save cannot be held, and those cases are skipped with that
// reason.
TEST(AtomicSave, AReaderWaitsForTheLockAndNeverReadsAFileHalfWritten) {
    using std::chrono::steady_clock;
    constexpr std::chrono::milliseconds kShortWait(400);
    const std::string oldText = "the old text of the program, longer than the new one\r\n";
    const std::string newText = "new\r\n";
    struct Case {
        const char* what;
        bool bySave; // else by the test's own lock
        bool letGo;  // while the reader waits
        std::string report;
    };
    const Case cases[] = {
        {"a lock let go of during the wait", false, true, "read " + oldText},
        {"a lock held throughout", false, false, "error " + std::to_string(EBUSY)},
        {"a save in place that ends during the wait", true, true, "read " + newText},
        {"a save in place held throughout", true, false, "error " + std::to_string(EBUSY)},
    };
    std::string notHere;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto dir = freshDir("read_locked");
        const std::string path = saverFile(dir, oldText, true);
        ASSERT_FALSE(path.empty());
        int held = -1, go = -1;
        pid_t saver = -1;
        if (c.bySave) {
            int ended = 0;
            saver = startSaveHeldBeforeItsTruncation(path, newText, go, ended);
            if (saver < 0 && ended == kNoFilter) {
                notHere = "no seccomp listener on this machine to hold a save in place half way";
                removeSaverDir(dir);
                continue;
            }
            ASSERT_GT(saver, 0);
            std::ifstream onDisk(path, std::ios::binary);
            const std::string torn((std::istreambuf_iterator<char>(onDisk)),
                                   std::istreambuf_iterator<char>());
            ASSERT_EQ(torn, newText + oldText.substr(newText.size())) << "not held half way";
        } else {
            held = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            ASSERT_EQ(::flock(held, LOCK_EX), 0);
        }
        const auto letGo = [&] { ::close(c.bySave ? go : held); };

        test_children::ChildRun reader([&]() -> std::string {
            ::close(c.bySave ? go : held); // the hold stays the test's
            test_children::limitThisChild(30);
            std::string text = "as it was";
            const steady_clock::time_point start = steady_clock::now();
            int error = 0;
            if (c.letGo)
                readFileBytes(path, text, kReadBound, &error);
            else
                error = internal::readFile(path, text, kReadBound, kShortWait);
            const auto waited = steady_clock::now() - start;
            if (error == 0) return "read " + text;
            std::string said = "error " + std::to_string(error);
            if (text != "as it was") said += ", the text changed";
            if (waited < kShortWait || waited >= kShortWait * 5 / 2)
                said +=
                    ", after " +
                    std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(waited).count()) +
                    " ms";
            if (readFailureReason(error, kReadBound) !=
                "Il file \xE8 in uso da un altro programma: riprovare.")
                said += ", " + readFailureReason(error, kReadBound);
            return said;
        });
        if (c.letGo) {
            while (test_children::running(reader.pid()) && !pausing(reader.pid()))
                ::sched_yield();
            letGo();
        }
        EXPECT_EQ(reader.report(), c.report);
        if (!c.letGo) letGo();
        if (c.bySave) {
            EXPECT_EQ(endOf(saver), 0);
        }
        std::string back;
        ASSERT_TRUE(brenvik::test_files::readBack(path, back));
        EXPECT_EQ(back, c.bySave ? newText : oldText);
        removeSaverDir(dir);
    }
    if (!notHere.empty()) GTEST_SKIP() << notHere;
}

// On a file system without file locks (some network and FUSE file systems: the lock call fails with
// ENOLCK or EINVAL) a file is read and saved, by a rename and in place alike, without the lock:
// there is nothing to wait for.
TEST(AtomicSave, OnAFileSystemWithoutLocksReadsAndSavesWithoutThem) {
    std::string notHere;
    for (const int noLocks : {ENOLCK, EINVAL}) {
        for (const bool inPlace : {false, true}) {
            SCOPED_TRACE(std::string(noLocks == ENOLCK ? "ENOLCK" : "EINVAL") +
                         (inPlace ? ", in place" : ", by a rename"));
            const auto dir = freshDir("no_locks");
            const std::string path = saverFile(dir, "old\r\n", inPlace);
            ASSERT_FALSE(path.empty());
            const int result = asSaver([&] {
                if (!filterSyscall(SYS_flock, noLocks)) return kNoFilter;
                int error = 0;
                std::string text;
                if (!writeFileAtomic(path, "new\r\n", &error)) return 10 + std::min(error, 100);
                if (!readFileBytes(path, text, kReadBound, &error)) return 120 + std::min(error, 100);
                return text == "new\r\n" ? 0 : 1;
            });
            removeSaverDir(dir);
            if (result == kNoFilter) {
                notHere = "no seccomp filter on this machine";
                continue;
            }
            EXPECT_EQ(result, 0); // 10 + the save's errno, or 120 + the read's
        }
    }
    if (!notHere.empty()) GTEST_SKIP() << notHere;
}

// A save in place that waited for the file's lock while a classmate swapped in a file of their own
// that all may write (in a folder that all may write, without the sticky bit) writes nothing into
// it: the file under the name is no longer one of the owner the save judged at its start, and the
// save fails with ECANCELED, the classmate's file as it was. The file at the start is a third
// user's that all may write; the saver is the student, who writes it in place because a new file
// cannot be given its owner, or root, whose rename is refused (a seccomp filter, as a folder that
// refuses it); the classmate is a fourth user.
TEST(AtomicSave, InPlaceRefusesAClassmatesFileSwappedInDuringTheWait) {
    namespace fs = std::filesystem;
    if (::geteuid() != 0) GTEST_SKIP() << "a second user exists only when the tests run as root";
    constexpr uid_t kClassmate = 65532;
    const std::string theirs = "the classmate's\r\n";
    for (const uid_t saver : {kSecondUser, uid_t(0)}) {
        SCOPED_TRACE(saver == 0 ? "saved by root" : "saved by the student");
        const auto dir = freshDir("swapped_in");
        const fs::path folder = dir / "class";
        fs::create_directories(folder);
        ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
        const std::string path = (folder / "prog.awl").string();
        ASSERT_TRUE(writeFileAtomic(path, "old\r\n"));
        ASSERT_EQ(::chown(path.c_str(), kThirdUser, kThirdUser), 0);
        ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
        const int held = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_EQ(::flock(held, LOCK_EX), 0);
        const pid_t saving = startWaitingSaver(
            held, path,
            [&] {
                if (!filterSyscall(kRename, EPERM)) return kNoFilter;
                int error = 0;
                writeFileAtomic(path, "the student's\r\n", &error);
                return error;
            },
            saver);
        EXPECT_EQ(inChild(by(kClassmate,
                             [&] {
                                 const std::string mine = (folder / "mine.awl").string();
                                 const int fd =
                                     ::open(mine.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
                                 const bool written =
                                     fd >= 0 && ::fchmod(fd, 0666) == 0 &&
                                     ::write(fd, theirs.data(), theirs.size()) == ssize_t(theirs.size());
                                 if (fd >= 0) ::close(fd);
                                 return written && ::rename(mine.c_str(), path.c_str()) == 0 ? 0 : 1;
                             })),
                  0);
        ::close(held);
        const int error = endOf(saving);
        if (error == kNoFilter) GTEST_SKIP() << "no seccomp filter on this machine";
        EXPECT_EQ(error, ECANCELED);
        std::string back;
        ASSERT_TRUE(brenvik::test_files::readBack(path, back));
        EXPECT_EQ(back, theirs);
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, kClassmate);
        EXPECT_EQ(st.st_mode & 07777, mode_t(0666));
        EXPECT_EQ(namesIn(folder), std::set<std::string>{"prog.awl"});
        fs::remove_all(dir);
    }
}

// Each failure is told with the reason of what happened. Another program's lease of the file (as a
// file server takes for a client) is a file in use, for a reader and for a save in place alike; a
// file that went from under the name while a save in place waited for its lock was changed by
// another user; after the rename, a look at the name that fails tells its own error (EIO, from a
// seccomp listener), while a name found empty there was changed by another user. An open that a
// signal cuts short is tried again, for a read and a save in place alike, and so is each open,
// creation, flush and rename of a save by a rename, and each reservation, cut and flush of a save
// in place (one longer than the old text, which needs room reserved); a read that would have to
// wait has a reason of its own, and so has a named pipe put under the name of a file saved in
// place.
TEST(AtomicSave, TellsTheReasonOfWhatHappened) {
    namespace fs = std::filesystem;
    constexpr int kNoLease = 251;
    const std::string oldText = "old\r\n", newText = "new\r\n";
    // The save of newText by the saver (see asSaver) with `meanwhile` run at the look at the name
    // right after the rename: its error.
    const auto saveWithALookAfterTheRename = [&](const std::string& path,
                                                 std::function<int(int dirFd)> meanwhile) {
        return asSaver([&] {
            const auto ran = std::make_shared<bool>(false);
            if (!atTheLookAfterTheRename("prog.awl", meanwhile, ran)) return kNoFilter;
            int error = 0;
            writeFileAtomic(path, newText, &error);
            return *ran ? error : -1; // the name never looked at after the rename
        });
    };
    struct Case {
        const char* what;
        bool inPlace;                                    // the file as saverFile makes it
        std::function<int(const std::string& path)> run; // the read's or save's error
        int error;
        const char* reason;
        bool read;        // else saved
        const char* left; // the text under the name afterwards; null when there is none
    };
    // The save of `text` by the saver whose every system call `nr` a signal cuts short once.
    const auto saveCutShortOnce = [](long nr, const std::string& text) {
        return [nr, text](const std::string& path) {
            return asSaver([&] {
                if (!interruptEachOnce(nr)) return kNoFilter;
                int error = 0;
                writeFileAtomic(path, text, &error);
                return error;
            });
        };
    };
    const std::string longer = "the new, longer text\r\n";
    const char* const inUse = "Il file \xE8 in uso da un altro programma: riprovare.";
    const char* const changed =
        "Un altro utente ha modificato il file dopo l'ultima apertura o l'ultimo salvataggio.";
    // The first open of the file itself for `access` (O_RDONLY, O_WRONLY) is cut short by a signal.
    const auto interruptTheFirstOpen = [](int access) {
        const auto done = std::make_shared<bool>(false);
        return atEachCall(SYS_openat, [access, done](const seccomp_data& call) {
            const auto* name = reinterpret_cast<const char*>(call.args[1]);
            if (*done || name == nullptr || !std::string_view(name).ends_with("prog.awl") ||
                (int(call.args[2]) & (O_ACCMODE | O_PATH)) != access)
                return 0;
            *done = true;
            return EINTR;
        });
    };
    const Case cases[] = {
        {"a read whose open a signal cuts short", false,
         [&](const std::string& path) {
             return inChild([&] {
                 if (!interruptTheFirstOpen(O_RDONLY)) return kNoFilter;
                 std::string text;
                 int error = 0;
                 readFileBytes(path, text, kReadBound, &error);
                 return error != 0 ? error : text == oldText ? 0 : -1;
             });
         },
         0, "", true, "old\r\n"},
        {"a save in place whose open a signal cuts short", true,
         [&](const std::string& path) {
             return asSaver([&] {
                 if (!interruptTheFirstOpen(O_WRONLY)) return kNoFilter;
                 int error = 0;
                 writeFileAtomic(path, newText, &error);
                 return error;
             });
         },
         0, "", false, "new\r\n"},
        {"a save whose every open and creation a signal cuts short once", false,
         saveCutShortOnce(SYS_openat, newText), 0, "", false, "new\r\n"},
        {"a save whose every flush a signal cuts short once", false, saveCutShortOnce(SYS_fsync, newText), 0,
         "", false, "new\r\n"},
        {"a save whose rename a signal cuts short", false, saveCutShortOnce(kRename, newText), 0, "", false,
         "new\r\n"},
        {"a save in place whose reservation a signal cuts short", true,
         saveCutShortOnce(SYS_fallocate, longer), 0, "", false, longer.c_str()},
        {"a save in place whose cut a signal cuts short", true, saveCutShortOnce(SYS_ftruncate, longer), 0,
         "", false, longer.c_str()},
        {"a save in place whose flush a signal cuts short", true, saveCutShortOnce(SYS_fsync, longer), 0, "",
         false, longer.c_str()},
        {"a read that would have to wait", false,
         [&](const std::string& path) {
             return inChild([&] {
                 if (!atEachCall(SYS_read, [](const seccomp_data&) { return EAGAIN; })) return kNoFilter;
                 std::string text;
                 int error = 0;
                 readFileBytes(path, text, kReadBound, &error);
                 return error;
             });
         },
         EAGAIN, "Il file non \xE8 pronto per la lettura: riprovare.", true, "old\r\n"},
        {"a save in place of a file a named pipe was put in place of", false,
         [&](const std::string& path) {
             // The saver's rename is refused (as by a folder that refuses it), so it writes in
             // place; right before, the name is given to a named pipe that nobody reads. The child
             // tells kNotARegularFile as 0, the code being past what an exit code holds.
             const int told = inChild([&] {
                 if (!filterSyscall(kRename, EPERM)) return kNoFilter;
                 internal::afterTemporaryWritten = [](int dirFd, const std::string&) {
                     ::unlinkat(dirFd, "prog.awl", 0);
                     ::mkfifoat(dirFd, "prog.awl", 0666);
                 };
                 int error = 0;
                 writeFileAtomic(path, newText, &error);
                 return error == kNotARegularFile ? 0 : error == 0 ? -1 : error;
             });
             return told == 0 ? kNotARegularFile : told;
         },
         kNotARegularFile, "Il nome non indica un file ordinario.", false, nullptr},
        {"a read of a file another program has a lease of", false,
         [&](const std::string& path) {
             const LeaseHolder lease(path);
             if (!lease.held()) return kNoLease;
             std::string text = "as it was";
             int error = 0;
             readFileBytes(path, text, kReadBound, &error);
             return text == "as it was" ? error : -1;
         },
         EBUSY, inUse, true, "old\r\n"},
        {"a save in place of a file another program has a lease of", true,
         [&](const std::string& path) {
             const LeaseHolder lease(path);
             if (!lease.held()) return kNoLease;
             return asSaver([&] {
                 int error = 0;
                 writeFileAtomic(path, newText, &error);
                 return error;
             });
         },
         EBUSY, inUse, false, "old\r\n"},
        // The name is free: it takes her text as a new file, as any free name does.
        {"a save in place of a file removed while it waited for the lock", true,
         [&](const std::string& path) {
             const int held = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
             if (::flock(held, LOCK_EX) != 0) return -1;
             const pid_t saver = startWaitingSaver(
                 held, path, [&] { return internal::saveFile(path, newText, std::chrono::seconds(20)); });
             // For the test, which may own the folder only.
             ::chmod(fs::path(path).parent_path().c_str(), 0755);
             ::unlink(path.c_str());
             ::close(held);
             return endOf(saver);
         },
         0, "", false, "new\r\n"},
        {"a save whose look at the name after the rename fails", false,
         [&](const std::string& path) { return saveWithALookAfterTheRename(path, [](int) { return EIO; }); },
         EIO, "Errore di scrittura sul disco.", false, "new\r\n"},
        {"a save whose name is emptied right after the rename", false,
         [&](const std::string& path) {
             return saveWithALookAfterTheRename(path, [](int dirFd) {
                 ::unlinkat(dirFd, "prog.awl", 0);
                 return 0;
             });
         },
         ECANCELED, changed, false, nullptr},
    };
    std::string notHere;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto dir = freshDir("reasons");
        const std::string path = saverFile(dir, oldText, c.inPlace);
        ASSERT_FALSE(path.empty());
        const int error = c.run(path);
        if (error == kNoLease || error == kNoFilter) {
            notHere += std::string(notHere.empty() ? "" : "; ") + c.what +
                       (error == kNoLease ? ": no lease" : ": no seccomp listener");
            removeSaverDir(dir);
            continue;
        }
        EXPECT_EQ(error, c.error);
        const std::string reason = c.read ? readFailureReason(error, kReadBound) : saveFailureReason(error);
        EXPECT_EQ(reason, c.reason);
        std::string back;
        EXPECT_EQ(brenvik::test_files::readBack(path, back), c.left != nullptr);
        if (c.left != nullptr) {
            EXPECT_EQ(back, c.left);
        }
        removeSaverDir(dir);
    }
    if (!notHere.empty()) GTEST_SKIP() << "not on this machine: " << notHere;
}

// A save holds the file it replaces until it ends, so that the system gives that file's number to
// no other: right after the rename, where a later save of the same user may already have renamed
// its own file over the name, a file there with the old file's number would be taken for the old
// file moved back by a classmate, and the save told as a failure. The later save's file is made
// where the system would give it the old file's number were it free: the listener at the look after
// the rename makes new files in the folder until one gets that number or a higher one, and renames
// it over the name. That needs a folder on a file system that gives a freed number to the next new
// file, lowest first (ext4): the system's temporary folder or the working folder, else it is
// skipped.
TEST(AtomicSave, HoldsTheOldFileSoThatALaterSavesFileCannotTakeItsNumber) {
    namespace fs = std::filesystem;
    fs::path dir;
    for (const fs::path& base : {fs::path(test::folderOtherUsersReach()), fs::current_path()}) {
        const fs::path candidate = test::uniqueFolderIn(base, "brenvik_atomic_save_numbers_");
        std::error_code ignored;
        if (!candidate.empty() && givesAFreedNumberAgain(candidate)) {
            dir = candidate;
            break;
        }
        fs::remove_all(candidate, ignored);
    }
    if (dir.empty()) GTEST_SKIP() << "no folder at hand on a file system that gives a freed number again";
    const std::string path = saverFile(dir, "old\r\n", false);
    ASSERT_FALSE(path.empty());
    struct stat old {};
    ASSERT_EQ(::stat(path.c_str(), &old), 0);
    const ino_t oldNumber = old.st_ino;
    // 0: the save succeeded; 1: it failed; 3: the later file was never made.
    const int result = asSaver([&] {
        const auto ran = std::make_shared<bool>(false);
        const auto made = std::make_shared<bool>(false);
        const auto laterSave = [oldNumber, made](int dirFd) {
            std::vector<std::string> names;
            for (int k = 0; k < 100000 && !*made; ++k) {
                names.push_back("later" + std::to_string(k));
                const int fd =
                    ::openat(dirFd, names.back().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
                if (fd < 0) break;
                struct stat st {};
                *made = ::fstat(fd, &st) == 0 && st.st_ino >= oldNumber && ::write(fd, "later\r\n", 7) == 7;
                ::close(fd);
            }
            if (*made) {
                *made = ::renameat(dirFd, names.back().c_str(), dirFd, "prog.awl") == 0;
                names.pop_back();
            }
            for (const std::string& name : names)
                ::unlinkat(dirFd, name.c_str(), 0);
            return 0;
        };
        if (!atTheLookAfterTheRename("prog.awl", laterSave, ran)) return kNoFilter;
        const bool saved = writeFileAtomic(path, "new\r\n");
        return !*made ? 3 : saved ? 0 : 1;
    });
    if (result == kNoFilter) GTEST_SKIP() << "no seccomp listener on this machine";
    EXPECT_EQ(result, 0);
    std::string back;
    ASSERT_TRUE(brenvik::test_files::readBack(path, back));
    EXPECT_EQ(back, "later\r\n");
    EXPECT_EQ(namesIn(dir / "folder"), std::set<std::string>{"prog.awl"});
    removeSaverDir(dir);
}

namespace {

// The identity of the file under `path` as a save judges it, with who may do what with it, as a
// dialog's choice takes it.
FileIdentity identityAt(const std::string& path) {
    const int fd = ::open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return {};
    const FileIdentity file = internal::identityOf(fd);
    ::close(fd);
    return file;
}

// Whether the file system of `path` records when a file was made, asked of the system itself.
bool recordsBirths(const std::string& path) {
    struct statx file {};
    return ::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME, &file) == 0 &&
           (file.stx_mask & STATX_BTIME) != 0;
}

// What a folder holds, name by name: the owner and kind of each entry, with a file's text or where
// a link leads (a pipe unopened), to tell that nothing there changed.
std::map<std::string, std::string> entriesIn(const std::filesystem::path& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        struct stat st {};
        const std::string path = entry.path().string();
        if (::lstat(path.c_str(), &st) != 0) continue;
        std::string what = std::to_string(st.st_uid) + " ", text;
        if (S_ISLNK(st.st_mode))
            what += "link to " + std::filesystem::read_symlink(entry.path()).string();
        else if (S_ISREG(st.st_mode) && brenvik::test_files::readBack(path, text))
            what += "file " + text;
        else
            what += S_ISDIR(st.st_mode) ? "folder" : "special";
        entries[entry.path().filename().string()] = what;
    }
    return entries;
}

} // namespace

// The file she chose is that very file, whatever number another file carries: after she opened her
// file (or his, for group work), a classmate removes it, makes files until one gets its number, and
// renames that one, 0666 and his, under its name. Her save (the second user's) writes nothing
// anywhere and is refused; his file keeps his text and owner. Where the file system never gives the
// number back within a few thousand files, her choice stands for one made when his new file had
// that number: his file's number with the chosen file's owner and birth. The controls: her own
// file, and his file she chose, each saved twice with the choice the first save returned, his one
// in place keeping his owner.
TEST(AtomicSave, AChosenFileIsNoOtherFileWhateverNumberItCarries) {
    namespace fs = std::filesystem;
    if (::geteuid() != 0) GTEST_SKIP() << "a second user exists only when the tests run as root";
    const std::string hisText = "his text\r\n", work = "her work\r\n";
    const struct Case {
        const char* what;
        uid_t chosen;  // owner of the file she chose
        bool replaced; // removed and given to a new file of his
        bool saved;
    } cases[] = {
        {"her file, its number given to a file of his", kSecondUser, true, false},
        {"his file she chose, its number given to another of his", kThirdUser, true, false},
        {"her file", kSecondUser, false, true},
        {"his file she chose", kThirdUser, false, true},
    };
    std::string seam, noBirths;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto dir = freshDir("number");
        const fs::path folder = dir / "class";
        fs::create_directories(folder);
        const std::string path = (folder / "prog.awl").string();
        ASSERT_TRUE(giveFile(path, c.chosen == kThirdUser ? hisText : "her old text\r\n", c.chosen));
        ASSERT_EQ(::chown(folder.c_str(), 0, kSecondUser), 0);
        ASSERT_EQ(::chmod(folder.c_str(), 02770), 0);
        SaveChoice choice = SaveChoice::thisFile(identityAt(path));
        ASSERT_TRUE(choice.file.known);
        if (c.replaced) {
            if (c.chosen == kThirdUser && !recordsBirths(path)) {
                noBirths = "the test folder's file system records no births: a later file of his under "
                           "the number of his file she chose was not tried";
                fs::remove_all(dir);
                continue;
            }
            // Where the file system records it, the save's own look must have it.
            ASSERT_TRUE(choice.file.birthKnown);
            ASSERT_EQ(::unlink(path.c_str()), 0);
            const int dirFd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            const std::string numbered = test::fileGivenNumber(dirFd, choice.file.inode, 5000);
            ::close(dirFd);
            std::string his = numbered.empty() ? std::string() : (folder / numbered).string();
            if (his.empty()) {
                his = (folder / "suo").string();
                ASSERT_TRUE(writeFileAtomic(his, ""));
                const FileIdentity made = identityAt(his);
                choice.file.device = made.device;
                choice.file.inode = made.inode;
                seam = "the file system gave no freed number again: the choice stands for one made with it";
            }
            // Written in place: the file keeps the number it got.
            const int fd = ::open(his.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
            ASSERT_EQ(::write(fd, hisText.data(), hisText.size()), ssize_t(hisText.size()));
            ::close(fd);
            ASSERT_EQ(::chown(his.c_str(), kThirdUser, kThirdUser), 0);
            ASSERT_EQ(::chmod(his.c_str(), 0666), 0);
            ASSERT_EQ(::rename(his.c_str(), path.c_str()), 0);
            ASSERT_EQ(identityAt(path).inode, choice.file.inode);
        }
        const int result = inChild([&] {
            if (!becomeSecondUser()) return 2;
            for (int save = 0; save < 2; ++save) {
                int error = 0;
                if (!writeChosenFile(path, work, kNoSizeBound, choice, &error))
                    return error == ECANCELED && save == 0 ? 1 : 10 + error;
            }
            return 0;
        });
        EXPECT_EQ(result, c.saved ? 0 : 1);
        std::string back;
        ASSERT_TRUE(brenvik::test_files::readBack(path, back));
        EXPECT_EQ(back, c.saved ? work : hisText);
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, c.replaced ? kThirdUser : c.chosen);
        EXPECT_EQ(namesIn(folder), std::set<std::string>{"prog.awl"});
        fs::remove_all(dir);
    }
    if (!seam.empty()) RecordProperty("seam", seam);
    if (!noBirths.empty()) GTEST_SKIP() << noBirths;
}

// What a classmate put in place of the file she chose, where it is no file at all, is told as what
// it is, not as a file he changed: her open file replaced by his folder, or by his named pipe,
// before she saves it in a class folder (2770). Nothing is written, and his entry stays.
TEST(AtomicSave, TellsHerChosenFileReplacedByWhatItNowIs) {
    namespace fs = std::filesystem;
    if (::geteuid() != 0) GTEST_SKIP() << "a second user exists only when the tests run as root";
    const struct Case {
        const char* what;
        mode_t type;
        int error;
    } cases[] = {
        {"his folder", S_IFDIR, EISDIR},
        {"his named pipe", S_IFIFO, kNotARegularFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto dir = freshDir("chosen_replaced");
        const fs::path folder = dir / "class";
        fs::create_directories(folder);
        const std::string path = (folder / "prog.awl").string();
        ASSERT_TRUE(giveFile(path, "her old text\r\n", kSecondUser));
        SaveChoice choice = SaveChoice::thisFile(identityAt(path));
        ASSERT_EQ(::unlink(path.c_str()), 0);
        ASSERT_EQ(c.type == S_IFDIR ? ::mkdir(path.c_str(), 0777) : ::mkfifo(path.c_str(), 0666), 0);
        ASSERT_EQ(::chown(path.c_str(), kThirdUser, kThirdUser), 0);
        ASSERT_EQ(::chown(folder.c_str(), 0, kSecondUser), 0);
        ASSERT_EQ(::chmod(folder.c_str(), 02770), 0);
        const auto before = entriesIn(folder);
        // 0 when the save ends as it should, else 1 (an exit code holds no code of the save's own).
        EXPECT_EQ(asSaver([&] {
                      int error = 0;
                      return !writeChosenFile(path, "her work\r\n", kNoSizeBound, choice, &error) &&
                                     error == c.error
                                 ? 0
                                 : 1;
                  }),
                  0);
        EXPECT_EQ(entriesIn(folder), before);
        fs::remove_all(dir);
    }
}

// A file that holds her work and that no dialog named (the instruction list beside a ladder file)
// is written as a new file or over a regular file of her own only, in a class folder (2770) and a
// sticky one (1777) alike: another user's 0666 file planted under the name beforehand, a link
// (his or her own), a folder or a pipe stays as it is, nothing is written, and the reason is told.
TEST(AtomicSave, AFileNoDialogNamedIsNewOrHerOwnOnly) {
    namespace fs = std::filesystem;
    if (::geteuid() != 0) GTEST_SKIP() << "a second user exists only when the tests run as root";
    enum class Stands { Nothing, Hers, His, HisLink, HerLink, Folder, Pipe };
    const struct Case {
        const char* what;
        Stands before;
        int error;
    } cases[] = {
        {"nothing", Stands::Nothing, 0},
        {"her old listing", Stands::Hers, 0},
        {"his 0666 file", Stands::His, kNotHerFile},
        {"his link to her file", Stands::HisLink, ELOOP},
        {"her own link to her file", Stands::HerLink, ELOOP},
        {"a folder", Stands::Folder, EISDIR},
        {"a pipe", Stands::Pipe, kNotARegularFile},
    };
    const std::string work = "her listing\r\n";
    for (const mode_t mode : {mode_t(02770), mode_t(01777)}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (mode == 01777 ? ", sticky folder" : ", class folder"));
            const auto dir = freshDir("unnamed");
            const fs::path folder = dir / "class";
            fs::create_directories(folder);
            const std::string path = (folder / "prova.awl").string(), target = (folder / "mio.awl").string();
            ASSERT_TRUE(giveFile(target, "her other file\r\n", kSecondUser));
            switch (c.before) {
            case Stands::Nothing:
                break;
            case Stands::Hers:
                ASSERT_TRUE(giveFile(path, "her old listing\r\n", kSecondUser));
                break;
            case Stands::His:
                ASSERT_TRUE(giveFile(path, "his\r\n", kThirdUser));
                break;
            case Stands::HisLink:
            case Stands::HerLink:
                ASSERT_EQ(::symlink("mio.awl", path.c_str()), 0);
                ASSERT_EQ(::lchown(path.c_str(), c.before == Stands::HisLink ? kThirdUser : kSecondUser,
                                   c.before == Stands::HisLink ? kThirdUser : kSecondUser),
                          0);
                break;
            case Stands::Folder:
                ASSERT_EQ(::mkdir(path.c_str(), 0777), 0);
                break;
            case Stands::Pipe:
                ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0);
                break;
            }
            ASSERT_EQ(::chown(folder.c_str(), 0, kSecondUser), 0);
            ASSERT_EQ(::chmod(folder.c_str(), mode), 0);
            const auto before = entriesIn(folder);
            // 0 when the save ends as it should, else 1 (an exit code holds no code of the save's
            // own).
            EXPECT_EQ(asSaver([&] {
                          int why = -1;
                          const bool saved = writeNewOrOwnFile(path, work, kNoSizeBound, {}, &why);
                          return saved == (c.error == 0) && why == c.error ? 0 : 1;
                      }),
                      0);
            const auto after = entriesIn(folder);
            if (c.error != 0) {
                EXPECT_EQ(after, before);
            } else {
                std::string back;
                ASSERT_TRUE(brenvik::test_files::readBack(path, back));
                EXPECT_EQ(back, work);
                struct stat st {};
                ASSERT_EQ(::lstat(path.c_str(), &st), 0);
                EXPECT_EQ(st.st_uid, kSecondUser);
                EXPECT_EQ(after.size(), 2u);
            }
            fs::remove_all(dir);
        }
    }
}

// A save that can only write in place (a folder of a classmate's, 0755, which takes no new file of
// hers) writes only into the file she chose or a file of hers that has no other name. His hard link
// of her hand-in (0664, in the class folder) under the name she saves in his folder is left as it
// is, for the listing, for her open file he linked it over and for a save with no choice to carry:
// her hand-in keeps its text and rights, and the reason is told, with the way out that works there:
// another folder, since his takes no name of hers (another name in the class folder does).
// Controls: her own listing there, and a file of hers with another name that she chose, are
// written.
TEST(AtomicSave, WritesInPlaceOnlyTheFileSheChoseOrOneOfHersWithNoOtherName) {
    namespace fs = std::filesystem;
    if (::geteuid() != 0) GTEST_SKIP() << "a second user exists only when the tests run as root";
    enum class Save { Listing, Open, Unstated };
    const struct Case {
        const char* what;
        Save save;
        bool linked; // the name is his hard link of her hand-in, else her own file with one name
        bool chosen; // she chose the file under the name (Open): the one there when she opened it
        int error;
    } cases[] = {
        {"the listing, his link of her hand-in", Save::Listing, true, false, kHasOtherNames},
        {"her open file, his link of her hand-in moved over it", Save::Open, true, false, kHasOtherNames},
        {"no choice to carry, his link of her hand-in", Save::Unstated, true, false, kHasOtherNames},
        {"the listing, her own listing", Save::Listing, false, false, 0},
        {"her open file that has another name of hers", Save::Open, true, true, 0},
    };
    const std::string handIn = "her hand-in\r\n", work = "her work\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto dir = freshDir("other_names");
        const fs::path classFolder = dir / "class", hisFolder = dir / "his";
        fs::create_directories(classFolder);
        fs::create_directories(hisFolder);
        const std::string consegna = (classFolder / "consegna.awl").string(),
                          path = (hisFolder / "prova.awl").string();
        ASSERT_TRUE(giveFile(consegna, handIn, kSecondUser));
        ASSERT_EQ(::chown(classFolder.c_str(), 0, kSecondUser), 0);
        ASSERT_EQ(::chmod(classFolder.c_str(), 02770), 0);
        if (c.save == Save::Open || !c.linked) {
            ASSERT_TRUE(giveFile(path, "her old text\r\n", kSecondUser));
        }
        SaveChoice choice = SaveChoice::thisFile(identityAt(path));
        if (c.linked) {
            ::unlink(path.c_str());
            ASSERT_EQ(::link(consegna.c_str(), path.c_str()), 0);
        }
        if (c.chosen) choice = SaveChoice::thisFile(identityAt(path));
        ASSERT_EQ(::chown(hisFolder.c_str(), kThirdUser, kThirdUser), 0);
        ASSERT_EQ(::chmod(hisFolder.c_str(), 0755), 0);
        // 0 when the save ends as it should, else 1 (an exit code holds no code of the save's own).
        EXPECT_EQ(asSaver([&] {
                      int why = -1;
                      bool saved = false;
                      if (c.save == Save::Listing)
                          saved = writeNewOrOwnFile(path, work, kNoSizeBound, {}, &why);
                      if (c.save == Save::Open)
                          saved = writeChosenFile(path, work, kNoSizeBound, choice, &why);
                      if (c.save == Save::Unstated) saved = writeFileAtomic(path, work, &why);
                      const std::string wayOut = "Per salvare il lavoro scegliere un'altra cartella con "
                                                 "\"Salva con nome\".",
                                        inClass = "Per salvare il lavoro scegliere un altro nome con "
                                                  "\"Salva con nome\".";
                      if (saveWayOut(why, "Salva con nome", path) != (c.error != 0 ? wayOut : "") ||
                          saveWayOut(why, "Salva con nome", consegna) != (c.error != 0 ? inClass : ""))
                          return 1;
                      return saved == (c.error == 0) && why == c.error ? 0 : 1;
                  }),
                  0);
        std::string back;
        ASSERT_TRUE(brenvik::test_files::readBack(path, back));
        EXPECT_EQ(back, c.error == 0 ? work : handIn);
        if (c.linked) {
            ASSERT_TRUE(brenvik::test_files::readBack(consegna, back));
            EXPECT_EQ(back, c.error == 0 ? work : handIn);
        }
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        if (c.error != 0) {
            EXPECT_EQ(st.st_mode & 07777, 0664u);
        }
        EXPECT_EQ(st.st_uid, kSecondUser);
        fs::remove_all(dir);
    }
}

// Every refusal she cannot clear where she saves names a way out, judged for the folder of the file
// saved (never the program's current folder), and following it saves her work: in the teacher's
// folder (2750, of her group) his example cannot be saved over nor a new file made, so another
// folder; her read-only file in her class folder, his file she chose to replace in a sticky folder
// (told as another user's), and his link, folder or pipe at the listing's name there, another
// name. A full disk, where every name fails alike, names room to make or another disk; both work.
// She saves from the folder of the other kind, so a way out judged for the current folder would
// name the wrong one.
TEST(AtomicSave, EveryRefusalSheCannotClearNamesAWayOutThatWorks) {
    namespace fs = std::filesystem;
    if (::geteuid() != 0) GTEST_SKIP() << "a second user exists only when the tests run as root";
    const auto dir = freshDir("way_out");
    const fs::path teachers = dir / "docente", mine = dir / "classe", sticky = dir / "tmp";
    for (const fs::path& folder : {teachers, mine, sticky})
        fs::create_directories(folder);
    // A stick she may write, made read-only once her file is on it; a disk that she fills.
    const TmpfsDisk stick("way_out_stick", "64k"), small("way_out_full", "64k");
    const std::string filler = (small.at / "film.mp4").string();
    enum class Save { Open, Listing };
    enum class WayOut { Name, Folder, Disk };
    const struct Case {
        const char* what;
        fs::path folder;
        Save save;
        std::function<void(const std::string&)> plant;
        int error;
        WayOut wayOut;
        std::string name = "prova.awl";
        std::string reason = {}; // told in place of the error's own
    } cases[] = {
        {"his example in the teacher's folder", teachers, Save::Open,
         [](const std::string& p) { ASSERT_TRUE(writeFileAtomic(p, "example\r\n")); }, EACCES,
         WayOut::Folder},
        {"her read-only file", mine, Save::Open,
         [](const std::string& p) {
             ASSERT_TRUE(giveFile(p, "hers\r\n", kSecondUser));
             ASSERT_EQ(::chmod(p.c_str(), 0444), 0);
         },
         EACCES, WayOut::Name},
        {"his file she chose to replace in a sticky folder", sticky, Save::Open,
         [](const std::string& p) {
             ASSERT_TRUE(giveFile(p, "his\r\n", kThirdUser));
             ASSERT_EQ(::chmod(p.c_str(), 0644), 0);
         },
         EACCES, WayOut::Name, "prova.awl",
         "Il file appartiene a un altro utente e non si pu\xF2 sovrascrivere."},
        {"his link at the listing's name", sticky, Save::Listing,
         [](const std::string& p) {
             ASSERT_EQ(::symlink("altro.awl", p.c_str()), 0);
             ASSERT_EQ(::lchown(p.c_str(), kThirdUser, kThirdUser), 0);
         },
         ELOOP, WayOut::Name},
        {"his folder at the listing's name", sticky, Save::Listing,
         [](const std::string& p) {
             ASSERT_EQ(::mkdir(p.c_str(), 0755), 0);
             ASSERT_EQ(::chown(p.c_str(), kThirdUser, kThirdUser), 0);
         },
         EISDIR, WayOut::Name},
        {"his pipe at the listing's name", sticky, Save::Listing,
         [](const std::string& p) {
             ASSERT_EQ(::mkfifo(p.c_str(), 0666), 0);
             ASSERT_EQ(::chown(p.c_str(), kThirdUser, kThirdUser), 0);
         },
         kNotARegularFile, WayOut::Name},
        {"her file on a read-only stick", stick.at, Save::Open,
         [&](const std::string& p) {
             ASSERT_TRUE(stick.mounted) << "no tmpfs mount on this machine";
             ASSERT_TRUE(giveFile(p, "hers\r\n", kSecondUser));
             ASSERT_EQ(::mount(nullptr, stick.at.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
         },
         EROFS, WayOut::Folder},
        {"a name too long", mine, Save::Open, [](const std::string&) {}, ENAMETOOLONG, WayOut::Name,
         std::string(300, 'p') + ".awl"},
        {"a new file on a disk her film filled", small.at, Save::Open,
         [&](const std::string&) {
             ASSERT_TRUE(small.mounted) << "no tmpfs mount on this machine";
             fillDisk(filler);
             ASSERT_EQ(::chown(filler.c_str(), kSecondUser, kSecondUser), 0);
         },
         ENOSPC, WayOut::Disk},
    };
    const std::map<WayOut, std::string> wayOuts = {
        {WayOut::Name, "scegliere un altro nome"},
        {WayOut::Folder, "scegliere un'altra cartella"},
        {WayOut::Disk, "liberare spazio sul disco o scegliere una cartella su un altro disco"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = (c.folder / c.name).string();
        std::error_code tooLong;
        fs::remove_all(path, tooLong);
        c.plant(path);
        ASSERT_EQ(::chown(teachers.c_str(), 0, kSecondUser), 0);
        ASSERT_EQ(::chmod(teachers.c_str(), 02750), 0);
        ASSERT_EQ(::chown(mine.c_str(), kSecondUser, kSecondUser), 0);
        ASSERT_EQ(::chmod(sticky.c_str(), 01777), 0);
        SaveChoice choice = SaveChoice::thisFile(identityAt(path));
        const std::string wayOut =
            "Per salvare il lavoro " + wayOuts.at(c.wayOut) + " con \"Salva con nome\".";
        const bool inHerFolder = c.wayOut != WayOut::Name;
        EXPECT_EQ(asSaver([&] {
                      // From the folder of the other kind.
                      if (::chdir((inHerFolder ? mine : teachers).c_str()) != 0) return 2;
                      int why = 0;
                      const bool saved =
                          c.save == Save::Open
                              ? writeChosenFile(path, "her work\r\n", kNoSizeBound, choice, &why)
                              : writeNewOrOwnFile(path, "her work\r\n", kNoSizeBound, {}, &why);
                      if (saved || why != c.error) return 3;
                      const std::string reason = c.reason.empty() ? saveFailureReason(why) : c.reason;
                      if (saveFailureMessage("Errore", why, kNoSizeBound, "Salva &con nome", path) !=
                          "Errore\r\n" + reason + "\r\n" + wayOut)
                          return 4;
                      // Followed: another name there, or a folder of hers (on another disk).
                      const fs::path elsewhere = (inHerFolder ? mine : c.folder) / "prova2.awl";
                      SaveChoice fresh = SaveChoice::newFile();
                      if (!writeChosenFile(elsewhere.string(), "her work\r\n", kNoSizeBound, fresh)) return 5;
                      // Or room made on the full disk, and the same save again.
                      if (c.wayOut != WayOut::Disk) return 0;
                      return ::unlink(filler.c_str()) == 0 &&
                                     writeChosenFile(path, "her work\r\n", kNoSizeBound, choice)
                                 ? 0
                                 : 6;
                  }),
                  0);
        fs::remove_all(mine / "prova2.awl");
        fs::remove_all(c.folder / "prova2.awl");
    }
    fs::remove_all(dir);
}

namespace {

// A process of the test's own user (root), forked before the saver's, that runs `action` each time
// the saver asks it to and answers when done: a classmate's move made at a system call of the save,
// also where the saver's rights would not allow it (another user's file in a sticky folder).
class RootHand {
public:
    explicit RootHand(const std::function<void()>& action) {
        if (::pipe(ask_) != 0 || ::pipe(done_) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::alarm(test_children::kChildSeconds);
            ::close(ask_[1]);
            ::close(done_[0]);
            char c;
            while (::read(ask_[0], &c, 1) == 1) {
                action();
                if (::write(done_[1], "x", 1) != 1) break;
            }
            ::_exit(0);
        }
        ::close(ask_[0]);
        ::close(done_[1]);
    }
    RootHand(const RootHand&) = delete;
    RootHand& operator=(const RootHand&) = delete;
    ~RootHand() {
        ::close(ask_[1]);
        ::close(done_[0]);
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    }
    void act() const {
        char c;
        if (::write(ask_[1], "x", 1) == 1) static_cast<void>(::read(done_[0], &c, 1) == 1);
    }

private:
    int ask_[2] = {-1, -1};
    int done_[2] = {-1, -1};
    pid_t pid_ = -1;
};

// Called in a child: every rename with flags fails with `flags`, every link with `links` and every
// plain rename with `renames` (0: those go on), as on a file system without them. False where no
// such filter can be set.
bool refuseRenames(int flags, int links, int renames = 0) {
#ifdef SYS_renameat
    constexpr long kPlainRename = SYS_renameat;
#else
    constexpr long kPlainRename = -1;
#endif
    return (flags == 0 || filterSyscall(SYS_renameat2, flags)) &&
           (links == 0 || filterSyscall(SYS_linkat, links)) &&
           (renames == 0 || (kPlainRename >= 0 && filterSyscall(kPlainRename, renames)));
}

} // namespace

// A new file takes the name only while it is free or holds a file of hers, and a file replaced is
// one she may write over, whatever the file system's rename offers: where it takes no flags
// (EINVAL, as network file systems answer, or ENOSYS) a second name is linked and the temporary
// name removed, the link's lost answer told by the file's count of names; where it has no links
// either (EPERM, EOPNOTSUPP), the name is looked at before a plain rename and after the folder
// refuses one (a sticky folder refusing to replace his file is told as his file); where it can
// exchange names, what came out from under the name is put back when she did not choose it, and a
// name emptied meanwhile takes her file as a new one. A call a signal cuts short is tried again. At
// a call of the save a classmate's move is made (his 0666 file, or another file of hers, moved
// under the name, or her open file removed); the save is the second user's.
TEST(AtomicSave, TakesTheNameOnlyWhileItMayWhateverTheRenameOffers) {
    namespace fs = std::filesystem;
    if (::geteuid() != 0) GTEST_SKIP() << "a second user exists only when the tests run as root";
    enum class Act { Nothing, MoveHis, MoveHers, RemoveHers, LinkAndLoseTheAnswer, Interrupt };
    constexpr long kAfterTheWrite = -2;
#ifdef SYS_renameat
    constexpr long kPlainRename = SYS_renameat;
#else
    constexpr long kPlainRename = -1;
#endif
    const struct Case {
        const char* what;
        mode_t mode;
        bool open; // she saves back her open prog.awl, else a new name
        int flags; // every rename with flags fails with it (0: none does)
        int links; // every link fails with it (0: none does)
        long at;   // the system call at whose first call `act` is done; kAfterTheWrite: the moment
                   // right after the save wrote its temporary file, before any rename
        Act act;
        bool saved;
    } cases[] = {
        {"a new name, no flags", 02770, false, EINVAL, 0, -1, Act::Nothing, true},
        {"a new name, no flags, his file moved under it", 02770, false, EINVAL, 0, kAfterTheWrite,
         Act::MoveHis, false},
        {"a new name, no flags, her own file moved under it", 02770, false, EINVAL, 0, kAfterTheWrite,
         Act::MoveHers, true},
        {"a new name, no flags, his file moved under it at the link", 02770, false, EINVAL, 0, SYS_linkat,
         Act::MoveHis, false},
        {"a new name, no flags, the link's answer lost", 02770, false, EINVAL, 0, SYS_linkat,
         Act::LinkAndLoseTheAnswer, true},
        {"a new name, no flags, the link cut short", 02770, false, EINVAL, 0, SYS_linkat, Act::Interrupt,
         true},
        {"a new name, the rename cut short", 02770, false, 0, 0, SYS_renameat2, Act::Interrupt, true},
        {"a new name, neither flags nor links", 02770, false, EINVAL, EPERM, -1, Act::Nothing, true},
        {"a new name, flags unknown to the system", 02770, false, ENOSYS, 0, -1, Act::Nothing, true},
        {"a new name, no flags, links not supported", 02770, false, EINVAL, EOPNOTSUPP, -1, Act::Nothing,
         true},
        {"a new name, neither, his file moved under it", 02770, false, EINVAL, EPERM, kAfterTheWrite,
         Act::MoveHis, false},
        {"a new name, neither, his file moved under it, sticky folder", 01777, false, EINVAL, EPERM,
         kPlainRename, Act::MoveHis, false},
        {"her open file, his file moved over it", 02770, true, 0, 0, kAfterTheWrite, Act::MoveHis, false},
        {"her open file, no flags", 02770, true, EINVAL, 0, -1, Act::Nothing, true},
        {"her open file removed, not replaced", 02770, true, 0, 0, kAfterTheWrite, Act::RemoveHers, true},
    };
    const std::string hisText = "his text\r\n", mine = "her other text\r\n", work = "her work\r\n";
    std::string notHere;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto dir = freshDir("rename_offers");
        const fs::path folder = dir / "class";
        fs::create_directories(folder);
        const std::string path = (folder / "prog.awl").string(), his = (folder / "suo.awl").string(),
                          hers = (folder / "mio.awl").string();
        ASSERT_TRUE(giveFile(his, hisText, kThirdUser) && giveFile(hers, mine, kSecondUser));
        if (c.open) {
            ASSERT_TRUE(giveFile(path, "her old text\r\n", kSecondUser));
        }
        ASSERT_EQ(::chown(folder.c_str(), 0, kSecondUser), 0);
        ASSERT_EQ(::chmod(folder.c_str(), c.mode), 0);
        SaveChoice choice = c.open ? SaveChoice::thisFile(identityAt(path)) : SaveChoice::newFile();
        const RootHand classmate([&] {
            if (c.act == Act::MoveHis || c.act == Act::MoveHers)
                ::rename((c.act == Act::MoveHis ? his : hers).c_str(), path.c_str());
            if (c.act == Act::RemoveHers) ::unlink(path.c_str());
        });
        const int result = inChild([&] {
            if (!becomeSecondUser()) return 2;
            if (!refuseRenames(c.flags, c.links)) return 3;
            if (c.at == kAfterTheWrite)
                internal::afterTemporaryWritten = [&](int, const std::string&) { classmate.act(); };
            if (c.at >= 0 && !atEachCall(c.at, [&, done = false](const seccomp_data& call) mutable {
                    if (done) return 0;
                    done = true;
                    switch (c.act) {
                    case Act::Interrupt:
                        return EINTR;
                    case Act::LinkAndLoseTheAnswer:
                        // Made, and answered as a network file system asked again answers.
                        return ::linkat(int(call.args[0]), reinterpret_cast<const char*>(call.args[1]),
                                        int(call.args[2]), reinterpret_cast<const char*>(call.args[3]),
                                        0) == 0
                                   ? EEXIST
                                   : EIO;
                    default:
                        classmate.act();
                        return 0;
                    }
                }))
                return 3;
            int error = 0;
            if (writeChosenFile(path, work, kNoSizeBound, choice, &error)) return 0;
            return error == ECANCELED ? 1 : 4;
        });
        if (result == 3) {
            notHere += std::string(notHere.empty() ? "" : "; ") + c.what;
            fs::remove_all(dir);
            continue;
        }
        EXPECT_EQ(result, c.saved ? 0 : 1);
        const auto entries = entriesIn(folder);
        const std::string herWork = std::to_string(kSecondUser) + " file " + work;
        EXPECT_EQ(entries.count("prog.awl") ? entries.at("prog.awl") : std::string(),
                  c.saved ? herWork : std::to_string(kThirdUser) + " file " + hisText);
        // Her work is nowhere else, and no temporary file is left.
        for (const auto& [name, what] : entries) {
            EXPECT_FALSE(name.starts_with(".brenvik-")) << name;
            if (name != "prog.awl") {
                EXPECT_NE(what, herWork) << name;
            }
        }
        fs::remove_all(dir);
    }
    if (!notHere.empty()) GTEST_SKIP() << "no seccomp filter on this machine: " << notHere;
}

// Her work gets the rights of the file it replaces only where that is the very file she chose, as
// they are now; over any other file of hers (one a classmate moved or hard-linked where her choice
// stood, one her other program wrote there again by a rename, or under the name of a file no dialog
// named) it gets no more than the narrower of that file's and those her choice carries (her chosen
// file's as she opened it, or as they are now where her choice holds it, as the windows' does; a
// new file's for a file no dialog named), at whatever step of the save the file is found: before
// it, under the name once the temporary file is written (exchanged, or with neither rename flags
// nor links, looked at before a plain rename), or written in place where the folder refuses the
// rename; and so does a new file in place of her chosen file removed, also on the save's second
// try after the file to be written in place went. Her own reading and writing are never taken from
// her. Where the file stood under the name before the save, the temporary file has no wider rights
// than the saved one already at the first rename (else the folder's group could open it and keep
// reading). The choice the save gives back carries the rights it saved with. The saver works with
// the umask 077, or 022, in a class folder (2770), where her hand-in is 0664; the classmate's moves
// are root's. Controls: the hand-in she chose stays 0664, also written again by her other program;
// the file she chose keeps rights she widened after choosing it, and so does the file her other
// program wrote under its name afterwards where her choice holds her file (not where it holds
// nothing); a listing she narrowed to 0640 stays so under the umask 022, a new one under 077 is
// 0600.
TEST(AtomicSave, HerWorkGetsNoWiderRightsThanTheFileSheChoseOrANewFile) {
    namespace fs = std::filesystem;
    if (::geteuid() != 0) GTEST_SKIP() << "a second user exists only when the tests run as root";
    enum class Choice { Open, NewOrOwn };
    enum class Act { Nothing, MoveHandIn, LinkHandIn, Remove, Widen, WidenThenRewrite };
    // kAtTheExchange: at the first rename with flags, which then fails as a folder refusing it
    // would.
    constexpr long kAfterTheWrite = -2, kBefore = -1, kAtTheExchange = -3;
    const struct Case {
        const char* what;
        Choice choice;
        mode_t before; // the mode of prog.awl before the save; 0: none stands there
        mode_t umask;
        Act act;
        mode_t moved; // the mode of her other file, consegna.awl, that the classmate moves or links
        long at;      // kBefore, kAfterTheWrite or kAtTheExchange
        int flags;    // every rename with flags fails with it (0: none does)
        int links;    // every link fails with it
        int renames;  // every plain rename fails with it
        mode_t after;
        bool held = false; // her choice holds the file she opened, as the windows' does
    } cases[] = {
        {"her open file, her hand-in moved over it before the save", Choice::Open, 0600, 077, Act::MoveHandIn,
         0664, kBefore, 0, 0, 0, 0600},
        {"her open file, her hand-in linked over it before the save", Choice::Open, 0600, 077,
         Act::LinkHandIn, 0664, kBefore, 0, 0, 0, 0600},
        {"her open hand-in, her private file moved over it at the exchange", Choice::Open, 0664, 077,
         Act::MoveHandIn, 0600, kAfterTheWrite, 0, 0, 0, 0600},
        {"her open hand-in, no exchange, her private file moved over it before the rename", Choice::Open,
         0664, 077, Act::MoveHandIn, 0600, kAfterTheWrite, EINVAL, EPERM, 0, 0600},
        {"her open file, her hand-in moved over it, written in place", Choice::Open, 0600, 077,
         Act::MoveHandIn, 0664, kBefore, EPERM, EPERM, EPERM, 0600},
        {"the listing, her hand-in linked under its name", Choice::NewOrOwn, 0, 077, Act::LinkHandIn, 0664,
         kBefore, 0, 0, 0, 0600},
        {"the listing, her hand-in moved under its name", Choice::NewOrOwn, 0, 077, Act::MoveHandIn, 0664,
         kBefore, 0, 0, 0, 0600},
        {"the listing, umask 022, her 0640 file moved under its name, no flags nor links", Choice::NewOrOwn,
         0, 022, Act::MoveHandIn, 0640, kAfterTheWrite, EINVAL, EPERM, 0, 0640},
        {"her open hand-in", Choice::Open, 0664, 077, Act::Nothing, 0664, kBefore, 0, 0, 0, 0664},
        {"her open hand-in, written in place", Choice::Open, 0664, 077, Act::Nothing, 0664, kBefore, EPERM,
         EPERM, EPERM, 0664},
        {"her listing narrowed to 0640, umask 022", Choice::NewOrOwn, 0640, 022, Act::Nothing, 0664, kBefore,
         0, 0, 0, 0640},
        {"a new listing, umask 077", Choice::NewOrOwn, 0, 077, Act::Nothing, 0664, kBefore, 0, 0, 0, 0600},
        {"her open hand-in, written again by a rename of hers before the save", Choice::Open, 0664, 077,
         Act::MoveHandIn, 0664, kBefore, 0, 0, 0, 0664},
        {"her open hand-in, written again by a rename of hers at the exchange", Choice::Open, 0664, 077,
         Act::MoveHandIn, 0664, kAfterTheWrite, 0, 0, 0, 0664},
        {"umask 022, her open private file, her hand-in moved over it before the save", Choice::Open, 0600,
         022, Act::MoveHandIn, 0664, kBefore, 0, 0, 0, 0600},
        {"umask 022, her open private file, her hand-in moved over it, written in place", Choice::Open, 0600,
         022, Act::MoveHandIn, 0664, kBefore, EPERM, EPERM, EPERM, 0600},
        {"umask 022, her open private file removed before the save", Choice::Open, 0600, 022, Act::Remove,
         0664, kBefore, 0, 0, 0, 0600},
        {"her open file widened to 0664 after she chose it", Choice::Open, 0600, 077, Act::Widen, 0664,
         kBefore, 0, 0, 0, 0664},
        {"her open private file made 0664 by her, then written again by a rename of hers", Choice::Open, 0600,
         077, Act::WidenThenRewrite, 0664, kBefore, 0, 0, 0, 0664, true},
        {"the same, written in place", Choice::Open, 0600, 077, Act::WidenThenRewrite, 0664, kBefore, EPERM,
         EPERM, EPERM, 0664, true},
        {"the same, her choice holding nothing", Choice::Open, 0600, 077, Act::WidenThenRewrite, 0664,
         kBefore, 0, 0, 0, 0600},
        {"held, her private file, her hand-in moved over it", Choice::Open, 0600, 022, Act::MoveHandIn, 0664,
         kBefore, 0, 0, 0, 0600, true},
        {"umask 022, her open 0640 file removed as the exchange is refused: a new file", Choice::Open, 0640,
         022, Act::Remove, 0664, kAtTheExchange, 0, 0, 0, 0640},
        {"her open read-only file, written again by a copy of hers", Choice::Open, 0444, 022, Act::MoveHandIn,
         0644, kBefore, 0, 0, 0, 0644},
        {"the same, her choice holding it", Choice::Open, 0444, 022, Act::MoveHandIn, 0644, kBefore, 0, 0, 0,
         0644, true},
    };
    const std::string handIn = "her hand-in\r\n", work = "her work\r\n";
    std::string notHere;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto dir = freshDir("rights");
        const fs::path folder = dir / "class";
        fs::create_directories(folder);
        const std::string path = (folder / "prog.awl").string(), other = (folder / "consegna.awl").string();
        ASSERT_TRUE(giveFile(other, handIn, kSecondUser));
        ASSERT_EQ(::chmod(other.c_str(), c.moved), 0);
        if (c.before != 0) {
            ASSERT_TRUE(giveFile(path, "her old text\r\n", kSecondUser));
            ASSERT_EQ(::chmod(path.c_str(), c.before), 0);
        }
        ASSERT_EQ(::chown(folder.c_str(), 0, kSecondUser), 0);
        ASSERT_EQ(::chmod(folder.c_str(), 02770), 0);
        SaveChoice choice = c.choice == Choice::Open ? SaveChoice::thisFile(identityAt(path)) : SaveChoice();
        if (c.held) {
            std::string read;
            ASSERT_TRUE(readFileBytes(path, read, kNoSizeBound, nullptr, &choice.file));
            ASSERT_TRUE(choice.file.held);
        }
        const auto act = [&] {
            if (c.act == Act::Widen || c.act == Act::WidenThenRewrite) ::chmod(path.c_str(), 0664);
            if (c.act == Act::MoveHandIn || c.act == Act::WidenThenRewrite)
                ::rename(other.c_str(), path.c_str());
            if (c.act == Act::LinkHandIn || c.act == Act::Remove) ::unlink(path.c_str());
            if (c.act == Act::LinkHandIn) ::link(other.c_str(), path.c_str());
        };
        if (c.at == kBefore) act();
        const RootHand classmate(act);
        const int result = inChild([&] {
            if (!becomeSecondUser()) return 2;
            ::umask(c.umask);
            if (!refuseRenames(c.flags, c.links, c.renames)) return 3;
            if (c.at == kAfterTheWrite)
                internal::afterTemporaryWritten = [&](int, const std::string&) { classmate.act(); };
            // The rights of the temporary file as the first rename or link that goes through takes
            // it.
            const auto atTheRename = std::make_shared<mode_t>(0);
            const auto exchanged = std::make_shared<bool>(false);
            if (!test_syscalls::superviseCalls(
                    {SYS_renameat2, kRename, SYS_linkat},
                    [&c, &classmate, atTheRename, exchanged](const seccomp_notif& call) {
                        if (c.at == kAtTheExchange && call.data.nr == SYS_renameat2 && !*exchanged) {
                            *exchanged = true;
                            classmate.act();
                            return EPERM;
                        }
                        struct stat temp {};
                        if (*atTheRename == 0 && ::fstatat(int(call.data.args[0]),
                                                           reinterpret_cast<const char*>(call.data.args[1]),
                                                           &temp, AT_SYMLINK_NOFOLLOW) == 0)
                            *atTheRename = temp.st_mode;
                        return 0;
                    }))
                return 3;
            int error = 0;
            const bool saved = c.choice == Choice::Open
                                   ? writeChosenFile(path, work, kNoSizeBound, choice, &error)
                                   : writeNewOrOwnFile(path, work, kNoSizeBound, {}, &error);
            if (!saved) return 10 + error % 100;
            // The next save's choice.
            if (c.choice == Choice::Open && (choice.file.access.mode() != c.after || !choice.file.held))
                return 6;
            // What stood under the name from the start gave the temporary file its rights then.
            return c.at == kBefore && (*atTheRename & 0777 & ~c.after) != 0 ? 5 : 0;
        });
        if (result == 3) {
            notHere += std::string(notHere.empty() ? "" : "; ") + c.what;
            fs::remove_all(dir);
            continue;
        }
        EXPECT_EQ(result, 0);
        std::string back;
        ASSERT_TRUE(brenvik::test_files::readBack(path, back));
        EXPECT_EQ(back, work);
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.after);
        EXPECT_EQ(st.st_uid, kSecondUser);
        // Her other name of a hard-linked file keeps its text, unless the save had to write in
        // place.
        if (c.act == Act::LinkHandIn) {
            ASSERT_TRUE(brenvik::test_files::readBack(other, back));
            EXPECT_EQ(back, handIn);
        }
        fs::remove_all(dir);
    }
    if (!notHere.empty()) GTEST_SKIP() << "no seccomp filter on this machine: " << notHere;
}

// Her work carries the whole access of the file she chose, never its mode bits alone: its ACL as
// she set it, every entry and the mask (the teacher she shared it with reads it, the class does
// not; an entry her mask hides comes back with her next chmod, as after cp -p), and its group
// (rights she gave the teacher's group go to no other group, whatever file of hers a classmate
// moves under the name); a new file gets what the folder gives any program's new file, its default
// ACL included, and is run by nobody. Where the ACL cannot be given, read or taken away, her work
// gets fewer rights, never more: nobody her ACL kept out reads it, written in place too, and an
// unreadable ACL, hers, the folder's default or that of the file her work is narrowed by, leaves it
// to her alone; the save then tells her that her work lost its ACL, never where the file system has
// none. Where the ACL cannot be given and the mode is refused too, the save fails and her file
// stays as it was. Her, the teacher and a classmate share the class group; she and the teacher a
// group of their own; an outsider is in neither. The class folder is 2771, the saves run as her;
// who reads the saved file is asked of the system, each reader in a child of its own.
TEST(AtomicSave, HerWorkCarriesTheWholeAccessOfTheFileSheChose) {
    namespace fs = std::filesystem;
    if (::geteuid() != 0) GTEST_SKIP() << "other users exist only when the tests run as root";
    using test_acl::User;
    constexpr gid_t kClass = 3000, kDuo = 3100;
    constexpr uid_t kTeacher = 65530, kOutsider = 65531;
    const User her{kSecondUser, {kSecondUser, kClass, kDuo}};
    const User teacher{kTeacher, {kTeacher, kClass, kDuo}};
    const User classmate{kThirdUser, {kThirdUser, kClass}};
    const User outsider{kOutsider, {kOutsider}};
    // What she chose: her file, his file she opened (the classmate's), a new name, or the listing
    // of a diagram.
    enum class Kind { Open, OpenHis, NewName, Listing };
    // By a rename, written in place (the folder refuses renames), on a file system that takes
    // no ACL (fsetxattr fails as there), where the ACL cannot be given (the disk is full), where
    // it can be neither given nor taken away (fsetxattr and fremovexattr fail), where it cannot be
    // read (getxattr fails; also written in place), on one that holds neither ACLs nor a mode of
    // each file's own (FAT: fchmod fails too), or where the ACL cannot be given and the mode is
    // then refused as well, on a file system that has ACLs (fsetxattr and fchmod fail).
    enum class How {
        Rename,
        InPlace,
        NoAcls,
        AclNotGiven,
        AclStuck,
        AclUnreadable,
        UnreadInPlace,
        FixedModes,
        ModeRefused
    };
    // A file made for the case: its group, and its mode or its ACL; none where mode is 0.
    struct Made {
        gid_t group = 0;
        mode_t mode = 0;
        const char* acl = "";
    };
    const auto file = [](gid_t group, mode_t mode, const char* acl = "") { return Made{group, mode, acl}; };
    const Made none;
    const Made classGroup = file(kClass, 0664);
    // Her chmod after the save (none where mode is 0), and who may then read and write the file.
    struct After {
        mode_t mode = 0;
        const char* readers = "";
        const char* writers = "";
    };
    const After nothing;
    const char* const kForTeacher = "u::rw,u:65530:r,g::-,m::r,o::-";
    const char* const kTeacherReadsNewFiles = "u::rwx,u:65530:rx,g::-,m::rx,o::-";
    const char* const kHiddenFromTeacher = "u::rw,u:65530:r,g::-,m::-,o::-";
    const char* const kClassmateKeptOut = "u::rw,u:65534:-,g::r,m::r,o::r";
    const struct Case {
        const char* what;
        Kind kind;
        Made chosen;  // the file she chose, or the diagram of the listing
        Made listing; // her earlier listing
        const char* folderAcl;
        Made moved; // her file that the classmate moves under the name before the save
        How how;
        mode_t umask;
        const char* readers; // t: the teacher, c: the classmate, o: the outsider
        After after;
        bool told = false;   // the save tells that her work lost its ACL
        bool unheld = false; // her choice holds no file, as a dialog's choice of a file not open
        int refused = 0;     // the save fails with it, her file as it was (readers: of that file)
    } cases[] = {
        {"her private file shared with the teacher by an ACL", Kind::Open, file(kClass, 0600, kForTeacher),
         none, "", none, How::Rename, 077, "t", nothing},
        {"the same, umask 022", Kind::Open, file(kClass, 0600, kForTeacher), none, "", none, How::Rename, 022,
         "t", nothing},
        {"the same, written in place", Kind::Open, file(kClass, 0600, kForTeacher), none, "", none,
         How::InPlace, 077, "t", nothing},
        {"the same, on a file system without ACLs", Kind::Open, file(kClass, 0600, kForTeacher), none, "",
         none, How::NoAcls, 022, "", nothing},
        {"the same, its ACL unreadable at the save", Kind::Open, file(kClass, 0600, kForTeacher), none, "",
         none, How::AclUnreadable, 022, "", nothing, true},
        {"the same, written in place", Kind::Open, file(kClass, 0600, kForTeacher), none, "", none,
         How::UnreadInPlace, 022, "", nothing, true},
        {"the teacher's entry and the group's hidden by her mask, then her chmod 640",
         Kind::Open,
         file(kClass, 0600, "u::rw,u:65530:r,g::r,m::-,o::-"),
         none,
         "",
         none,
         How::Rename,
         077,
         "",
         {0640, "tc", ""}},
        {"the same, written in place",
         Kind::Open,
         file(kClass, 0600, "u::rw,u:65530:r,g::r,m::-,o::-"),
         none,
         "",
         none,
         How::InPlace,
         077,
         "",
         {0640, "tc", ""}},
        {"the teacher's writing hidden by her mask, then her chmod 660",
         Kind::Open,
         file(kClass, 0640, "u::rw,u:65530:rw,g::-,m::r,o::-"),
         none,
         "",
         none,
         How::Rename,
         022,
         "t",
         {0660, "t", "t"}},
        {"a listing and its diagram hiding the teacher's entry, then her chmod 640",
         Kind::Listing,
         file(kClass, 0600, kHiddenFromTeacher),
         file(kClass, 0600, kHiddenFromTeacher),
         "",
         none,
         How::Rename,
         077,
         "",
         {0640, "t", ""}},
        {"her ACL naming nobody, its mask hiding the group's reading, then her chmod 640",
         Kind::Open,
         file(kClass, 0600, "u::rw,g::r,m::-,o::-"),
         none,
         "",
         none,
         How::Rename,
         077,
         "",
         {0640, "tc", ""}},
        {"the teacher's entry and the group's hidden by her mask, its ACL not given", Kind::Open,
         file(kClass, 0600, "u::rw,u:65530:r,g::r,m::-,o::-"), none, "", none, How::AclNotGiven, 022, "",
         nothing, true},
        {"her ACL naming nobody, its mask wider than the group's entry, its ACL not given", Kind::Open,
         file(kClass, 0600, "u::rw,g::-,m::r,o::-"), none, "", none, How::AclNotGiven, 022, "", nothing,
         true},
        {"her file shared with the teacher, its ACL not given and its mode refused", Kind::Open,
         file(kClass, 0600, kForTeacher), none, "", none, How::ModeRefused, 022, "t", nothing, false, false,
         EPERM},
        {"her file shared with the teacher, her choice holding nothing, her class-group file moved over "
         "it, ACLs unreadable at the save",
         Kind::Open, file(kClass, 0600, kForTeacher), none, "", classGroup, How::AclUnreadable, 022, "",
         nothing, true, true},
        {"the same, that file written in place", Kind::Open, file(kClass, 0600, kForTeacher), none, "",
         classGroup, How::UnreadInPlace, 022, "", nothing, true, true},
        {"her file shared with the teacher's group by a named group", Kind::Open,
         file(kClass, 0600, "u::rw,g::-,g:3100:r,m::r,o::-"), none, "", none, How::Rename, 077, "t", nothing},
        {"her 0644 file keeping the classmate out, its ACL not given", Kind::Open,
         file(kClass, 0644, kClassmateKeptOut), none, "", none, How::AclNotGiven, 022, "", nothing, true},
        {"the same, its ACL unreadable", Kind::Open, file(kClass, 0644, kClassmateKeptOut), none, "", none,
         How::AclUnreadable, 022, "", nothing, true},
        {"her 0644 teacher-group file keeping the class group out, its ACL not given", Kind::Open,
         file(kDuo, 0644, "u::rw,g::r,g:3000:-,m::r,o::r"), none, "", none, How::AclNotGiven, 022, "t",
         nothing, true},
        {"her teacher-group file in a folder whose default names the classmate, its ACL stuck", Kind::Open,
         file(kDuo, 0640), none, "u::rwx,u:65534:r,g::r,m::r,o::-", none, How::AclStuck, 022, "", nothing,
         true},
        {"a new name on a file system of fixed modes", Kind::NewName, none, none, "", none, How::FixedModes,
         022, "", nothing},
        {"her teacher-group file, her class-group file moved over it, there", Kind::Open, file(kDuo, 0640),
         none, "", classGroup, How::FixedModes, 022, "", nothing},
        {"a new name in a folder whose default ACL lets the teacher read", Kind::NewName, none, none,
         kTeacherReadsNewFiles, none, How::Rename, 077, "t", nothing},
        {"the same, that default unreadable", Kind::NewName, none, none, kTeacherReadsNewFiles, none,
         How::AclUnreadable, 022, "", nothing, true},
        {"a new name in a folder whose default ACL lets the group and everyone read and search",
         Kind::NewName, none, none, "u::rwx,g::rx,o::rx", none, How::Rename, 077, "tco", nothing},
        {"a listing she shared with the classmate, its diagram now private, written in place, its ACL "
         "unreadable",
         Kind::Listing, file(kClass, 0600), file(kClass, 0600, "u::rw,u:65534:r,g::-,m::r,o::-"), "", none,
         How::UnreadInPlace, 022, "", nothing, true},
        {"a new listing there of her diagram, which the teacher reads", Kind::Listing,
         file(kClass, 0600, kForTeacher), none, kTeacherReadsNewFiles, none, How::Rename, 077, "t", nothing},
        {"the same, of her private diagram", Kind::Listing, file(kClass, 0600), none, kTeacherReadsNewFiles,
         none, How::Rename, 077, "", nothing},
        {"her teacher-group file, her class-group file moved over it", Kind::Open, file(kDuo, 0640), none, "",
         classGroup, How::Rename, 077, "t", nothing},
        {"the same, nothing moved", Kind::Open, file(kDuo, 0640), none, "", none, How::Rename, 077, "t",
         nothing},
        {"the same moved, written in place", Kind::Open, file(kDuo, 0640), none, "", classGroup, How::InPlace,
         022, "", nothing},
        {"her class-group hand-in, her private file moved over it", Kind::Open, classGroup, none, "",
         file(kClass, 0600), How::Rename, 022, "", nothing},
        {"her teacher-group file in a folder whose default ACL lets the classmate read", Kind::Open,
         file(kDuo, 0640), none, "u::rwx,u:65534:r,g::-,m::r,o::-", none, How::Rename, 022, "t", nothing},
        {"the listing of her teacher-group diagram, her class-group file moved over her private one",
         Kind::Listing, file(kDuo, 0640), file(kClass, 0600), "", classGroup, How::Rename, 077, "", nothing},
        {"a listing shared with the teacher by an ACL, as its diagram is", Kind::Listing,
         file(kClass, 0600, kForTeacher), file(kClass, 0600, kForTeacher), "", none, How::Rename, 077, "t",
         nothing},
        {"his file she opened, widened by him, her class-group file moved over it", Kind::OpenHis,
         file(kClass, 0640), none, "", classGroup, How::Rename, 022, "tc", nothing},
        {"her class-group hand-in, as every day", Kind::Open, classGroup, none, "", none, How::Rename, 077,
         "tco", nothing},
    };
    const std::string work = "her work\r\n";
    const auto who = [&](const std::string& path, bool (*may)(const std::string&, const User&)) {
        std::string letters;
        for (const auto& [letter, user] : {std::pair{'t', teacher}, {'c', classmate}, {'o', outsider}})
            if (may(path, user)) letters += letter;
        return letters;
    };
    std::string notHere;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto dir = freshDir("access");
        const fs::path folder = dir / "class";
        fs::create_directories(folder);
        ASSERT_EQ(::chown(folder.c_str(), 0, kClass), 0);
        ASSERT_EQ(::chmod(folder.c_str(), 02771), 0);
        const std::string path = (folder / "consegna.awl").string(),
                          diagram = (folder / "consegna.kop").string(),
                          other = (folder / "altro.awl").string();
        const auto make = [&](const std::string& file, const Made& m, uid_t owner) {
            ASSERT_TRUE(writeFileAtomic(file, "her old text\r\n"));
            ASSERT_EQ(::chown(file.c_str(), owner, m.group), 0);
            ASSERT_EQ(::chmod(file.c_str(), m.mode), 0);
            if (*m.acl != '\0') {
                const int error = test_acl::setAcl(file, m.acl);
                if (error == EOPNOTSUPP) GTEST_SKIP() << "the file system of the tests has no ACLs";
                ASSERT_EQ(error, 0);
            }
        };
        if (c.moved.mode != 0) make(other, c.moved, kSecondUser);
        SaveChoice choice = SaveChoice::newFile();
        if (c.kind == Kind::Open || c.kind == Kind::OpenHis) {
            make(path, c.chosen, c.kind == Kind::OpenHis ? kThirdUser : kSecondUser);
            choice = SaveChoice::thisFile({});
        } else if (c.kind == Kind::Listing) {
            make(diagram, c.chosen, kSecondUser);
            if (c.listing.mode != 0) make(path, c.listing, kSecondUser);
        }
        // Given after her files were made: the folder's default is for files made from now on.
        if (*c.folderAcl != '\0') {
            const int error = test_acl::setAcl(folder.string(), c.folderAcl, true);
            if (error == EOPNOTSUPP) GTEST_SKIP() << "the file system of the tests has no ACLs";
            ASSERT_EQ(error, 0);
        }
        if (::testing::Test::HasFatalFailure() || ::testing::Test::IsSkipped()) return;
        // Read as a window reads it: the choice holds the file.
        FileIdentity source;
        std::string read;
        ASSERT_TRUE(readFileBytes(c.kind == Kind::Listing ? diagram : path, read, kNoSizeBound, nullptr,
                                  c.kind == Kind::Listing ? &source : &choice.file) ||
                    c.kind == Kind::NewName);
        if (c.unheld) choice.file.held.reset();
        if (c.kind == Kind::OpenHis) {
            ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
        }
        if (c.moved.mode != 0) {
            ASSERT_EQ(::rename(other.c_str(), path.c_str()), 0);
        }
        const int result = inChild([&] {
            if (!test_acl::become(her)) return 2;
            ::umask(c.umask);
            if ((c.how == How::InPlace || c.how == How::UnreadInPlace) && !refuseRenames(EPERM, EPERM, EPERM))
                return 3;
            if (c.how == How::NoAcls && !filterSyscall(SYS_fsetxattr, EOPNOTSUPP)) return 3;
            if (c.how == How::AclNotGiven && !filterSyscall(SYS_fsetxattr, ENOSPC)) return 3;
            if (c.how == How::AclStuck &&
                !(filterSyscall(SYS_fsetxattr, EIO) && filterSyscall(SYS_fremovexattr, EIO)))
                return 3;
            if (c.how == How::FixedModes &&
                !(filterSyscall(SYS_fsetxattr, EOPNOTSUPP) && filterSyscall(SYS_fremovexattr, EOPNOTSUPP) &&
                  filterSyscall(SYS_fchmod, EPERM)))
                return 3;
            if ((c.how == How::AclUnreadable || c.how == How::UnreadInPlace) &&
                !(filterSyscall(SYS_fgetxattr, EIO) && filterSyscall(SYS_getxattr, EIO)))
                return 3;
            if (c.how == How::ModeRefused &&
                !(filterSyscall(SYS_fsetxattr, ENOSPC) && filterSyscall(SYS_fchmod, EPERM)))
                return 3;
            int error = 0;
            bool told = false;
            const bool saved = c.kind == Kind::Listing
                                   ? writeNewOrOwnFile(path, work, kNoSizeBound, source, &error, &told)
                                   : writeChosenFile(path, work, kNoSizeBound, choice, &error, &told);
            if (!saved) return 10 + error % 100;
            return told == c.told ? 0 : 4;
        });
        if (result == 3) {
            notHere += std::string(notHere.empty() ? "" : "; ") + c.what;
            fs::remove_all(dir);
            continue;
        }
        EXPECT_EQ(result, c.refused == 0 ? 0 : 10 + c.refused % 100);
        std::string back;
        ASSERT_TRUE(brenvik::test_files::readBack(path, back));
        EXPECT_EQ(back, c.refused == 0 ? work : "her old text\r\n");
        EXPECT_EQ(who(path, test_acl::reads), c.readers);
        // Her text is no program: nobody may run it, whatever a folder's default gives.
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0111, 0u);
        if (c.after.mode != 0) {
            ASSERT_EQ(::chmod(path.c_str(), c.after.mode), 0);
            EXPECT_EQ(who(path, test_acl::reads), c.after.readers) << "after her chmod";
            EXPECT_EQ(who(path, test_acl::writes), c.after.writers) << "after her chmod";
        }
        fs::remove_all(dir);
    }
    if (!notHere.empty()) GTEST_SKIP() << "no seccomp filter on this machine: " << notHere;
}

// Her file whose ACL cannot be read, written in place (the folder refuses renames), is left to her
// alone and that save tells her so; the rights it was given are then known. A later save that
// carries that choice tells nothing: her file removed, her choice holding no file (as one the
// window could not hold), her work gets the rights her choice knows and loses no ACL on the way.
// Both saves in one child of hers: the first one's getxattr and renames fail, the second one's go.
TEST(AtomicSave, AnAclLostInPlaceIsToldByThatSaveAlone) {
    namespace fs = std::filesystem;
    const auto dir = freshDir("told_once");
    const fs::path folder = dir / "class";
    fs::create_directories(folder);
    const std::string path = (folder / "consegna.awl").string();
    ASSERT_TRUE(writeFileAtomic(path, "her old text\r\n"));
    const int given = test_acl::setAcl(path, "u::rw,u:65530:r,g::-,m::r,o::-");
    if (given == EOPNOTSUPP) GTEST_SKIP() << "the file system of the tests has no ACLs";
    ASSERT_EQ(given, 0);
    ASSERT_EQ(::chown(path.c_str(), saverUid(), saverUid()), 0);
    ASSERT_EQ(::chown(folder.c_str(), saverUid(), saverUid()), 0);
    const int result = asSaver([&] {
        SaveChoice choice = SaveChoice::thisFile({});
        std::string read;
        if (!readFileBytes(path, read, kNoSizeBound, nullptr, &choice.file)) return 4;
        const auto first = std::make_shared<std::atomic<bool>>(true);
        if (!test_syscalls::superviseCalls({SYS_fgetxattr, SYS_getxattr, SYS_renameat2, kRename, SYS_linkat},
                                           [first](const seccomp_notif& call) {
                                               if (!*first) return 0;
                                               const bool reading = call.data.nr == SYS_fgetxattr ||
                                                                    call.data.nr == SYS_getxattr;
                                               return reading ? EIO : EPERM;
                                           }))
            return 3;
        bool told = false;
        if (!writeChosenFile(path, "her work\r\n", kNoSizeBound, choice, nullptr, &told) || !told) return 5;
        *first = false;
        choice.file.held.reset();
        if (::unlink(path.c_str()) != 0) return 6;
        if (!writeChosenFile(path, "her work again\r\n", kNoSizeBound, choice, nullptr, &told)) return 7;
        return told ? 8 : 0;
    });
    if (result == 3) GTEST_SKIP() << "no seccomp filter on this machine";
    EXPECT_EQ(result, 0);
    fs::remove_all(dir);
}

// An ACL travels whole whatever its size: one of thousands of entries, larger than any first guess
// at its size, comes back entry for entry after her save (on tmpfs, which keeps ACLs of any size).
TEST(AtomicSave, AnAclOfAnySizeTravelsWhole) {
    namespace fs = std::filesystem;
    if (::geteuid() != 0) GTEST_SKIP() << "only root may mount the disk of large ACLs";
    const TmpfsDisk disk("large_acl", "1m");
    if (!disk.mounted) GTEST_SKIP() << "no tmpfs mount on this machine";
    const std::string path = (disk.at / "consegna.awl").string();
    ASSERT_TRUE(giveFile(path, "her old text\r\n", kSecondUser));
    std::string acl = "u::rw";
    for (unsigned uid = 100000; uid < 104000; ++uid)
        acl += ",u:" + std::to_string(uid) + (uid % 2 ? ":r" : ":rw");
    acl += ",g::r,m::r,o::-";
    const int given = test_acl::setAcl(path, acl);
    if (given == EOPNOTSUPP || given == ENOSPC) GTEST_SKIP() << "no ACL of that size on this machine";
    ASSERT_EQ(given, 0);
    const auto stored = [&] {
        std::string bytes(1 << 16, '\0');
        const ssize_t n = ::getxattr(path.c_str(), "system.posix_acl_access", bytes.data(), bytes.size());
        bytes.resize(n < 0 ? 0 : std::size_t(n));
        return bytes;
    };
    const std::string before = stored();
    ASSERT_GT(before.size(), std::size_t(16384));
    SaveChoice choice = SaveChoice::thisFile({});
    std::string read;
    ASSERT_TRUE(readFileBytes(path, read, kNoSizeBound, nullptr, &choice.file));
    EXPECT_EQ(asSaver([&] { return writeChosenFile(path, "her work\r\n", kNoSizeBound, choice) ? 0 : 1; }),
              0);
    EXPECT_TRUE(stored() == before) << "the ACL changed";
}

// A file is one file only with the same device, number and owner, and the same birth where both
// looks know it: the owner alone tells a classmate's file given a freed number apart where the file
// system records no births (NFS).
TEST(FileIdentity, IsOneFileOnlyWithItsOwnerAndWhereKnownItsBirth) {
    const FileIdentity hers{.known = true,
                            .device = 8,
                            .inode = 42,
                            .owner = 1000,
                            .birthKnown = true,
                            .birthSeconds = 1700000000,
                            .birthNanoseconds = 5,
                            .access = {},
                            .held = nullptr};
    const auto with = [&](const std::function<void(FileIdentity&)>& change) {
        FileIdentity id = hers;
        change(id);
        return id;
    };
    const auto noBirth = [](FileIdentity& id) { id.birthKnown = false; };
    const auto his = [](FileIdentity& id) { id.owner = 1001; };
    const struct Case {
        const char* what;
        FileIdentity a, b;
        bool same;
    } cases[] = {
        {"the same look", hers, hers, true},
        {"the birth unknown on one", hers, with(noBirth), true},
        {"another owner, births unknown on both", with(noBirth), with([&](FileIdentity& id) {
             noBirth(id);
             his(id);
         }),
         false},
        {"another owner, the birth unknown on one", hers, with([&](FileIdentity& id) {
             noBirth(id);
             his(id);
         }),
         false},
        {"another owner, the same birth", hers, with(his), false},
        {"a later birth", hers, with([](FileIdentity& id) { id.birthNanoseconds = 6; }), false},
        {"another number", hers, with([](FileIdentity& id) { id.inode = 43; }), false},
        {"another device", hers, with([](FileIdentity& id) { id.device = 9; }), false},
        {"an unknown file", hers, FileIdentity{}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.a == c.b, c.same);
        EXPECT_EQ(c.b == c.a, c.same);
    }
}

// What stands under the name of a file that no dialog named is told one way wherever the save finds
// it: before the save, landing there after its first look, when the new name is taken by a rename
// that never replaces, by a link, or by a look and a plain rename, or landing right after the
// rename. His file is never written and keeps its place; the save is the second user's in a class
// folder (2770), or in a sticky one (1777), where the folder itself refuses to give his name to
// her file.
TEST(AtomicSave, AFileNoDialogNamedIsToldOneWayWhereverItIsFound) {
    namespace fs = std::filesystem;
    if (::geteuid() != 0) GTEST_SKIP() << "a second user exists only when the tests run as root";
    enum class Lands { Before, AfterTheWrite, AfterTheRename };
    enum class What { HisFile, HisLink, HisFolder, HisPipe };
    const struct Case {
        const char* what;
        What stands;
        Lands when;
        mode_t folder;
        int flags; // every rename with flags fails with it (0: none does)
        int links; // every link fails with it
        int error;
    } cases[] = {
        {"his file, before the save", What::HisFile, Lands::Before, 02770, 0, 0, kNotHerFile},
        {"his file, after the first look", What::HisFile, Lands::AfterTheWrite, 02770, 0, 0, kNotHerFile},
        {"his file, after the first look, no flags", What::HisFile, Lands::AfterTheWrite, 02770, EINVAL, 0,
         kNotHerFile},
        {"his file, after the first look, neither flags nor links", What::HisFile, Lands::AfterTheWrite,
         02770, EINVAL, EPERM, kNotHerFile},
        {"his link, before the save", What::HisLink, Lands::Before, 02770, 0, 0, ELOOP},
        {"his link, after the first look", What::HisLink, Lands::AfterTheWrite, 02770, 0, 0, ELOOP},
        {"his folder, after the first look", What::HisFolder, Lands::AfterTheWrite, 02770, 0, 0, EISDIR},
        {"his pipe, after the first look", What::HisPipe, Lands::AfterTheWrite, 02770, 0, 0,
         kNotARegularFile},
        {"his file, right after the rename", What::HisFile, Lands::AfterTheRename, 02770, 0, 0, kNotHerFile},
        {"his pipe, right after the rename", What::HisPipe, Lands::AfterTheRename, 02770, 0, 0,
         kNotARegularFile},
        {"his file, before the save, sticky folder", What::HisFile, Lands::Before, 01777, 0, 0, kNotHerFile},
        {"his file, after the first look, sticky folder", What::HisFile, Lands::AfterTheWrite, 01777, 0, 0,
         kNotHerFile},
        {"his file, after the first look, no flags, sticky folder", What::HisFile, Lands::AfterTheWrite,
         01777, EINVAL, 0, kNotHerFile},
    };
    std::string notHere;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto dir = freshDir("told_one_way");
        const fs::path folder = dir / "class";
        fs::create_directories(folder);
        const std::string path = (folder / "prova.awl").string(), his = (folder / "suo.awl").string();
        switch (c.stands) {
        case What::HisFile:
            ASSERT_TRUE(giveFile(his, "his\r\n", kThirdUser));
            break;
        case What::HisLink:
            ASSERT_EQ(::symlink("altro.awl", his.c_str()), 0);
            break;
        case What::HisFolder:
            ASSERT_EQ(::mkdir(his.c_str(), 0777), 0);
            break;
        case What::HisPipe:
            ASSERT_EQ(::mkfifo(his.c_str(), 0666), 0);
            break;
        }
        ASSERT_EQ(::lchown(his.c_str(), kThirdUser, kThirdUser), 0);
        ASSERT_EQ(::chown(folder.c_str(), 0, kSecondUser), 0);
        ASSERT_EQ(::chmod(folder.c_str(), c.folder), 0);
        const auto land = [&] { ::rename(his.c_str(), path.c_str()); };
        if (c.when == Lands::Before) land();
        const auto before =
            c.when == Lands::Before ? entriesIn(folder) : std::map<std::string, std::string>{};
        const RootHand classmate(land);
        const int result = inChild([&] {
            if (!becomeSecondUser()) return 2;
            if (!refuseRenames(c.flags, c.links)) return 3;
            if (c.when == Lands::AfterTheWrite)
                internal::afterTemporaryWritten = [&](int, const std::string&) { classmate.act(); };
            const auto ran = std::make_shared<bool>(false);
            if (c.when == Lands::AfterTheRename && !atTheLookAfterTheRename(
                                                       "prova.awl",
                                                       [&](int) {
                                                           classmate.act();
                                                           return 0;
                                                       },
                                                       ran))
                return 3;
            int error = 0;
            if (writeNewOrOwnFile(path, "her listing\r\n", kNoSizeBound, {}, &error)) return 4;
            if (c.when == Lands::AfterTheRename && !*ran) return 5;
            // 0 when told as it should be, else 1 (an exit code holds no code of the save's own).
            return error == c.error ? 0 : 1;
        });
        if (result == 3) {
            notHere += std::string(notHere.empty() ? "" : "; ") + c.what;
            fs::remove_all(dir);
            continue;
        }
        EXPECT_EQ(result, 0);
        const auto after = entriesIn(folder);
        EXPECT_EQ(after.size(), 1u);
        EXPECT_EQ(after.count("prova.awl"), 1u);
        if (c.when == Lands::Before) {
            EXPECT_EQ(after, before);
        }
        fs::remove_all(dir);
    }
    if (!notHere.empty()) GTEST_SKIP() << "no seccomp filter on this machine: " << notHere;
}

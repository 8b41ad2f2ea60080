#include "common/core/text_file.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace brenvik;

namespace {

// A folder of its own for one test, named after `what` and the run's seed.
std::filesystem::path freshDir(const std::string& what) {
    return std::filesystem::temp_directory_path() /
           ("brenvik_text_file_" + what + "_" +
            std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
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
    if (pid == 0) ::_exit(body());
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
bool becomeSecondUser() {
    const gid_t group = kSecondUser;
    return ::setgroups(1, &group) == 0 && ::setresgid(group, group, group) == 0 &&
           ::setresuid(kSecondUser, kSecondUser, kSecondUser) == 0;
}

} // namespace

TEST(TextFile, SplitsOnCrLfLoneCrAndLoneLf) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitLines(c.text), c.lines) << c.text;
}

TEST(TextFile, Cp1252RoundTripsThroughUtf8) {
    const std::string bytes = "Citt\xE0 \x80 \x93x\x94";
    EXPECT_EQ(cp1252ToUtf8(bytes), "Citt\u00E0 \u20AC \u201Cx\u201D");
    EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(bytes)), bytes);
    EXPECT_EQ(utf8ToCp1252("\u4E2D\xC3"), "??");
}

TEST(TextFile, AtomicWriteReplacesWholeFileOrNothing) {
    const auto dir = std::filesystem::temp_directory_path() / "brenvik_text_file_test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "a.awl").string();
    ASSERT_TRUE(writeFileAtomic(path, "one\r\n"));
    ASSERT_TRUE(writeFileAtomic(path, "two\r\n"));
    std::string back;
    ASSERT_TRUE(readFileBytes(path, back));
    EXPECT_EQ(back, "two\r\n");
    EXPECT_FALSE(writeFileAtomic((dir / "missing" / "b.awl").string(), "x"));
    EXPECT_FALSE(readFileBytes((dir / "missing" / "b.awl").string(), back));
    std::filesystem::remove_all(dir);
}

// A read-only file is kept, whoever runs the program; a link is written through and stays a link.
TEST(TextFile, AtomicWriteKeepsReadOnlyFilesAndWritesThroughLinks) {
    namespace fs = std::filesystem;
    const auto dir = freshDir("links");
    fs::create_directories(dir / "real");
    const std::string locked = (dir / "locked.awl").string();
    ASSERT_TRUE(writeFileAtomic(locked, "old\r\n"));
    fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_FALSE(writeFileAtomic(locked, "new\r\n"));
    std::string back;
    ASSERT_TRUE(readFileBytes(locked, back));
    EXPECT_EQ(back, "old\r\n");
    EXPECT_EQ(fs::status(locked).permissions() & fs::perms::owner_write, fs::perms::none);

    const fs::path target = dir / "real" / "prog.awl";
    ASSERT_TRUE(writeFileAtomic(target.string(), "one\r\n"));
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const fs::path link = dir / "link.awl";
    fs::create_symlink(target, link);
    ASSERT_TRUE(writeFileAtomic(link.string(), "two\r\n"));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    ASSERT_TRUE(readFileBytes(target.string(), back));
    EXPECT_EQ(back, "two\r\n");
    EXPECT_EQ(fs::status(target).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "real"), fs::directory_iterator{}),
              1); // no leftovers
    fs::remove_all(dir);
}

// A new file gets 0666 less the user's umask; a replaced file keeps the mode it had.
TEST(TextFile, AtomicWriteHonoursTheUmaskForNewFilesOnly) {
    namespace fs = std::filesystem;
    const auto dir = freshDir("umask");
    fs::create_directories(dir);
    struct Case {
        mode_t umask;
        mode_t created;
    };
    const Case cases[] = {{022, 0644}, {077, 0600}, {002, 0664}, {0, 0666}};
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
TEST(TextFile, AtomicWriteThroughDanglingLinkCreatesItsTarget) {
    namespace fs = std::filesystem;
    const auto dir = freshDir("dangling");
    fs::create_directories(dir / "real");
    const fs::path link = dir / "link.awl";
    fs::create_symlink(fs::path("real") / "prog.awl", link); // relative to the link's folder
    ASSERT_TRUE(writeFileAtomic(link.string(), "one\r\n"));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    std::string back;
    ASSERT_TRUE(readFileBytes((dir / "real" / "prog.awl").string(), back));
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
TEST(TextFile, AtomicWriteSavesLongNames) {
    namespace fs = std::filesystem;
    const auto dir = freshDir("long");
    fs::create_directories(dir);
    for (const std::size_t length : {250u, 255u}) {
        const std::string name = std::string(length - 4, 'p') + ".awl";
        const std::string path = (dir / name).string();
        ASSERT_TRUE(writeFileAtomic(path, "one\r\n")) << length;
        ASSERT_TRUE(writeFileAtomic(path, "two\r\n")) << length;
        std::string back;
        ASSERT_TRUE(readFileBytes(path, back));
        EXPECT_EQ(back, "two\r\n");
        EXPECT_EQ(namesIn(dir), std::set<std::string>{name});
        fs::remove(path);
    }
    fs::remove_all(dir);
}

// A save that fails leaves the old file whole and no temporary file. One killed half way leaves
// its temporary file only until the next save of that file, which clears it; other files
// beside it, and a temporary file a running save still holds, stay.
TEST(TextFile, AtomicWriteLeavesNoTemporaryFileBehind) {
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
    ASSERT_TRUE(readFileBytes(path, back));
    EXPECT_EQ(back, "old\r\n");
    EXPECT_EQ(namesIn(dir), mine) << "a failed save left a file";

    EXPECT_EQ(inChild([&] { return limitFileSize(64, false) && writeFileAtomic(path, big) ? 0 : 1; }),
              -SIGXFSZ);
    ASSERT_TRUE(readFileBytes(path, back));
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
    ASSERT_TRUE(readFileBytes(path, back));
    EXPECT_EQ(back, "new\r\n");
    EXPECT_EQ(namesIn(dir), mine) << "the stale temporary file stayed";
    fs::remove_all(dir);
}

// Saving in a shared folder keeps the file its owner's: owner, group and mode stay whoever saves,
// also in a folder with the sticky bit or one the saver may not write, where the file is written
// in place. A file the saver may not write, or a save that cannot get room for the new text, keeps
// the old file byte for byte. Each save runs in a forked child, as root or as a second user.
TEST(TextFile, AtomicWriteKeepsOwnerGroupAndModeInSharedFolders) {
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
        ASSERT_TRUE(readFileBytes(path, back));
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

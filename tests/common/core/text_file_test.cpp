// The one reader of files by name, line splitting and the Windows-1252 <-> UTF-8 mapping.
#include "common/core/text_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/child_run.h"
#include "common/core/atomic_save_internal.h"
#include "common/short_socket.h"
#include "common/syscall_filter.h"
#include "common/test_folder.h"
#include "common/test_users.h"

using namespace brenvik;
namespace fs = std::filesystem;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// The bound the readers are held to here: each program's reader passes its own.
constexpr std::size_t kBound = std::size_t(1) << 20;

class ReadFile : public ::testing::Test {
protected:
    void SetUp() override { dir_ = brenvik::test::freshTestFolder("brenvik_read_file_"); }
    void TearDown() override { fs::remove_all(dir_); }

    // A file of `size` bytes that are holes, taking no room on the disk.
    std::string sparse(const char* name, off_t size) const {
        const std::string path = (dir_ / name).string();
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        EXPECT_GE(fd, 0) << path;
        EXPECT_EQ(::ftruncate(fd, size), 0) << path;
        ::close(fd);
        return path;
    }

    fs::path dir_;
};

// Anything a classmate can put under a student's file name, and a file the student may not read:
// each read ends at once with its reason, the text given unchanged, in a child that a read waiting
// or swelling without end would not survive (ten seconds, 1 GB). The file of another user is read
// by a second user when the tests run as root, and left out otherwise.
TEST_F(ReadFile, RefusesAtOnceWhatIsNotAFileOfBoundedLength) {
    ASSERT_EQ(::mkfifo((dir_ / "pipe.awl").c_str(), 0644), 0);
    const test_files::ShortPathSocket listening;
    ASSERT_TRUE(listening.bound());
    const std::string closed = (dir_ / "closed.awl").string();
    ASSERT_TRUE(writeFileAtomic(closed, "another user's\r\n"));
    ASSERT_EQ(::chmod(closed.c_str(), 0600), 0);
    ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
    fs::create_symlink("/dev/zero", dir_ / "zero.awl");
    fs::create_symlink("/proc/self/pagemap", dir_ / "endless.awl"); // a regular file of length 0
    fs::create_directory(dir_ / "folder.awl");
    struct Case {
        const char* name;
        std::string path;
        int error;
        const char* reason;
        bool byAnotherUser = false;
    };
    const Case cases[] = {
        {"a named pipe", (dir_ / "pipe.awl").string(), kNotARegularFile,
         "Il nome non indica un file ordinario."},
        {"a socket", listening.path(), kNotARegularFile, "Il nome non indica un file ordinario."},
        {"a file of another user only its owner may read", closed, EACCES,
         "Permesso negato: il file non si pu\xF2 leggere.", true},
        {"a link to /dev/zero", (dir_ / "zero.awl").string(), kNotARegularFile,
         "Il nome non indica un file ordinario."},
        {"a sparse file of 100 GB", sparse("huge.awl", off_t(100) << 30), kTooLong,
         "Il file supera la dimensione consentita (1 MiB)."},
        {"one byte past the bound", sparse("over.awl", off_t(kBound) + 1), kTooLong,
         "Il file supera la dimensione consentita (1 MiB)."},
        {"a file that says it is empty and never ends", (dir_ / "endless.awl").string(), kTooLong,
         "Il file supera la dimensione consentita (1 MiB)."},
        {"a folder", (dir_ / "folder.awl").string(), EISDIR, "Il nome indica una cartella, non un file."},
        {"a missing file", (dir_ / "missing.awl").string(), ENOENT, "Il file non esiste."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.path.ends_with("endless.awl") && !fs::exists("/proc/self/pagemap")) continue;
        if (c.byAnotherUser && ::geteuid() != 0) continue;
        test_children::ChildRun run([&]() -> std::string {
            test_children::limitThisChild(10);
            if (c.byAnotherUser && !test_users::become(65533)) return "no second user";
            std::string text = "as it was";
            int error = 0;
            if (readFileBytes(c.path, text, kBound, &error))
                return "read " + std::to_string(text.size()) + " bytes";
            if (error != c.error) return "error " + std::to_string(error);
            if (text != "as it was") return "the text changed";
            const std::string reason = readFailureReason(error, kBound);
            if (reason != c.reason) return "reason " + reason;
            const std::string message = readFailureMessage("Errori nel file AWL", error, kBound);
            if (message != "Errori nel file AWL\r\n" + std::string(c.reason)) return "message " + message;
            return {};
        });
        EXPECT_EQ(run.report(), "");
    }
}

// A file whose reading asks the disk for more than one piece, and one just at the bound, read
// whole.
TEST_F(ReadFile, ReadsARegularFileWhole) {
    std::string text;
    for (int i = 0; text.size() < 200000; ++i)
        text += "LD I0." + std::to_string(i % 8) + " //citt\xE0\r\n";
    ASSERT_TRUE(writeFileAtomic((dir_ / "a.awl").string(), text));
    fs::create_symlink(dir_ / "a.awl", dir_ / "link.awl");
    for (const char* name : {"a.awl", "link.awl"}) {
        // With its bound, and with none: the whole file either way.
        for (const std::size_t bound : {kBound, kNoSizeBound}) {
            std::string back;
            int error = -1;
            EXPECT_TRUE(readFileBytes((dir_ / name).string(), back, bound, &error)) << name;
            EXPECT_EQ(error, 0) << name;
            EXPECT_EQ(back, text) << name;
        }
    }
    std::string atBound;
    EXPECT_TRUE(readFileBytes(sparse("bound.awl", off_t(kBound)), atBound, kBound));
    EXPECT_EQ(atBound, std::string(kBound, '\0'));
    EXPECT_EQ(readFailureMessage("Errori nel file AWL", 0, kBound), "Errori nel file AWL");
}

// The reader takes the file's shared lock: another reader holding it does not hold this one up even
// for a moment (no wait at all here), while an exclusive lock, a save's in place, does.
TEST_F(ReadFile, ReadersShareTheLockThatASaveInPlaceTakesAlone) {
    const std::string path = (dir_ / "letto.awl").string();
    ASSERT_TRUE(writeFileAtomic(path, "LD I0.0\r\n"));
    const struct {
        int held;
        int error;
    } cases[] = {{LOCK_SH, 0}, {LOCK_EX, EBUSY}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held == LOCK_SH ? "another reader" : "a save in place");
        const int held = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_EQ(::flock(held, c.held), 0);
        std::string text;
        EXPECT_EQ(internal::readFile(path, text, kBound, std::chrono::milliseconds(0)), c.error);
        EXPECT_EQ(text, c.error == 0 ? "LD I0.0\r\n" : "");
        ::close(held);
    }
}

// A read that the disk fails, and one for whose text there is no memory, are told with their own
// reasons under the program's message, in a child whose read fails (a seccomp filter) or whose
// memory is held short of the file's length (a sparse file). The memory case is left to builds
// without the address sanitizer, which ends a process whose allocation fails.
TEST_F(ReadFile, ADiskErrorAndALackOfMemoryAreToldWithTheirReasons) {
    ASSERT_TRUE(writeFileAtomic((dir_ / "disco.awl").string(), "LD I0.0\r\n"));
    constexpr std::size_t kLarge = std::size_t(64) << 20;
    struct Case {
        const char* what;
        std::string path;
        std::size_t bound;
        std::function<bool()> prepare; // in the child, before the read; false: not on this machine
        const char* reason;
    };
    const Case cases[] = {
        {"a read the disk fails", (dir_ / "disco.awl").string(), kBound,
         [] { return test_syscalls::filterSyscall(SYS_read, EIO); }, "Errore di lettura dal disco."},
        {"no memory for the text", sparse("grande.awl", off_t(kLarge)), 2 * kLarge,
         [] {
             test_children::limitThisChild(10, kLarge / 4);
             return !kAddressSanitizer;
         },
         "Memoria insufficiente per leggere il file."},
    };
    std::string notHere;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_children::ChildRun run([&]() -> std::string {
            test_children::limitThisChild(10);
            if (!c.prepare()) return "not here";
            std::string text = "as it was";
            int error = 0;
            if (readFileBytes(c.path, text, c.bound, &error)) return "read";
            if (text != "as it was") return "the text changed";
            const std::string message = readFailureMessage("Impossibile leggere il file!", error, c.bound);
            if (message != "Impossibile leggere il file!\r\n" + std::string(c.reason)) return message;
            return {};
        });
        const std::string report = run.report();
        if (report == "not here") {
            notHere += std::string(notHere.empty() ? "" : "; ") + c.what;
            continue;
        }
        EXPECT_EQ(report, "");
    }
    if (!notHere.empty()) GTEST_SKIP() << "not on this machine or build: " << notHere;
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

// The bound a file went past is told in the file dialogs' units: a whole number of them plainly,
// any other size with two decimals after a comma, rounded.
TEST(TextFile, TellsTheBoundOfAFileTooLongInTheDialogsUnits) {
    const std::pair<std::uint64_t, const char*> sizes[] = {
        {0, "0 byte"},
        {1023, "1023 byte"},
        {1024, "1 KiB"},
        {1500, "1,46 KiB"},
        {(std::uint64_t(128) << 10) - 20, "127,98 KiB"},
        {(std::uint64_t(128) << 10) - 1, "128,00 KiB"},
        {std::uint64_t(128) << 10, "128 KiB"},
        {(std::uint64_t(128) << 10) + 1, "128,00 KiB"},
        {std::uint64_t(512) << 10, "512 KiB"},
        {(std::uint64_t(1) << 20) - 1, "1024,00 KiB"},
        {std::uint64_t(11) << 19, "5,50 MiB"},
        {std::uint64_t(3) << 30, "3 GiB"},
    };
    for (const auto& [bytes, text] : sizes)
        EXPECT_EQ(fileSizeText(bytes), text) << bytes;
    EXPECT_EQ(tooLongReason(std::uint64_t(128) << 10), "Il file supera la dimensione consentita (128 KiB).");
}

#include "common/core/text_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

using namespace brenvik;

namespace {

// A folder of its own for one test, named after `what` and the run's seed.
std::filesystem::path freshDir(const std::string& what) {
    return std::filesystem::temp_directory_path() /
           ("brenvik_text_file_" + what + "_" +
            std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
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

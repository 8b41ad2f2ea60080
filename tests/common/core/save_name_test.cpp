// The file a name completed with its extension means, in a class folder where a classmate planted
// names first.
#include "common/core/file_identity.h"
#include "common/core/save_name.h"

#include "common/child_run.h"
#include "common/planted_names.h"
#include "common/test_folder.h"
#include "common/test_users.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace brenvik;
using test::Planted;

namespace {

struct Name {
    const char* name;
    Planted kind;
    bool his;
};

// The student completes "lezione" to "lezione.AWL" (or "nuovo" to "nuovo.KOP") beside what stands
// in the folder: only a regular file of her own whose extension differs only in case is meant, the
// one she has open where several are; whatever else stands there neither takes the name nor blocks
// it.
TEST(FileMeant, IsOnlyTheStudentsOwnRegularFileWhoseExtensionDiffersInCase) {
    const struct Case {
        const char* what;
        std::vector<Name> names;
        const char* open; // the file the window has open, or none
        const char* stated;
        const char* meant;
    } cases[] = {
        {"her file", {{"lezione.awl", Planted::File, false}}, nullptr, "lezione.AWL", "lezione.awl"},
        {"his 0666 file", {{"lezione.aWl", Planted::File, true}}, nullptr, "lezione.AWL", "lezione.AWL"},
        {"his file sorting before hers",
         {{"lezione.AWl", Planted::File, true}, {"lezione.awl", Planted::File, false}},
         nullptr,
         "lezione.AWL",
         "lezione.awl"},
        {"his dangling link",
         {{"lezione.aWl", Planted::DanglingLink, true}},
         nullptr,
         "lezione.AWL",
         "lezione.AWL"},
        {"his link to her file",
         {{"altro.awl", Planted::File, false}, {"lezione.aWl", Planted::Link, true}},
         nullptr,
         "lezione.AWL",
         "lezione.AWL"},
        {"her own link", {{"lezione.awl", Planted::Link, false}}, nullptr, "lezione.AWL", "lezione.AWL"},
        {"his pipe", {{"lezione.aWl", Planted::Pipe, true}}, nullptr, "lezione.AWL", "lezione.AWL"},
        {"her own pipe", {{"lezione.awl", Planted::Pipe, false}}, nullptr, "lezione.AWL", "lezione.AWL"},
        {"a folder", {{"lezione.awl", Planted::Folder, false}}, nullptr, "lezione.AWL", "lezione.AWL"},
        {"a longer name",
         {{"lezione_vecchia.awl", Planted::File, false}},
         nullptr,
         "lezione.AWL",
         "lezione.AWL"},
        {"a longer name, same extension",
         {{"nuovo2.kop", Planted::File, false}},
         nullptr,
         "nuovo.KOP",
         "nuovo.KOP"},
        {"two of hers, none open",
         {{"lezione.awl", Planted::File, false}, {"lezione.Awl", Planted::File, false}},
         nullptr,
         "lezione.AWL",
         "lezione.AWL"},
        {"two of hers, one open",
         {{"lezione.awl", Planted::File, false}, {"lezione.Awl", Planted::File, false}},
         "lezione.Awl",
         "lezione.AWL",
         "lezione.Awl"},
        {"three of hers, the open one looked up last",
         {{"lezione.AWl", Planted::File, false},
          {"lezione.Awl", Planted::File, false},
          {"lezione.awl", Planted::File, false}},
         "lezione.awl",
         "lezione.AWL",
         "lezione.awl"},
        {"his file open",
         {{"lezione.aWl", Planted::File, true}, {"lezione.awl", Planted::File, false}},
         "lezione.aWl",
         "lezione.AWL",
         "lezione.awl"},
        {"the stated spelling his, hers beside it",
         {{"lezione.AWL", Planted::File, true}, {"lezione.awl", Planted::File, false}},
         nullptr,
         "lezione.AWL",
         "lezione.awl"},
        {"the stated spelling his, hers open",
         {{"lezione.AWL", Planted::File, true}, {"lezione.awl", Planted::File, false}},
         "lezione.awl",
         "lezione.AWL",
         "lezione.awl"},
        {"the stated spelling his alone",
         {{"lezione.AWL", Planted::File, true}},
         nullptr,
         "lezione.AWL",
         "lezione.AWL"},
        {"the stated spelling hers, another of hers open",
         {{"lezione.AWL", Planted::File, false}, {"lezione.awl", Planted::File, false}},
         "lezione.awl",
         "lezione.AWL",
         "lezione.awl"},
        {"the name in another case",
         {{"lezionE.awl", Planted::File, false}},
         nullptr,
         "lezione.AWL",
         "lezione.AWL"},
        {"the open file in another folder",
         {{"lezione.awl", Planted::File, false}, {"lezione.Awl", Planted::File, false}},
         "altrove/lezione.Awl",
         "lezione.AWL",
         "lezione.AWL"},
    };
    const bool root = ::geteuid() == 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool his = false;
        for (const Name& n : c.names)
            his = his || n.his;
        if (his && !root) continue; // only root can give a file to the classmate
        const std::filesystem::path dir = test::freshTestFolder("save_name");
        if (root) {
            ASSERT_TRUE(test::makeClassFolder(dir.string()));
        }
        for (const Name& n : c.names)
            ASSERT_TRUE(test::plant((dir / n.name).string(), n.kind, n.his, (dir / "altro.awl").string()));
        const std::string open = c.open ? (dir / c.open).string() : std::string();
        EXPECT_EQ(fileMeant((dir / c.stated).string(), 4, open), (dir / c.meant).string());
        std::filesystem::remove_all(dir);
    }
    if (!root) GTEST_SKIP() << "the classmate's names are planted only when the tests run as root";
}

// A second name of her open file (a hard link a classmate made to her group-writable file) is her
// file too, but the name she opened is the one meant; a file of hers with two names and none open
// is one file, meant under the stated spelling where that is one of its names.
TEST(FileMeant, TheOpenFileIsMeantByItsOwnNameWhateverOtherNamesShareIt) {
    const std::filesystem::path dir = test::freshTestFolder("save_name");
    ASSERT_TRUE(test::plant((dir / "lezione.awl").string(), Planted::File, false));
    ASSERT_EQ(::link((dir / "lezione.awl").c_str(), (dir / "lezione.AWl").c_str()), 0);
    const std::string stated = (dir / "lezione.AWL").string();
    EXPECT_EQ(fileMeant(stated, 4, (dir / "lezione.awl").string()), (dir / "lezione.awl").string());
    EXPECT_EQ(fileMeant(stated, 4, (dir / "lezione.AWl").string()), (dir / "lezione.AWl").string());
    // With nothing open her one file is meant under one of its names: nothing new beside it.
    const std::string meant = fileMeant(stated, 4, std::string());
    EXPECT_TRUE(meant == (dir / "lezione.awl").string() || meant == (dir / "lezione.AWl").string()) << meant;
    ASSERT_EQ(::link((dir / "lezione.awl").c_str(), stated.c_str()), 0);
    EXPECT_EQ(fileMeant(stated, 4, std::string()), stated);
    std::filesystem::remove_all(dir);
}

// In a hand-in folder she may write and enter but not list (0330), her own lezione.awl is found all
// the same: each spelling is looked up on its own. Run as a second user where the tests run as
// root, whom no folder's rights stop.
TEST(FileMeant, IsFoundInAFolderSheMayNotList) {
    const std::filesystem::path dir = test::freshTestFolder("save_name");
    const std::string folder = (dir / "consegne").string();
    const bool root = ::geteuid() == 0;
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    // The student is the classmate's uid where the tests run as root.
    ASSERT_TRUE(test::plant(folder + "/lezione.awl", Planted::File, root));
    ASSERT_TRUE(!root || ::chown(folder.c_str(), test::kClassmate, test::kClassmate) == 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0330), 0);
    test_children::ChildRun child([&] {
        if (root && !test_users::become(test::kClassmate)) return std::string("could not become the student");
        const std::string meant = fileMeant(folder + "/lezione.AWL", 4, std::string());
        return meant == folder + "/lezione.awl" ? std::string() : "meant " + meant;
    });
    EXPECT_EQ(child.report(), "");
    ::chmod(folder.c_str(), 0700);
    std::filesystem::remove_all(dir);
}

// What the student chose as the dialog closed: the open file itself where the path names it (the
// same name in the same folder, reached by another spelling of the folder too), whatever stands
// there now; else what stands under the path, or a new file.
TEST(ChoiceOnClosing, IsTheOpenFileByItsNameAndFolderElseWhatStandsThere) {
    const std::filesystem::path dir = test::freshTestFolder("choice");
    std::filesystem::create_directories(dir / "altrove");
    for (const char* name : {"lezione.AWL", "altrove/lezione.AWL", "opened.AWL"})
        ASSERT_TRUE(test::plant((dir / name).string(), Planted::File, false));
    const auto identity = [](const std::filesystem::path& path) {
        internal::FileLook look;
        return internal::lookAt(AT_FDCWD, path.c_str(), 0, look) == 0 ? look.id : FileIdentity{};
    };
    // The file the window opened as lezione.AWL, since replaced there by another.
    const FileIdentity opened = identity(dir / "opened.AWL");
    const std::string open = (dir / "lezione.AWL").string();
    const struct Case {
        const char* what;
        std::string path;
        bool known; // the window knows its open file
        SaveChoice::Kind kind;
        FileIdentity file;
    } cases[] = {
        {"the open file's name and folder", open, true, SaveChoice::Kind::ThisFile, opened},
        {"the same through another spelling of the folder", (dir / "altrove" / ".." / "lezione.AWL").string(),
         true, SaveChoice::Kind::ThisFile, opened},
        {"the same name in another folder", (dir / "altrove" / "lezione.AWL").string(), true,
         SaveChoice::Kind::ThisFile, identity(dir / "altrove" / "lezione.AWL")},
        {"the open file not known", open, false, SaveChoice::Kind::ThisFile, identity(open)},
        {"nothing there", (dir / "nuovo.AWL").string(), true, SaveChoice::Kind::NewFile, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SaveChoice choice = choiceOnClosing(c.path, {open, c.known ? opened : FileIdentity{}});
        EXPECT_EQ(choice.kind, c.kind);
        EXPECT_TRUE(choice.file == c.file);
    }
    std::filesystem::remove_all(dir);
}

} // namespace

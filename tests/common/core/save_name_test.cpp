// The file a name completed with its extension means, in a class folder where a classmate planted
// names first.
#include "common/core/save_name.h"

#include "common/planted_names.h"
#include "common/test_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace brenvik;
using test::Planted;

namespace {

struct Name {
    const char* name;
    Planted kind;
    bool his;
};

// The student completes "lezione" to "lezione.AWL" (or "nuovo" to "nuovo.KOP") beside what stands in
// the folder: only a regular file of her own whose extension differs only in case is meant, the one
// she has open where several are; whatever else stands there neither takes the name nor blocks it.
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
        {"his file open",
         {{"lezione.aWl", Planted::File, true}, {"lezione.awl", Planted::File, false}},
         "lezione.aWl",
         "lezione.AWL",
         "lezione.awl"},
        {"the stated spelling his",
         {{"lezione.AWL", Planted::File, true}, {"lezione.awl", Planted::File, false}},
         nullptr,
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

} // namespace

// The list of help pages CI checks a fresh build against: it holds every page name the sources
// hold, and every page it lists is shipped in the help folder.
#include "help_pages.h"
#include "simulator/plants/catalog/core/help_page_list.h"
#include "simulator/plants/catalog/core/plant_catalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace brenvik {
namespace {

namespace fs = std::filesystem;

TEST(HelpPageList, ListsEveryPageNameTheSourcesHold) {
    std::set<std::string> listed;
    for (const std::string& path : helpPagePaths())
        listed.insert(fs::path(path).filename().string());
    const std::regex literal("\"([^\"\\s/\\\\]+\\.htm)\"");
    std::set<std::string> named;
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(BRENVIK_TEST_DATA) / ".." / ".." / "src")) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        for (std::sregex_iterator it(source.begin(), source.end(), literal), end; it != end; ++it) {
            named.insert((*it)[1]);
            EXPECT_TRUE(listed.count((*it)[1])) << (*it)[1] << " in " << entry.path();
        }
    }
    for (const char* page : {"Index.htm", "SET_IST.htm", "Index-AWL.htm", "Index-KOP.htm", "US-17.htm"})
        EXPECT_TRUE(named.count(page)) << page; // the scan itself finds the pages it should
    EXPECT_EQ(listed.size(), 4u + kNumPlants);
}

TEST(HelpPageList, EveryListedPageIsInTheHelpFolder) {
    const std::vector<std::string> paths = helpPagePaths();
    EXPECT_EQ(paths.front(), "HTML/Index.htm");
    EXPECT_NE(std::find(paths.begin(), paths.end(), "HTML/Index-AWL.htm"), paths.end());
    EXPECT_EQ(paths.back(), "HTML/Panel/US-17.htm");
    for (const std::string& path : paths)
        EXPECT_TRUE(fs::is_regular_file(kHelpFolder / ".." / path)) << path;
}

} // namespace
} // namespace brenvik

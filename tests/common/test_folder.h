// A folder of its own for each test: made with a name no other folder has (as mkdtemp makes it), so
// that runs of the same tests at the same time never share one, where the other users of a test
// reach it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <sys/stat.h>

namespace brenvik::test {

// A folder under which a program run as another user reaches what the test makes: the temporary
// folder of this process (TMPDIR) where every folder on its way lets others search it, else the
// one all users share. A test runner may give its tests a temporary folder of their own (0700).
inline std::string folderOtherUsersReach() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path temp = fs::absolute(fs::temp_directory_path(ec), ec);
    if (ec) return P_tmpdir;
    for (fs::path folder = temp;; folder = folder.parent_path()) {
        struct stat st {};
        if (::stat(folder.c_str(), &st) != 0 || (st.st_mode & S_IXOTH) == 0) return P_tmpdir;
        if (folder == folder.root_path()) return temp.string();
    }
}

// A new, empty folder in `base`, named `prefix` and six characters that make the name its own, that
// every user may search and read (0755); empty where none could be made.
inline std::filesystem::path uniqueFolderIn(const std::filesystem::path& base, const std::string& prefix) {
    const std::string pattern = (base / (prefix + "XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) return {};
    if (::chmod(name.data(), 0755) != 0) return {};
    return name.data();
}

// A new, empty folder for the running test where other users reach it (see folderOtherUsersReach),
// named `prefix` and the test; it fails the test where none could be made.
inline std::filesystem::path freshTestFolder(const std::string& prefix) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? test->name() : "";
    std::replace(name.begin(), name.end(), '/', '_'); // a parameterised test's "Name/0"
    const std::filesystem::path dir = uniqueFolderIn(folderOtherUsersReach(), prefix + name + "_");
    if (dir.empty()) ADD_FAILURE() << "no folder for the test could be made in " << folderOtherUsersReach();
    return dir;
}

} // namespace brenvik::test

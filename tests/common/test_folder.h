// A folder of its own for each test: named after the test and the process, so that builds running
// the same tests at the same time never share one, and made empty.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace brenvik::test {

// A new, empty folder under the system's temporary folder for the running test, named `prefix`,
// the process and the test.
inline std::filesystem::path freshTestFolder(const std::string& prefix) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / (prefix + std::to_string(::getpid()) + "_" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

} // namespace brenvik::test

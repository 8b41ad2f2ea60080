// A plain driver for the fuzz entry: runs LLVMFuzzerTestOneInput once over every file named on
// the command line and every file below every folder named, so that the entry builds and runs
// with any compiler (ctest runs it over the seed inputs). Fails when it found no input at all.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "common/core/text_file.h"
#include "common/read_back.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const fs::path p = argv[i];
        if (fs::is_directory(p)) {
            for (const auto& entry : fs::recursive_directory_iterator(p))
                if (entry.is_regular_file()) inputs.push_back(entry.path());
        } else if (fs::is_regular_file(p)) {
            inputs.push_back(p);
        }
    }
    if (inputs.empty()) {
        std::cerr << "no input\n";
        return 1;
    }
    for (const fs::path& p : inputs) {
        std::string bytes;
        if (!brenvik::test_files::readBack(p.string(), bytes)) {
            std::cerr << "cannot read " << p << "\n";
            return 1;
        }
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::cout << inputs.size() << " inputs\n";
    return 0;
}

// travessa: converts the ladder file named by its one argument into an instruction-list file
// beside it and leaves the result token in "conver.err" in the current directory.
#include <string>
#include <vector>

#include "common/core/atomic_save.h"
#include "converter/core/travessa.h"

int main(int argc, char** argv) {
    brenvik::failWritesPastTheFileSizeLimit();
    // A program started with an empty argument vector (argc 0) has no arguments either.
    const std::vector<std::string> args =
        argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>{};
    return brenvik::converter::runTravessa(args);
}

// travessa: converts the ladder file named by its one argument into an instruction-list file
// beside it and leaves the result token in "conver.err" in the current directory.
#include <string>
#include <vector>

#include "converter/core/travessa.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return brenvik::converter::runTravessa(args);
}

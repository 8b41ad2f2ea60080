// brenvik_help_pages: prints every help page the programs open, one path below the program's
// folder a line ("HTML/Index-AWL.htm", "HTML/Panel/US-00.htm"). CI's first start checks a fresh
// build against this list; the program opens no window and reads nothing.
#include "simulator/plants/catalog/core/help_page_list.h"

#include <iostream>

int main() {
    for (const std::string& path : brenvik::helpPagePaths())
        std::cout << path << '\n';
    return std::cout.good() ? 0 : 1;
}

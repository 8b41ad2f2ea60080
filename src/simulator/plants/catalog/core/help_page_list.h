// Every help page the programs open, as a path below the program's folder: the windowed
// programs' own pages in "HTML/", each plant's page in "HTML/Panel/". A fresh build must ship
// each one beside the simulator (CI lists them with the program brenvik_help_pages).
#pragma once

#include <string>
#include <vector>

namespace brenvik {

// The programs' own pages in HelpPage order, then the plant pages in plant order.
std::vector<std::string> helpPagePaths();

} // namespace brenvik

// The help pages the two windowed programs open from their own folder "HTML/" beside them, by
// name; the simulator's plant pages stand in its subfolder "Panel/" and are named by the plant
// catalog. A program names a page through HelpPage, so this table lists every such page.
#pragma once

#include <array>
#include <cstddef>

namespace brenvik {

inline constexpr const char* kHelpFolderName = "HTML/";       // beside each windowed program
inline constexpr const char* kPlantHelpFolderName = "Panel/"; // below it, the plant pages

enum class HelpPage {
    Index,          // the PLC window's "&Indice"
    InstructionSet, // the PLC window's "&Set Istruzioni" and toolbar, the editor's instruction list
    Editor,         // the instruction-list editor's "&Indice"
    LadderEditor,   // the ladder editor's help
};

inline constexpr std::array<const char*, 4> kHelpPageNames = {"Index.htm", "SET_IST.htm", "Index-AWL.htm",
                                                              "Index-KOP.htm"};

// The file name of `page` in the program's help folder.
constexpr const char* helpPageName(HelpPage page) { return kHelpPageNames[static_cast<std::size_t>(page)]; }

} // namespace brenvik

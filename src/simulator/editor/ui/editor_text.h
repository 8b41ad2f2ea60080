// Qt-free editing rules of the editor window: the templates, the network insertion and the
// procedure table kept in step with the procedure tabs. Texts are Windows-1252 bytes, CR LF.
#pragma once

#include "simulator/editor/core/code_awl.h"

#include <string>

namespace brenvik {

// Main text of a new project.
std::string newProjectTemplate();
// Text of a new procedure named `nome`.
std::string newProcedureTemplate(const std::string& nome);
// Header put before the text of a procedure imported from a TXT file.
std::string importedProcedureHeader(const std::string& nome);
// "NETWORK" & Str(n) & the title, comment lines; CR LF after each line.
std::string networkBlock(int n);
// `text` with the next network block appended: n = number of lines beginning "NETWORK"
// (only lines ended by a CR count) + 1. The block starts a new line only when the text ends with
// one.
std::string appendNetwork(const std::string& text);

// Inserts a procedure at the first gap of the numbering (or at the end) with `testo` as its
// text, given the new name: returns its entry index p (1..64), or 0 when 64 procedures exist.
// `makeText` receives the new Nome.
template <typename MakeText> int insertProcedure(CodeAWL& code, MakeText makeText);
int insertProcedureAt(CodeAWL& code, int p); // fills Numero, Nome, Titolo; returns p

// The entry index where a new procedure goes (first gap, else N_SBR + 1); 0 when the table is full.
int procedureInsertPosition(const CodeAWL& code);

// Removes entry s (1..N_SBR), moving the later ones down. Returns the entry to show next:
// the one that took its place, the new last one when s was last, 0 when none is left.
int removeProcedure(CodeAWL& code, int s);

template <typename MakeText> int insertProcedure(CodeAWL& code, MakeText makeText) {
    const int p = procedureInsertPosition(code);
    if (p == 0) return 0;
    insertProcedureAt(code, p);
    code.Tab_SBR[p].Testo = makeText(code.Tab_SBR[p].Nome);
    return p;
}

} // namespace brenvik

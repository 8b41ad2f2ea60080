// Test-facing and tool-facing entry point of the compiler: one instruction-list project text in,
// the compiled Programma, the compile listing and the error count out. No window involved.
#pragma once

#include <string>
#include <string_view>

#include "simulator/editor/core/code_awl.h"

namespace brenvik {

struct CompileOutcome {
    bool ok = false;
    int errors = 0;
    std::string listing;
};

// Reads an .AWL project text into `code` exactly as opening the file does (Righe_Sorgente,
// N_Righe, Tab_SBR, Testo_Main, Programma recreated), then compiles it (fills Programma, links
// JMP/CALL/SCR, builds Lista_Compilazione). ok is false on a read error or any compile error.
CompileOutcome compileAwlText(CodeAWL& code, std::string_view awlText);

} // namespace brenvik

// The source line parser Cerca_Com: one line of a project file becomes one entry of
// Righe_Sorgente (mnemonic, operands, editor form and listing text).
#pragma once

#include <string>
#include <string_view>

#include "simulator/editor/core/code_awl.h"
#include "simulator/editor/core/editor_dialogs.h"

namespace brenvik {

// The two compiler options of the editor ("Compilatore" frame).
struct ParserOptions {
    bool lineComments = false;    // chkCom(0): line comments go into the CPU listing
    bool networkComments = false; // chkCom(1): network comments go into the CPU listing
};

// Parses `line` into entry N_Righe of Righe_Sorgente (reset first) and returns its editor form.
// Never advances N_Righe. In an instruction's operand list a comma, with the blanks beside it,
// separates like one blank, so the editor form (operands joined by ", ") reads back the same.
// On failure (table full, five blanks, text too long for its column) sets Errore_Lettura,
// puts the reason into `failReason` when given, and returns an empty string without a message.
std::string Cerca_Com(CodeAWL& code, std::string_view line, const ParserOptions& options,
                      EditorDialogs& dialogs, std::string* failReason = nullptr);

} // namespace brenvik

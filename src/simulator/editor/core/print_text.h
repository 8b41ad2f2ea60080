// The text that the project print sends to the printer: the main program and/or the
// procedures, as the editor holds them (not the project file).
#pragma once

#include "simulator/editor/core/code_awl.h"

#include <string>

namespace brenvik {

// Print text with CR LF line ends: the main block when `mainProgram`, then every procedure
// 1..N_SBR when `procedures`. Both false gives the empty text.
std::string buildPrintText(const CodeAWL& code, bool mainProgram, bool procedures);

} // namespace brenvik

// Print text of the project printing.
#include "simulator/editor/core/print_text.h"

#include <algorithm>

namespace brenvik {

std::string buildPrintText(const CodeAWL& code, bool mainProgram, bool procedures) {
    std::string text;
    if (mainProgram) {
        text += "----  Main Program ----\r\n";
        text += code.Testo_Main;
        text += "\r\n\r\n";
    }
    if (procedures) {
        const int n = std::min<int>(code.N_SBR, kMaxSBR);
        for (int j = 1; j <= n; ++j) {
            const Voce_SBR& sbr = code.Tab_SBR[j];
            // The header has no closing marker; a text without a final line end runs into the next
            // header.
            text += "--------- Procedura:" + sbr.Nome + " --------------\r\n\r\n";
            text += sbr.Testo;
        }
    }
    return text;
}

} // namespace brenvik

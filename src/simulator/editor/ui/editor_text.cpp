// Templates, network insertion and procedure table of the editor window.
#include "simulator/editor/ui/editor_text.h"

#include "simulator/editor/core/awl_texts.h"

namespace brenvik {

namespace {

const char* const kNetworkTitle = "       //TITOLO DEL SEGMENTO (una riga)\r\n";

} // namespace

std::string newProjectTemplate() {
    return std::string("//Main Program\r\n//COMMENTI DEL PROGRAMMA\r\n//\r\n\r\n") +
           "NETWORK 1       //TITOLO DEL SEGMENTO (una riga)\r\n//\r\n//COMMENTI DEL SEGMENTO\r\n//\r\n";
}

std::string importedProcedureHeader(const std::string& nome) {
    return "// " + nome + "\r\n//COMMENTI DEL SOTTOPROGRAMMA\r\n//\r\n\r\n";
}

std::string newProcedureTemplate(const std::string& nome) {
    return importedProcedureHeader(nome) +
           "NETWORK 1       //TITOLO DEL SEGMENTO (una riga)\r\n//\r\n//COMMENTI DEL SEGMENTO\r\n//\r\n";
}

std::string networkBlock(int n) {
    return "NETWORK" + awl_texts::basicStr(n) + kNetworkTitle + "//\r\n//COMMENTI DEL SEGMENTO\r\n//\r\n";
}

std::string appendNetwork(const std::string& text) {
    int count = 0;
    std::size_t start = 0;
    for (std::size_t cr = text.find('\r'); cr != std::string::npos; cr = text.find('\r', start)) {
        std::size_t lineStart = start;
        if (lineStart < cr && text[lineStart] == '\n') ++lineStart; // the LF of the previous CR LF
        if (text.compare(lineStart, 7, "NETWORK") == 0 && lineStart + 7 <= cr) ++count;
        start = cr + 1;
    }
    return text + networkBlock(count + 1);
}

int procedureInsertPosition(const CodeAWL& code) {
    const int n = code.N_SBR;
    if (n >= kMaxSBR) return 0;
    for (int i = 1; i <= n; ++i)
        if (code.Tab_SBR[i].Numero > i) return i;
    return n + 1;
}

int insertProcedureAt(CodeAWL& code, int p) {
    const int n = code.N_SBR;
    for (int k = n; k >= p; --k)
        code.Tab_SBR[k + 1] = code.Tab_SBR[k];
    code.N_SBR = static_cast<std::uint8_t>(n + 1);
    Voce_SBR& e = code.Tab_SBR[p];
    e.Numero = static_cast<std::uint8_t>(p);
    e.Nome = "SBR_" + std::to_string(p - 1);
    e.Titolo = "SBR" + std::to_string(p - 1);
    e.Testo.clear();
    return p;
}

int removeProcedure(CodeAWL& code, int s) {
    const int n = code.N_SBR;
    if (s < 1 || s > n) return 0;
    for (int k = s; k < n; ++k)
        code.Tab_SBR[k] = code.Tab_SBR[k + 1];
    code.Tab_SBR[n] = Voce_SBR{};
    code.N_SBR = static_cast<std::uint8_t>(n - 1);
    if (code.N_SBR == 0) return 0;
    return s <= code.N_SBR ? s : code.N_SBR;
}

} // namespace brenvik

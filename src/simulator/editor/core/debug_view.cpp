// Test window contents built from CodeAWL, bounds-checked.
#include "simulator/editor/core/debug_view.h"

#include "simulator/editor/core/awl_texts.h"

#include <algorithm>

namespace brenvik {

namespace {

std::string bitText(int bit) { return bit == -1 ? std::string() : std::to_string(bit); }

int lastRow(const CodeAWL& code) { return std::min<int>(code.N_Righe, kMaxRigheSorgente - 1); }

} // namespace

std::vector<std::string> debugRows(const CodeAWL& code) {
    std::vector<std::string> rows;
    for (int i = 0; i <= lastRow(code); ++i)
        rows.push_back(code.Righe_Sorgente[i].Testo_Lista);
    return rows;
}

DebugSourceView debugSourceView(const CodeAWL& code, int row) {
    DebugSourceView v;
    if (row < 0 || row >= kMaxRigheSorgente) return v;
    const Riga_Sorgente& r = code.Righe_Sorgente[row];
    v.nOperandi = std::to_string(r.N_Operandi);
    v.mnemonico = r.Mnemonico;
    v.operando1 = r.Operando1;
    v.operando2 = r.Operando2;
    v.operando3 = r.Operando3;
    return v;
}

bool debugCompiledView(const CodeAWL& code, int row, DebugCompiledView& out) {
    out = DebugCompiledView{};
    if (row < 0 || row >= kMaxRigheSorgente) return false;
    out.listing = code.Righe_Sorgente[row].Testo_Lista;
    out.riga = std::to_string(row);
    static const Istruzione kEmpty{};
    const bool present = row < static_cast<int>(code.Programma.size());
    const Istruzione& p = present ? code.Programma[row] : kEmpty;
    // A record never compiled holds no bit numbers: its bit labels stay empty.
    const bool compiled = present && !p.Mnemonico.empty();
    out.mnemonico = p.Mnemonico;
    if (p.Mnemonico == "CALL" || p.Mnemonico == "JMP") {
        for (std::size_t k = 1; k < p.Timer_Salto.size(); ++k)
            out.timers.push_back(awl_texts::basicStr(p.Timer_Salto[k]));
        out.timersEnabled = !out.timers.empty();
    }
    out.area1 = p.Area1;
    out.num1 = std::to_string(p.Num1);
    out.bit1 = compiled ? bitText(p.Bit1) : std::string();
    out.area2 = p.Area2;
    out.num2 = std::to_string(p.Num2);
    out.bit2 = compiled ? bitText(p.Bit2) : std::string();
    out.fronte = std::to_string(p.Fronte);
    out.rigaSalto = std::to_string(p.Riga_Salto);
    out.abilita = std::to_string(p.Abilita);
    out.scrInizio = std::to_string(p.SCR_Inizio);
    out.scrFine = std::to_string(p.SCR_Fine);
    out.showFirstOperand = p.N_Operandi == 1 || p.N_Operandi == 2;
    out.showSecondOperand = p.N_Operandi == 2;
    return true;
}

} // namespace brenvik

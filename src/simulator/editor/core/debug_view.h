// What the test window shows of the source table and the compiled program, line by line.
// Every row is read within the tables' bounds: an empty or short Programma shows empty fields.
#pragma once

#include "simulator/editor/core/code_awl.h"

#include <string>
#include <vector>

namespace brenvik {

// The parsed source fields of one line (tab "Listato").
struct DebugSourceView {
    std::string nOperandi; // digits
    std::string mnemonico;
    std::string operando1, operando2, operando3;
};

// The compiled record of one line (tab "HEX"); numbers as plain decimal digits.
struct DebugCompiledView {
    std::string listing; // Testo_Lista of the source entry
    std::string mnemonico;
    bool timersEnabled = false;
    std::vector<std::string> timers; // Str of each Timer_Salto element 1..n (leading blank)
    std::string area1, num1, bit1;   // bit empty when -1
    std::string area2, num2, bit2;
    std::string fronte, rigaSalto, riga;
    std::string abilita, scrInizio, scrFine;
    bool showFirstOperand = false;
    bool showSecondOperand = false;
};

// Listing texts of lines 0..N_Righe (none when N_Righe is negative; at most the 301 table rows).
std::vector<std::string> debugRows(const CodeAWL& code);

// Source fields of row `row`; empty fields outside the table.
DebugSourceView debugSourceView(const CodeAWL& code, int row);

// Compiled record of row `row`. Outside 0..300 nothing is shown (false). A row without a
// record in Programma, or a record never compiled, shows empty texts, 0 for numbers and empty bits.
bool debugCompiledView(const CodeAWL& code, int row, DebugCompiledView& out);

} // namespace brenvik

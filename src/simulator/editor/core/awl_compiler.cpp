// Record filling, the compile loop and the link passes.
#include "simulator/editor/core/awl_compiler.h"

#include <algorithm>

#include "simulator/editor/core/awl_strings.h"
#include "simulator/editor/core/awl_texts.h"

namespace brenvik {

namespace {

bool isTimerBox(const std::string& m) { return m == "TON" || m == "TOF" || m == "TONR"; }

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// The last line the link passes look at: N_Righe, never beyond the records that exist.
int lastLine(const CodeAWL& code) {
    // Example: N_Righe 12 with 10 records gives 9. With no records it gives -1, so the link loops
    // run zero times.
    return std::min<int>(code.N_Righe, static_cast<int>(code.Programma.size()) - 1);
}

// Timer_Salto: element 0 unused, then Num1 of every timer box in lines from..to (inclusive).
std::vector<std::int16_t> timersBetween(const CodeAWL& code, int from, int to) {
    // The placeholder keeps the list non-empty. When `to` is below `from`, as with a missing or
    // earlier label, the list stays {0}.
    std::vector<std::int16_t> list{0};
    for (int k = from; k <= to; ++k)
        if (isTimerBox(code.Programma[at(k)].Mnemonico)) list.push_back(code.Programma[at(k)].Num1);
    return list;
}

} // namespace

// Clears record i, then copies the mnemonic and operand count from source row i. SBR, CALL and INT
// keep their raw first operand in Area1, which Assegna_SBR matches on. Each other operand is split
// into area, number and bit, and toInt16 marks overflows in the returned flags for
// Verifica_Istruzione.
OperandOverflow fillRecord(CodeAWL& code, int i) {
    OperandOverflow overflow;
    Istruzione& p = code.Programma[at(i)];
    const Riga_Sorgente& r = code.Righe_Sorgente[at(i)];
    p.Area1.clear();
    p.Area2.clear();
    p.Area3.clear();
    p.Num1 = p.Num2 = p.Num3 = 0;
    // A bit of -1 means the operand has no bit part.
    p.Bit1 = p.Bit2 = p.Bit3 = -1;
    p.Riga_Salto = 0;
    p.Fronte = 0;
    p.Mnemonico = r.Mnemonico;
    p.N_Operandi = r.N_Operandi;
    if (startsWith(p.Mnemonico, "SBR") || p.Mnemonico == "CALL" || startsWith(p.Mnemonico, "INT")) {
        p.Area1 = r.Operando1;
        return overflow;
    }
    // With more than three operands, the record keeps only its mnemonic and count, with every
    // operand field cleared.
    if (p.N_Operandi > 3) return overflow;
    const std::string* operands[3] = {&r.Operando1, &r.Operando2, &r.Operando3};
    std::string* areas[3] = {&p.Area1, &p.Area2, &p.Area3};
    std::int16_t* nums[3] = {&p.Num1, &p.Num2, &p.Num3};
    std::int16_t* bits[3] = {&p.Bit1, &p.Bit2, &p.Bit3};
    for (int k = 0; k < p.N_Operandi; ++k) {
        OperandParts parts = Dividi_Operando(*operands[k]);
        *areas[k] = parts.area;
        *nums[k] = toInt16(parts.number, overflow.number[k]);
        *bits[k] = toInt16(parts.bit, overflow.bit[k]);
    }
    return overflow;
}

// For each JMP, every LBL with the same Num1 is counted. The last one found sets Riga_Salto, and
// zero or several matches count as an error. The result is 1 if any jump failed, else 0.
int Assegna_JMP(CodeAWL& code) {
    const int last = lastLine(code);
    int errors = 0;
    for (int i = 0; i <= last; ++i) {
        Istruzione& jmp = code.Programma[at(i)];
        if (jmp.Mnemonico != "JMP") continue;
        int matches = 0;
        int label = -1;
        for (int j = 0; j <= last; ++j) {
            const Istruzione& l = code.Programma[at(j)];
            if (l.Mnemonico == "LBL" && l.Num1 == jmp.Num1) {
                jmp.Riga_Salto = static_cast<std::int16_t>(j);
                label = j;
                ++matches;
            }
        }
        if (matches != 1) ++errors;
        jmp.Timer_Salto = timersBetween(code, i, label);
    }
    return errors ? 1 : 0;
}

// Names match without regard to case. Timer_Salto starts as {0}, so a CALL with no matching SBR
// keeps just the placeholder.
int Assegna_SBR(CodeAWL& code) {
    const int last = lastLine(code);
    int errors = 0;
    for (int i = 0; i <= last; ++i) {
        Istruzione& call = code.Programma[at(i)];
        if (call.Mnemonico != "CALL") continue;
        const std::string name = upperCp1252(call.Area1);
        int matches = 0;
        call.Timer_Salto = {0};
        for (int j = 0; j <= last; ++j) {
            const Istruzione& entry = code.Programma[at(j)];
            if (!startsWith(entry.Mnemonico, "SBR") || upperCp1252(entry.Area1) != name) continue;
            call.Riga_Salto = static_cast<std::int16_t>(j);
            ++matches;
            int end = j;
            // Without a RET, end becomes last + 1, so the timer list runs to the last line.
            while (end <= last && code.Programma[at(end)].Mnemonico != "RET")
                ++end;
            call.Timer_Salto = timersBetween(code, j, end - 1);
        }
        if (matches != 1) ++errors;
    }
    return errors ? 1 : 0;
}

// Sets Abilita to 1 line by line. SCR_Inizio is the line after LSCR, and SCR_Fine is the line
// before the first SCRE found. An LSCR with no SCRE leaves open above zero and counts as an error.
// An early return leaves the later lines' Abilita as it was.
int Assegna_SCR(CodeAWL& code) {
    const int last = lastLine(code);
    int open = 0;
    for (int i = 0; i <= last; ++i) {
        Istruzione& p = code.Programma[at(i)];
        p.Abilita = 1;
        if (p.Mnemonico != "LSCR") continue;
        p.SCR_Inizio = static_cast<std::int16_t>(i + 1);
        ++open;
        for (int j = i + 1; j <= last; ++j) {
            const std::string& m = code.Programma[at(j)].Mnemonico;
            // A jump or label inside a segment ends the pass: the segment stays open (an error).
            if (m == "LBL" || m == "JMP") return 1;
            if (m == "SCRE") {
                p.SCR_Fine = static_cast<std::int16_t>(j - 1);
                --open;
                break;
            }
        }
    }
    return open != 0 ? 1 : 0;
}

CompileOutcome compileProgramma(CodeAWL& code, EditorDialogs& dialogs) {
    CompileOutcome outcome;
    if (code.N_Righe < 0) code.N_Righe = 0;
    if (code.N_Righe >= kMaxRigheSorgente) code.N_Righe = kMaxRigheSorgente - 1;
    if (code.Programma.size() != at(code.N_Righe) + 1) code.Programma.resize(at(code.N_Righe) + 1);
    code.Lista_Compilazione.clear();
    for (int i = 0; i <= code.N_Righe; ++i) {
        OperandOverflow overflow = fillRecord(code, i);
        if (Verifica_Istruzione(code, i, overflow) != 0) ++outcome.errors;
        code.Lista_Compilazione += code.Acapo;
    }
    struct Pass {
        int (*run)(CodeAWL&);
        const char* message;
    };
    // The passes run in this order. Each adds at most one error and one message, so two unmatched
    // JMPs add 1.
    for (Pass pass : {Pass{Assegna_JMP, awl_texts::kJumpErrors}, Pass{Assegna_SBR, awl_texts::kCallErrors},
                      Pass{Assegna_SCR, awl_texts::kScrErrors}}) {
        if (pass.run(code) != 0) {
            dialogs.message(pass.message, awl_texts::kTitleErrore, MessageIcon::None);
            ++outcome.errors;
        }
    }
    outcome.ok = outcome.errors == 0;
    outcome.listing = code.Lista_Compilazione;
    // handToCpu is called only when there are no errors at all.
    if (outcome.ok) handToCpu(code);
    return outcome;
}

// Example: 12 lines with 2 errors give basicStr(12) + kCompiledWith + basicStr(2) + kErrorsSuffix.
// Zero errors give the OK text.
std::string compileSummary(int nRighe, int errors) {
    if (errors > 0)
        return awl_texts::basicStr(nRighe) + awl_texts::kCompiledWith + awl_texts::basicStr(errors) +
               awl_texts::kErrorsSuffix;
    return awl_texts::basicStr(nRighe) + awl_texts::kCompiledOk;
}

} // namespace brenvik

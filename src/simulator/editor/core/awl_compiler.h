// The compiler proper: one Istruzione per source line, the validator on each, and the three
// link passes for jumps, procedure calls and SCR segments.
#pragma once

#include <string>

#include "simulator/editor/core/awl_compile.h"
#include "simulator/editor/core/code_awl.h"
#include "simulator/editor/core/editor_dialogs.h"
#include "simulator/editor/core/operand_validator.h"

namespace brenvik {

// Resets record i of Programma and fills it from entry i of Righe_Sorgente; numbers and bits
// that do not fit 16 bits are stored clipped and reported in the result.
OperandOverflow fillRecord(CodeAWL& code, int i);

// Link passes; each returns 0 when every link was made, 1 on errors (messages are the caller's).
// JMP: each JMP must find exactly one LBL with its number (the last match is linked anyway).
int Assegna_JMP(CodeAWL& code);
// CALL: each CALL must find exactly one procedure entry line with its name (any case).
int Assegna_SBR(CodeAWL& code);
// SCR: sets Abilita on every line, and SCR_Inizio/SCR_Fine on each LSCR closed by an SCRE.
int Assegna_SCR(CodeAWL& code);

// Compiles the tables of the last reading: fills and checks lines 0..N_Righe into a new
// Lista_Compilazione, then runs the link passes, showing each failing pass's message.
// errors = lines refused + one per failing link pass.
CompileOutcome compileProgramma(CodeAWL& code, EditorDialogs& dialogs);

// The summary message after a compile: " 2 Righe compilate con successo!" or
// " 2 Righe compilate con  1 Errori!!".
std::string compileSummary(int nRighe, int errors);

} // namespace brenvik

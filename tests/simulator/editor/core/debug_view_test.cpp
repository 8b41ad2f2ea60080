/*
 * Checks how the debug view helpers turn a hand-built CodeAWL into display strings for the row
 * list, one parsed source line and one compiled record. Each test fills source rows and program
 * records directly, without compiling. It then checks the text fields and show/enable flags that
 * come back. It also checks the table bounds: rows stop at 301, and rows with no compiled record
 * give blank or zero fields rather than reading past Programma.
 */
#include "simulator/editor/core/debug_view.h"

#include <gtest/gtest.h>

using namespace brenvik;

namespace {

// Builds one compiled record with both operand slots. A bit of -1 is what the view later shows as
// an empty bit field. Abilita is set to 1, so the view's abilita text reads "1".
Istruzione record(std::string mnemonico, std::uint8_t nOp, std::string a1 = "", int n1 = 0, int b1 = -1,
                  std::string a2 = "", int n2 = 0, int b2 = -1) {
    Istruzione p;
    p.Mnemonico = std::move(mnemonico);
    p.N_Operandi = nOp;
    p.Area1 = std::move(a1);
    p.Num1 = static_cast<std::int16_t>(n1);
    p.Bit1 = static_cast<std::int16_t>(b1);
    p.Area2 = std::move(a2);
    p.Num2 = static_cast<std::int16_t>(n2);
    p.Bit2 = static_cast<std::int16_t>(b2);
    p.Abilita = 1;
    return p;
}

} // namespace

// N_Righe acts as the last row index, not a count. A value of 1 yields rows 0 and 1 and leaves out
// "stale". A value of -1 yields nothing, and 400 is capped at 301 rows.
TEST(DebugView, RowsFollowNRigheWithinTheTable) {
    CodeAWL code;
    code.Righe_Sorgente[0].Testo_Lista = "LD     I0.0";
    code.Righe_Sorgente[1].Testo_Lista = "MEND";
    code.Righe_Sorgente[2].Testo_Lista = "stale";
    code.N_Righe = 1;
    EXPECT_EQ(debugRows(code), (std::vector<std::string>{"LD     I0.0", "MEND"}));
    code.N_Righe = -1;
    EXPECT_TRUE(debugRows(code).empty());
    code.N_Righe = 400;
    EXPECT_EQ(debugRows(code).size(), 301u);
}

TEST(DebugView, SourceViewShowsParsedFields) {
    CodeAWL code;
    // The braced list fills the source row in member order. The view reports the operand count as
    // the text "2".
    code.Righe_Sorgente[3] = {"MOVW", "VW100", "VW102", "", 2, "", ""};
    const DebugSourceView v = debugSourceView(code, 3);
    EXPECT_EQ(v.nOperandi, "2");
    EXPECT_EQ(v.mnemonico, "MOVW");
    EXPECT_EQ(v.operando1, "VW100");
    EXPECT_EQ(v.operando2, "VW102");
    // Row 301 lies past the table, so the view comes back blank instead of failing.
    EXPECT_EQ(debugSourceView(code, 301).mnemonico, "");
}

TEST(DebugView, CompiledViewShowsOperandsFramesAndTimers) {
    CodeAWL code;
    code.N_Righe = 4;
    // Five records against N_Righe 4. Record 0 carries bit 3, record 1 bit -1, NOT has no
    // operands, JMP carries timers and the MOVW record a negative second number.
    code.Programma = {record("LD", 1, "I", 0, 3), record("LD", 1, "I", 0, -1), record("NOT", 0),
                      record("JMP", 1, "K", 5), record("MOVW", 2, "VW", 100, -1, "VW", -2, -1)};
    // Only the entries after the first are listed, each padded to width three ("37" becomes "
    // 37").
    code.Programma[3].Timer_Salto = {0, 37, 38};
    code.Programma[3].Riga_Salto = 4;
    code.Righe_Sorgente[0].Testo_Lista = "LD     I0.3";

    DebugCompiledView v;
    ASSERT_TRUE(debugCompiledView(code, 0, v));
    EXPECT_EQ(v.listing, "LD     I0.3");
    EXPECT_EQ((std::vector<std::string>{v.mnemonico, v.area1, v.num1, v.bit1, v.riga, v.abilita}),
              (std::vector<std::string>{"LD", "I", "0", "3", "0", "1"}));
    EXPECT_TRUE(v.showFirstOperand);
    EXPECT_FALSE(v.showSecondOperand);
    EXPECT_FALSE(v.timersEnabled);
    EXPECT_TRUE(v.timers.empty());

    ASSERT_TRUE(debugCompiledView(code, 1, v));
    EXPECT_EQ(v.bit1, "");

    ASSERT_TRUE(debugCompiledView(code, 2, v));
    EXPECT_FALSE(v.showFirstOperand);
    EXPECT_FALSE(v.showSecondOperand);

    ASSERT_TRUE(debugCompiledView(code, 3, v));
    EXPECT_TRUE(v.timersEnabled);
    EXPECT_EQ(v.timers, (std::vector<std::string>{" 37", " 38"}));
    EXPECT_EQ(v.rigaSalto, "4");

    ASSERT_TRUE(debugCompiledView(code, 4, v));
    EXPECT_TRUE(v.showSecondOperand);
    EXPECT_EQ(v.num2, "-2");

    // With just the leading entry left, timers are reported as disabled.
    code.Programma[3].Timer_Salto = {0};
    ASSERT_TRUE(debugCompiledView(code, 3, v));
    EXPECT_FALSE(v.timersEnabled);
}

// A default CodeAWL has an empty Programma. Every row inside the table still returns true, with
// blank text and "0" numbers.
TEST(DebugView, MissingOrUncompiledRecordsShowEmptyFieldsWithoutReadingPastTheEnd) {
    CodeAWL code; // a new project: no program table at all
    DebugCompiledView v;
    for (int row : {0, 5, 300}) {
        ASSERT_TRUE(debugCompiledView(code, row, v)) << row;
        EXPECT_EQ(v.mnemonico, "");
        EXPECT_EQ(v.num1, "0");
        EXPECT_EQ(v.bit1, "");
        EXPECT_EQ(v.bit2, "");
        EXPECT_FALSE(v.showFirstOperand);
    }
    // Default-constructed records show an empty bit and edge ("fronte") "0". Rows -1 and 301 fall
    // outside the table and return false.
    code.Programma.resize(2); // read, not compiled
    ASSERT_TRUE(debugCompiledView(code, 1, v));
    EXPECT_EQ(v.bit1, "");
    EXPECT_EQ(v.fronte, "0");
    EXPECT_FALSE(debugCompiledView(code, -1, v));
    EXPECT_FALSE(debugCompiledView(code, 301, v));
}

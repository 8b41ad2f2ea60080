/*
 * Checks buildPrintText on a project of two procedures plus one table slot past N_SBR. The main
 * text follows its header and gains two line ends. Each procedure text follows its header and an
 * empty line, unchanged, so a text with no final line end runs straight into the next header. Slot
 * 3 never appears, and asking for both parts gives the two parts joined.
 */
#include "simulator/editor/core/print_text.h"

#include <gtest/gtest.h>

using namespace brenvik;

namespace {

CodeAWL twoProcedures() {
    CodeAWL code;
    code.Testo_Main = "//Main\r\nLD     I0.0\r\n";
    code.N_SBR = 2;
    code.Tab_SBR[1].Nome = "SBR_0";
    code.Tab_SBR[1].Testo = "// SBR_0\r\nNOT"; // no final line end
    code.Tab_SBR[2].Nome = "SBR_1";
    code.Tab_SBR[2].Testo = "// SBR_1\r\n";
    code.Tab_SBR[3].Nome = "SBR_2"; // beyond N_SBR: not part of the project
    code.Tab_SBR[3].Testo = "stale";
    return code;
}

} // namespace

TEST(PrintText, BuildsMainAndProceduresExactly) {
    const CodeAWL code = twoProcedures();
    struct Case {
        bool main, procedures;
        std::string expected;
    } cases[] = {
        {true, false, "----  Main Program ----\r\n//Main\r\nLD     I0.0\r\n\r\n\r\n"},
        {false, true,
         "--------- Procedura:SBR_0 --------------\r\n\r\n// SBR_0\r\nNOT"
         "--------- Procedura:SBR_1 --------------\r\n\r\n// SBR_1\r\n"},
        {false, false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(buildPrintText(code, c.main, c.procedures), c.expected);
    EXPECT_EQ(buildPrintText(code, true, true),
              buildPrintText(code, true, false) + buildPrintText(code, false, true));
}

TEST(PrintText, ProjectWithoutProceduresPrintsOnlyTheMainBlock) {
    CodeAWL code;
    code.Testo_Main = "x";
    // With N_SBR left at zero no procedure header is written, and a main text without its own line
    // end still gets only the two appended.
    EXPECT_EQ(buildPrintText(code, true, true), "----  Main Program ----\r\nx\r\n\r\n");
}

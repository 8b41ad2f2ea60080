// Network insertion and the procedure numbering of the editor window.
#include "simulator/editor/ui/editor_text.h"

#include <gtest/gtest.h>

using namespace brenvik;

namespace {

TEST(EditorText, NetworksAreCountedOnlyOnLinesEndedByACarriageReturn) {
    const struct {
        std::string text;
        int expectedNumber;
    } cases[] = {
        {"", 1},
        {"NETWORK 1\r\nNETWORK 3\r\n", 3},  // counted, not numbered by the highest
        {"NETWORK 1\r\nNETWORK 2", 2},      // the unterminated last line is not looked at
        {"network 1\r\n NETWORK 2\r\n", 1}, // case-sensitive, at column 1
        {"NETWORK 1\nNETWORK 2\n", 1},      // LF alone ends no line
    };
    for (const auto& c : cases)
        EXPECT_EQ(appendNetwork(c.text), c.text + networkBlock(c.expectedNumber)) << c.text;
    EXPECT_EQ(networkBlock(2),
              "NETWORK 2       //TITOLO DEL SEGMENTO (una riga)\r\n//\r\n//COMMENTI DEL SEGMENTO\r\n//\r\n");
}

TEST(EditorText, NewProceduresFillTheFirstNumberingGap) {
    CodeAWL code;
    auto add = [&] { return insertProcedure(code, [](const std::string& nome) { return "// " + nome; }); };
    EXPECT_EQ(add(), 1);
    EXPECT_EQ(add(), 2);
    EXPECT_EQ(add(), 3);
    EXPECT_EQ(removeProcedure(code, 2), 2); // SBR_2 moved into place 2
    EXPECT_EQ(code.Tab_SBR[2].Nome, "SBR_2");
    EXPECT_EQ(add(), 2);
    EXPECT_EQ(code.Tab_SBR[2].Nome, "SBR_1");
    EXPECT_EQ(code.Tab_SBR[2].Titolo, "SBR1");
    EXPECT_EQ(code.Tab_SBR[2].Numero, 2);
    EXPECT_EQ(code.Tab_SBR[2].Testo, "// SBR_1");
    EXPECT_EQ(code.Tab_SBR[3].Nome, "SBR_2");
    EXPECT_EQ(removeProcedure(code, 3), 2); // the last one: the new last is shown
    EXPECT_EQ(removeProcedure(code, 1), 1);
    EXPECT_EQ(removeProcedure(code, 1), 0);
    EXPECT_EQ(removeProcedure(code, 1), 0); // nothing left to remove
    EXPECT_EQ(code.N_SBR, 0);
    while (code.N_SBR < kMaxSBR)
        add();
    EXPECT_EQ(add(), 0);
    EXPECT_EQ(code.Tab_SBR[64].Nome, "SBR_63");
}

} // namespace

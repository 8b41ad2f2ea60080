// Source line parser: fields, editor forms and listing texts of every kind of line.
#include "simulator/editor/core/awl_parser.h"

#include <gtest/gtest.h>

#include "fake_editor_dialogs.h"
#include "simulator/editor/core/awl_texts.h"

namespace brenvik {
namespace {

struct ParseCase {
    std::string line;
    ParserOptions options;
    std::string mnemonic, op1, op2;
    int n;
    std::string editor, listing;
};

class CercaCom : public ::testing::Test {
protected:
    CodeAWL code;
    FakeEditorDialogs dialogs;
    std::string parse(const std::string& line, ParserOptions options = {}) {
        return Cerca_Com(code, line, options, dialogs);
    }
    const Riga_Sorgente& entry() const { return code.Righe_Sorgente[static_cast<std::size_t>(code.N_Righe)]; }
};

TEST_F(CercaCom, FillsFieldsEditorFormAndListingText) {
    const ParserOptions none{};
    const ParserOptions lineCom{true, false};
    const ParserOptions netCom{false, true};
    const std::string title = "//TITOLO DEL SEGMENTO (una riga)";
    const std::string upperTitle = "//TITOLO DEL SEGMENTO (UNA RIGA)";
    const std::vector<ParseCase> cases = {
        {"LD I0.0", none, "LD", "I0.0", "", 1, "LD" + blanks(5) + "I0.0" + blanks(25),
         "LD" + blanks(5) + "I0.0" + blanks(11)},
        {"MOVW VW100 VW102", none, "MOVW", "VW100", "VW102", 2,
         "MOVW" + blanks(3) + "VW100, VW102" + blanks(17), "MOVW" + blanks(3) + "VW100, VW102" + blanks(3)},
        {"TON T37 +100", none, "TON", "T37", "+100", 2, "TON" + blanks(4) + "T37, +100" + blanks(20),
         "TON" + blanks(4) + "T37, +100" + blanks(6)},
        {"LPS //x", none, "LPS", "", "", 0, "LPS" + blanks(33) + "//x", "LPS" + blanks(19)},
        {"LPS //x", lineCom, "LPS", "", "", 0, "LPS" + blanks(33) + "//x", "LPS" + blanks(19) + "//x"},
        {"     ", none, "", "", "", 0, blanks(36), blanks(22)},
        {"   //note", none, "", "", "", 0, blanks(36) + "//note", blanks(22)},
        // Two blanks: an empty first operand.
        {"LD  I0.0", none, "LD", "", "I0.0", 2, "LD" + blanks(5) + ", I0.0" + blanks(23),
         "LD" + blanks(5) + ", I0.0" + blanks(9)},
        // Lower case: fields upper-cased; an operand-less line keeps its case in the texts.
        {"ld i0.0", none, "LD", "I0.0", "", 1, "LD" + blanks(5) + "I0.0" + blanks(25),
         "LD" + blanks(5) + "I0.0" + blanks(11)},
        {"lps", none, "LPS", "", "", 0, "lps" + blanks(33), "lps" + blanks(19)},
        // Commas separate like blanks: the editor's own form reads back as it was written.
        {"TON T37, +100", none, "TON", "T37", "+100", 2, "TON" + blanks(4) + "T37, +100" + blanks(20),
         "TON" + blanks(4) + "T37, +100" + blanks(6)},
        {"MOVW VW100 ,VW102", none, "MOVW", "VW100", "VW102", 2,
         "MOVW" + blanks(3) + "VW100, VW102" + blanks(17), "MOVW" + blanks(3) + "VW100, VW102" + blanks(3)},
        {"NETWORK 1 " + title, none, "NETWORK 1" + blanks(7) + upperTitle, "", "", 0,
         "NETWORK 1" + blanks(7) + title, "NETWORK 1"},
        {"NETWORK 1 " + title, netCom, "NETWORK 1" + blanks(7) + upperTitle, "", "", 0,
         "NETWORK 1" + blanks(7) + title, "NETWORK 1" + blanks(3) + title},
        {"NETWORK 2  ", none, "NETWORK 2  ", "", "", 0, "NETWORK 2  ", "NETWORK 2"},
        // Procedure entry lines keep their case and their whole first operand.
        {"SBR0 SBR_0 X", none, "SBR0", "SBR_0 X", "", 1, "SBR0 SBR_0 X", "SBR0 SBR_0 X"},
        {"SBR3 sbr_3", none, "SBR3", "sbr_3", "", 1, "SBR3 sbr_3", "SBR3 sbr_3"},
        // A single slash is ordinary text; only "//" opens a comment.
        {"/I VW0 VW2", none, "/I", "VW0", "VW2", 2, "/I" + blanks(5) + "VW0, VW2" + blanks(21),
         "/I" + blanks(5) + "VW0, VW2" + blanks(7)},
        {"MOVW +32000 VW100", none, "MOVW", "+32000", "VW100", 2,
         "MOVW" + blanks(3) + "+32000, VW100" + blanks(16), "MOVW" + blanks(3) + "+32000, VW100" + blanks(2)},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.line);
        code.Errore_Lettura = false;
        EXPECT_EQ(parse(c.line, c.options), c.editor);
        EXPECT_FALSE(code.Errore_Lettura);
        EXPECT_EQ(entry().Mnemonico, c.mnemonic);
        EXPECT_EQ(entry().Operando1, c.op1);
        EXPECT_EQ(entry().Operando2, c.op2);
        EXPECT_EQ(entry().N_Operandi, c.n);
        EXPECT_EQ(entry().Testo_Editor, c.editor);
        EXPECT_EQ(entry().Testo_Lista, c.listing);
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(CercaCom, FailsSilentlyOnTextsThatDoNotFitTheirColumnsAndSaysWhy) {
    const std::string blanksReason = "cinque o pi\xF9 spazi nel testo dell'istruzione";
    const std::string textReason = "testo dell'istruzione troppo lungo (al massimo 22 caratteri)";
    const std::string mnemonicReason = "mnemonico troppo lungo (al massimo 6 caratteri prima degli operandi)";
    const std::string networkReason = "intestazione del Network troppo lunga prima del commento";
    const struct {
        std::string line;
        ParserOptions options;
        std::string reason;
    } cases[] = {
        {"A B C D E F", {}, blanksReason},                   // a fifth blank
        {"TON T37     +100", {}, blanksReason},              // a run of blanks counts blank by blank
        {"MOVD +2147483647 VD100", {}, textReason},          // 25 characters
        {"ABCDEFGHIJKLMNOPQRSTUVW", {}, textReason},         // 23 characters without operands
        {"LONGMNEMO I0.0", {}, mnemonicReason},              // mnemonic of 9 with an operand
        {"network 1", {}, mnemonicReason},                   // would be written back as a header
        {" NETWORK 1", {}, mnemonicReason},                  // idem
        {"NETWORK 1234567890 //c", {}, networkReason},       // head of 18
        {"NETWORK 12345 //c", {false, true}, networkReason}, // head of 13 with network comments
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        code.Errore_Lettura = false;
        std::string reason;
        EXPECT_EQ(Cerca_Com(code, c.line, c.options, dialogs, &reason), "");
        EXPECT_TRUE(code.Errore_Lettura);
        EXPECT_EQ(reason, c.reason);
    }
    EXPECT_TRUE(dialogs.messages.empty());
    code.Errore_Lettura = false;
    parse("NETWORK 12345 //c");
    EXPECT_FALSE(code.Errore_Lettura);
}

TEST_F(CercaCom, ThreeAndFourOperandsAreKeptWithTheirMessage) {
    parse("A B C D");
    EXPECT_FALSE(code.Errore_Lettura);
    EXPECT_EQ(entry().Operando3, "D");
    EXPECT_EQ(entry().N_Operandi, 3);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Il simulatore non supporta istruzioni con tre operandi!");
    EXPECT_EQ(dialogs.messages[0].title, "Attenzione");

    parse("a b c d e //r");
    EXPECT_FALSE(code.Errore_Lettura);
    EXPECT_EQ(entry().Mnemonico, "A");
    EXPECT_EQ(entry().N_Operandi, 4);
    EXPECT_EQ(entry().Operando1, "");
    // The editor form lists the four operands, so the line is written back as it was read.
    EXPECT_EQ(entry().Testo_Editor, "A      B, C, D, E" + blanks(19) + "//r");
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].text, "Errori nella lettura degli operandi!");
    EXPECT_EQ(dialogs.messages[1].title, "Errore!");
}

TEST_F(CercaCom, ResetsTheEntryAndRefusesAFullTable) {
    parse("MOVW VW0 VW2");
    parse("LPS");
    EXPECT_EQ(entry().Operando1, "");
    EXPECT_EQ(entry().Operando2, "");

    code.N_Righe = 300;
    parse("LD I0.0");
    EXPECT_FALSE(code.Errore_Lettura);
    code.N_Righe = 301;
    EXPECT_EQ(parse("LD I0.0"), "");
    EXPECT_TRUE(code.Errore_Lettura);
}

} // namespace
} // namespace brenvik

// Operand splitter and validator: codes and reasons of every group, listing line layout.
#include "simulator/editor/core/operand_validator.h"

#include <gtest/gtest.h>

#include "fake_editor_dialogs.h"
#include "simulator/editor/core/awl_compiler.h"
#include "simulator/editor/core/awl_parser.h"

namespace brenvik {
namespace {

// A text opening with a digit or sign, or an empty text, gets area "K" and keeps the sign in the
// number. Letters alone become the whole area with an empty number. A missing dot leaves bit as
// the text "-1", and "I.3" gives an empty number with bit 3.
TEST(DividiOperando, SplitsAreaNumberAndBit) {
    struct Case {
        std::string text, area, number, bit;
    };
    const std::vector<Case> cases = {
        {"VW100", "VW", "100", "-1"}, {"I0.3", "I", "0", "3"},      {"SM0.1", "SM", "0", "1"},
        {"+5", "K", "+5", "-1"},      {"100", "K", "100", "-1"},    {"-5", "K", "-5", "-1"},
        {"AIW2", "AIW", "2", "-1"},   {"SMB28", "SMB", "28", "-1"}, {"", "K", "", "-1"},
        {"START", "START", "", "-1"}, {"I.3", "I", "", "3"},
    };
    for (const Case& c : cases) {
        OperandParts p = Dividi_Operando(c.text);
        EXPECT_EQ(p.area, c.area) << c.text;
        EXPECT_EQ(p.number, c.number) << c.text;
        EXPECT_EQ(p.bit, c.bit) << c.text;
    }
}

// Holds the validator's return code and the listing text it produced for the line.
struct Checked {
    int code;
    std::string listing;
};

// One source line through the parser, the record filling and the validator, as line 0.
Checked check(const std::string& line) {
    // A fresh project and fresh dialogs for each call, so no state carries over from one case to
    // the next.
    CodeAWL code;
    FakeEditorDialogs dialogs;
    Cerca_Com(code, line, {}, dialogs);
    // fillRecord needs a record 0 to fill. It reports which operands overflowed, and the validator
    // uses that report to refuse numbers too wide for the 16-bit fields.
    code.Programma.resize(1);
    OperandOverflow overflow = fillRecord(code, 0);
    int result = Verifica_Istruzione(code, 0, overflow);
    return {result, code.Lista_Compilazione};
}

// Codes seen here: 0 accepted, 2 known but unsupported mnemonic, 3 unknown mnemonic or operands
// where none are allowed, 5 wrong operand count, 6 unsupported element, address or value, and 9
// bit outside 0..7. For LD the bit check runs first: "LD I2.9" gives 9, not 6, and "LD I0.9 I0.1"
// gives 9 despite the extra operand.
TEST(VerificaIstruzione, CodesAndReasonsByGroup) {
    struct Case {
        std::string line;
        int code;
        std::string reason;
    };
    // Reasons are compared character for character, spelling included, so each must match the
    // validator's text exactly.
    const std::vector<Case> cases = {
        // Bit instructions.
        {"LD I1.7", 0, ""},
        {"LD C20", 0, ""},
        {"LD I0", 0, ""},
        {"LD I2.0", 6, "-> Indirizzo non supportato"},
        {"LD I0.8", 9, "-> Indirizzo Bit OP1 non ammesso"},
        {"LD I2.9", 9, "-> Indirizzo Bit OP1 non ammesso"},
        {"LD", 5, "-> Numero di operandi errarto"},
        {"LD I0.9 I0.1", 9, "-> Indirizzo Bit OP1 non ammesso"},
        {"LD V0.0", 6, "-> Operando non supportato"},
        {"LD X0.0", 9, "-> Codice operando non riconosciuto"},
        {"LDI", 5, "-> Numero Operandi non supportati"},
        {"LDI I2.0", 6, "-> Indirizzo Byte non supportato"},
        {"LDI Q0.0", 6, "-> Codice elemento non supportato"},
        {"LDI X0.0", 6, "-> Codice elemento non riconosciuto"},
        {"= M4.7", 0, ""},
        {"= I0.0", 6, "-> Codice elemento non supportato"},
        {"=I M0.0", 6, "-> Codice elemento non supportato"},
        {"S Q0.0 +1", 0, ""},
        {"S Q0.0", 5, "-> Numero Operandi non supportati"},
        {"R T40 +1", 0, ""},
        {"R C21 +1", 6, "-> Indirizzo Byte non supportato"},
        {"SI M0.0 +1", 6, "-> Codice elemento non supportato"},
        // Timers and counters.
        {"TON T40 +100", 0, ""},
        {"TON T63 +100", 0, ""},
        {"TON T64 +100", 6, "-> Indirizzo non supportato dal Timer"},
        {"TON T37 IW0", 6, "-> Codice elemento non supportato"},
        {"TONR T37", 5, "-> Numero Operandi non supportati"},
        {"CTU C20 +5", 0, ""},
        {"CTU C21 +5", 6, "-> Indirizzo Byte non supportato"},
        {"CTUD C1 AC0", 6, "-> Codice elemento non supportato"},
        // Byte, word and double-word instructions.
        {"MOVB +256 VB0", 6, "-> Valore troppo Grande in OP1"},
        {"MOVB VB101 VB102", 6, "-> Indirizzo Byte OP2 non supportato"},
        {"MOVB SMB30 VB0", 6, "-> Indirizzo Byte OP1 non supportato"},
        {"MOVB SMB34 VB0", 0, ""},
        {"MOVD +300 VD0", 6, "-> Valore troppo Grande in OP1"},
        {"MOVW +300 VW0", 0, ""},
        {"MOVW AIW4 AQW2", 0, ""},
        {"MOVW AIW1 VW0", 6, "-> Indirizzo Byte OP1 non supportato"},
        {"MOVW VW0 AQW4", 6, "-> Indirizzo Byte OP2 non supportato"},
        {"MOVW XW0 VW0", 6, "-> Codice elemento non supportato"},
        {"BTI AC0 VW0", 6, "-> Codice elemento in OP1 non supportato"},
        {"BTI +256 VW0", 6, "-> Valore troppo grande in OP1"},
        {"BIW +256 QB0", 6, "-> Valore OP1 troppo Grande"},
        {"BIR IB0 QB0", 6, "-> Codice elemento in OP2 non supportato"},
        {"LDB= AC4 VB0", 6, "-> Indirizzo Byte OP1 non supportato"},
        {"LDB= VB0 AC4", 6, "-> Indirizzo Byte OP2 non supportato"},
        {"OB>= SMB34 VB0", 6, "-> Indirizzo Byte OP1 non supportato"},
        {"AW<> XW0 VW0", 6, "-> Codice elemento non supportato in OP1"},
        {"LDD= VD0 VW0", 6, "-> Codice elemento non supportato in OP2"},
        {"LDD= VD0 +32767", 0, ""},
        {"+D +32767 VD0", 0, ""},
        {"-D VW0 VD4", 6, "-> Codice elemento non supportato"},
        {"INCW VW101", 6, "-> Indirizzo Byte OP1 non supportato"},
        {"INCW VW0 VW2", 5, "-> Numero Operandi non supportati"},
        // Mnemonics.
        {"NOT", 0, ""},
        {"NOT I0.0", 3, "-> Operandi non supportati"},
        {"MOVR VD0 VD4", 2, "-> Istruzione non supportata"},
        {"END", 2, "-> Istruzione non supportata"},
        {"XORD VD0 VD4", 2, "-> Istruzione non supportata"},
        {"FOO", 3, "-> Istruzione non riconosciuta"},
        {"JMP 1", 0, ""},
        {"NETWORK 1", 0, ""},
        {"NETWORK", 3, "-> Istruzione non riconosciuta"},
        {"SBR0 SBR_0", 0, ""},
        // Numbers beyond 16 bits are refused, never stored wrapped.
        {"MOVW +40000 VW0", 6, "-> Valore troppo Grande in OP1"},
        {"MOVW VW0 VW40000", 6, "-> Indirizzo Byte OP2 non supportato"},
        {"+D -99999 VD0", 6, "-> Valore troppo Grande in OP1"},
        {"LD I0.70000", 6, "-> Indirizzo Bit OP1 non ammesso"},
        {"LBL 40000", 6, "-> Valore troppo Grande in OP1"},
    };
    for (const Case& c : cases) {
        Checked r = check(c.line);
        EXPECT_EQ(r.code, c.code) << c.line;
        // Every listing line ends in a space, the reason and a carriage return. Accepted lines
        // therefore end in " \r".
        const std::string tail = " " + c.reason + "\r";
        // The min keeps the substring start inside a short listing, so a mismatch fails the check
        // instead of throwing.
        EXPECT_EQ(r.listing.substr(r.listing.size() - std::min(tail.size(), r.listing.size())), tail)
            << c.line;
    }
}

// Each range accepts its top address and refuses the next one.
TEST(VerificaIstruzione, EveryRangeReachesItsTopAddressAndNoFurther) {
    // Most pairs step one address past the top of a range. Others show a lower bound (SMB28
    // accepted, SMB27 refused) or an odd word address refused (VW101). Ranges differ by
    // instruction: SMB34 passes MOVB but fails LDB=.
    const std::pair<const char*, const char*> edges[] = {
        {"LD I1.7", "LD I2.0"},
        {"LD Q1.7", "LD Q2.0"},
        {"LD M4.7", "LD M5.0"},
        {"LDN SM2.7", "LDN SM3.0"},
        {"A T40", "A T41"},
        {"O C20", "O C21"},
        {"AN S2.7", "AN S3.0"},
        {"LDI I1.7", "LDI I2.0"},
        {"= Q1.7", "= Q2.0"},
        {"= M4.7", "= M5.0"},
        {"= S2.7", "= S3.0"},
        {"=I Q1.7", "=I Q2.0"},
        {"S M4.7 1", "S M5.0 1"},
        {"S S2.7 1", "S S3.0 1"},
        {"R T40 1", "R T41 1"},
        {"R C20 1", "R C21 1"},
        {"R M4.7 1", "R M5.0 1"},
        {"SI Q1.7 1", "SI Q2.0 1"},
        {"TON T63 +1", "TON T64 +1"},
        {"CTU C20 +1", "CTU C21 +1"},
        {"MOVB IB1 VB0", "MOVB IB2 VB0"},
        {"MOVB MB4 VB0", "MOVB MB5 VB0"},
        {"MOVB SMB35 VB0", "MOVB SMB36 VB0"},
        {"MOVB SMB28 VB0", "MOVB SMB27 VB0"},
        {"MOVB +255 VB100", "MOVB +256 VB100"},
        {"MOVB VB0 AC3", "MOVB VB0 AC4"},
        {"MOVW MW3 VW0", "MOVW MW4 VW0"},
        {"MOVW T40 C20", "MOVW T41 C20"},
        {"MOVW VW0 C20", "MOVW VW0 C21"},
        {"MOVW +32767 VW100", "MOVW VW0 VW101"},
        {"MOVW AIW4 AQW2", "MOVW AIW6 VW0"},
        {"MOVD VD100 AC3", "MOVD VD101 AC3"},
        {"LDB= SMB29 VB0", "LDB= SMB34 VB0"},
        {"AW>= IW0 QW0", "AW>= IW1 QW0"},
        {"INCB VB100", "INCB VB101"},
        {"INCD VD100", "INCD VD101"},
        {"BIW VB100 QB1", "BIW VB100 QB2"},
    };
    for (const auto& [top, beyond] : edges) {
        EXPECT_EQ(check(top).code, 0) << top;
        EXPECT_EQ(check(beyond).code, 6) << beyond;
    }
}

// A line is the row number in four zero-padded digits, then "[Ok!   ]" or "[Err. N]", then ": ",
// the text, a space and the reason. The validator pads the mnemonic to seven characters and the
// operands to fifteen, so a bare "LD" is followed by twenty blanks.
TEST(VerificaIstruzione, ListingLineLayout) {
    EXPECT_EQ(check("LD I0.0").listing, "0000 [Ok!   ]: LD" + blanks(5) + "I0.0" + blanks(11) + " \r");
    EXPECT_EQ(check("LD").listing, "0000 [Err. 5]: LD" + blanks(20) + " -> Numero di operandi errarto\r");
    // listingLine adds no carriage return of its own; the "\r" seen in check results comes from
    // the validator's listing.
    EXPECT_EQ(listingLine(300, 0, "X", ""), "0300 [Ok!   ]: X ");
    EXPECT_EQ(listingLine(12, 6, "X", "-> r"), "0012 [Err. 6]: X -> r");
}

} // namespace
} // namespace brenvik

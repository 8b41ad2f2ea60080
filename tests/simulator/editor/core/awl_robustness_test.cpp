// Malformed project texts never crash the reader or the compiler and leave consistent tables.
#include <random>

#include <gtest/gtest.h>

#include "simulator/editor/core/awl_compile.h"
#include "simulator/editor/core/awl_compiler.h"
#include "simulator/editor/core/operand_validator.h"

namespace brenvik {
namespace {

// Project-like texts from a fixed seed: mostly instruction lines with odd operands, some block
// keywords and some garbage, with every kind of line end.
std::string randomProject(std::mt19937& rng) {
    static const std::vector<std::string> keywords = {"ORGANIZATION_BLOCK MAIN:OB1",
                                                      "END_ORGANIZATION_BLOCK",
                                                      "SUBROUTINE_BLOCK SBR_0:SBR0",
                                                      "SUBROUTINE_BLOCK x",
                                                      "END_SUBROUTINE_BLOCK",
                                                      "TITLE=",
                                                      "BEGIN",
                                                      "NETWORK 1 //t",
                                                      "NETWORK",
                                                      "INTERRUPT_BLOCK",
                                                      " //c"};
    static const std::vector<std::string> mnemonics = {"LD",   "=",    "JMP",  "LBL",  "CALL", "LSCR",
                                                       "SCRE", "TON",  "MOVW", "SBR0", "INT",  "CTU",
                                                       "LDB=", "XORD", "ld",   ""};
    static const std::vector<std::string> operands = {
        "I0.0", "VW99999", "+40000", "-70000", "T37", "SBR_0", ".", "I0.99999", "1", "AC0", "K", "\xE8", ""};
    static const std::vector<std::string> garbage = {
        "//", "/", " ", "\t", "\xE8", "99999999999999999999", "A B C D E F", "NETWORK 123456789012345 //x"};
    static const std::vector<std::string> ends = {"\r\n", "\r", "\n"};
    auto pick = [&rng](const std::vector<std::string>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng)];
    };
    std::uniform_int_distribution<int> percent(0, 99);
    std::string text = "ORGANIZATION_BLOCK MAIN:OB1\r\n";
    for (int n = std::uniform_int_distribution<int>(0, 60)(rng); n > 0; --n) {
        int kind = percent(rng);
        std::string line;
        if (kind < 4) {
            line = pick(keywords);
        } else if (kind < 98) {
            line = pick(mnemonics);
            for (int k = std::uniform_int_distribution<int>(0, 2)(rng); k > 0; --k)
                line += ' ' + pick(operands);
            if (percent(rng) < 10) line += " //note";
        } else {
            line = pick(garbage);
        }
        text += line + pick(ends);
    }
    if (percent(rng) < 80) text += "END_ORGANIZATION_BLOCK\r\n";
    return text;
}

TEST(AwlRobustness, RandomProjectsCompileWithoutCrashingAndStayConsistent) {
    std::mt19937 rng(20261214);
    int compiled = 0;
    for (int round = 0; round < 300; ++round) {
        CodeAWL code;
        const std::string text = randomProject(rng);
        CompileOutcome r = compileAwlText(code, text);
        if (code.Errore_Lettura) {
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(code.N_Righe, 0);
            continue;
        }
        ++compiled;
        ASSERT_GE(code.N_Righe, 0);
        ASSERT_LE(code.N_Righe, 300);
        ASSERT_EQ(code.Programma.size(), static_cast<std::size_t>(code.N_Righe) + 1);
        std::size_t lines = 0;
        for (std::size_t p = r.listing.find("\r\r\n"); p != std::string::npos;
             p = r.listing.find("\r\r\n", p + 1))
            ++lines;
        EXPECT_EQ(lines, code.Programma.size()) << round;
        for (const Istruzione& p : code.Programma) {
            if (p.Mnemonico == "JMP" || p.Mnemonico == "CALL") {
                ASSERT_FALSE(p.Timer_Salto.empty());
                EXPECT_GE(p.Riga_Salto, 0);
                EXPECT_LE(p.Riga_Salto, code.N_Righe);
            }
        }
    }
    EXPECT_GT(compiled, 100); // the texts must reach the compiler, not only the reader
}

// The link passes and the validator called on tables that do not match N_Righe stay inside the
// records that exist.
TEST(AwlRobustness, PassesAndValidatorStayInsideTheTables) {
    CodeAWL code;
    code.N_Righe = 5;
    code.Programma.assign(2, Istruzione{});
    code.Programma[0].Mnemonico = "JMP";
    code.Programma[1].Mnemonico = "LSCR";
    EXPECT_EQ(Assegna_JMP(code), 1);
    EXPECT_EQ(Assegna_SBR(code), 0);
    EXPECT_EQ(Assegna_SCR(code), 1);
    EXPECT_EQ(code.Programma[1].Abilita, 1);
    for (int i : {-1, 2, 301}) {
        code.Lista_Compilazione.clear();
        EXPECT_EQ(Verifica_Istruzione(code, i), 3) << i;
        EXPECT_NE(code.Lista_Compilazione.find("-> Istruzione non riconosciuta\r"), std::string::npos) << i;
    }
}

} // namespace
} // namespace brenvik

// The writer and the reader are inverse: whatever the reader accepts, and whatever the editor
// holds once it reads, is written into a file that reads back to the same source table and the
// same compile result. Known cases as a table, then generated and random programs.
#include <random>

#include <gtest/gtest.h>

#include "common/core/text_file.h"
#include "fake_editor_dialogs.h"
#include "simulator/editor/core/awl_compiler.h"
#include "simulator/editor/core/project_file.h"

namespace brenvik {
namespace {

std::string rtrim(std::string s) {
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// What the compiler and the CPU take from a reading. Trailing blanks are no part of it: the
// writer trims them off comments and network headers.
struct Tables {
    std::vector<std::string> entries;
    std::vector<std::string> procedures;
    std::string listing;
    int errors = 0;
};

Tables tablesOf(CodeAWL code) {
    Tables t;
    for (int i = 0; i <= code.N_Righe; ++i) {
        const Riga_Sorgente& r = code.Righe_Sorgente[static_cast<std::size_t>(i)];
        t.entries.push_back(rtrim(r.Mnemonico) + "|" + r.Operando1 + "|" + r.Operando2 + "|" + r.Operando3 +
                            "|" + std::to_string(r.N_Operandi) + "|" + rtrim(r.Testo_Lista));
    }
    for (int j = 1; j <= code.N_SBR; ++j)
        t.procedures.push_back(std::to_string(code.Tab_SBR[j].Numero) + " " + code.Tab_SBR[j].Nome + ":" +
                               code.Tab_SBR[j].Titolo);
    FakeEditorDialogs quiet;
    const CompileOutcome out = compileProgramma(code, quiet);
    for (char c : out.listing) // blanks only align the columns
        if (c != ' ' || t.listing.empty() || t.listing.back() != ' ') t.listing += c;
    t.errors = out.errors;
    return t;
}

std::string written(const CodeAWL& code) { return joinFileLines(Scrivi_AWL(code.Testo_Main, code)); }

// Reads `file`; when it reads, saving and reading it again gives the same tables, and the file
// written then is written again unchanged. Returns whether the file was read.
bool checkRoundTrip(const std::string& file, const ParserOptions& options = {}) {
    FakeEditorDialogs dialogs;
    CodeAWL first;
    if (!readProjectText(first, file, options, dialogs).ok) return false;
    const std::string saved = written(first);
    CodeAWL second;
    const ReadOutcome back = readProjectText(second, saved, options, dialogs);
    EXPECT_TRUE(back.ok) << readErrorDetail(back) << "\n" << saved;
    if (!back.ok) return true;
    const Tables a = tablesOf(first), b = tablesOf(second);
    EXPECT_EQ(b.entries, a.entries) << saved;
    EXPECT_EQ(b.procedures, a.procedures);
    EXPECT_EQ(b.listing, a.listing);
    EXPECT_EQ(b.errors, a.errors);
    // The file written from a reading of a saved file is written again unchanged.
    CodeAWL third;
    EXPECT_TRUE(readProjectText(third, written(second), options, dialogs).ok);
    EXPECT_EQ(written(third), written(second));
    return true;
}

std::string mainBlock(const std::string& lines) {
    return "ORGANIZATION_BLOCK MAIN:OB1\r\nTITLE=t\r\nBEGIN\r\n" + lines + "END_ORGANIZATION_BLOCK\r\n\r\n";
}

TEST(ProjectRoundTrip, KnownCasesReadBackToTheSameTable) {
    const struct {
        std::string name, lines;
        std::string firstEntry; // entry 0 of the first reading
    } cases[] = {
        {"comma form", "TON T37, +20\r\n", "TON|T37|+20||2|TON    T37, +20"},
        {"comma without blank", "MOVW VW100,VW102\r\n", "MOVW|VW100|VW102||2|MOVW   VW100, VW102"},
        {"TAB between operands", "TON\tT37\t+20\r\n", "TON|T37|+20||2|TON    T37, +20"},
        {"TAB in a comment", "LD I0.0 //a\tb\r\n", "LD|I0.0|||1|LD     I0.0"},
        {"single slash", "LD I0.0 /x\r\n", "LD|I0.0|/X||2|LD     I0.0, /X"},
        {"empty first operand", "LD  I0.0\r\n", "LD||I0.0||2|LD     , I0.0"},
        {"four operands", "A B C D E\r\n", "A||||4|A      B, C, D, E"},
        {"indented comment", " //note\r\nLD I0.0\r\n", "LD|I0.0|||1|LD     I0.0"},
        {"network with trailing blanks", "NETWORK 1   \r\nLD I0.0\r\n", "NETWORK 1||||0|NETWORK 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = mainBlock(c.lines);
        CodeAWL code;
        FakeEditorDialogs dialogs;
        ASSERT_TRUE(readProjectText(code, file, {}, dialogs).ok);
        EXPECT_EQ(tablesOf(code).entries[0], c.firstEntry);
        EXPECT_TRUE(checkRoundTrip(file));
        EXPECT_TRUE(checkRoundTrip(file, {true, true}));
    }
}

// Lines the editor holds before any reading: what the writer makes of them reads as meant.
TEST(ProjectRoundTrip, EditorLinesAreWrittenSoThatTheyReadAsMeant) {
    const std::pair<std::string, std::string> cases[] = {
        {"TON T37     +100", "TON|T37|+100||2|TON    T37, +100"},
        {"TON    T37,  +100   //t", "TON|T37|+100||2|TON    T37, +100"},
        {"LD\tI0.0", "LD|I0.0|||1|LD     I0.0"},
        {"LD I0.0 /x", "LD|I0.0|/X||2|LD     I0.0, /X"},
    };
    for (const auto& [line, entry] : cases) {
        SCOPED_TRACE(line);
        CodeAWL code;
        FakeEditorDialogs dialogs;
        const std::string file = joinFileLines(Scrivi_AWL("//t\r\n" + line, code));
        ASSERT_TRUE(readProjectText(code, file, {}, dialogs).ok) << file;
        EXPECT_EQ(tablesOf(code).entries[0], entry);
        EXPECT_TRUE(checkRoundTrip(file));
    }
}

// A full table without the end of the main block used to read and then grow by the MEND that
// the writer adds; now it is refused at reading, and a full one with its end goes round.
TEST(ProjectRoundTrip, AFullTableGoesRoundOnlyWithItsEnd) {
    std::string lines;
    for (int i = 0; i < 300; ++i)
        lines += "LD I0.0\r\n";
    EXPECT_TRUE(checkRoundTrip(mainBlock(lines)));
    EXPECT_FALSE(checkRoundTrip("ORGANIZATION_BLOCK MAIN:OB1\r\n" + lines + "LD I0.0\r\n"));
}

// Random lines from the pieces students type and files hold: mnemonics in both cases, operands
// good and bad, every kind of separator, comments with single and double slashes, headers,
// comment lines, empty and blank lines, procedures.
class ProgramGenerator {
public:
    explicit ProgramGenerator(unsigned seed) : rng_(seed) {}

    std::string instruction() {
        static const char* mnemonics[] = {"LD",   "LDN",  "A",    "AN",   "O",     "=",   "S",    "R",
                                          "TON",  "CTU",  "MOVW", "+I",   "JMP",   "LBL", "CALL", "LPS",
                                          "LPP",  "ALD",  "NOT",  "EU",   "ld",    "lps", "FOO",  "LSCR",
                                          "SCRE", "MOVB", "/I",   "INCW", "LDW>=", "CTUD"};
        static const char* operands[] = {"I0.0", "Q0.1",  "M4.7", "T37",  "C20",    "+100", "VW100", "SBR_0",
                                         "5",    "/X",    "i1.7", "AC3",  "SMB28",  "T37,", "",      "-5",
                                         "Q1.7", "VD100", "K5",   "AIW2", "+32767", "T63"};
        static const char* separators[] = {" ", " ", " ", " ", " ", "  ", ", ", ",", " , ", "\t", "   "};
        std::string line = pick(mnemonics);
        const int n = static_cast<int>(below(3) + below(2));
        for (int k = 0; k < n; ++k)
            line += std::string(k == 0 ? " " : pick(separators)) + pick(operands);
        static const char* comments[] = {"",       "", "", " //c", "//x y", " /single", "   // spaced  ",
                                         "\t//tab"};
        return line + pick(comments);
    }

    std::string line() {
        switch (below(12)) {
        case 0:
            return "NETWORK " + std::to_string(below(20)) +
                   (below(2) ? " //titolo" : std::string(below(3), ' '));
        case 1:
        case 2:
            return below(2) ? "//commento" : " //rientrato";
        case 3:
            return below(2) ? "" : std::string(below(4) + 1, ' ');
        default:
            return instruction();
        }
    }

    std::string block(int lines) {
        std::string b;
        for (int i = 0; i < lines; ++i)
            b += line() + "\r\n";
        return b;
    }

    std::string file() {
        std::string f = "ORGANIZATION_BLOCK MAIN:OB1\r\nTITLE=Main\r\n" + block(static_cast<int>(below(12))) +
                        "END_ORGANIZATION_BLOCK\r\n\r\n";
        const int procedures = static_cast<int>(below(3));
        for (int j = 0; j < procedures; ++j)
            f += "SUBROUTINE_BLOCK SBR_" + std::to_string(j) + ":SBR" + std::to_string(j) + "\r\n" +
                 block(static_cast<int>(below(6))) + "END_SUBROUTINE_BLOCK\r\n\r\n";
        return f;
    }

    // Random bytes of the file alphabet around one valid skeleton.
    std::string noise() {
        static const std::string alphabet = "LDAN QI0.1,/\t+-TMVW\r\n ";
        std::string f = "ORGANIZATION_BLOCK\r\n";
        const std::size_t n = below(120);
        for (std::size_t i = 0; i < n; ++i)
            f += alphabet[below(alphabet.size())];
        return f + "\r\nEND_ORGANIZATION_BLOCK\r\n";
    }

private:
    std::size_t below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }
    template <std::size_t N> const char* pick(const char* const (&items)[N]) { return items[below(N)]; }

    std::mt19937 rng_;
};

TEST(ProjectRoundTrip, GeneratedAndRandomProgramsReadBackToTheSameTablesAndCompile) {
    ProgramGenerator gen(20261214);
    int read = 0;
    for (int i = 0; i < 400; ++i) {
        const std::string file = gen.file();
        SCOPED_TRACE(file);
        if (checkRoundTrip(file, i % 2 ? ParserOptions{true, true} : ParserOptions{})) ++read;
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_GT(read, 200); // most generated programs read; the rest are refused with a reason
    for (int i = 0; i < 400 && !::testing::Test::HasFailure(); ++i) {
        const std::string file = gen.noise();
        SCOPED_TRACE(file);
        checkRoundTrip(file);
    }
}

// What a student types, before any reading: once written and read, it goes round unchanged.
TEST(ProjectRoundTrip, TypedTextsGoRoundOnceRead) {
    ProgramGenerator gen(7);
    FakeEditorDialogs dialogs;
    int read = 0;
    for (int i = 0; i < 300 && !::testing::Test::HasFailure(); ++i) {
        CodeAWL code;
        code.N_SBR = 1;
        code.Tab_SBR[1] = {1, "SBR_0", "SBR0", gen.block(6)};
        const std::string file = joinFileLines(Scrivi_AWL(gen.block(12), code));
        SCOPED_TRACE(file);
        if (checkRoundTrip(file)) ++read;
    }
    EXPECT_GT(read, 100);
}

} // namespace
} // namespace brenvik

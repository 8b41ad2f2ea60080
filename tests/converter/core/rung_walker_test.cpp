/*
 * Checks convertLadder on sketched diagrams byte for byte. Each Converted case must give exactly
 * the block head, its networks and the block end, with token "0", and the text must compile with
 * no errors. Each Failed case must give a row error whose failedRow and token name the 1-based
 * row, with the text written before the failure kept. Both suites are parameterized over case
 * tables named through testName. A final test shows that diagrams far longer than the editor's
 * canvas still convert.
 */
#include "converter/core/rung_walker.h"

#include <gtest/gtest.h>

#include "converter/core/ladder_sketch.h"
#include "simulator/editor/core/awl_compile.h"

using namespace brenvik;
using namespace brenvik::converter;
using brenvik::converter::test::kopFile;

namespace {

const std::string& kHead = test::kAwlHead;
const std::string& kEnd = test::kAwlEnd;

// In the expected text each network starts with "NETWORK n " and ends with a blank line. Operators
// with no operand, such as EU, ED, NOT and SCRE, keep a trailing blank, while ALD and OLD have
// none. A row holding only a head adds nothing. Each stacked output row beyond the first adds one
// more CR LF at the end of its network.
struct Case {
    const char* name;
    std::vector<std::string> rows;
    std::string networks; // the text between the block head and the block end
};

// Every diagram here is one the ladder editor can draw; each converts to exactly these bytes, and
// the simulator's compiler accepts the result.
const Case kConverted[] = {
    {"contact and coil", {"H I0.0 --> =Q0.0", "H"}, "NETWORK 1 \r\nLD I0.0\r\n= Q0.0\r\n\r\n"},
    {"one row only", {"H"}, ""},
    {"first contact kinds and edges",
     {"H /I0.0 --> =Q0.0", "H !I0.1 --> =Q0.1", "H /!I0.2 EU I0.3 /I0.4 !I0.5 /!I0.6 ED NOT --> =!Q0.2", "H"},
     "NETWORK 1 \r\nLDN I0.0\r\n= Q0.0\r\n\r\n"
     "NETWORK 2 \r\nLDI I0.1\r\n= Q0.1\r\n\r\n"
     "NETWORK 3 \r\nLDNI I0.2\r\nEU \r\nA I0.3\r\nAN I0.4\r\nAI I0.5\r\nANI I0.6\r\nED \r\nNOT \r\n=I "
     "Q0.2\r\n\r\n"},
    {"operands of every area",
     {"H SM0.1 M2.3 /Q1.0 T37 C5 --> =M3.7", "H"},
     "NETWORK 1 \r\nLD SM0.1\r\nA M2.3\r\nAN Q1.0\r\nA T37\r\nA C5\r\n= M3.7\r\n\r\n"},
    {"parallel from the left rail",
     {"H I0.0+a -+p --> =Q0.0", ". I0.1+u -+s", "H"},
     "NETWORK 1 \r\nLD I0.0\r\nO I0.1\r\n= Q0.0\r\n\r\n"},
    {"series then parallel needs ALD",
     {"H I0.0 I0.1+a -+p --> =Q0.0", ". . I0.2+u -+s", "H"},
     "NETWORK 1 \r\nLD I0.0\r\nLD I0.1\r\nO I0.2\r\nALD\r\n= Q0.0\r\n\r\n"},
    {"two contacts on each branch",
     {"H I0.0 I0.1+a I0.2 -+p --> =Q0.0", ". . /I0.3+u I0.4 -+s", "H"},
     "NETWORK 1 \r\nLD I0.0\r\nLD I0.1\r\nA I0.2\r\nLDN I0.3\r\nA I0.4\r\nOLD\r\nALD\r\n= Q0.0\r\n\r\n"},
    {"closed and immediate contacts on lower branches",
     {"H I0.0+a -+p --> =Q0.0", ". /I0.1+u -+s", "H I0.2+a -+p --> =Q0.1", ". /!I0.3+u -+s", "H"},
     "NETWORK 1 \r\nLD I0.0\r\nON I0.1\r\n= Q0.0\r\n\r\n"
     "NETWORK 2 \r\nLD I0.2\r\nONI I0.3\r\n= Q0.1\r\n\r\n"},
    {"edge or NOT after the one contact of a lower branch",
     {"H I0.0+a - -+p --> =Q0.0", ". I0.1+u EU -+s", "H I0.2+a - -+p --> =Q0.1", ". I0.3+u NOT -+s", "H"},
     "NETWORK 1 \r\nLD I0.0\r\nLD I0.1\r\nEU \r\nOLD\r\n= Q0.0\r\n\r\n"
     "NETWORK 2 \r\nLD I0.2\r\nLD I0.3\r\nNOT \r\nOLD\r\n= Q0.1\r\n\r\n"},
    // The editor leaves a bare piece where a wire would be when the parallel is closed before the
    // coil fills the row, or when the lower branch's wire is erased: the walk steps over it.
    {"bare closing piece on the upper branch",
     {"H I0.0+a 312+p --> =Q0.0", ". I0.1+u -+s", "H"},
     "NETWORK 1 \r\nLD I0.0\r\nO I0.1\r\n= Q0.0\r\n\r\n"},
    {"bare opening piece starting the lower branch",
     {"H I0.0 I0.1+a -+p --> =Q0.0", ". . 302+u I0.2+s", "H"},
     "NETWORK 1 \r\nLD I0.0\r\nLD I0.1\r\nO I0.2\r\nALD\r\n= Q0.0\r\n\r\n"},
    {"three contacts in parallel",
     {"H I0.0+a -+p --> =Q0.0", ". I0.1+u+a -+s+p", ". I0.2+u -+s", "H"},
     "NETWORK 1 \r\nLD I0.0\r\nO I0.1\r\nO I0.2\r\n= Q0.0\r\n\r\n"},
    {"timers with their presets",
     {"H I0.0 --> TON:T37:100", "H I0.1 --> TONR:T1:-5", "H I0.2 --> TON:T2:-5", "H /I0.3 --> TOF:T40:0",
      "H"},
     "NETWORK 1 \r\nLD I0.0\r\nTON T37 +100\r\n\r\n"
     "NETWORK 2 \r\nLD I0.1\r\nTONR T1 +-5\r\n\r\n"
     "NETWORK 3 \r\nLD I0.2\r\nTON T2 -5\r\n\r\n"
     "NETWORK 4 \r\nLDN I0.3\r\nTOF T40 +0\r\n\r\n"},
    {"up counter over two rungs is one network",
     {"H I0.0 --> CTU:C0", "H I0.1 --> CTUR:5", "H I0.2 --> =Q0.0", "H"},
     "NETWORK 1 \r\nLD I0.0\r\nLD I0.1\r\nCTU C0 +5\r\n\r\n"
     "NETWORK 2 \r\nLD I0.2\r\n= Q0.0\r\n\r\n"},
    {"up counter whose count input has a parallel",
     {"H I0.0+a -+p ~18 -+f CTU:C12", ". I0.1+u -+s _18 312+p+f CTUR:20", "H I0.2 ~18 -+s+f .", "H"},
     "NETWORK 1 \r\nLD I0.0\r\nO I0.1\r\nLD I0.2\r\nCTU C12 +20\r\n\r\n"},
    {"up/down counter over three rungs",
     {"H I0.0 --> CTUD:C1", "H I0.1 ~17 -+f - CTUDD", "H I0.2 --> CTUDR:7", "H"},
     "NETWORK 1 \r\nLD I0.0\r\nLD I0.1\r\nLD I0.2\r\nCTUD C1 +7\r\n\r\n"},
    {"sequence rows",
     {"H LSCR:S0.1 _19 #", "H I0.0 --> =Q0.0", "H SCRE _19 #", "H"},
     "NETWORK 1 \r\nLSCR S0.1\r\n\r\n"
     "NETWORK 2 \r\nLD I0.0\r\n= Q0.0\r\n\r\n"
     "NETWORK 3 \r\nSCRE \r\n\r\n"},
    {"jump and label",
     {"H I0.0 --> JMP:3", "H I0.1 --> =Q0.0", "H LBL:3 _19 #", "H"},
     "NETWORK 1 \r\nLD I0.0\r\nJMP 3\r\n\r\n"
     "NETWORK 2 \r\nLD I0.1\r\n= Q0.0\r\n\r\n"
     "NETWORK 3 \r\nLBL 3\r\n\r\n"},
    {"two stacked coils",
     {"H I0.0 --> =Q0.0+a", ". _19 =Q0.1+u", "H"},
     "NETWORK 1 \r\nLD I0.0\r\n= Q0.0\r\n= Q0.1\r\n\r\n\r\n"},
    {"three stacked SET and RESET",
     {"H I0.0 --> S:Q0.0:1+a", ". _19 S:Q0.1:2+a+u", ". _19 R:Q0.2:3+u", "H I0.1 --> =Q1.0", "H"},
     "NETWORK 1 \r\nLD I0.0\r\nS Q0.0 1\r\nS Q0.1 2\r\nR Q0.2 3\r\n\r\n\r\n\r\n"
     "NETWORK 2 \r\nLD I0.1\r\n= Q1.0\r\n\r\n"},
    {"coil, SET and coil stacked",
     {"H I0.0 --> =Q0.0+a", ". _19 S:Q0.1:1+a+u", ". _19 =!Q0.2+u", "H"},
     "NETWORK 1 \r\nLD I0.0\r\n= Q0.0\r\nS Q0.1 1\r\n=I Q0.2\r\n\r\n\r\n\r\n"},
};

// Lets gtest print a failing parameter by its case name.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Converted : public ::testing::TestWithParam<Case> {};

TEST_P(Converted, WritesExactBytesThatTheSimulatorCompiles) {
    const Case& c = GetParam();
    const ConversionOutcome out = convertLadder(kopFile(c.rows));
    ASSERT_EQ(out.kind, ConversionOutcome::Kind::Converted) << "token " << out.token();
    EXPECT_EQ(out.token(), "0");
    // Comparing the whole text catches any change in spacing, line ends or network numbering.
    EXPECT_EQ(out.awlText, kHead + c.networks + kEnd);

    CodeAWL code;
    // Compiles into a fresh CodeAWL. Both ok and a zero error count are required.
    const CompileOutcome compiled = compileAwlText(code, out.awlText);
    EXPECT_TRUE(compiled.ok) << compiled.listing;
    EXPECT_EQ(compiled.errors, 0);
}

// gtest needs unique parameter names, so case names must stay distinct after every
// non-alphanumeric character becomes '_'.
INSTANTIATE_TEST_SUITE_P(Diagrams, Converted, ::testing::ValuesIn(kConverted),
                         [](const auto& info) { return test::testName(info.param.name); });

// A failure can point at the last row. A counter cell with no reset row, and a final head with its
// contact mark set (H*), both report the row count as the failed row.
struct Failure {
    const char* name;
    std::vector<std::string> rows;
    int row;             // counted from 1
    std::string written; // text after the block head
};

// Each broken diagram names the row the ladder editor shows; the text written before the failure
// stays, the pending instruction does not.
const Failure kFailures[] = {
    {"rung without output", {"H I0.0 -->", "H"}, 1, "NETWORK 1 \r\nLD I0.0\r\n"},
    {"coil without contact", {"H --> =Q0.0", "H"}, 1, "NETWORK 1 \r\n"},
    {"gap in the rung", {"H I0.0 . ~18 -+f =Q0.0", "H"}, 1, "NETWORK 1 \r\n"},
    {"failure on a later rung keeps the networks before",
     {"H I0.0 --> =Q0.0", "H I0.1 I0.2 . --> =Q0.1", "H"},
     2,
     "NETWORK 1 \r\nLD I0.0\r\n= Q0.0\r\n\r\nNETWORK 2 \r\nLD I0.1\r\n"},
    {"unfinished rung on the last row",
     {"H I0.0 --> =Q0.0", "H*"},
     2,
     "NETWORK 1 \r\nLD I0.0\r\n= Q0.0\r\n\r\n"},
    {"one row with a contact mark", {"H*"}, 1, ""},
    {"counter still waiting at the end", {"H I0.0 --> CTU:C0", "H"}, 2, "NETWORK 1 \r\nLD I0.0\r\n"},
    {"upper branch without contact",
     {"H I0.0 -+a -+p --> =Q0.0", ". . I0.1+u -+s", "H"},
     1,
     "NETWORK 1 \r\n"},
    // Both of these once sent the walk round forever or past its stacks.
    {"branch end above with no branch open", {"H I0.0 -+p --> =Q0.0", "H"}, 1, "NETWORK 1 \r\n"},
    {"branch end below with no branch open", {"H I0.0 -+s --> =Q0.0", "H"}, 1, "NETWORK 1 \r\n"},
    {"stacked output that hangs from nothing below",
     {"H I0.0 --> =Q0.0+a", ". _18 -+s", "H"},
     2,
     "NETWORK 1 \r\nLD I0.0\r\n= Q0.0\r\n"},
};

void PrintTo(const Failure& f, std::ostream* os) { *os << f.name; }

class Failed : public ::testing::TestWithParam<Failure> {};

TEST_P(Failed, ReportsTheRowAndKeepsWhatWasWritten) {
    const Failure& f = GetParam();
    const ConversionOutcome out = convertLadder(kopFile(f.rows));
    // A failure is reported as a RowError, never as a conversion.
    ASSERT_EQ(out.kind, ConversionOutcome::Kind::RowError);
    EXPECT_EQ(out.failedRow, f.row);
    // The token is the failed row as text, while a conversion gives "0".
    EXPECT_EQ(out.token(), std::to_string(f.row));
    // The text stops at the failure, so it never ends with kAwlEnd. "coil without contact" keeps
    // only the network line, with no instruction for the coil.
    EXPECT_EQ(out.awlText, kHead + f.written);
}

INSTANTIATE_TEST_SUITE_P(Diagrams, Failed, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return test::testName(info.param.name); });

TEST(RungWalker, LongDiagramsNeedNoFixedLimits) {
    // 150 networks of 17 series contacts, then one network of 122 contacts in parallel: far more
    // rows than the ladder canvas reaches.
    std::vector<std::string> rows;
    std::string expected;
    // Each of these rows puts contacts in columns 1 to 17, a wire that ends the contacts in column
    // 18 and the coil in column 19. The first contact becomes LD and the next 16 become A,
    // including I0.0 repeated at column 17.
    for (int n = 1; n <= 150; ++n) {
        rows.push_back("H I0.0 I0.1 I0.2 I0.3 I0.4 I0.5 I0.6 I0.7 I1.0 I1.1 I1.2 I1.3 I1.4 I1.5 I1.6 I1.7 "
                       "I0.0 -+f =Q0.0");
        expected += "NETWORK " + std::to_string(n) + " \r\nLD I0.0\r\n";
        for (const char* op : {"I0.1", "I0.2", "I0.3", "I0.4", "I0.5", "I0.6", "I0.7", "I1.0", "I1.1", "I1.2",
                               "I1.3", "I1.4", "I1.5", "I1.6", "I1.7", "I0.0"})
            expected += std::string("A ") + op + "\r\n";
        expected += "= Q0.0\r\n\r\n";
    }
    // The first row opens the parallel. Each of the 120 middle rows joins the branch above (+u,
    // +s) and opens another one (+a, +p). The last row only joins. The result is LD followed by
    // 121 O.
    rows.push_back("H I0.0+a -+p --> =Q0.1");
    expected += "NETWORK 151 \r\nLD I0.0\r\n";
    for (int i = 0; i < 120; ++i) {
        // Byte numbers 0 to 119 use the dotted form, so setOperand reads multi-digit bytes whole.
        rows.push_back(". M" + std::to_string(i) + ".1+u+a -+s+p");
        expected += "O M" + std::to_string(i) + ".1\r\n";
    }
    rows.push_back(". I0.2+u -+s");
    expected += "O I0.2\r\n= Q0.1\r\n\r\n";
    // A lone head ends the diagram, as the last row of every other case does.
    rows.push_back("H");

    // The whole text must match, numbering included up to NETWORK 151.
    const ConversionOutcome out = convertLadder(kopFile(rows));
    ASSERT_EQ(out.kind, ConversionOutcome::Kind::Converted) << out.token();
    EXPECT_EQ(out.awlText, kHead + expected + kEnd);
}

} // namespace

// The help pages shipped beside the program: they open in the viewer, their links lead to pages
// and anchors that exist, and the instruction-set page lists exactly what the compiler accepts.
#include "common/core/help_pages.h"
#include "common/ui/browser_window.h"
#include "simulator/editor/core/operand_validator.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace brenvik;

namespace {

// Resolves the help folder from the test data path, two levels up and then into help/HTML;
// cleanPath folds the ".." parts, so page paths and failure messages carry a plain path.
const QString kHelpDir = QDir::cleanPath(BRENVIK_TEST_DATA "/../../help/HTML");
// The pages the programs open from their own help folder, as they name them.
const QStringList kPages = [] {
    // Builds the page list from the same name table the programs use, so a page added there is
    // checked here without editing this test.
    QStringList pages;
    for (const char* page : kHelpPageNames)
        pages << QString::fromLatin1(page);
    return pages;
}();

// A page that will not open is reported through EXPECT rather than ASSERT, so the caller goes on
// with an empty string and further checks on that page fail with their own messages. Latin-1 maps
// each byte to one character, so the CR LF check sees the bytes as stored.
QString readPage(const QString& name) {
    QFile f(QDir(kHelpDir).filePath(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return QString::fromLatin1(f.readAll());
}

// Splits on runs of whitespace, commas, semicolons, colons and parentheses; for example "TON T1,
// 1000 (ms)" gives {"TON", "T1", "1000", "ms"}. Duplicates collapse in the set.
QSet<QString> tokens(const QString& text) {
    QSet<QString> out;
    for (const QString& t : text.split(QRegularExpression("[\\s,;:()]+"), Qt::SkipEmptyParts))
        out.insert(t);
    return out;
}

// Lets QTextDocument drop the markup and turn entities into characters, so a mnemonic written as
// "LDB&lt;=" in the source comes out as "LDB<=" and matches the candidate list.
QString plainText(const QString& html) {
    QTextDocument doc;
    doc.setHtml(html);
    return doc.toPlainText();
}

// What the compiler says of a mnemonic given without operands: 2 unsupported, 3 unknown,
// anything else means the mnemonic itself is accepted.
int validatorCode(const std::string& mnemonic) {
    // The program holds exactly one line, and index 0 is the line that is validated.
    CodeAWL code;
    code.Programma.resize(1);
    code.Programma[0].Mnemonico = mnemonic;
    code.Programma[0].Bit1 = -1;
    return Verifica_Istruzione(code, 0);
}

// Every mnemonic the interpreter, the compiler tables and the real CPU's instruction set name.
QStringList candidateMnemonics() {
    QStringList all = {
        "MEND",  "RET",  "RETI", "SBR",  "INT",  "JMP",   "LBL",   "CALL", "LSCR", "SCRE", "CRET", "LD",
        "LDN",   "LDI",  "LDNI", "A",    "AN",   "AI",    "ANI",   "O",    "ON",   "OI",   "ONI",  "NOT",
        "EU",    "ED",   "ALD",  "OLD",  "LPS",  "LRD",   "LPP",   "=",    "=I",   "S",    "SI",   "R",
        "RI",    "NOP",  "TON",  "TOF",  "TONR", "CTU",   "CTD",   "CTUD", "MOVB", "MOVW", "MOVD", "MOVR",
        "BIR",   "BIW",  "BTI",  "ITB",  "BCDI", "IBCD",  "+I",    "-I",   "*I",   "/I",   "+D",   "-D",
        "*D",    "/D",   "DIV",  "MUL",  "INCB", "INCW",  "DECB",  "DECW", "INCD", "DECD", "END",  "STOP",
        "CRETI", "ENI",  "DISI", "ATCH", "DTCH", "LDS",   "AENO",  "HDEF", "HSC",  "PLS",  "BMB",  "BMW",
        "BMD",   "SWAP", "ITD",  "DTI",  "DTR",  "ROUND", "TRUNC", "ITA",  "DTA",  "RTA",  "DECO", "ENCO",
        "ATH",   "HTA",  "SEG",  "+R",   "-R",   "*R",    "/R",    "SQRT", "SIN",  "COS",  "TAN",  "LN",
        "EXP",   "PID",  "INVB", "INVW", "INVD", "ANDB",  "ANDW",  "ANDD", "ORB",  "ORW",  "ORD",  "XORB",
        "XORW",  "XORD", "FOR",  "NEXT", "SCRT", "WDR",   "SLB",   "SLW",  "SLD",  "SRB",  "SRW",  "SRD",
        "RLB",   "RLW",  "RLD",  "RRB",  "RRW",  "RRD",   "SHRB"};
    // Adds the 72 comparison forms: 3 forms times 4 widths times 6 relations, for example "LDB=",
    // "AW<>" and "OR>=".
    for (const char* form : {"LD", "A", "O"})
        for (const char* width : {"B", "W", "D", "R"})
            for (const char* rel : {"=", "<>", "<", "<=", ">", ">="})
                all << QString(form) + width + rel;
    return all;
}

} // namespace

// One viewer shows every page in turn; a missing file would either leave the title empty or show
// the not-found title, and both are rejected.
TEST(HelpPages, EachPageOpensInTheViewerWithItsOwnTitle) {
    BrowserWindow w;
    for (const QString& page : kPages) {
        w.showPage(QDir(kHelpDir).filePath(page));
        EXPECT_FALSE(w.windowTitle().isEmpty()) << page.toStdString();
        EXPECT_NE(w.windowTitle(), "Pagina non trovata") << page.toStdString();
    }
}

TEST(HelpPages, LinksLeadToPagesAndAnchorsThatExist) {
    const QRegularExpression href("href=\"([^\"]*)\"");
    for (const QString& page : kPages) {
        const QString html = readPage(page);
        // Needs at least one CR LF and no LF preceded by anything other than CR.
        EXPECT_TRUE(html.contains("\r\n") && !html.contains(QRegularExpression("[^\r]\n")))
            << page.toStdString() << ": CR LF line ends";
        for (auto it = href.globalMatch(html); it.hasNext();) {
            const QString link = it.next().captured(1);
            // "SET_IST.htm#non" gives the file "SET_IST.htm" and the anchor "non"; "#elenco" gives
            // an empty file and the anchor "elenco", which resolves against the current page
            // further down.
            const QString file = link.section('#', 0, 0);
            const QString anchor = link.section('#', 1);
            // Any colon, as in a scheme prefix, stops the test at the first outside link.
            ASSERT_FALSE(link.contains(':'))
                << page.toStdString() << " links outside: " << link.toStdString();
            if (file.startsWith("Panel/")) continue; // plant pages come with their plants
            const QString target = file.isEmpty() ? page : file;
            ASSERT_TRUE(QFile::exists(QDir(kHelpDir).filePath(target)))
                << page.toStdString() << " -> " << link.toStdString();
            if (!anchor.isEmpty()) {
                // The anchor has to appear as an exact name="..." attribute in the target page; an
                // id attribute alone does not count.
                EXPECT_TRUE(readPage(target).contains("name=\"" + anchor + "\""))
                    << page.toStdString() << " -> " << link.toStdString();
            }
        }
    }
}

TEST(HelpPages, InstructionSetPageListsEveryAcceptedInstructionAndOnlyRefusedOnesAsUnsupported) {
    // Only text before the "non" anchor counts as described, and only text from the "elenco"
    // anchor to the end counts as refused; anything between them is in neither set. The second
    // ASSERT keeps that order.
    const QString html = readPage("SET_IST.htm");
    const int cut = html.indexOf("name=\"non\"");
    ASSERT_GT(cut, 0);
    const QSet<QString> supported = tokens(plainText(html.left(cut)));
    const int list = html.indexOf("name=\"elenco\"");
    ASSERT_GT(list, cut);
    const QSet<QString> unsupported = tokens(plainText(html.mid(list)));

    int accepted = 0;
    for (const QString& m : candidateMnemonics()) {
        const int code = validatorCode(m.toStdString());
        if (code == 2 || code == 3) continue;
        ++accepted;
        EXPECT_TRUE(supported.contains(m)) << m.toStdString() << " is accepted but not described";
    }
    // Keeps the loop from passing with nothing in it, for example when the validator rejects every
    // candidate.
    EXPECT_GT(accepted, 100);
    EXPECT_TRUE(supported.contains("NETWORK"));

    // A token must begin with a capital letter or an operator sign, followed only by capitals,
    // digits and relation signs; the size check then leaves out single characters that show up in
    // prose.
    const QRegularExpression mnemonic("^[A-Z+*/=<>-][A-Z0-9=<>]*$");
    int refused = 0;
    for (const QString& t : unsupported) {
        if (!mnemonic.match(t).hasMatch() || t == "R" || t.size() < 2) continue;
        ++refused;
        EXPECT_EQ(validatorCode(t.toStdString()), 2) << t.toStdString() << " is listed as unsupported";
    }
    // As above, this makes sure the refused list was actually found and read.
    EXPECT_GT(refused, 60);
}

/*
 * Tests readLadderFile on text built by kopFile and then changed line by line. Each test splits a
 * valid two-row file into lines, replaces one field's line, joins the lines again, and checks
 * either the parsed grid or a refusal. lineOf finds a field's line from the layout kopFileOf
 * writes: a rows line, a columns line, then 14 lines per cell. The cases fix which variants are
 * read by their leading text, how narrow rows are padded to 20 columns, and which values make the
 * whole file fail.
 */
#include "converter/core/ladder_file.h"

#include <gtest/gtest.h>

#include "common/core/text_file.h"
#include "converter/core/ladder_sketch.h"

using namespace brenvik;
using namespace brenvik::converter;
using brenvik::converter::test::kopFile;

namespace {

// Line index of field `field` (0..13) of cell `cell` (row by row, 20 per row).
std::size_t lineOf(int cell, int field) { return 2 + std::size_t(cell) * 14 + std::size_t(field); }

// Appends end after every line, the last one included, so the default CR LF join ends with a line
// end just as kopFile output does. An empty vector gives an empty string.
std::string join(const std::vector<std::string>& lines, const std::string& end = "\r\n") {
    std::string s;
    for (const auto& l : lines)
        s += l + end;
    return s;
}

// Two rows of 20 cells. Row 0 holds a head at column 0, the open contact I0.0 at column 1, wires
// in columns 2 to 18 and the coil Q0.0 at column 19. Row 1 is a lone head. The 40 cells take 2 +
// 40 * 14 = 562 lines.
const std::string kValid = kopFile({"H I0.0 --> =Q0.0", "H"});

TEST(LadderFile, ReadsEveryFieldInFileOrder) {
    std::vector<std::string> lines = splitLines(kValid);
    // Cell 1 (row 0, column 1): give every field a distinct value.
    const std::vector<std::string> fields = {"-23",     "\"SM \"", "1",       "7",      "2", "-300", "#TRUE#",
                                             "#FALSE#", "#TRUE#",  "#FALSE#", "#TRUE#", "0", "-1",   "19"};
    for (int f = 0; f < 14; ++f)
        lines[lineOf(1, f)] = fields[std::size_t(f)];

    const auto grid = readLadderFile(join(lines));
    ASSERT_TRUE(grid);
    // Two rows of 20 columns give 40 cells, so cell index = row * 20 + column.
    ASSERT_EQ(grid->n_righe, 2);
    ASSERT_EQ(grid->celle.size(), 40u);
    const Cella_KOP& c = grid->celle[1];
    // Fields map to members in file order. The quoted "SM " loses its trailing blank, and the five
    // flag lines read #TRUE# as 1 and #FALSE# as 0.
    EXPECT_EQ(c.codice, -23);
    EXPECT_EQ(c.area, "SM");
    EXPECT_EQ(c.byte, 1);
    EXPECT_EQ(c.bit, 7);
    EXPECT_EQ(c.fine_contatti, 2);
    EXPECT_EQ(c.valore, -300);
    EXPECT_EQ(c.apre_sotto, 1);
    EXPECT_EQ(c.unisce_sotto, 0);
    EXPECT_EQ(c.fine_ramo_sotto, 1);
    EXPECT_EQ(c.fine_ramo_sopra, 0);
    EXPECT_EQ(c.segmento_verticale, 1);
    EXPECT_EQ(c.riservato, 0);
    EXPECT_EQ(c.segno_contatti, -1);
    EXPECT_EQ(c.estensione_riga, 19);
    // Cells outside the edit keep the sketch's values, so cell 19 still holds the coil and cell 20
    // starts the second row.
    EXPECT_EQ(grid->celle[19].codice, BOBINA);
    EXPECT_EQ(grid->celle[19].area, "Q");
    EXPECT_EQ(grid->celle[20].codice, TESTA_NETWORK);
}

TEST(LadderFile, AcceptsHarmlessVariants) {
    struct Case {
        const char* name;
        std::size_t line;
        std::string text;
        std::string area;
    };
    // Each case edits one line of cell 1 and checks only its area. Three blanks read as an empty
    // area, and padding of any length is dropped. The byte line " +0 " still parses and leaves the
    // sketch's area I.
    const Case cases[] = {
        {"area of three blanks", lineOf(1, 1), "\"   \"", ""},
        {"area without padding", lineOf(1, 1), "\"SM\"", "SM"},
        {"area with long padding", lineOf(1, 1), "\"M       \"", "M"},
        {"number with blanks and plus", lineOf(1, 2), " +0 ", "I"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = splitLines(kValid);
        lines[c.line] = c.text;
        const auto grid = readLadderFile(join(lines));
        ASSERT_TRUE(grid) << c.name;
        EXPECT_EQ(grid->celle[1].area, c.area) << c.name;
    }
    // Bare LF line ends are accepted, and so are blank lines after the 562nd line.
    EXPECT_TRUE(readLadderFile(join(splitLines(kValid), "\n"))) << "LF line ends";
    EXPECT_TRUE(readLadderFile(kValid + "\r\n  \r\n")) << "blank lines after the cells";
}

// The editor writes fewer than 20 columns until the first output is placed.
TEST(LadderFile, PadsNarrowRowsWithEmptyCells) {
    // The header declares 2 rows of 3 columns. The 14 lines of cells 0 to 2 and 20 to 22 are then
    // copied from kValid, which are the first three columns of each row.
    std::string narrow = "2\r\n3\r\n";
    const std::vector<std::string> all = splitLines(kValid);
    for (int cell : {0, 1, 2, 20, 21, 22})
        for (int f = 0; f < 14; ++f)
            narrow += all[lineOf(cell, f)] + "\r\n";
    const auto grid = readLadderFile(narrow);
    ASSERT_TRUE(grid);
    // Each 3-column row is expanded to 20 cells. Row 1's three cells land at indices 20 to 22, and
    // cells 3 to 19 and 23 to 39 equal a default Cella_KOP.
    ASSERT_EQ(grid->celle.size(), 40u);
    EXPECT_EQ(grid->celle[1].codice, CONTATTO_APERTO);
    EXPECT_EQ(grid->celle[2].codice, LINEA);
    EXPECT_EQ(grid->celle[3], Cella_KOP{});
    EXPECT_EQ(grid->celle[19], Cella_KOP{});
    EXPECT_EQ(grid->celle[20].codice, TESTA_NETWORK);
    EXPECT_EQ(grid->celle[21], Cella_KOP{});
}

// A hand-edited file: every number is its line's leading decimal number, every flag is 0 only for
// "#FALSE#", the area ends at its first blank, and nothing after the cells is read.
TEST(LadderFile, ReadsHandEditedFieldsByTheirLeadingText) {
    struct Case {
        const char* name;
        int field;
        std::string text;
        std::int32_t number; // the field's value, or the flag read
        std::string area;
    };
    // Field 0 is the code, 1 the area, 2 the byte, 3 the bit, 5 valore and 6 apre_sotto. For
    // example, "-12.5" reads -12 because the digits stop at the dot, and "+-5" reads 0 because no
    // digit follows the sign. "#false#" reads 1 because the match is in capitals only. An unquoted
    // area reads as empty.
    const Case cases[] = {
        {"code with trailing text", 0, "21x", 21, "I"},
        {"code with a comment", 0, "21 ' contatto", 21, "I"},
        {"code not a number", 0, "abc", 0, "I"},
        {"empty number line", 2, "", 0, "I"},
        {"sign then text", 5, "+-5", 0, "I"},
        {"negative leading digits", 5, "-12.5", -12, "I"},
        {"blanks before the number", 3, "  7", 7, "I"},
        {"area not closed", 1, "\"SM ", 0, "SM"},
        {"area with letters after the blank", 1, "\"S M\"", 0, "S"},
        {"area without quotes", 1, "I  ", 0, ""},
        {"empty area line", 1, "", 0, ""},
        {"flag without its end", 6, "#TRUE", 1, "I"},
        {"flag as a word", 6, "FALSE", 1, "I"},
        {"flag as a number", 6, "0", 1, "I"},
        {"flag empty", 6, "", 1, "I"},
        {"false flag with text after it", 6, "#FALSE# vecchio", 0, "I"},
        {"false flag in small letters", 6, "#false#", 1, "I"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = splitLines(kValid);
        lines[lineOf(1, c.field)] = c.text;
        const auto grid = readLadderFile(join(lines));
        ASSERT_TRUE(grid) << c.name;
        const Cella_KOP& cella = grid->celle[1];
        // Picks the member the edited field maps to. For the area field (1) it yields 0, which
        // matches the number 0 given in every area case.
        const std::int32_t read = c.field == 0   ? cella.codice
                                  : c.field == 2 ? cella.byte
                                  : c.field == 3 ? cella.bit
                                  : c.field == 5 ? cella.valore
                                  : c.field == 6 ? cella.apre_sotto
                                                 : 0;
        EXPECT_EQ(read, c.number) << c.name;
        EXPECT_EQ(cella.area, c.area) << c.name;
    }
    EXPECT_TRUE(readLadderFile(kValid + "0\r\nriga aggiunta a mano\r\n")) << "lines after the cells";
}

TEST(LadderFile, RefusesWhatCannotBeReadSafely) {
    struct Case {
        const char* name;
        std::size_t line;
        std::string text;
    };
    // Each case changes one line of an otherwise valid file. Three rows would need 2 + 60 * 14 =
    // 842 lines while only 562 exist. Columns must be 1 to 20. In the fields tried, values outside
    // -32768..32767 fail even with trailing text, and so does a 300-digit number. An area fails
    // with three letters or with a non-blank fourth character.
    const Case cases[] = {
        {"zero rows", 0, "0"},
        {"negative rows", 0, "-1"},
        {"rows not a number", 0, "due"},
        {"more rows than cells", 0, "3"},
        {"rows beyond any file", 0, "2000000000"},
        {"no columns", 1, "0"},
        {"more columns", 1, "21"},
        {"number beyond 32 bits", lineOf(1, 5), "4294967296"},
        {"number beyond 16 bits", lineOf(1, 5), "32768"},
        {"number below 16 bits", lineOf(1, 12), "-32769x"},
        {"leading digits without end", lineOf(1, 0), std::string(300, '9')},
        {"area of three letters", lineOf(1, 1), "\"AIW\""},
        {"area longer than its field", lineOf(1, 1), "\"ABCD \""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = splitLines(kValid);
        lines[c.line] = c.text;
        EXPECT_FALSE(readLadderFile(join(lines))) << c.name;
    }

    // Truncated files fail: empty text, a rows line with nothing after it, and kValid one line
    // short at 561 lines.
    const std::vector<std::string> all = splitLines(kValid);
    EXPECT_FALSE(readLadderFile("")) << "empty file";
    EXPECT_FALSE(readLadderFile("2\r\n")) << "rows only";
    EXPECT_FALSE(readLadderFile(join({all.begin(), all.end() - 1}))) << "last line missing";
}

} // namespace

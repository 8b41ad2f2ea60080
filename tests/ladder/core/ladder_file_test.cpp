#include "ladder/core/ladder_file.h"

#include <gtest/gtest.h>

#include "common/core/text_file.h"

using namespace brenvik;
using namespace brenvik::ladder;

namespace {

const std::vector<std::string> kCellaVuota = {"0",       "\"   \"", "0",       "0",       "0", "0", "#FALSE#",
                                              "#FALSE#", "#FALSE#", "#FALSE#", "#FALSE#", "0", "0", "0"};

Griglia griglia(int righe, int colonne) {
    Griglia g;
    g.ridimensiona(righe, colonne);
    return g;
}

TEST(LadderFileFormat, WritesDimensionsThenFourteenLinesPerCellWithCrLf) {
    Griglia g = griglia(3, 20);
    Cella_KOP& contatto = g.cella(1, 2);
    contatto.codice = CONTATTO_APERTO;
    contatto.area = 'I';
    contatto.bit = 5;
    Cella_KOP& speciale = g.cella(2, 3);
    speciale.codice = CONTATTO_CHIUSO;
    speciale.area = "SM";
    speciale.byte = 1;
    speciale.apre_sotto = 1;
    speciale.segmento_verticale = 1;
    g.cella(3, 1).segno_contatti = -1;

    const std::string bytes = writeLadderFile(g);
    EXPECT_EQ(bytes.find('\n'), bytes.find("\r\n") + 1);
    const std::vector<std::string> lines = splitLines(bytes);
    ASSERT_EQ(lines.size(), 842u) << "2 + 14 x 60";
    EXPECT_EQ(lines[0], "3");
    EXPECT_EQ(lines[1], "20");
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.begin() + 16), kCellaVuota);
    const std::vector<std::string> contattoI05 = {"21",      "\"I  \"", "0",       "5",       "0",
                                                  "0",       "#FALSE#", "#FALSE#", "#FALSE#", "#FALSE#",
                                                  "#FALSE#", "0",       "0",       "0"};
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 16, lines.begin() + 30), contattoI05);
    const std::size_t sm = 2 + 14 * 22;
    EXPECT_EQ(lines[sm + 1], "\"SM \"");
    EXPECT_EQ(lines[sm + 6], "#TRUE#");
    EXPECT_EQ(lines[sm + 10], "#TRUE#");
    EXPECT_EQ(lines[2 + 14 * 40 + 12], "-1");
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");

    const std::optional<Griglia> letta = readLadderFile(bytes);
    ASSERT_TRUE(letta);
    EXPECT_EQ(*letta, g);
}

TEST(LadderFileFormat, ReadsNarrowGridsAndRefusesWhatTheEditorCannotHold) {
    Griglia g = griglia(1, 3);
    g.cella(1, 1).codice = TESTA_NETWORK;
    g.cella(1, 2).codice = CONTATTO_APERTO;
    g.cella(1, 2).area = 'M';
    const std::string bytes = writeLadderFile(g);
    ASSERT_TRUE(readLadderFile(bytes));
    EXPECT_EQ(*readLadderFile(bytes), g);

    struct Case {
        const char* name;
        std::size_t line;
        std::string text;
    };
    const Case cases[] = {
        {"no columns", 1, "0"},
        {"21 columns", 1, "21"},
        {"no rows", 0, "0"},
        {"code beyond 16 bits", 2, "40000"},
        {"value below 16 bits", 7, "-32769"},
        {"area of three letters", 3, "\"ABC\""},
        {"area longer than its field", 3, "\"SMXY\""},
        {"code with trailing text", 2, "21x"},
        {"empty number line", 4, ""},
        {"flag as a word", 8, "TRUE"},
        {"area not closed", 3, "\"M  "},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = splitLines(bytes);
        lines[c.line] = c.text;
        std::string text;
        for (const std::string& l : lines)
            text += l + "\r\n";
        EXPECT_FALSE(readLadderFile(text)) << c.name;
    }
    ASSERT_TRUE(readLadderFile(bytes + "0\r\n#TRUE#\r\n")) << "lines after the cells are not read";
    EXPECT_EQ(*readLadderFile(bytes + "0\r\n#TRUE#\r\n"), g);
    // A file that announces an empty grid and holds nothing else is no diagram either.
    for (const char* empty : {"0\r\n20\r\n", "3\r\n0\r\n", "0\r\n0\r\n", "0\n20\n"})
        EXPECT_FALSE(readLadderFile(empty)) << empty;
}

TEST(LadderFileFormat, InstructionListPathBesideTheLadderFile) {
    EXPECT_EQ(awlPathFor("/lad/PROVA.KOP"), "/lad/PROVA.awl");
    EXPECT_EQ(awlPathFor("/lad/PROVA"), "/lad/PROVA.awl");
}

} // namespace

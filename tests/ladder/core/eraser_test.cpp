// The eraser: the middle of a cell, the edge strips of branch links, whole outputs and boxes in
// column 20, and whole networks from column 2 of a head row after a question.
#include <gtest/gtest.h>

#include "ladder/core/ladder_fixture.h"

using namespace brenvik::ladder;
using brenvik::ladder::test::Schema;

namespace {

// Erasing the only contact, placed at column 6, leaves the row ending at column 5: the current
// column and the row's extension both fall back to 5, the row's contact mark drops from 1 to 0,
// and the erased code is recorded as an open contact.
TEST(LadderEraser, MiddleEraseMovesBackToTheRowsLastElementAndRecountsContacts) {
    Schema t;
    t.contatto(1, 6, "I0.0");
    ASSERT_EQ(t.s.griglia.cella(1, 1).segno_contatti, 1);
    t.drop(GOMMA, 1, 6);
    EXPECT_EQ(t.riga(1), "99 4 4 4 4 .");
    EXPECT_EQ(t.s.colonna_corrente, 5);
    EXPECT_EQ(t.s.griglia.cella(1, 1).estensione_riga, 5);
    EXPECT_EQ(t.s.griglia.cella(1, 1).segno_contatti, 0) << "no contact left on the row";
    EXPECT_EQ(t.s.codice_cancellato, CONTATTO_APERTO);
}

// An output hit at a corner and a counter box hit at the left of its reset row are each removed
// whole; the box clears both its rows, and row 2 then extends only to column 19.
TEST(LadderEraser, OutputsAndBoxesGoWholeWhereverTheCellIsHit) {
    Schema t;
    t.contatto(1, 2, "I0.0");
    t.uscita(1, 20, "Q0.0");
    t.drop(GOMMA, 1, 20, 200, 200); // a corner, outside the middle
    EXPECT_EQ(t.s.griglia.cella(1, 20).codice, VUOTO);

    Schema u;
    u.contatto(1, 2, "I0.0");
    u.drop(CTU, 1, 5);
    ASSERT_EQ(u.s.griglia.cella(2, 20).codice, CTU_RESET);
    u.drop(GOMMA, 2, 20, -200, 0);
    EXPECT_EQ(u.s.griglia.cella(1, 20).codice, VUOTO);
    EXPECT_EQ(u.s.griglia.cella(2, 20).codice, VUOTO);
    EXPECT_EQ(u.s.griglia.cella(2, 1).estensione_riga, 19);
}

TEST(LadderEraser, EdgeStripsRemoveTheBranchLinkAndKeepTheElements) {
    struct Case {
        const char* name;
        int colonna;
        double dx, dy;
        std::string riga1, riga2;
    };
    // resto holds columns 4 to 20 of row 1, so each expected row 1 lists twenty cells, ending with
    // the coil.
    const std::string resto = " 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4f 41";
    const Case cases[] = {
        {"upper right strip", 3, 200, -100, "99 21a 4" + resto, ". 21u 4 ." + std::string(32, ' ')},
        {"middle and upper right", 3, 150, -100, "99 21a 4" + resto, ". 21u . ." + std::string(32, ' ')},
        {"on the rung line", 3, 200, 0, "99 21a 4p" + resto, ". 21u 4s ." + std::string(32, ' ')},
        {"upper left strip of the lower contact", 2, -200, -100, "99 21 4p" + resto,
         ". 21 4s ." + std::string(32, ' ')},
    };
    for (const Case& c : cases) {
        Schema t;
        t.paralleloConBobina();
        // Each case erases at an offset from the cell's middle; only the letters after 21 or 4
        // change, while the cell codes stay as they were.
        t.drop(GOMMA, 2, c.colonna, c.dx, c.dy);
        EXPECT_EQ(t.riga(1), c.riga1) << c.name;
        // The expected row 2 is padded with blanks, so only the text up to its last non-blank is
        // compared.
        std::string atteso = c.riga2.substr(0, c.riga2.find_last_not_of(' ') + 1);
        EXPECT_EQ(t.riga(2).substr(0, atteso.size()), atteso) << c.name;
    }
}

TEST(LadderEraser, ColumnTwoOfAHeadRowDeletesTheNetworkOnlyOnYes) {
    Schema t;
    t.contatto(1, 2, "I0.0");
    t.uscita(1, 20, "Q0.0");
    t.contatto(2, 2, "I0.1");
    t.uscita(2, 20, "Q0.1");
    // Cleared so that a No answer can be seen to leave the diagram unmodified.
    t.s.modificato = false;
    const std::vector<std::string> prima = t.righe();
    const Griglia griglia = t.s.griglia;
    const int disegni = t.vista.disegni;
    // risposta is the answer the test view gives to the question: false for No, true for Yes.
    t.vista.risposta = false;
    t.drop(GOMMA, 1, 2);
    EXPECT_EQ(t.vista.domande, std::vector<std::string>{"Cancellare il network?"});
    EXPECT_EQ(t.righe(), prima) << "No leaves the diagram as it was";
    EXPECT_EQ(t.s.griglia, griglia) << "contact, extension and contact mark untouched";
    EXPECT_FALSE(t.s.modificato);
    EXPECT_EQ(t.vista.disegni, disegni) << "nothing redrawn";

    t.vista.risposta = true;
    t.drop(GOMMA, 1, 2);
    EXPECT_EQ(t.s.n_righe(), 2);
    EXPECT_EQ(t.s.griglia.cella(1, 20).bit, 1) << "the next network moved up whole";

    // The number of questions asked so far, kept so the next erase can be shown to ask none.
    const std::size_t domande = t.vista.domande.size();
    t.drop(GOMMA, 2, 2); // the last row: nothing to delete, nothing asked
    EXPECT_EQ(t.vista.domande.size(), domande);
    EXPECT_EQ(t.s.n_righe(), 2);
}

TEST(LadderEraser, LowerStripsOfTheLastRowNeverGrowTheGrid) {
    Schema t;
    t.contatto(1, 4, "I0.0");
    // The offsets hit the lower strips of the only row; erasing there must not add a row or change
    // the row's cells.
    t.drop(GOMMA, 1, 4, -200, 100);
    t.drop(GOMMA, 1, 4, 200, 100);
    EXPECT_EQ(t.s.n_righe(), 1);
    EXPECT_EQ(t.riga(1), "99 4 4 21");
}

} // namespace

// Cell application, branch pieces and row insertion as the placement rules use them.
#include <gtest/gtest.h>

#include "ladder/core/ladder_fixture.h"

using namespace brenvik::ladder;
using brenvik::ladder::test::Schema;

namespace {

// Clearing modificato before the third placement makes the later check prove that growing the grid
// to 3 rows by 5 columns marks the diagram changed; cell (3,2) shows that cells added by the
// growth start empty.
TEST(LadderCells, GrowingKeepsEveryCellAndNewCellsAreEmpty) {
    Schema t;
    t.s.imposta_cella(CONTATTO_APERTO, 1, 3);
    t.s.imposta_cella(LINEA, 2, 4);
    t.s.modificato = false;
    t.s.imposta_cella(CONTATTO_APERTO, 3, 5);
    EXPECT_EQ(t.righe(), (std::vector<std::string>{"99 . 21 . .", ". . . 4 .", ". . . . 21"}));
    EXPECT_TRUE(t.s.modificato);
    EXPECT_EQ(t.s.griglia.cella(3, 2), Cella_KOP{});
    EXPECT_EQ(t.s.griglia.leggi(9, 9), Cella_KOP{}) << "outside the grid reads as empty";
}

// Worked numbers: a head with bit 2 at row 5 gives the head placed at row 7 the value 1 and the
// one at row 8 the value 0.
TEST(LadderCells, HeadsCountTheRowsStillHeldByACounterBox) {
    Schema t;
    t.s.imposta_cella(TESTA_NETWORK, 5, 1);
    t.s.griglia.cella(5, 1).bit = 2;
    t.s.imposta_cella(TESTA_NETWORK, 7, 1);
    t.s.imposta_cella(TESTA_NETWORK, 8, 1);
    EXPECT_EQ(t.s.griglia.cella(7, 1).bit, 1);
    EXPECT_EQ(t.s.griglia.cella(8, 1).bit, 0);
    t.s.griglia.cella(7, 1).bit = 0;
    t.s.griglia.cella(8, 1).bit = 4;
    t.s.imposta_cella(TESTA_NETWORK, 8, 1);
    EXPECT_EQ(t.s.griglia.cella(8, 1).bit, 4) << "under a head with bit 0 a head keeps its own";
}

// codice_cancellato picks which of the pieces sharing a cell an erase removes, so it is set before
// each CANCELLAZIONE.
TEST(LadderBranches, PiecesShareCellsWithElementsAndComeBackWhenTheyGo) {
    Schema t;
    t.s.imposta_cella(APERTURA_SOPRA, 1, 3);
    t.s.imposta_cella(CHIUSURA_SOPRA, 1, 3);
    EXPECT_EQ(t.riga(1), "99 . 301ap");
    t.s.codice_cancellato = APERTURA_SOPRA;
    t.s.imposta_cella(CANCELLAZIONE, 1, 3);
    EXPECT_EQ(t.riga(1), "99 . 312p");
    t.s.codice_cancellato = CHIUSURA_SOPRA;
    t.s.imposta_cella(CANCELLAZIONE, 1, 3);
    EXPECT_EQ(t.s.griglia.cella(1, 3), Cella_KOP{});

    t.s.imposta_cella(CONTATTO_APERTO, 1, 4);
    t.s.imposta_cella(APERTURA_SOPRA, 1, 4);
    t.s.imposta_cella(APERTURA_SOTTO, 1, 4);
    // With a contact and both openings in one cell, only the last field of row 1 is checked:
    // erasing the upper opening leaves the contact and the lower opening, and erasing the contact
    // leaves the lower opening as a cell of its own (302u).
    EXPECT_EQ(t.riga(1).substr(t.riga(1).rfind(' ') + 1), "21au");
    t.s.codice_cancellato = APERTURA_SOPRA;
    t.s.imposta_cella(CANCELLAZIONE, 1, 4);
    EXPECT_EQ(t.riga(1).substr(t.riga(1).rfind(' ') + 1), "21u");
    t.s.codice_cancellato = CONTATTO_APERTO;
    t.s.imposta_cella(CANCELLAZIONE, 1, 4);
    EXPECT_EQ(t.riga(1).substr(t.riga(1).rfind(' ') + 1), "302u");
}

TEST(LadderBranches, ContactRightOfAClosedLowerPathOpensTheNextBranch) {
    Schema t;
    t.paralleloConBobina();
    t.contatto(2, 4, "I0.2");
    EXPECT_EQ(t.riga(1).substr(0, 12), "99 21a 4p 4a");
    EXPECT_EQ(t.riga(2).substr(0, 14), ". 21u 4s 21u .");
}

// The counter placed at (1,5) puts its reset input at (2,20). Inserting a row below row 1 moves
// that input down to (3,19), and the new row 2 gets connecting pieces at columns 19 and 20.
TEST(LadderRows, RowInsertedBelowACountInputLiftsTheResetInput) {
    Schema t;
    t.contatto(1, 2, "I0.0");
    t.drop(CTU, 1, 5);
    ASSERT_EQ(t.s.griglia.cella(2, 20).codice, CTU_RESET);
    t.s.inserisci_righe(1);
    const std::string vuote = ". . . . . . . . . . . . . . . . . .";
    EXPECT_EQ(t.riga(2), vuote + " 312pf 162");
    EXPECT_EQ(t.riga(3), "99 . . . . . . . . . . . . . . . . . 311sf .");

    Schema u;
    u.contatto(1, 2, "I0.0");
    u.uscita(1, 20, "Q0.0");
    u.s.inserisci_righe(1);
    EXPECT_EQ(u.riga(2), vuote + " . .") << "nothing to lift: the rows only shift";
}

TEST(LadderRows, NewHeadOnlyOnceARungIsComplete) {
    Schema t;
    t.contatto(1, 2, "I0.0");
    EXPECT_EQ(t.s.n_righe(), 1) << "no output yet, no new head";
    t.uscita(1, 20, "Q0.0");
    ASSERT_EQ(t.s.n_righe(), 2);
    t.contatto(2, 10, "I0.1"); // leaves no gap: the wire reaches column 2
    t.uscita(2, 20, "Q0.1");
    EXPECT_EQ(t.s.n_righe(), 3);
    t.s.codice_cancellato = LINEA;
    // Erasing the wire at (2,5) breaks rung 2, so the line placed in row 3 must make
    // verifica_colonna2 report 0 for that row.
    t.s.imposta_cella(CANCELLAZIONE, 2, 5); // a gap in column 5
    t.s.imposta_cella(LINEA, 3, 3);
    EXPECT_EQ(t.s.verifica_colonna2(3), 0);
}

TEST(LadderRows, EmptyBranchRowsGoAndHeadRowsStay) {
    Schema t;
    t.contatto(1, 2, "I0.0");
    t.uscita(1, 20, "Q0.0");
    t.s.inserisci_righe(1);
    ASSERT_EQ(t.s.n_righe(), 3);
    t.s.elimina_riga_vuota(2);
    EXPECT_EQ(t.s.n_righe(), 2);
    // Row 1 holds a head and is not removed, and elimina_riga on row 2, now the last row, leaves
    // the count at 2.
    t.s.elimina_riga_vuota(1);
    t.s.elimina_riga(2);
    EXPECT_EQ(t.s.n_righe(), 2) << "the last row is never removed";
}

} // namespace

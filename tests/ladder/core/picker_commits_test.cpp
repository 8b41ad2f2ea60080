// Picker commits of the editor state: the defaults, the count only for SET and RESET, and no
// write for a diagram no longer shown.
#include <gtest/gtest.h>

#include "ladder/core/ladder_fixture.h"

using namespace brenvik::ladder;
using brenvik::ladder::test::Schema;

namespace {

TEST(LadderPickers, DefaultsAndCountOnlyForSetAndReset) {
    Schema t;
    t.contatto(1, 2, "M1.2");
    t.drop(BOBINA, 1, 20);
    t.s.predefinito(Picker::Uscite);
    t.s.conferma_uscita("9"); // the count box is disabled for a coil
    const Cella_KOP coil = t.s.griglia.cella(1, 20);
    EXPECT_EQ(coil.area, "Q");
    EXPECT_EQ(coil.byte, 0);
    EXPECT_EQ(coil.bit, 0);
    EXPECT_EQ(coil.valore, 0);
    EXPECT_TRUE(t.vista.palette_abilitata);

    t.contatto(2, 2, "I0.1");
    t.drop(SET, 2, 20);
    t.s.predefinito(Picker::Uscite);
    t.s.conferma_uscita("1");
    EXPECT_EQ(t.s.griglia.cella(2, 20).valore, 1);
    EXPECT_FALSE(t.s.conteggio_abilitato);
}

TEST(LadderPickers, AnAnswerForADiagramNoLongerShownWritesNothing) {
    Schema t;
    t.contatto(1, 2, "I0.0");
    t.uscita(1, 20, "Q0.0");
    t.drop(CONTATTO_APERTO, 1, 4); // the picker waits
    t.s.svuota_schema();           // "&Nuovo" from the menu meanwhile
    t.s.scegli(ListaOperandi::Inputs, 5);
    t.s.conferma_contatto();
    EXPECT_EQ(t.s.griglia.cella(1, 4), Cella_KOP{});
    EXPECT_TRUE(t.vista.palette_abilitata);

    t.s.riga_corrente = 9; // a cell off the grid
    t.s.conferma_uscita("1");
    EXPECT_EQ(t.s.n_righe(), 1);
}

} // namespace

// Placement rules: elements dropped at grid positions, the resulting grid compared row by row.
#include <gtest/gtest.h>

#include <limits>

#include "ladder/core/ladder_fixture.h"

using namespace brenvik::ladder;
using brenvik::ladder::test::Schema;

namespace {

// "99 4 4 21" followed by empty cells up to 20 columns.
std::string riga20(std::string inizio) {
    int n = 0;
    for (char ch : inizio)
        n += ch == ' ';
    for (int c = n + 1; c < 20; ++c)
        inizio += " .";
    return inizio;
}

// Wire from column `da` to 18, then wire with the end-of-contacts mark in 19, then `uscita`.
std::string filo(int da, const std::string& uscita) {
    std::string s;
    for (int c = da; c <= 18; ++c)
        s += "4 ";
    return s + "4f " + uscita;
}

// Two networks of one contact and one coil (I0.0 -> Q0.0, I0.1 -> Q0.1) and the empty one.
void dueNetwork(Schema& t) {
    t.contatto(1, 2, "I0.0");
    t.uscita(1, 20, "Q0.0");
    t.contatto(2, 2, "I0.1");
    t.uscita(2, 20, "Q0.1");
}

TEST(LadderStart, OneHeadOnRowOneAndNothingChanged) {
    Schema t;
    EXPECT_EQ(t.righe(), std::vector<std::string>{"99"});
    EXPECT_FALSE(t.s.modificato);
    EXPECT_EQ(t.vista.titolo, "Ladder Editor");

    t.contatto(1, 2, "I0.0");
    t.uscita(1, 5, "Q0.0");
    t.s.svuota_schema();
    EXPECT_EQ(t.righe(), std::vector<std::string>{riga20("99")}) << "the column count stays";
    EXPECT_FALSE(t.s.modificato);
    EXPECT_TRUE(t.s.senza_nome);
}

TEST(LadderContacts, ContactFillsTheGapWithWireAndOpensItsPicker) {
    Schema t;
    ASSERT_TRUE(t.drop(CONTATTO_APERTO, 1, 5));
    EXPECT_EQ(t.riga(1), "99 4 4 4 21");
    EXPECT_EQ(t.vista.picker_mostrati, std::vector<Picker>{Picker::Ingressi_f});
    EXPECT_FALSE(t.vista.palette_abilitata);
    EXPECT_TRUE(t.s.modificato);
    t.s.predefinito(Picker::Ingressi_f);
    t.s.scegli(ListaOperandi::SpecialMerkers, 15);
    t.s.conferma_contatto();
    const Cella_KOP c = t.s.griglia.cella(1, 5);
    EXPECT_EQ(c.area, "SM");
    EXPECT_EQ(c.byte, 1);
    EXPECT_EQ(c.bit, 7);
    EXPECT_TRUE(t.vista.palette_abilitata);
    EXPECT_EQ(t.s.griglia.cella(1, 1).segno_contatti, 1);
    EXPECT_EQ(t.s.griglia.cella(1, 1).estensione_riga, 5);
}

TEST(LadderContacts, RefusedDropsChangeNothing) {
    struct Case {
        const char* name;
        int codice, riga, colonna;
    };
    const Case cases[] = {
        {"contact in column 19", CONTATTO_APERTO, 1, 19},
        {"edge in column 20", FRONTE_SALITA, 1, 20},
        {"wire in column 20", LINEA, 1, 20},
        {"coil on a row with an edge only", BOBINA, 1, 20},
        {"timer not right of the last element", TIMER, 1, 3},
        {"start parallel on an empty cell", START_PARALLELO, 1, 2},
        {"close parallel on a head row", CHIUDI_PARALLELO, 1, 3},
        {"delete network off column 1", CANCELLA_SEGMENTO, 1, 2},
        {"insert network on row 1", INSERISCI_SEGMENTO, 1, 2},
        {"a row below the grid", CONTATTO_APERTO, 3, 2},
    };
    for (const Case& c : cases) {
        Schema t;
        t.drop(FRONTE_SALITA, 1, 3);
        t.s.griglia.cella(1, 2).codice = VUOTO;
        t.s.modificato = false;
        const std::vector<std::string> prima = t.righe();
        t.drop(c.codice, c.riga, c.colonna);
        EXPECT_EQ(t.righe(), prima) << c.name;
        EXPECT_FALSE(t.s.modificato) << c.name;
    }
}

TEST(LadderContacts, ContactOnWireIsLinkedAndTheRowIsCountedOnce) {
    Schema t;
    t.contatto(1, 4, "I0.0");
    t.contatto(1, 2, "I0.1"); // on the wire the first contact left in column 2
    EXPECT_EQ(t.riga(1), "99 21 4 21");
    EXPECT_EQ(t.s.griglia.cella(1, 1).segno_contatti, 2);
    t.contatto(1, 4, "I0.2", CONTATTO_CHIUSO); // replaces the contact in column 4
    EXPECT_EQ(t.riga(1), "99 21 4 22");
    EXPECT_EQ(t.s.griglia.cella(1, 1).segno_contatti, 2) << "a replacement is not a further contact";
    t.drop(LINEA, 1, 2);
    EXPECT_EQ(t.s.griglia.cella(1, 1).segno_contatti, 1);
}

TEST(LadderOutputs, CoilLandsInColumn20AndTheNextNetworkGetsItsHead) {
    Schema t;
    t.contatto(1, 5, "I0.0");
    ASSERT_TRUE(t.drop(BOBINA, 1, 7));
    EXPECT_EQ(t.righe(), (std::vector<std::string>{"99 4 4 4 21 " + filo(6, "41"), riga20("99")}));
    EXPECT_EQ(t.s.colonna_corrente, 20);
    EXPECT_EQ(t.vista.picker_mostrati.back(), Picker::Uscite);
    EXPECT_EQ(t.s.griglia.cella(1, 1).valore, BOBINA);
    EXPECT_FALSE(t.s.conteggio_abilitato);
}

TEST(LadderOutputs, EdgeAloneDoesNotCarryACoil) {
    Schema t;
    t.drop(FRONTE_SALITA, 1, 3);
    t.drop(BOBINA, 1, 10);
    EXPECT_EQ(t.riga(1), "99 4 30");
    t.contatto(1, 2, "I0.0", CONTATTO_CHIUSO);
    t.drop(BOBINA, 1, 10);
    EXPECT_EQ(t.riga(1), "99 22 30 " + filo(4, "41"));
}

TEST(LadderOutputs, SetCountAndReplacingAnOutputInColumn20) {
    Schema t;
    t.contatto(1, 2, "I0.0");
    t.uscita(1, 20, "Q0.0");
    t.drop(RESET, 1, 20);
    EXPECT_TRUE(t.s.conteggio_abilitato);
    EXPECT_TRUE(t.s.liste_timer_contatori_abilitate);
    t.s.predefinito(Picker::Uscite);
    t.s.scegli(ListaOperandi::Counters, 17);
    t.s.conferma_uscita("3");
    const Cella_KOP r = t.s.griglia.cella(1, 20);
    EXPECT_EQ(r.codice, RESET);
    EXPECT_EQ(r.area, "C");
    EXPECT_EQ(r.byte * 10 + r.bit, 17);
    EXPECT_EQ(r.valore, 3);
    EXPECT_FALSE(t.s.conteggio_abilitato) << "the commit disables the count again";
    EXPECT_EQ(t.s.n_righe(), 2);
}

TEST(LadderBoxes, TimerGoesRightOfTheLastElementAndTakesItsType) {
    Schema t;
    t.contatto(1, 4, "I0.0");
    t.drop(TIMER, 1, 4);
    EXPECT_EQ(t.riga(1), "99 4 4 21") << "not right of the last element";
    t.drop(TIMER, 1, 9);
    EXPECT_EQ(t.riga(1), "99 4 4 21 " + filo(5, "190"));
    EXPECT_EQ(t.vista.picker_mostrati.back(), Picker::Timers);
    t.s.predefinito(Picker::Timers);
    t.s.scegli(ListaOperandi::Timers, 37);
    t.s.conferma_timer(TOF, "100");
    const Cella_KOP x = t.s.griglia.cella(1, 20);
    EXPECT_EQ(x.codice, TOF);
    EXPECT_EQ(x.area, "T");
    EXPECT_EQ(x.byte, 3);
    EXPECT_EQ(x.bit, 7);
    EXPECT_EQ(x.valore, 100);
}

TEST(LadderBoxes, UpCounterTakesTheRowBelowAndInsertsOneBeforeTheNextNetwork) {
    Schema t;
    t.contatto(1, 2, "I0.0");
    t.uscita(1, 20, "Q0.0"); // row 1 network, row 2 empty network
    t.contatto(2, 2, "I0.1");
    t.drop(CTU, 2, 5);
    // Row 3 held the empty network's head: the reset input takes it (no output there).
    EXPECT_EQ(t.riga(2), "99 21 " + filo(3, "161"));
    EXPECT_EQ(t.s.griglia.cella(3, 20).codice, CTU_RESET);
    EXPECT_EQ(t.s.griglia.cella(2, 1).bit, 2);
    EXPECT_EQ(t.vista.picker_mostrati.back(), Picker::Contatori);
    t.s.predefinito(Picker::Contatori);
    t.s.scegli(ListaOperandi::Counters, 26);
    t.s.conferma_contatore("5");
    EXPECT_EQ(t.s.griglia.cella(2, 20).byte, 2);
    EXPECT_EQ(t.s.griglia.cella(2, 20).bit, 6);
    EXPECT_EQ(t.s.griglia.cella(3, 20).valore, 5) << "the preset sits on the reset cell";

    Schema u;
    dueNetwork(u);      // row 2 carries the next network's coil
    u.drop(CTU, 1, 19); // refused: right of the coil's wire
    u.s.griglia.cella(1, 20).codice = VUOTO;
    u.s.griglia.cella(1, 1).estensione_riga = 2;
    u.drop(CTU, 1, 5);
    EXPECT_EQ(u.s.griglia.cella(2, 20).codice, CTU_RESET);
    EXPECT_EQ(u.riga(3), "99 21 " + filo(3, "41")) << "one row inserted before the next network";
}

TEST(LadderBoxes, UpDownCounterNeverOverwritesTheNextNetworksOutput) {
    Schema t;
    dueNetwork(t);
    // Make row 1 ready for a box again, with the next network right below it as the last row.
    t.s.elimina_riga(3);
    t.s.griglia.ridimensiona(2, 20);
    Cella_KOP& h = t.s.griglia.cella(1, 1);
    t.s.griglia.cella(1, 20).codice = VUOTO;
    h.estensione_riga = 2;
    ASSERT_EQ(t.s.n_righe(), 2);
    t.drop(CTUD, 1, 5);
    ASSERT_EQ(t.s.n_righe(), 4);
    EXPECT_EQ(t.s.griglia.cella(1, 20).codice, CTUD_AVANTI);
    EXPECT_EQ(t.s.griglia.cella(2, 20).codice, CTUD_INDIETRO);
    EXPECT_EQ(t.s.griglia.cella(2, 18).fine_contatti, 1);
    EXPECT_EQ(t.s.griglia.cella(3, 20).codice, CTUD_RESET);
    EXPECT_EQ(t.riga(4), "99 21 " + filo(3, "41")) << "the next network moved down whole";
    EXPECT_EQ(t.s.griglia.cella(4, 20).area, "Q");
    EXPECT_EQ(t.s.griglia.cella(4, 20).bit, 1);
}

// A CTUD on the only network: the head goes on the count-down row, so no closing pieces are drawn;
// the count-down input ends at column 18 (its wire in 19) and the reset input at column 19.
TEST(LadderBoxes, UpDownCounterWithNoNetworkBelowGetsNoClosingPieces) {
    Schema t;
    t.contatto(1, 2, "I0.0");
    t.drop(CTUD, 1, 5);
    const std::string vuote = ". . . . . . . . . . . . . . . .";
    EXPECT_EQ(t.righe(), (std::vector<std::string>{"99 21 " + filo(3, "171"), "99 " + vuote + " .f 4 172",
                                                   ". " + vuote + " . .f 173"}));
    EXPECT_EQ(t.s.griglia.cella(1, 1).bit, 3);
    EXPECT_EQ(t.s.griglia.cella(2, 1).bit, 2);
}

// A rung with a gap gets no new head, so the lower inputs of a CTUD stay branch rows down to the
// grid's end: closing pieces join them, in column 18 from the count-down row on (its input ends
// there) and in column 19 from the reset row on, one row beyond the box.
TEST(LadderBoxes, UpDownCounterOnARungWithNoHeadBelowJoinsItsInputsInColumns18And19) {
    Schema t;
    t.drop(NEGAZIONE, 1, 2);
    t.drop(NEGAZIONE, 1, 5);
    t.drop(GOMMA, 1, 3);
    ASSERT_EQ(t.riga(1), "99 32 . 4 32");
    t.drop(CTUD, 1, 9);
    const std::string vuote = ". . . . . . . . . . . . . . . .";
    EXPECT_EQ(t.righe(), (std::vector<std::string>{
                             "99 32 . 4 32 " + filo(6, "171"), ". " + vuote + " 312pf 4 172",
                             ". " + vuote + " 311spf 312pf 173", ". " + vuote + " 311sf 311sf ."}));
}

TEST(LadderContacts, TheLastContactColumnTakesAContactAndTheNextDoesNot) {
    Schema t;
    t.contatto(1, 2, "I0.0");
    t.contatto(1, CONTROLLI::ultima_colonna_contatti, "I0.1");
    EXPECT_EQ(t.riga(1), "99 21 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 21");
    const Griglia prima = t.s.griglia;
    t.drop(CONTATTO_APERTO, 1, CONTROLLI::ultima_colonna_contatti + 1);
    t.drop(CONTATTO_CHIUSO, 2, CONTROLLI::ultima_colonna_contatti + 1);
    EXPECT_EQ(t.s.griglia, prima);
    EXPECT_EQ(t.vista.picker_mostrati.size(), 2u) << "only the two contacts placed asked for an operand";
}

TEST(LadderRowInstructions, LscrFillsItsRowAndOpensTheSequencePicker) {
    Schema t;
    t.drop(INIZIO_SEQUENZA, 1, 9);
    EXPECT_EQ(t.righe(),
              (std::vector<std::string>{riga20("99 400").substr(0, riga20("99 400").rfind(' ')) + " 499",
                                        riga20("99")}));
    EXPECT_EQ(t.s.colonna_corrente, 2);
    EXPECT_EQ(t.vista.picker_mostrati.back(), Picker::Scr);
    t.s.predefinito(Picker::Scr);
    t.s.scegli(ListaOperandi::Scr, 11);
    t.s.conferma_scr();
    EXPECT_EQ(t.s.griglia.cella(1, 2).area, "S");
    EXPECT_EQ(t.s.griglia.cella(1, 2).byte, 1);
    EXPECT_EQ(t.s.griglia.cella(1, 2).bit, 3);
    EXPECT_EQ(t.s.griglia.cella(1, 1).segno_contatti, 1);

    t.drop(INIZIO_SEQUENZA, 1, 4);
    EXPECT_EQ(t.s.n_righe(), 2) << "a second one on the same row is refused";
    t.drop(LABEL_SALTO, 2, 2);
    EXPECT_EQ(t.s.tipo_numero, LABEL_SALTO);
    EXPECT_EQ(t.vista.picker_mostrati.back(), Picker::Valore_Numerico);
    t.s.setta_dati("7");
    EXPECT_EQ(t.s.griglia.cella(2, 2).valore, 7);
    const std::size_t mostrati = t.vista.picker_mostrati.size();
    t.drop(FINE_SEQUENZA, 3, 2);
    EXPECT_EQ(t.s.griglia.cella(3, 2).codice, FINE_SEQUENZA);
    EXPECT_EQ(t.vista.picker_mostrati.size(), mostrati) << "SCRE has no operand";
    EXPECT_EQ(t.s.n_righe(), 4);
}

TEST(LadderNetworks, InsertAndDeleteNetworks) {
    Schema t;
    dueNetwork(t);
    ASSERT_EQ(t.s.n_righe(), 3);
    t.drop(INSERISCI_SEGMENTO, 2, 7);
    EXPECT_EQ(t.righe(), (std::vector<std::string>{"99 21 " + filo(3, "41"), riga20("99"),
                                                   "99 21 " + filo(3, "41"), riga20("99")}));
    EXPECT_EQ(t.s.griglia.cella(3, 20).bit, 1);

    t.s.inizia_trascinamento();
    t.s.rilascia(CANCELLA_SEGMENTO, 300, CONTROLLI::yCentro(1));
    // The empty network inserted below belongs to it until the next row with an output.
    EXPECT_EQ(t.righe(), (std::vector<std::string>{"99 21 " + filo(3, "41"), riga20("99")}));
    EXPECT_EQ(t.s.griglia.cella(1, 20).bit, 1) << "Q0.1 moved up whole";
}

TEST(LadderDrop, DropPointBecomesTheCell) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Case {
        double x, y;
        int codice;
        bool accettato;
        int riga, colonna;
    };
    const Case cases[] = {
        {239, 600, GOMMA, false, 0, 0},
        {500, 284, GOMMA, false, 0, 0},
        {500, 285, GOMMA, false, 0, 0},
        {500, 300, GOMMA, true, 1, 2},
        {420, 765, GOMMA, true, 2, 2},
        {421, 1245, GOMMA, true, 2, 2},
        {840, 600, GOMMA, true, 1, 3},
        {9479, 600, GOMMA, true, 1, 20},
        {9480, 600, GOMMA, false, 0, 0},
        {300, 600, CANCELLA_SEGMENTO, true, 1, 1},
        {1800, 1800, GOMMA, false, 0, 0},
        // A drop point that is no number never reaches a cell.
        {kNaN, 600, GOMMA, false, 0, 0},
        {500, kNaN, GOMMA, false, 0, 0},
        {kNaN, kNaN, CONTATTO_APERTO, false, 0, 0},
        {kInf, 600, GOMMA, false, 0, 0},
        {-kInf, 600, GOMMA, false, 0, 0},
        {500, kInf, GOMMA, false, 0, 0},
    };
    for (const Case& c : cases) {
        Schema t;
        t.s.griglia.ridimensiona(3, 20);
        t.s.inizia_trascinamento();
        EXPECT_EQ(t.s.rilascia(c.codice, c.x, c.y), c.accettato) << c.x << "," << c.y;
        if (c.accettato) {
            EXPECT_EQ(t.s.riga_corrente, c.riga) << c.x << "," << c.y;
            EXPECT_EQ(t.s.colonna_corrente, c.colonna) << c.x << "," << c.y;
        }
    }
    Schema t;
    EXPECT_FALSE(t.s.rilascia(CONTATTO_APERTO, 600, 525)) << "no drag passed over the palette";
}

} // namespace

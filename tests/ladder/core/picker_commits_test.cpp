// Picker commits of the editor state: the defaults, the count only for SET and RESET, and no
// write for a diagram no longer shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <unistd.h>

#include "common/core/text_file.h"
#include "common/test_folder.h"
#include "ladder/core/ladder_file.h"

#include "ladder/core/ladder_fixture.h"

using namespace brenvik;
using namespace brenvik::ladder;
using brenvik::ladder::test::Schema;
namespace fs = std::filesystem;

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

// Each picker left waiting while "&Nuovo" or opening a file replaces the diagram: its late answer
// writes nothing anywhere in the new grid.
TEST(LadderPickers, ALateAnswerAfterNuovoOrOpeningAFileWritesNothing) {
    struct Attesa {
        const char* nome;
        bool contatto_sotto;                   // row 2 gets the contact I0.1 first
        std::function<void(Schema&)> apri;     // the drop that opens the picker
        std::function<void(Schema&)> risposta; // its answer
    };
    const Attesa attese[] = {
        {"contact", false, [](Schema& t) { t.drop(CONTATTO_APERTO, 1, 4); },
         [](Schema& t) {
             t.s.scegli(ListaOperandi::Inputs, 5);
             t.s.conferma_contatto();
         }},
        {"coil", true, [](Schema& t) { t.drop(BOBINA, 2, 20); }, [](Schema& t) { t.s.conferma_uscita("1"); }},
        {"timer", true, [](Schema& t) { t.drop(TIMER, 2, 5); },
         [](Schema& t) { t.s.conferma_timer(TON, "100"); }},
        {"up counter", true, [](Schema& t) { t.drop(CTU, 2, 5); },
         [](Schema& t) { t.s.conferma_contatore("5"); }},
        {"up/down counter", true, [](Schema& t) { t.drop(CTUD, 2, 5); },
         [](Schema& t) { t.s.conferma_contatore("5"); }},
        {"sequence", false, [](Schema& t) { t.drop(INIZIO_SEQUENZA, 2, 2); },
         [](Schema& t) { t.s.conferma_scr(); }},
        {"label", false, [](Schema& t) { t.drop(LABEL_SALTO, 2, 2); },
         [](Schema& t) { t.s.setta_dati("4"); }},
    };
    const fs::path dir = brenvik::test::freshTestFolder("brenvik_ladder_late_");
    Schema altro;
    altro.contatto(1, 2, "M0.0");
    altro.uscita(1, 20, "M0.1");
    altro.contatto(2, 3, "M0.2");
    const std::string file = (dir / "ALTRO.KOP").string();
    ASSERT_TRUE(writeFileAtomic(file, writeLadderFile(altro.s.griglia)));
    for (const Attesa& a : attese) {
        for (const bool nuovo : {true, false}) {
            SCOPED_TRACE(std::string(a.nome) + (nuovo ? " / Nuovo" : " / file opened"));
            Schema t;
            t.contatto(1, 2, "I0.0");
            t.uscita(1, 20, "Q0.0");
            if (a.contatto_sotto) t.contatto(2, 2, "I0.1");
            const std::size_t mostrati = t.vista.picker_mostrati.size();
            a.apri(t);
            ASSERT_GT(t.vista.picker_mostrati.size(), mostrati) << "the drop opens its picker";
            if (nuovo) {
                t.s.svuota_schema();
            } else {
                t.s.nome_file = file;
                ASSERT_TRUE(t.s.carica_file());
            }
            const Griglia dopo = t.s.griglia;
            t.s.predefinito(t.vista.picker_mostrati.back());
            a.risposta(t);
            EXPECT_EQ(t.s.griglia, dopo);
        }
    }
    fs::remove_all(dir);
}

} // namespace

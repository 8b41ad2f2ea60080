// Any sequence of drops, answers and reloads leaves a grid the file and the converter take.
#include <gtest/gtest.h>

#include <random>

#include "converter/core/rung_walker.h"
#include "ladder/core/ladder_file.h"
#include "ladder/core/ladder_fixture.h"

using namespace brenvik;
using namespace brenvik::ladder;
using brenvik::ladder::test::Schema;

namespace {

const int kPalette[] = {GOMMA,
                        CANCELLA_SEGMENTO,
                        LINEA,
                        INSERISCI_SEGMENTO,
                        START_PARALLELO,
                        CHIUDI_PARALLELO,
                        CONTATTO_APERTO,
                        CONTATTO_CHIUSO,
                        CONTATTO_APERTO_IMM,
                        CONTATTO_CHIUSO_IMM,
                        FRONTE_DISCESA,
                        FRONTE_SALITA,
                        NEGAZIONE,
                        BOBINA,
                        BOBINA_IMM,
                        SET,
                        RESET,
                        SALTO,
                        LABEL_SALTO,
                        CTU,
                        CTUD,
                        TIMER,
                        INIZIO_SEQUENZA,
                        FINE_SEQUENZA};

TEST(LadderRandomDrops, EveryGridStaysWellSizedSavableAndConvertible) {
    std::mt19937 rng(1214);
    for (int partita = 0; partita < 60; ++partita) {
        Schema t;
        t.vista.risposta = partita % 2 == 0;
        for (int mossa = 0; mossa < 150; ++mossa) {
            const int codice = kPalette[rng() % std::size(kPalette)];
            const int riga = 1 + int(rng() % unsigned(t.s.n_righe() + 1));
            const int colonna = 1 + int(rng() % 21);
            t.drop(codice, riga, colonna, double(int(rng() % 480)) - 240, double(int(rng() % 480)) - 240);
            switch (rng() % 6) {
            case 0:
                t.s.scegli(ListaOperandi(rng() % 7), int(rng() % 41));
                t.s.conferma_contatto();
                break;
            case 1:
                t.s.conferma_uscita(std::to_string(int(rng() % 200) - 50));
                break;
            case 2:
                t.s.conferma_timer(191 + int(rng() % 3), "250");
                break;
            case 3:
                t.s.conferma_contatore("7");
                break;
            default:
                t.s.setta_dati("3");
                break;
            }
            const Griglia& g = t.s.griglia;
            ASSERT_EQ(g.celle.size(), std::size_t(g.n_righe) * std::size_t(g.n_colonne));
            ASSERT_LE(g.n_colonne, 20);
            ASSERT_GE(g.n_righe, 1);
            ASSERT_EQ(g.cella(1, 1).codice, TESTA_NETWORK) << "row 1 always starts a network";
        }
        const std::string bytes = writeLadderFile(t.s.griglia);
        const std::optional<Griglia> letta = readLadderFile(bytes);
        ASSERT_TRUE(letta) << "partita " << partita;
        EXPECT_EQ(*letta, t.s.griglia);
        const converter::ConversionOutcome out = converter::convertLadder(bytes);
        EXPECT_NE(out.kind, converter::ConversionOutcome::Kind::Malformed) << "partita " << partita;
    }
}

} // namespace

// Diagrams drawn by drops go to a ladder file, come back as the same grid, convert with the
// converter library and compile in the simulator; the order of drawing does not change the result.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>

#include <unistd.h>

#include "common/core/text_file.h"
#include "common/read_back.h"
#include "common/test_folder.h"
#include "converter/core/rung_walker.h"
#include "converter/core/travessa.h"
#include "ladder/core/ladder_file.h"
#include "ladder/core/ladder_fixture.h"
#include "simulator/editor/core/awl_compile.h"

using namespace brenvik;
using namespace brenvik::ladder;
using brenvik::ladder::test::Schema;
namespace fs = std::filesystem;

namespace {

const std::string kTesta = "ORGANIZATION_BLOCK MAIN:OB1\r\nTITLE= \r\n\r\nBEGIN\r\n";
const std::string kFine = "END_ORGANIZATION_BLOCK\r\n\r\n";

// The ladder file of the diagram, read back, converted and compiled: the instruction list.
std::string converti(const Schema& t) {
    const std::string bytes = writeLadderFile(t.s.griglia);
    const std::optional<Griglia> letta = readLadderFile(bytes);
    EXPECT_TRUE(letta);
    if (letta) {
        EXPECT_EQ(*letta, t.s.griglia);
    }
    const converter::ConversionOutcome out = converter::convertLadder(bytes);
    EXPECT_EQ(out.kind, converter::ConversionOutcome::Kind::Converted) << "token " << out.token();
    CodeAWL code;
    const CompileOutcome compiled = compileAwlText(code, out.awlText);
    EXPECT_TRUE(compiled.ok) << compiled.listing << out.awlText;
    return out.awlText;
}

// I0.0 in parallel with I0.1, then Q0.0: the closing drawn before the coil or after it.
void paralleloPrimaDellaBobina(Schema& t) {
    t.contatto(1, 2, "I0.0");
    t.drop(START_PARALLELO, 1, 2);
    t.contatto(2, 2, "I0.1");
    t.drop(LINEA, 2, 3);
    t.drop(CHIUDI_PARALLELO, 2, 3);
    t.uscita(1, 9, "Q0.0");
}

// I0.0 in series with (I0.1 in parallel with I0.2); the lower branch's wire erased afterwards
// leaves its bare opening piece left of I0.2.
void serieParallelo(Schema& t) {
    t.contatto(1, 2, "I0.0");
    t.contatto(1, 3, "I0.1");
    t.uscita(1, 9, "Q0.0");
    t.drop(START_PARALLELO, 1, 3);
    t.contatto(2, 4, "I0.2");
    t.drop(CHIUDI_PARALLELO, 2, 4);
}

void serieParalleloFiloCancellato(Schema& t) {
    serieParallelo(t);
    t.drop(GOMMA, 2, 3);
    ASSERT_EQ(t.riga(2), ". . 302u 21s . . . . . . . . . . . . . . . .");
}

TEST(LadderRoundTrip, TheOrderOfDrawingDoesNotChangeTheInstructionList) {
    struct Caso {
        const char* nome;
        std::function<void(Schema&)> disegna;
        std::string network;
    };
    const std::string orSemplice = "NETWORK 1 \r\nLD I0.0\r\nO I0.1\r\n= Q0.0\r\n\r\n";
    const std::string serie = "NETWORK 1 \r\nLD I0.0\r\nLD I0.1\r\nO I0.2\r\nALD\r\n= Q0.0\r\n\r\n";
    const Caso casi[] = {
        {"parallel closed before the coil", paralleloPrimaDellaBobina, orSemplice},
        {"coil before the parallel", [](Schema& t) { t.paralleloConBobina(); }, orSemplice},
        {"series then parallel", serieParallelo, serie},
        {"series then parallel, lower wire erased", serieParalleloFiloCancellato, serie},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Schema t;
        c.disegna(t);
        EXPECT_EQ(converti(t), kTesta + c.network + kFine);
    }
    Schema a, b;
    paralleloPrimaDellaBobina(a);
    b.paralleloConBobina();
    EXPECT_EQ(a.riga(1), "99 21a 312p 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4f 41") << "a bare closing piece";
    EXPECT_EQ(b.riga(1), "99 21a 4p 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4f 41");
}

// Every kind of output and row instruction in one diagram.
void schemaMisto(Schema& t) {
    t.contatto(1, 2, "I0.0");
    t.drop(TIMER, 1, 5);
    t.s.predefinito(Picker::Timers);
    t.s.scegli(ListaOperandi::Timers, 37);
    t.s.conferma_timer(TON, "100");
    t.contatto(2, 2, "T37");
    t.uscita(2, 20, "Q0.0");
    t.drop(START_PARALLELO, 2, 20);
    t.uscita(3, 20, "Q0.1"); // hangs from Q0.0
    t.contatto(4, 2, "I0.1");
    t.drop(CTU, 4, 5);
    t.s.predefinito(Picker::Contatori);
    t.s.scegli(ListaOperandi::Counters, 5);
    t.s.conferma_contatore("3");
    t.contatto(5, 2, "I0.2"); // the counter's reset input
    t.drop(LINEA, 5, 19);
    t.contatto(6, 3, "C5");
    t.uscita(6, 20, "M0.1", SET, "2");
    t.contatto(7, 2, "I0.3", CONTATTO_CHIUSO_IMM);
    t.drop(FRONTE_SALITA, 7, 3);
    t.uscita(7, 20, "M0.1", RESET, "1");
    t.contatto(8, 2, "SM0.0");
    t.drop(SALTO, 8, 20);
    t.s.setta_dati("4");
    t.drop(LABEL_SALTO, 9, 2);
    t.s.setta_dati("4");
    t.drop(INIZIO_SEQUENZA, 10, 2);
    t.s.predefinito(Picker::Scr);
    t.s.scegli(ListaOperandi::Scr, 1);
    t.s.conferma_scr();
    t.contatto(11, 2, "I0.4");
    t.uscita(11, 20, "Q0.2");
    t.drop(FINE_SEQUENZA, 12, 2);
}

TEST(LadderRoundTrip, EveryOutputKindConvertsAndCompiles) {
    Schema t;
    schemaMisto(t);
    EXPECT_EQ(converti(t), kTesta +
                               "NETWORK 1 \r\nLD I0.0\r\nTON T37 +100\r\n\r\n"
                               "NETWORK 2 \r\nLD T37\r\n= Q0.0\r\n= Q0.1\r\n\r\n\r\n"
                               "NETWORK 3 \r\nLD I0.1\r\nLD I0.2\r\nCTU C5 +3\r\n\r\n"
                               "NETWORK 4 \r\nLD C5\r\nS M0.1 2\r\n\r\n"
                               "NETWORK 5 \r\nLDNI I0.3\r\nEU \r\nR M0.1 1\r\n\r\n"
                               "NETWORK 6 \r\nLD SM0.0\r\nJMP 4\r\n\r\n"
                               "NETWORK 7 \r\nLBL 4\r\n\r\n"
                               "NETWORK 8 \r\nLSCR S0.1\r\n\r\n"
                               "NETWORK 9 \r\nLD I0.4\r\n= Q0.2\r\n\r\n"
                               "NETWORK 10 \r\nSCRE \r\n\r\n" +
                               kFine);
}

// An up/down counter drawn by drops, then I0.3 -> Q0.0: the preset goes with the counter.
void contatoreAvantiIndietro(Schema& t) {
    t.contatto(1, 2, "I0.0");
    t.drop(CTUD, 1, 5);
    t.s.predefinito(Picker::Contatori);
    t.s.scegli(ListaOperandi::Counters, 7);
    t.s.conferma_contatore("12");
    t.contatto(2, 2, "I0.1"); // count down
    t.drop(LINEA, 2, 18);
    t.contatto(3, 2, "I0.2"); // reset
    t.drop(LINEA, 3, 19);
    t.contatto(4, 2, "I0.3");
    t.uscita(4, 20, "Q0.0");
}

// An empty row inserted below any row of an up/down counter moves the next network down whole:
// its head and coil stay together and the instruction list does not change (as with CTU).
TEST(LadderRoundTrip, UpDownCounterConvertsAndKeepsItsListWhenRowsAreInsertedBelowIt) {
    Schema t;
    contatoreAvantiIndietro(t);
    const std::string lista = converti(t);
    EXPECT_EQ(lista, kTesta +
                         "NETWORK 1 \r\nLD I0.0\r\nLD I0.1\r\nLD I0.2\r\nCTUD C7 +12\r\n\r\n"
                         "NETWORK 2 \r\nLD I0.3\r\n= Q0.0\r\n\r\n" +
                         kFine);
    for (int riga : {1, 2, 3}) {
        SCOPED_TRACE(riga);
        Schema u;
        contatoreAvantiIndietro(u);
        u.s.inserisci_righe(riga);
        EXPECT_EQ(u.riga(5), t.riga(4)) << "the next network's head and coil, one row lower";
        EXPECT_EQ(u.s.griglia.cella(5, 20).area, "Q");
        EXPECT_EQ(converti(u), lista);
    }
}

TEST(LadderRoundTrip, SavedFileConvertsWithTravessa) {
    const fs::path dir = brenvik::test::freshTestFolder("brenvik_ladder_");
    Schema t;
    schemaMisto(t);
    t.s.nome_file = (dir / "PROVA.KOP").string();
    t.s.senza_nome = false;
    ASSERT_TRUE(t.s.salva_file());
    EXPECT_EQ(t.s.nome_awl, (dir / "PROVA.awl").string());
    std::ostringstream err;
    EXPECT_EQ(converter::runTravessa({t.s.nome_file}, (dir / "conver.err").string(), err), 0) << err.str();
    std::string awl, esito;
    ASSERT_TRUE(brenvik::test_files::readBack(t.s.nome_awl, awl));
    ASSERT_TRUE(brenvik::test_files::readBack((dir / "conver.err").string(), esito));
    EXPECT_EQ(esito, "0");
    EXPECT_EQ(awl, converti(t));

    Schema letto;
    letto.s.nome_file = t.s.nome_file;
    ASSERT_TRUE(letto.s.carica_file());
    EXPECT_EQ(letto.s.griglia, t.s.griglia);
    fs::remove_all(dir);
}

} // namespace

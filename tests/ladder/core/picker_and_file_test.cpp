// Operand lists, picker commits and the file commands of the editor state.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <unistd.h>

#include "common/core/text_file.h"
#include "ladder/core/ladder_file.h"
#include "ladder/core/ladder_fixture.h"

using namespace brenvik;
using namespace brenvik::ladder;
using brenvik::ladder::test::Schema;
namespace fs = std::filesystem;

namespace {

TEST(LadderOperandLists, EntriesAndThePositionRule) {
    struct Case {
        ListaOperandi lista;
        int posizione;
        std::string voce, area;
        int byte, bit;
    };
    const Case cases[] = {
        {ListaOperandi::Timers, 17, "T17", "T", 1, 7},
        {ListaOperandi::Counters, 16, "C16", "C", 1, 6},
        {ListaOperandi::Counters, 40, "C40", "C", 4, 0},
        {ListaOperandi::SpecialMerkers, 15, "SM1.7", "SM", 1, 7},
        {ListaOperandi::Inputs, 39, "I4.7", "I", 4, 7},
        {ListaOperandi::Outputs, 8, "Q1.0", "Q", 1, 0},
        {ListaOperandi::Merkers, 31, "M3.7", "M", 3, 7},
        {ListaOperandi::Scr, 11, "S1.3", "S", 1, 3},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> voci = vociLista(c.lista);
        ASSERT_LT(c.posizione, int(voci.size()));
        EXPECT_EQ(voci[std::size_t(c.posizione)], c.voce);
        const std::optional<Operando> o = operandoInPosizione(c.lista, c.posizione);
        ASSERT_TRUE(o) << c.voce;
        EXPECT_EQ(o->area, c.area) << c.voce;
        EXPECT_EQ(o->byte, c.byte) << c.voce;
        EXPECT_EQ(o->bit, c.bit) << c.voce;
    }
    EXPECT_EQ(vociLista(ListaOperandi::Inputs).size(), 40u);
    EXPECT_EQ(vociLista(ListaOperandi::Timers).size(), 41u);
    EXPECT_FALSE(operandoInPosizione(ListaOperandi::Scr, 16));
}

TEST(LadderOperandLists, TypedNumbersRoundHalfToEvenAndPresetsStopAt9999) {
    EXPECT_EQ(testoInIntero16("2.5"), 2);
    EXPECT_EQ(testoInIntero16("3.5"), 4);
    EXPECT_EQ(testoInIntero16("-7"), -7);
    EXPECT_EQ(testoInIntero16("abc"), 0);
    EXPECT_EQ(testoInIntero16("40000"), 32767);
    EXPECT_TRUE(presetAmmesso("9999"));
    EXPECT_TRUE(presetAmmesso("-5"));
    EXPECT_FALSE(presetAmmesso("10000"));
}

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
    const auto dir = fs::temp_directory_path() / ("brenvik_ladder_late_" + std::to_string(::getpid()));
    fs::create_directories(dir);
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

class LadderFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("brenvik_ladder_files_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(LadderFiles, AnUnchangedOneRowDiagramIsNotWritten) {
    Schema t;
    t.vista.nome_salva = (dir_ / "A.KOP").string();
    EXPECT_FALSE(t.s.salva_file());
    EXPECT_FALSE(fs::exists(dir_ / "A.KOP"));
    t.drop(CONTATTO_APERTO, 1, 3);
    EXPECT_TRUE(t.s.salva_file()) << "asks for a name: the diagram has none";
    EXPECT_TRUE(fs::exists(dir_ / "A.KOP"));
    EXPECT_FALSE(t.s.modificato);
    EXPECT_FALSE(t.s.senza_nome);
    EXPECT_EQ(t.vista.titolo, "Ladder " + (dir_ / "A.KOP").string());
    EXPECT_EQ(t.s.nome_awl, (dir_ / "A.awl").string());
    EXPECT_EQ(t.s.nome_esito, "conver.err");
}

TEST_F(LadderFiles, AFailedSaveIsReportedAndTheDiagramStaysChanged) {
    Schema t;
    t.contatto(1, 3, "I0.0");
    t.s.nome_file = (dir_ / "manca" / "A.KOP").string();
    t.s.senza_nome = false;
    EXPECT_FALSE(t.s.salva_file());
    EXPECT_TRUE(t.s.modificato);
    EXPECT_EQ(t.vista.messaggi, std::vector<std::string>{"Errore nel salvataggio file"});
    EXPECT_EQ(t.vista.titolo, "Ladder Editor");

    t.vista.nome_salva.reset();
    t.s.senza_nome = true;
    EXPECT_FALSE(t.s.salva_file()) << "a cancelled dialog";
    EXPECT_EQ(t.vista.messaggi.size(), 1u) << "cancelling shows nothing";
}

TEST_F(LadderFiles, AFailedReadLeavesTheDiagramAsItWas) {
    Schema fonte;
    fonte.contatto(1, 2, "I0.0");
    fonte.uscita(1, 20, "Q0.0");
    std::string bytes = writeLadderFile(fonte.s.griglia);
    ASSERT_TRUE(writeFileAtomic((dir_ / "TRONCO.KOP").string(), bytes.substr(0, bytes.size() / 2)));

    Schema t;
    t.contatto(1, 4, "M0.1");
    const Griglia prima = t.s.griglia;
    t.s.nome_file = (dir_ / "TRONCO.KOP").string();
    EXPECT_FALSE(t.s.carica_file());
    EXPECT_EQ(t.s.griglia, prima);
    EXPECT_TRUE(t.s.modificato);
    EXPECT_EQ(t.vista.messaggi, std::vector<std::string>{"Errore nell'apertura file"});
    t.s.nome_file = (dir_ / "NESSUNO.KOP").string();
    EXPECT_FALSE(t.s.carica_file());
    EXPECT_EQ(t.s.griglia, prima);
}

} // namespace

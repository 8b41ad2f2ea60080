// The file commands of the editor state: saving whole or not at all, a failed save or read
// leaving the diagram as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <functional>

#include <sys/syscall.h>

#include "common/child_run.h"
#include "common/core/text_file.h"
#include "common/file_acl.h"
#include "common/read_back.h"
#include "common/syscall_filter.h"
#include "common/test_folder.h"
#include "converter/core/rung_walker.h"
#include "ladder/core/ladder_file.h"
#include "ladder/core/ladder_file_shapes.h"
#include "ladder/core/ladder_fixture.h"

using namespace brenvik;
using namespace brenvik::ladder;
using brenvik::ladder::test::Schema;
namespace fs = std::filesystem;

namespace {

class LadderFiles : public ::testing::Test {
protected:
    void SetUp() override { dir_ = brenvik::test::freshTestFolder("brenvik_ladder_files_"); }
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
    EXPECT_EQ(t.vista.messaggi,
              std::vector<std::string>{"Errore nel salvataggio file\r\nLa cartella non esiste.\r\nPer "
                                       "salvare il lavoro scegliere un'altra cartella "
                                       "con \"Salva con nome\"."});
    EXPECT_EQ(t.vista.titolo, "Ladder Editor");

    t.vista.nome_salva.reset();
    t.s.senza_nome = true;
    EXPECT_FALSE(t.s.salva_file()) << "a cancelled dialog";
    EXPECT_EQ(t.vista.messaggi.size(), 1u) << "cancelling shows nothing";
}

// A one-column grid whose file is exactly `bytes` long: empty cells, as many as fit, the rest made
// up by longer numbers in their value fields.
Griglia gridOfFileLength(std::size_t bytes) {
    Griglia griglia;
    griglia.ridimensiona(1, 1);
    const std::size_t cell = writeLadderFile(griglia).size() - 6; // less "1", "1" and their line ends
    griglia.ridimensiona(int((bytes - 12) / cell), 1);
    std::size_t missing = bytes - writeLadderFile(griglia).size();
    for (Cella_KOP& cella : griglia.celle) {
        const std::size_t digits = std::min<std::size_t>(missing, 4);
        int valore = 1;
        for (std::size_t k = 0; k < digits; ++k)
            valore *= 10;
        cella.valore = valore;
        missing -= digits;
    }
    return griglia;
}

// The editor writes no ladder file longer than it and the converter read: a grid whose file fits
// is saved and opens again; one byte more, or a file written compactly by hand at the readers'
// bound that opened, is not written at all, with the reason under the save's message, and the
// diagram stays as it was, changed, under its name.
TEST_F(LadderFiles, IsSavedOnlyWhenItOpensAgain) {
    const std::string path = (dir_ / "A.KOP").string();
    const std::string compact = (dir_ / "compatto.KOP").string();
    ASSERT_TRUE(writeFileAtomic(compact, brenvik::ladder::test::mostCellsLadderFile(kMaxLadderFileBytes)));
    struct Case {
        const char* name;
        std::function<void(CONTROLLI&)> diagram; // the diagram the editor holds, changed
        bool saved;
    };
    const auto ofLength = [](std::size_t bytes) {
        return [bytes](CONTROLLI& s) { s.griglia = gridOfFileLength(bytes); };
    };
    const Case cases[] = {
        {"one byte under the bound", ofLength(kMaxLadderFileBytes - 1), true},
        {"at the bound", ofLength(kMaxLadderFileBytes), true},
        {"one byte more", ofLength(kMaxLadderFileBytes + 1), false},
        {"a compact file at the bound, opened",
         [&](CONTROLLI& s) {
             s.nome_file = compact;
             ASSERT_TRUE(s.carica_file());
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Schema t;
        c.diagram(t.s);
        const Griglia held = t.s.griglia;
        t.s.modificato = true;
        t.s.nome_file = path;
        t.s.senza_nome = false;
        ASSERT_TRUE(writeFileAtomic(path, "earlier"));
        EXPECT_EQ(t.s.salva_file(), c.saved);
        std::string left;
        ASSERT_TRUE(brenvik::test_files::readBack(path, left));
        if (c.saved) {
            EXPECT_TRUE(t.vista.messaggi.empty());
            EXPECT_EQ(left, writeLadderFile(held));
            ASSERT_TRUE(t.s.carica_file());
            EXPECT_EQ(t.s.griglia, held);
        } else {
            EXPECT_EQ(t.vista.messaggi,
                      std::vector<std::string>{"Errore nel salvataggio file\r\nIl file "
                                               "supera la dimensione consentita (512 KiB)."});
            EXPECT_EQ(left, "earlier");
            EXPECT_TRUE(t.s.modificato);
            EXPECT_EQ(t.s.griglia, held);
        }
    }
}

TEST_F(LadderFiles, AFailedSaveUnderANewNameKeepsTheNameOfTheLastFileWritten) {
    const std::string vecchio = (dir_ / "A.KOP").string();
    const std::string irraggiungibile = (dir_ / "manca" / "B.KOP").string();
    for (const bool conNome : {true, false}) {
        SCOPED_TRACE(conNome ? "Salva con nome" : "first save of a diagram without a name");
        Schema t;
        t.contatto(1, 3, "I0.0");
        if (conNome) {
            t.vista.nome_salva = vecchio;
            ASSERT_TRUE(t.s.salva_file());
            t.contatto(2, 3, "I0.1");
        }
        const std::string nome = t.s.nome_file;
        const std::string awl = t.s.nome_awl;
        const bool senzaNome = t.s.senza_nome;
        t.vista.nome_salva = irraggiungibile;
        if (conNome)
            EXPECT_TRUE(t.s.salva_con_nome()) << "a name was confirmed";
        else
            EXPECT_FALSE(t.s.salva_file());
        EXPECT_EQ(t.vista.messaggi.back(), "Errore nel salvataggio file\r\nLa cartella non esiste.\r\nPer "
                                           "salvare il lavoro scegliere un'altra cartella "
                                           "con \"Salva con nome\".");
        EXPECT_EQ(t.s.nome_file, nome);
        EXPECT_EQ(t.s.nome_awl, awl);
        EXPECT_EQ(t.s.senza_nome, senzaNome);
        EXPECT_TRUE(t.s.modificato);
        EXPECT_FALSE(fs::exists(irraggiungibile));
    }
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
    EXPECT_EQ(t.vista.messaggi.back(), "Errore nell'apertura file\r\nIl file non esiste.")
        << "a file that cannot be read says why";
}

// Her diagram shared with the teacher by an ACL, saved again where that ACL cannot be given (no
// room for it on the disk): saved all the same, with a message that its mode bits alone now say who
// may read it. A save that keeps the ACL says nothing. Each save again in a child.
TEST_F(LadderFiles, ASaveThatLosesItsAclIsASaveThatTellsHerSo) {
    const std::string nome = (dir_ / "A.KOP").string();
    Schema t;
    t.contatto(1, 3, "I0.0");
    t.vista.nome_salva = nome;
    ASSERT_TRUE(t.s.salva_file());
    const int given = test_acl::setAcl(nome, "u::rw,u:65530:r,g::-,m::r,o::-");
    if (given == EOPNOTSUPP) GTEST_SKIP() << "the file system of the tests has no ACLs";
    ASSERT_EQ(given, 0);
    for (const bool lost : {false, true}) {
        SCOPED_TRACE(lost ? "the ACL not given" : "the ACL given");
        test_children::ChildRun student([&]() -> std::string {
            if (lost && !test_syscalls::filterSyscall(SYS_fsetxattr, ENOSPC)) return "no seccomp filter";
            t.contatto(1, 4, lost ? "I0.2" : "I0.1");
            if (!t.s.salva_file() || t.s.modificato) return "not saved";
            std::string suDisco;
            if (!brenvik::test_files::readBack(nome, suDisco) || suDisco != t.s.testo_salvato)
                return "not on the disk";
            std::string shown;
            for (const std::string& m : t.vista.messaggi)
                shown += m + "\n";
            return shown;
        });
        const std::string report = student.report();
        if (report == "no seccomp filter") GTEST_SKIP() << report;
        EXPECT_EQ(report, lost ? aclNotKeptNotice() + "\n" : "");
    }
}

// The export converts the diagram as it was saved: the editor keeps the bytes of the file it last
// wrote or read under the diagram's name, whatever stands under that name since, and none once the
// name no longer names them.
TEST_F(LadderFiles, TheSavedBytesAreThoseOfTheFileLastWrittenOrRead) {
    const std::string nome = (dir_ / "A.KOP").string();
    Schema t;
    t.contatto(1, 2, "I0.5");
    t.vista.nome_salva = nome;
    ASSERT_TRUE(t.s.salva_file());
    std::string suDisco;
    ASSERT_TRUE(brenvik::test_files::readBack(nome, suDisco));
    EXPECT_EQ(t.s.testo_salvato, suDisco);

    const std::string salvato = t.s.testo_salvato;
    ASSERT_TRUE(writeFileAtomic(nome, "messo da un altro"));
    t.contatto(1, 3, "I0.6");
    t.s.nome_file = (dir_ / "manca" / "A.KOP").string();
    EXPECT_FALSE(t.s.salva_file());
    EXPECT_EQ(t.s.testo_salvato, salvato) << "a failed save keeps the bytes of the last file written";

    // Read in lines of LF alone: the bytes kept are those read, not the editor's own notation.
    std::string lf;
    for (const std::string& riga : splitLines(salvato))
        lf += riga + "\n";
    ASSERT_TRUE(writeFileAtomic(nome, lf));
    Schema letto;
    letto.s.nome_file = nome;
    ASSERT_TRUE(letto.s.carica_file());
    EXPECT_EQ(letto.s.testo_salvato, lf);
    ASSERT_TRUE(writeFileAtomic(nome, "non un file ladder"));
    EXPECT_FALSE(letto.s.carica_file());
    EXPECT_EQ(letto.s.testo_salvato, "") << "a failed read keeps none";

    ASSERT_TRUE(writeFileAtomic(nome, lf));
    ASSERT_TRUE(letto.s.carica_file());
    letto.s.svuota_schema();
    EXPECT_EQ(letto.s.testo_salvato, "") << "a new diagram has none";
}

// The converter reads a ladder file's announced cells and nothing after them; the editor opens
// every file it converts, lines after the cells included.
TEST_F(LadderFiles, EverySampleThatConvertsOpensWithLinesAfterItsCells) {
    int campioni = 0;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(BRENVIK_TEST_DATA)) {
        std::string ext = e.path().extension().string();
        for (char& ch : ext)
            ch = char(std::toupper(static_cast<unsigned char>(ch)));
        std::string bytes;
        if (ext != ".KOP" || !brenvik::test_files::readBack(e.path().string(), bytes)) continue;
        if (converter::convertLadder(bytes).kind != converter::ConversionOutcome::Kind::Converted) continue;
        SCOPED_TRACE(e.path().string());
        ++campioni;
        Schema semplice;
        semplice.s.nome_file = e.path().string();
        ASSERT_TRUE(semplice.s.carica_file());

        const fs::path allungato = dir_ / e.path().filename();
        ASSERT_TRUE(writeFileAtomic(allungato.string(), bytes + "0\r\nriga aggiunta a mano\r\n"));
        Schema t;
        t.s.nome_file = allungato.string();
        EXPECT_TRUE(t.s.carica_file());
        EXPECT_TRUE(t.vista.messaggi.empty());
        EXPECT_EQ(t.s.griglia, semplice.s.griglia);
    }
    EXPECT_GT(campioni, 0) << "no sample in the tests' data converts";
}

} // namespace

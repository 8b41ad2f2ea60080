#include "ladder/core/converter_report.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace brenvik::ladder;

// travessa writes the report in three whole lines, the file's name on the first and its folder on
// the second, however long; the ladder editor lays them out for its listing, which does not wrap,
// so that it shows the name whatever the folder's length: no line is longer than the listing
// shows, a line may take all of it, the folder stays whole whatever blanks it holds, and the
// reason follows whole, broken only at blanks.
TEST(ConverterReport, IsWrittenInWholeLinesAndLaidOutForTheListing) {
    const std::string denied = "Permesso negato: il file o la sua cartella non si possono scrivere.";
    const std::string theirs = "Il nome indica un file di un altro utente, che non viene sovrascritto.";
    const std::string opening = "travessa: impossibile scrivere il file AWL";
    struct Case {
        const char* name;
        std::string awl;
        std::string reason;
        std::string written; // on travessa's error output
        std::string listed;  // in the listing window
    };
    const Case cases[] = {
        {"class folder", "/scuola/Classe3B/Automazione/Esercitazioni/Settimana07/prova.awl", denied,
         opening + " prova.awl\nnella cartella /scuola/Classe3B/Automazione/Esercitazioni/Settimana07\n" +
             denied + "\n",
         opening +
             " prova.awl\r\nnella cartella\r\n/scuola/Classe3B/Automazione/Esercitazioni/Settimana07\r\n"
             "Permesso negato: il file o la sua cartella non si possono\r\nscrivere."},
        {"another user's file", "/a/prova.awl", theirs,
         opening + " prova.awl\nnella cartella /a\n" + theirs + "\n",
         opening + " prova.awl\r\nnella cartella /a\r\n"
                   "Il nome indica un file di un altro utente, che non viene\r\nsovrascritto."},
        {"root folder", "/prova.awl", "Disco pieno.",
         opening + " prova.awl\nnella cartella /\nDisco pieno.\n",
         opening + " prova.awl\r\nnella cartella /\r\nDisco pieno."},
        {"bare name", "prova.awl", "Disco pieno.",
         opening + " prova.awl\nnella cartella corrente\nDisco pieno.\n",
         opening + " prova.awl\r\nnella cartella corrente\r\nDisco pieno."},
        {"a long name", "/a/esercizio_semaforo_pedonale_v2.awl", "Disco pieno.",
         opening + " esercizio_semaforo_pedonale_v2.awl\nnella cartella /a\nDisco pieno.\n",
         opening + "\r\nesercizio_semaforo_pedonale_v2.awl\r\nnella cartella /a\r\nDisco pieno."},
        {"a name that fills the line", "/a/esercizio_ciclo_1.awl", "Disco pieno.",
         opening + " esercizio_ciclo_1.awl\nnella cartella /a\nDisco pieno.\n",
         opening + " esercizio_ciclo_1.awl\r\nnella cartella /a\r\nDisco pieno."},
        {"a folder with blanks", "/scuola/Classe 3B/Automazione/Esercitazioni della settimana/prova.awl",
         "Disco pieno.",
         opening + " prova.awl\nnella cartella /scuola/Classe 3B/Automazione/Esercitazioni della settimana\n"
                   "Disco pieno.\n",
         opening + " prova.awl\r\nnella cartella\r\n/scuola/Classe 3B/Automazione/Esercitazioni della "
                   "settimana\r\nDisco pieno."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string written = awlNotWrittenReport(kConverterWriter, c.awl, c.reason);
        EXPECT_EQ(written, c.written);
        const std::string listed = findAwlNotWrittenReport(written);
        EXPECT_EQ(listed, c.listed);
        for (std::size_t at = 0, end = 0; end != std::string::npos; at = end + 2) {
            end = listed.find("\r\n", at);
            EXPECT_LE(std::min(end, listed.size()) - at, kListingColumns) << listed.substr(at, end - at);
        }
    }
}

// The ladder editor takes the report from what the converter said, as travessa wrote it: the last
// one, without what was said before or after it.
TEST(ConverterReport, IsFoundInTheConverterErrorOutputByItsOwnForm) {
    const std::string first = awlNotWrittenReport(kConverterWriter, "/a/uno.awl", "Disco pieno.");
    const std::string last = awlNotWrittenReport(
        kEditorWriter, "/b/c/due.awl",
        "Il percorso passa per un collegamento simbolico che non pu\xC3\xB2 essere seguito.");
    EXPECT_EQ(findAwlNotWrittenReport("avviso\n" + first + "altro avviso\n" + last +
                                      "travessa: impossibile scrivere il file di esito conver.err.\n"),
              "scalerno: impossibile scrivere il file AWL due.awl\r\nnella cartella /b/c\r\n"
              "Il percorso passa per un collegamento simbolico che non pu\xC3\xB2\r\nessere seguito.");
    EXPECT_EQ(
        findAwlNotWrittenReport("travessa: impossibile scrivere il file di esito conver.err. Disco pieno.\n"),
        "");
    EXPECT_EQ(findAwlNotWrittenReport(""), "");
}

// The converter's report of an instruction list it could not write in the export's own folder is
// told of the file beside the ladder file, with its reason whole, in the lines travessa writes, and
// without the way out travessa names for a run by hand, which the export's folder has none of; a
// report of another file, or none, is not retold.
TEST(ConverterReport, IsRetoldOfTheFileTheStudentKnows) {
    const std::string run = "/tmp/scalerno-Ab12Cd/schema/esercizio_semaforo_pedonale_v2.awl";
    const std::string beside = "/home/anna/Automazione/Esercitazioni/esercizio_semaforo_pedonale_v2.awl";
    const std::string reason = "Permesso negato: il file o la sua cartella non si possono scrivere.";
    const std::string said = "travessa: avviso\n" + awlNotWrittenReport(kConverterWriter, run, reason);
    const std::string full = "Disco pieno: non c'\xC3\xA8 spazio per il file.";
    const std::string saidWithWayOut = awlNotWrittenReport(
        kConverterWriter, run,
        full + "\nPer salvare il lavoro liberare spazio sul disco o scegliere una cartella su un altro "
               "disco per il file KOP, poi avviare di nuovo travessa.");
    struct Case {
        const char* name;
        std::string says;
        std::string awlPath;
        std::string retold;
    };
    const Case cases[] = {
        {"its report in the run's folder", said, run, awlNotWrittenReport(kConverterWriter, beside, reason)},
        {"its report with a way out", saidWithWayOut, run,
         awlNotWrittenReport(kConverterWriter, beside, full)},
        {"a report of another file", said, "/tmp/scalerno-Ef34Gh/schema/esercizio_semaforo_pedonale_v2.awl",
         ""},
        {"no report", "travessa: impossibile leggere il file KOP " + run + "\nIl file non esiste.\n", run,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string retold = retoldAwlNotWrittenReport(c.says, c.awlPath, beside);
        EXPECT_EQ(retold, c.retold);
        EXPECT_EQ(retold.find("scalerno-"), std::string::npos);
    }
}

#include "ladder/core/converter_report.h"

#include <gtest/gtest.h>

using namespace brenvik::ladder;

// The report names the file on its first line and its folder after it, so that a listing that does
// not wrap shows the name whatever the folder's length; no line is longer than the listing shows,
// a line may take all of it, the folder stays whole whatever blanks it holds, and the reason
// follows whole, broken only at blanks.
TEST(ConverterReport, NamesTheFileThenItsFolderThenTheReasonInLinesTheListingShows) {
    const std::string denied = "Permesso negato: il file o la sua cartella non si possono scrivere.";
    const std::string opening = "travessa: impossibile scrivere il file AWL";
    struct Case {
        const char* name;
        std::string awl;
        std::string reason;
        std::string lines;
    };
    const Case cases[] = {
        {"class folder", "/scuola/Classe3B/Automazione/Esercitazioni/Settimana07/prova.awl", denied,
         opening + " prova.awl\nnella cartella\n/scuola/Classe3B/Automazione/Esercitazioni/Settimana07\n"
                   "Permesso negato: il file o la sua cartella non si possono\nscrivere.\n"},
        {"root folder", "/prova.awl", "Disco pieno.",
         opening + " prova.awl\nnella cartella /\nDisco pieno.\n"},
        {"bare name", "prova.awl", "Disco pieno.",
         opening + " prova.awl\nnella cartella corrente\nDisco pieno.\n"},
        {"a long name", "/a/esercizio_semaforo_pedonale_v2.awl", "Disco pieno.",
         opening + "\nesercizio_semaforo_pedonale_v2.awl\nnella cartella /a\nDisco pieno.\n"},
        {"a name that fills the line", "/a/esercizio_ciclo_1.awl", "Disco pieno.",
         opening + " esercizio_ciclo_1.awl\nnella cartella /a\nDisco pieno.\n"},
        {"a folder with blanks", "/scuola/Classe 3B/Automazione/Esercitazioni della settimana/prova.awl",
         "Disco pieno.",
         opening + " prova.awl\nnella cartella\n/scuola/Classe 3B/Automazione/Esercitazioni della settimana\n"
                   "Disco pieno.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string report = awlNotWrittenReport(kConverterWriter, c.awl, c.reason);
        EXPECT_EQ(report, c.lines);
        for (std::size_t at = 0, end; (end = report.find('\n', at)) != std::string::npos; at = end + 1)
            EXPECT_LE(end - at, kListingColumns) << report.substr(at, end - at);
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
// told of the file beside the ladder file, with its reason whole, however the two folders break
// its lines; a report of another file, or none, is not retold.
TEST(ConverterReport, IsRetoldOfTheFileTheStudentKnows) {
    const std::string run = "/tmp/scalerno-Ab12Cd/schema/esercizio_semaforo_pedonale_v2.awl";
    const std::string beside = "/home/anna/Automazione/Esercitazioni/esercizio_semaforo_pedonale_v2.awl";
    const std::string reason = "Permesso negato: il file o la sua cartella non si possono scrivere.";
    const std::string said = "travessa: avviso\n" + awlNotWrittenReport(kConverterWriter, run, reason);
    struct Case {
        const char* name;
        std::string says;
        std::string awlPath;
        std::string retold;
    };
    const Case cases[] = {
        {"its report in the run's folder", said, run, awlNotWrittenReport(kConverterWriter, beside, reason)},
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

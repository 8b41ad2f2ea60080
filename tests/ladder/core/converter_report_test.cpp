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
        const std::string report = awlNotWrittenReport(c.awl, c.reason);
        EXPECT_EQ(report, c.lines);
        for (std::size_t at = 0, end; (end = report.find('\n', at)) != std::string::npos; at = end + 1)
            EXPECT_LE(end - at, kListingColumns) << report.substr(at, end - at);
    }
}

// The ladder editor takes the report from what the converter said, as travessa wrote it: the last
// one, without what was said before or after it.
TEST(ConverterReport, IsFoundInTheConverterErrorOutputByItsOwnForm) {
    const std::string first = awlNotWrittenReport("/a/uno.awl", "Disco pieno.");
    const std::string last = awlNotWrittenReport(
        "/b/c/due.awl", "Il percorso passa per un collegamento simbolico che non pu\xC3\xB2 essere seguito.");
    EXPECT_EQ(findAwlNotWrittenReport("avviso\n" + first + "altro avviso\n" + last +
                                      "travessa: impossibile scrivere il file di esito conver.err.\n"),
              "travessa: impossibile scrivere il file AWL due.awl\r\nnella cartella /b/c\r\n"
              "Il percorso passa per un collegamento simbolico che non pu\xC3\xB2\r\nessere seguito.");
    EXPECT_EQ(
        findAwlNotWrittenReport("travessa: impossibile scrivere il file di esito conver.err. Disco pieno.\n"),
        "");
    EXPECT_EQ(findAwlNotWrittenReport(""), "");
}

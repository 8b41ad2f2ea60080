#include "ladder/core/converter_report.h"
#include "ladder/core/export_listing.h"

#include <gtest/gtest.h>

using namespace brenvik::ladder;

TEST(ExportListing, ResultTextsNameTheLadderFile) {
    EXPECT_EQ(awlListingHeading("/lad/PROVA.KOP"), "------- FORMATO AWL file /lad/PROVA.KOP -----\r\n");
    EXPECT_EQ(errorListing("/lad/PROVA.KOP", "12"), "- ERRORI NEL FILE  /lad/PROVA.KOP -\r\nal Network 12");
    // What the converter said stands on the line below: the last line of its error output.
    EXPECT_EQ(errorListing("/lad/PROVA.KOP", "n", "avviso\ntravessa: disco pieno.\n \n"),
              "- ERRORI NEL FILE  /lad/PROVA.KOP -\r\nal Network n\r\ntravessa: disco pieno.");
    // Its report of an instruction-list file it could not write stands there line by line.
    EXPECT_EQ(errorListing("/lad/PROVA.KOP", "n",
                           "avviso\n" +
                               awlNotWrittenReport(kConverterWriter, "/lad/PROVA.awl", "Permesso negato.") +
                               " \n"),
              "- ERRORI NEL FILE  /lad/PROVA.KOP -\r\nal Network n\r\ntravessa: impossibile scrivere il "
              "file AWL PROVA.awl\r\nnella cartella /lad\r\nPermesso negato.");
    EXPECT_EQ(errorListing("/lad/PROVA.KOP", "3", " \n"),
              "- ERRORI NEL FILE  /lad/PROVA.KOP -\r\nal Network 3");
}

TEST(ExportListing, PrintedListingTakes79LinesOnTheFirstPageAnd80OnTheOthersWithIndent) {
    std::string text;
    for (int i = 1; i <= 200; ++i)
        text += "riga " + std::to_string(i) + "\r\n";
    const auto pages = listingPages(text);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].size(), 79u);
    EXPECT_EQ(pages[1].size(), 80u);
    EXPECT_EQ(pages[2].size(), 41u);
    EXPECT_EQ(pages[0][0], std::string(15, ' ') + "riga 1");
    EXPECT_EQ(pages[1][0], std::string(15, ' ') + "riga 80");
    EXPECT_EQ(pages[2].back(), std::string(15, ' ') + "riga 200");
}

TEST(ExportListing, LastLineWithoutLineEndIsPrinted) {
    const auto pages = listingPages("- ERRORI NEL FILE  a.KOP -\r\nal Network 3");
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].size(), 2u);
    EXPECT_EQ(pages[0][1], std::string(15, ' ') + "al Network 3");
}

TEST(ExportListing, DiagramPagesHoldEveryRow) {
    using Pages = std::vector<std::pair<int, int>>;
    EXPECT_EQ(diagramPages(0, 25), Pages{});
    EXPECT_EQ(diagramPages(1, 25), Pages{});
    EXPECT_EQ(diagramPages(25, 25), (Pages{{1, 25}}));
    EXPECT_EQ(diagramPages(26, 25), (Pages{{1, 25}, {26, 26}})); // the last row gets its own page
    EXPECT_EQ(diagramPages(40, 25), (Pages{{1, 25}, {26, 40}}));
}

// Only a converter that exited by itself with its exit code agreeing with its token converts;
// every other end is a failed export with its message, never a success.
TEST(ExportListing, ConverterRunIsJudgedByItsEndExitCodeAndToken) {
    using K = ExportVerdict::Kind;
    struct Case {
        ConverterEnd end;
        int exitCode;
        const char* token;
        K kind;
        const char* message;
    };
    const Case cases[] = {
        {ConverterEnd::Exited, 0, "0", K::Converted, ""},
        {ConverterEnd::Exited, 3, "3", K::ConverterErrors, ""},
        {ConverterEnd::Exited, 1, "n", K::ConverterErrors, ""},
        {ConverterEnd::Exited, 0, "3", K::Failed, "ha dato un esito incoerente (codice 0)"},
        {ConverterEnd::Exited, 0, "n", K::Failed, "ha dato un esito incoerente (codice 0)"},
        {ConverterEnd::Exited, 1, "0", K::Failed, "ha dato un esito incoerente (codice 1)"},
        {ConverterEnd::Exited, 0, "", K::Failed, "non ha lasciato alcun risultato (conver.err)"},
        // Only the token "0" itself is a conversion: the result file has no line end, nothing after
        // it.
        {ConverterEnd::Exited, 0, "01", K::Failed, "ha dato un esito incoerente (codice 0)"},
        {ConverterEnd::Exited, 0, "0x", K::Failed, "ha dato un esito incoerente (codice 0)"},
        {ConverterEnd::Exited, 0, "0 junk", K::Failed, "ha dato un esito incoerente (codice 0)"},
        {ConverterEnd::Exited, 0, "0\r\n", K::Failed, "ha dato un esito incoerente (codice 0)"},
        {ConverterEnd::Exited, 0, " 0", K::Failed, "ha dato un esito incoerente (codice 0)"},
        {ConverterEnd::Exited, 1, "01", K::ConverterErrors, ""},
        {ConverterEnd::Crashed, 0, "0", K::Failed, "si \xE8 interrotto"},
        {ConverterEnd::Crashed, 11, "", K::Failed, "si \xE8 interrotto"},
        {ConverterEnd::TimedOut, 0, "0", K::Failed, "entro 30 secondi"},
        {ConverterEnd::CannotStart, 0, "", K::Failed, "Impossibile avviare il convertitore"},
        {ConverterEnd::NoWorkDir, 0, "", K::Failed, "Impossibile creare la cartella di lavoro"},
        {ConverterEnd::NoCopy, 0, "", K::Failed, "Impossibile copiare lo schema nella cartella di lavoro"},
    };
    for (const Case& c : cases) {
        const ExportVerdict v = judgeConverterRun(c.end, c.exitCode, c.token);
        EXPECT_EQ(v.kind, c.kind) << int(c.end) << " " << c.exitCode << " " << c.token;
        EXPECT_NE(v.message.find(c.message), std::string::npos) << v.message;
        EXPECT_EQ(v.message.empty(), c.kind != K::Failed);
    }
    // A run without a token says why under the message: the last line of its error output.
    EXPECT_EQ(
        judgeConverterRun(ConverterEnd::Exited, 1, "", "avviso\ntravessa: disco pieno.\n  \n").message,
        "Il convertitore travessa non ha lasciato alcun risultato (conver.err).\r\ntravessa: disco pieno.");
    EXPECT_EQ(judgeConverterRun(ConverterEnd::Exited, 0, "0", "avviso\n").kind, K::Converted);
    // As does a folder or a copy of the ladder file that could not be made for the run.
    EXPECT_EQ(
        judgeConverterRun(ConverterEnd::NoWorkDir, 0, "", "Disco pieno: non c'\xE8 spazio per il file.")
            .message,
        "Impossibile creare la cartella di lavoro del convertitore travessa: esportazione non eseguita.\r\n"
        "Disco pieno: non c'\xE8 spazio per il file.");
}

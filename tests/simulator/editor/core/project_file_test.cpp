// Project files: reading into the tables and editor texts, writing back, read errors, TXT export.
#include "simulator/editor/core/project_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/core/text_file.h"
#include "common/read_back.h"
#include "common/test_folder.h"
#include "fake_editor_dialogs.h"

namespace brenvik {
namespace {

// The sample's network title as the editor texts hold it; the source table keeps the same line in
// upper case, as the entries below show.
const std::string kTitle = "//TITOLO DEL SEGMENTO (una riga)";

// Loads the sample project from the test data folder; a failed read marks the test failed through
// EXPECT_TRUE but still returns whatever bytes were read.
std::string sampleBytes() {
    std::string bytes;
    EXPECT_TRUE(
        brenvik::test_files::readBack(std::string(BRENVIK_TEST_DATA) + "/editor/sample/project.AWL", bytes));
    return bytes;
}

// Replaces every occurrence, resuming the search just past each replacement, so text brought in by
// `to` is never searched again.
std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
    for (std::size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
        s.replace(p, from.size(), to);
    return s;
}

// One CodeAWL and one set of fake dialogs serve every read in a test; the read-error test resets
// the project itself before each case.
class ProjectFile : public ::testing::Test {
protected:
    CodeAWL code;
    FakeEditorDialogs dialogs;
    ReadOutcome read(const std::string& bytes, ParserOptions options = {}) {
        return readProjectText(code, bytes, options, dialogs);
    }
};

// N_Righe is the index of the last entry, so 6 means seven entries, 0 to 6, matching the seven
// program entries. The main instructions end with MEND, and the procedure opens with an entry
// whose mnemonic is its title and whose first operand is its name, then closes with RET.
TEST_F(ProjectFile, SampleReadsIntoTextsTablesAndProgram) {
    ReadOutcome r = read(sampleBytes());
    ASSERT_TRUE(r.ok);
    EXPECT_FALSE(code.Errore_Lettura);
    EXPECT_EQ(r.linesRead, 29);
    // Editor texts keep instructions in columns: the mnemonic is padded to 7 characters and the
    // operand to 29 more, so a comment would start at column 36; a network header is padded to 16
    // characters before its title.
    EXPECT_EQ(code.Testo_Main, "//Main Program\r\n//COMMENTI DEL PROGRAMMA\r\n//\r\n\r\nNETWORK 1" +
                                   blanks(7) + kTitle + "\r\n//\r\n//COMMENTI DEL SEGMENTO\r\n//\r\nLD" +
                                   blanks(5) + "I0.0" + blanks(25) + "\r\n=" + blanks(6) + "Q0.0" +
                                   blanks(25) + "\r\n");
    ASSERT_EQ(code.N_SBR, 1);
    EXPECT_EQ(code.Tab_SBR[1].Numero, 1);
    EXPECT_EQ(code.Tab_SBR[1].Nome, "SBR_0");
    EXPECT_EQ(code.Tab_SBR[1].Titolo, "SBR0");
    EXPECT_EQ(code.Tab_SBR[1].Testo, "//SBR_0\r\n//COMMENTI DEL SOTTOPROGRAMMA\r\n//\r\n\r\nNETWORK 1" +
                                         blanks(7) + kTitle + "\r\n//\r\n//COMMENTI DEL SEGMENTO\r\n//\r\n");
    ASSERT_EQ(code.N_Righe, 6);
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"NETWORK 1" + blanks(7) + "//TITOLO DEL SEGMENTO (UNA RIGA)", ""},
        {"LD", "I0.0"},
        {"=", "Q0.0"},
        {"MEND", ""},
        {"SBR0", "SBR_0"},
        {"NETWORK 1" + blanks(7) + "//TITOLO DEL SEGMENTO (UNA RIGA)", ""},
        {"RET", ""}};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(code.Righe_Sorgente[i].Mnemonico, entries[i].first) << i;
        EXPECT_EQ(code.Righe_Sorgente[i].Operando1, entries[i].second) << i;
    }
    EXPECT_EQ(code.Programma.size(), 7u);
    EXPECT_EQ(readStatusText(code), "List: 6  SBR: 1");
    EXPECT_TRUE(dialogs.messages.empty());
}

// Writing the reading back must give the sample's exact bytes, and a second read and write must
// not drift from them.
TEST_F(ProjectFile, SampleIsWrittenBackByteForByteAndStaysStable) {
    const std::string bytes = sampleBytes();
    ASSERT_TRUE(read(bytes).ok);
    std::string written = joinFileLines(Scrivi_AWL(code.Testo_Main, code));
    EXPECT_EQ(written, bytes);
    ASSERT_TRUE(read(written).ok);
    EXPECT_EQ(joinFileLines(Scrivi_AWL(code.Testo_Main, code)), bytes);
}

// Turning every CR LF into a lone LF or a lone CR must not change what is read: the texts come
// back with CR LF ends and the table keeps its seven entries.
TEST_F(ProjectFile, LoneLineFeedsAndLoneCarriageReturnsReadLikeCrLf) {
    ASSERT_TRUE(read(sampleBytes()).ok);
    const std::string main = code.Testo_Main;
    const std::string proc = code.Tab_SBR[1].Testo;
    for (const std::string& end : {std::string("\n"), std::string("\r")}) {
        SCOPED_TRACE(end == "\n" ? "LF" : "CR");
        ASSERT_TRUE(read(replaceAll(sampleBytes(), "\r\n", end)).ok);
        EXPECT_EQ(code.Testo_Main, main);
        EXPECT_EQ(code.Tab_SBR[1].Testo, proc);
        EXPECT_EQ(code.N_Righe, 6);
    }
}

// Lines before the first block and between blocks are dropped, and so is BEGIN; a keyword with
// trailing blanks still counts, while one named inside a comment does not end the block. The blank
// TITLE becomes the comment line "// ", the indented comment moves to column 36, and Numero is 4
// for title SBR3, as SBR0 gives 1 in the sample.
TEST_F(ProjectFile, KeywordsToleratesTrailingBlanksAndDropLinesOutsideBlocks) {
    const std::string file =
        "stray line\r\nORGANIZATION_BLOCK MAIN:OB1\r\nTITLE= \r\nBEGIN\r\nNETWORK 1  \r\n\r\n"
        " //indented\r\nLD I0.0\r\nEND_ORGANIZATION_BLOCK \r\n\r\nLD I9.9\r\n"
        "SUBROUTINE_BLOCK SBR_3:SBR3\r\nTITLE=x\r\nLD I0.1 // BEGIN, END_SUBROUTINE_BLOCK\r\n"
        "END_SUBROUTINE_BLOCK\r\n";
    ASSERT_TRUE(read(file).ok);
    EXPECT_EQ(code.Testo_Main, "// \r\nNETWORK 1  \r\n\r\n" + blanks(36) + "//indented\r\nLD" + blanks(5) +
                                   "I0.0" + blanks(25) + "\r\n");
    ASSERT_EQ(code.N_Righe, 5); // entries NETWORK, LD, MEND, SBR3, LD, RET
    EXPECT_EQ(code.Righe_Sorgente[5].Mnemonico, "RET");
    EXPECT_EQ(code.Righe_Sorgente[2].Mnemonico, "MEND");
    EXPECT_EQ(code.Righe_Sorgente[3].Mnemonico, "SBR3");
    EXPECT_EQ(code.Righe_Sorgente[3].Operando1, "SBR_3");
    EXPECT_EQ(code.Tab_SBR[1].Numero, 4);
    EXPECT_EQ(code.Tab_SBR[1].Nome, "SBR_3");
    EXPECT_EQ(code.Tab_SBR[1].Titolo, "SBR3");
    EXPECT_EQ(code.Tab_SBR[1].Testo.substr(0, 5), "//x\r\n");
}

// Even with no instruction the main block closes with MEND at entry 0, so N_Righe 0 means one
// entry and the program holds one.
TEST_F(ProjectFile, EmptyMainBlockStillYieldsMend) {
    ASSERT_TRUE(read("ORGANIZATION_BLOCK MAIN:OB1\r\nEND_ORGANIZATION_BLOCK\r\n").ok);
    EXPECT_EQ(code.N_Righe, 0);
    EXPECT_EQ(code.Righe_Sorgente[0].Mnemonico, "MEND");
    EXPECT_EQ(code.Programma.size(), 1u);
}

std::string mainWith(int instructions) {
    std::string f = "ORGANIZATION_BLOCK MAIN:OB1\r\n";
    for (int i = 0; i < instructions; ++i)
        f += "LD I0.0\r\n";
    return f + "END_ORGANIZATION_BLOCK\r\n";
}

std::string procedures(int count) {
    std::string f = mainWith(0);
    for (int i = 0; i < count; ++i)
        f += "SUBROUTINE_BLOCK SBR_" + std::to_string(i) + ":SBR" + std::to_string(i) +
             "\r\nEND_SUBROUTINE_BLOCK\r\n";
    return f;
}

// 300 instructions plus MEND fill entries 0 to 300 exactly, and the 64th procedure, SBR_63, lands
// in slot 64 because slots count from 1.
TEST_F(ProjectFile, TableLimitsAreExactlyFull) {
    ASSERT_TRUE(read(mainWith(300)).ok); // 300 lines and MEND: entries 0..300
    EXPECT_EQ(code.N_Righe, 300);
    EXPECT_EQ(code.Programma.size(), 301u);
    ASSERT_TRUE(read(procedures(64)).ok);
    EXPECT_EQ(code.N_SBR, 64);
    EXPECT_EQ(code.Tab_SBR[64].Nome, "SBR_63");
}

// Each read error empties the project, keeps the program and names the file line and the reason.
TEST_F(ProjectFile, ReadErrorsEmptyTheProjectKeepTheProgramAndNameLineAndReason) {
    const std::string more = "pi\xF9";
    // Refusal for a malformed procedure header: a bare keyword, a name without a colon, a title
    // too short to hold SBR and a number, or a number the reader does not accept.
    const std::string badProcedure =
        "riga SUBROUTINE_BLOCK non valida (forma attesa: SUBROUTINE_BLOCK SBR_0:SBR0)";
    // A block that never closes is blamed on the line that opens it, not on the end of the file.
    const std::string noMainEnd = "il programma principale non termina con END_ORGANIZATION_BLOCK";
    const std::string noProcedureEnd = "la procedura non termina con END_SUBROUTINE_BLOCK";
    const std::string keyword = "parola chiave di blocco non all'inizio della riga";
    // `line` is the 1-based file line blamed, or 0 when there is none; `message` is the one dialog
    // text expected, empty when the read must show no dialog.
    struct Case {
        std::string name, bytes;
        int line;
        std::string reason, message;
    };
    const std::vector<Case> cases = {
        {"interrupt block", mainWith(1) + "INTERRUPT_BLOCK INT_0:INT0\r\n", 4,
         "le routine di interrupt non sono supportate", "Il simulatore non supporta routin di interrupt!"},
        {"302 entries", mainWith(301), 303, more + " di 301 righe di istruzioni", ""},
        {"65 procedures", procedures(65), 131, more + " di 64 procedure", ""},
        {"bare keyword", mainWith(1) + "SUBROUTINE_BLOCK\r\n", 4, badProcedure, ""},
        {"no colon", mainWith(1) + "SUBROUTINE_BLOCK SBR_0\r\n", 4, badProcedure, ""},
        {"short title", mainWith(1) + "SUBROUTINE_BLOCK SBR_0:SB\r\n", 4, badProcedure, ""},
        {"number too big", mainWith(1) + "SUBROUTINE_BLOCK SBR_0:SBR255\r\n", 4, badProcedure, ""},
        {"text too long", "ORGANIZATION_BLOCK\r\nMOVD +2147483647 VD100\r\nEND_ORGANIZATION_BLOCK\r\n", 2,
         "testo dell'istruzione troppo lungo (al massimo 22 caratteri)", ""},
        {"five blanks", "ORGANIZATION_BLOCK\r\n//c\r\nTON T37     +100\r\nEND_ORGANIZATION_BLOCK\r\n", 3,
         "cinque o " + more + " spazi nel testo dell'istruzione", ""},
        {"mnemonic too long",
         mainWith(0) + "SUBROUTINE_BLOCK SBR_0:SBR0\r\nnetwork 1\r\nEND_SUBROUTINE_BLOCK\r\n", 4,
         "mnemonico troppo lungo (al massimo 6 caratteri prima degli operandi)", ""},
        {"network head too long",
         "ORGANIZATION_BLOCK\r\nNETWORK 1234567890 //c\r\nEND_ORGANIZATION_BLOCK\r\n", 2,
         "intestazione del Network troppo lunga prima del commento", ""},
        {"main block without its end", "ORGANIZATION_BLOCK MAIN:OB1\r\nLD I0.0\r\n= Q0.0\r\n", 1, noMainEnd,
         ""},
        {"procedure inside the main block",
         "ORGANIZATION_BLOCK\r\nLD I0.0\r\nSUBROUTINE_BLOCK SBR_0:SBR0\r\n", 3,
         "la procedura inizia prima della fine del programma principale", ""},
        {"procedure before the main block",
         "SUBROUTINE_BLOCK SBR_0:SBR0\r\nEND_SUBROUTINE_BLOCK\r\n" + mainWith(1), 1,
         "la procedura inizia prima della fine del programma principale", ""},
        {"procedure without its end", mainWith(1) + "SUBROUTINE_BLOCK SBR_0:SBR0\r\nLD I0.0\r\n", 4,
         noProcedureEnd, ""},
        {"procedure running into the next",
         mainWith(1) +
             "SUBROUTINE_BLOCK SBR_0:SBR0\r\nSUBROUTINE_BLOCK SBR_1:SBR1\r\nEND_SUBROUTINE_BLOCK\r\n",
         4, noProcedureEnd, ""},
        {"second main block", mainWith(1) + mainWith(1), 4,
         "un secondo ORGANIZATION_BLOCK: il programma principale \xE8 uno solo", ""},
        {"end without its block", mainWith(1) + "END_SUBROUTINE_BLOCK\r\n", 4,
         "riga END_ senza il suo blocco", ""},
        {"END_INTERRUPT_BLOCK without its block", mainWith(1) + "END_INTERRUPT_BLOCK\r\n", 4,
         "riga END_ senza il suo blocco", ""},
        // A block keyword led by blanks, a tab or commas would read as an instruction and be
        // saved back at the start of its line, in a file that no longer opens.
        {"indented BEGIN", "ORGANIZATION_BLOCK\r\nLD I0.0\r\n  BEGIN\r\nEND_ORGANIZATION_BLOCK\r\n", 3,
         keyword, ""},
        {"comma-led block end",
         "ORGANIZATION_BLOCK\r\n, END_ORGANIZATION_BLOCK\r\nEND_ORGANIZATION_BLOCK\r\n", 2, keyword, ""},
        {"tab-led title",
         mainWith(1) + "SUBROUTINE_BLOCK SBR_0:SBR0\r\n\tTITLE=x\r\nEND_SUBROUTINE_BLOCK\r\n", 5, keyword,
         ""},
        {"indented procedure", mainWith(1) + " ,SUBROUTINE_BLOCK SBR_0:SBR0\r\n", 4, keyword, ""},
        {"indented interrupt end", mainWith(1) + "SUBROUTINE_BLOCK SBR_0:SBR0\r\n END_INTERRUPT_BLOCK\r\n", 5,
         keyword, ""},
        {"empty file", "", 0, "nessun programma principale (ORGANIZATION_BLOCK)", ""},
        {"no entry", "ORGANIZATION_BLOCK\r\n//only a comment\r\n", 1, noMainEnd, ""},
    };
    // Each case starts from an empty project whose program holds three entries, the first marked
    // LD, so the checks below show that a refused read empties the tables, texts and procedures
    // but leaves the program as it was.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        code = CodeAWL{};
        code.Programma.resize(3);
        code.Programma[0].Mnemonico = "LD";
        dialogs.messages.clear();
        const ReadOutcome r = read(c.bytes);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.errorLine, c.line);
        EXPECT_EQ(r.reason, c.reason);
        if (c.line > 0) {
            EXPECT_EQ(r.errorText, splitLines(c.bytes)[static_cast<std::size_t>(c.line - 1)]);
            EXPECT_EQ(readErrorMessage(r),
                      "Impossibile Caricare il progetto per errori nel formato!\r\nRiga " +
                          std::to_string(c.line) + " del file: " + c.reason);
        }
        EXPECT_TRUE(code.Errore_Lettura);
        EXPECT_EQ(code.N_Righe, 0);
        EXPECT_EQ(code.N_SBR, 0);
        EXPECT_EQ(code.Testo_Main, "");
        EXPECT_EQ(code.Tab_SBR[1].Testo, "");
        ASSERT_EQ(code.Programma.size(), 3u);
        EXPECT_EQ(code.Programma[0].Mnemonico, "LD");
        // Only the interrupt case expects a dialog, besides the refused outcome.
        if (c.message.empty()) {
            EXPECT_TRUE(dialogs.messages.empty());
        } else {
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_EQ(dialogs.messages[0].text, c.message);
            EXPECT_EQ(dialogs.messages[0].title, "Attenzione!");
        }
    }
}

// A missing file yields a two-line message whose second line is the reason, and the project path
// is cleared.
TEST_F(ProjectFile, AFileThatCannotBeOpenedSaysWhyOnItsSecondLine) {
    code.Path_Progetto = "/nonexistent-folder/p.AWL";
    const ReadOutcome r = readProjectFile(code, {}, dialogs);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(readErrorMessage(r), "Impossibile leggere il file del progetto!\r\nIl file non esiste.");
    EXPECT_EQ(code.Path_Progetto, "");
}

// Comments have no length limit and the reader has one: a project is saved only when its file is
// no longer than the reader takes, and then opens again; one byte more, or 290 lines of
// instructions with comments of 440 characters, writes nothing, the file there stays as it was,
// and the reason says the bound.
TEST_F(ProjectFile, IsSavedOnlyWhenItOpensAgain) {
    const std::filesystem::path dir = test::freshTestFolder("brenvik_project_bound_");
    const std::string path = (dir / "lungo.AWL").string();
    CodeAWL none;
    // The file lines of a main program whose file is `bytes` long: a comment grown to fit.
    const auto fileOf = [&](std::size_t bytes) {
        // The head ends with "//", so the padding becomes the text of a comment line. base is the
        // file size of the head alone, and adding bytes - base characters grows the file to
        // exactly `bytes`, one file byte per comment character; bytes must be at least base.
        const std::string head = "//Main Program\r\nNETWORK 1\r\n//";
        const std::size_t base = joinFileLines(Scrivi_AWL(head, none)).size();
        return Scrivi_AWL(head + std::string(bytes - base, 'c'), none);
    };
    // Each line is 10 + 440 + 2 = 452 bytes, so 290 lines make 131,080 bytes, past 128 KiB
    // (131,072 bytes) before any block line is added.
    std::string commented;
    for (int line = 0; line < 290; ++line)
        commented += "LD I0.0 //" + std::string(440, 'c') + "\r\n";
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        bool saved;
    };
    const Case cases[] = {
        {"one byte under the bound", fileOf(kMaxProjectFileBytes - 1), true},
        {"at the bound", fileOf(kMaxProjectFileBytes), true},
        {"one byte more", fileOf(kMaxProjectFileBytes + 1), false},
        {"290 lines with comments of 440 characters", Scrivi_AWL(commented, none), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The target is reset before each case, so a refused save is seen to leave the earlier
        // file's bytes as they were.
        ASSERT_TRUE(writeFileAtomic(path, "earlier\r\n"));
        // SalvaFile reports through `error` why it refused; saveFailureReason turns that code and
        // the bound into the text checked below.
        int error = -1;
        SaveChoice choice;
        EXPECT_EQ(SalvaFile(path, joinFileLines(c.lines), choice, &error), c.saved);
        std::string left;
        ASSERT_TRUE(test_files::readBack(path, left));
        if (c.saved) {
            EXPECT_EQ(left, joinFileLines(c.lines));
            code.Path_Progetto = path;
            EXPECT_TRUE(readProjectFile(code, {}, dialogs).ok);
        } else {
            EXPECT_EQ(left, "earlier\r\n");
            EXPECT_EQ(saveFailureReason(error, kMaxProjectFileBytes),
                      "Il file supera la dimensione consentita (128 KiB).");
        }
    }
    std::filesystem::remove_all(dir);
}

TEST(FormattaRiga, GivesTheFileFormOfEditorLines) {
    // Going from editor to file form, column padding shrinks to one blank, and commas between
    // operands become blanks. A network header gets one blank before its title or after a bare
    // number, and comment lines and empty lines pass unchanged. After an instruction with no
    // operand, the empty operand slot leaves a second blank before the comment, as in "LPS  //x".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"NETWORK 1" + blanks(7) + kTitle, "NETWORK 1 " + kTitle},
        {"NETWORK 2", "NETWORK 2 "},
        {"MOVW" + blanks(3) + "VW100, VW102" + blanks(17), "MOVW VW100 VW102"},
        {"LD" + blanks(5) + "I0.0" + blanks(25) + "//start", "LD I0.0 //start"},
        {"LPS", "LPS"},
        {"LPS" + blanks(33) + "//x", "LPS  //x"},
        {"", ""},
        {"//c  ", "//c  "},
        {"TITLE=t", "TITLE=t"},
        {"X a, b,c ,d", "X a b c d"},         // more than three operands keep every one
        {"TON T37     +100", "TON T37 +100"}, // a run of blanks without commas is one separator
        {"LD     , I0.0", "LD  I0.0"},        // an empty first operand keeps its place
        {"LD     I0.0 /x", "LD I0.0 /x"},     // a single slash is no comment
        {blanks(36) + "//note", " //note"},   // an indented comment stays one
    };
    for (const auto& [editor, file] : cases)
        EXPECT_EQ(Formatta_Riga(editor), file) << editor;
}

TEST(ScriviAwl, BeginsNetworksAndTitlesEachBlock) {
    CodeAWL code;
    code.N_SBR = 1;
    // The aggregate sets Numero, Nome, Titolo and Testo. An empty procedure text still yields its
    // TITLE= line and one empty line before the block end.
    code.Tab_SBR[1] = {1, "SBR_0", "SBR0", ""};
    // First line a network: no title text, BEGIN only before the second network; TABs become
    // blanks.
    const std::vector<std::string> lines = Scrivi_AWL("  NETWORK 1\r\nLD\tI0.0\r\nNETWORK 2\nA I0.1", code);
    // Each block end is followed by an empty line, and one more follows the last block; joining
    // puts a line end after every line, as the joined form in the next test shows.
    const std::vector<std::string> expected = {"ORGANIZATION_BLOCK MAIN:OB1",
                                               "TITLE=",
                                               "NETWORK 1 ",
                                               "LD I0.0",
                                               "BEGIN",
                                               "NETWORK 2 ",
                                               "A I0.1",
                                               "END_ORGANIZATION_BLOCK",
                                               "",
                                               "SUBROUTINE_BLOCK SBR_0:SBR0",
                                               "TITLE=",
                                               "",
                                               "END_SUBROUTINE_BLOCK",
                                               "",
                                               ""};
    EXPECT_EQ(lines, expected);
    // A comment first line becomes the title; a text ending with a line end gets an empty line.
    EXPECT_EQ(Scrivi_AWL("//  My title \r\nLD I0.0\r\n", CodeAWL{}),
              (std::vector<std::string>{"ORGANIZATION_BLOCK MAIN:OB1", "TITLE=My title", "LD I0.0", "",
                                        "END_ORGANIZATION_BLOCK", "", ""}));
}

// A new project (main and procedure templates, two lines typed into the main program) is written
// exactly as its well-known file form, and texts go round write and read without changing.
TEST(ScriviAwl, NewProjectFileAndStableRoundTrips) {
    const std::string segment =
        "NETWORK 1" + blanks(7) + kTitle + "\r\n//\r\n//COMMENTI DEL SEGMENTO\r\n//\r\n";
    CodeAWL code;
    code.N_SBR = 1;
    // The procedure's first comment line, //SBR_0, becomes TITLE=SBR_0, just as the main program's
    // first line becomes TITLE=Main Program.
    code.Tab_SBR[1] = {1, "SBR_0", "SBR0",
                       "//SBR_0\r\n//COMMENTI DEL SOTTOPROGRAMMA\r\n//\r\n\r\n" + segment};
    const std::string main =
        "//Main Program\r\n//COMMENTI DEL PROGRAMMA\r\n//\r\n\r\n" + segment + "LD I0.0\r\n= Q0.0\r\n";
    // Both texts end with a line end, so each block gets an empty line before its end keyword.
    // BEGIN goes right before the first network, after the block's leading comment lines.
    const std::string expected =
        "ORGANIZATION_BLOCK MAIN:OB1\r\nTITLE=Main Program\r\n//COMMENTI DEL PROGRAMMA\r\n//\r\n\r\n"
        "BEGIN\r\nNETWORK 1 " +
        kTitle +
        "\r\n//\r\n//COMMENTI DEL SEGMENTO\r\n//\r\nLD I0.0\r\n= Q0.0\r\n\r\n"
        "END_ORGANIZATION_BLOCK\r\n\r\nSUBROUTINE_BLOCK SBR_0:SBR0\r\nTITLE=SBR_0\r\n"
        "//COMMENTI DEL SOTTOPROGRAMMA\r\n//\r\n\r\nBEGIN\r\nNETWORK 1 " +
        kTitle + "\r\n//\r\n//COMMENTI DEL SEGMENTO\r\n//\r\n\r\nEND_SUBROUTINE_BLOCK\r\n\r\n\r\n";
    EXPECT_EQ(joinFileLines(Scrivi_AWL(main, code)), expected);

    // Texts with and without a last line end and with empty lines at their end: after one reading
    // a text saves and reads back unchanged, and one that ended with a line end reads back as it
    // was.
    const std::string lps = "//t\r\nLPS" + blanks(33); // in its editor form
    // The four texts are the editor-form LPS line with a line end, without one, with empty lines
    // after it, and a lone comment. Main and procedure hold the same text, so they must read back
    // alike. Only texts ending with a line end are expected to come back unchanged after the first
    // reading.
    for (const std::string& text : {lps + "\r\n", lps, lps + "\r\n\r\n\r\n", std::string("//t\r\n")}) {
        SCOPED_TRACE(text);
        CodeAWL round;
        FakeEditorDialogs dialogs;
        round.N_SBR = 1;
        round.Tab_SBR[1] = {1, "SBR_0", "SBR0", text};
        ASSERT_TRUE(readProjectText(round, joinFileLines(Scrivi_AWL(text, round)), {}, dialogs).ok);
        const std::string readMain = round.Testo_Main;
        if (text.ends_with("\r\n")) {
            EXPECT_EQ(readMain, text);
        }
        EXPECT_EQ(round.Tab_SBR[1].Testo, readMain);
        // From the first reading on, writing, reading and writing again give the same text and the
        // same file bytes.
        const std::string file = joinFileLines(Scrivi_AWL(readMain, round));
        ASSERT_TRUE(readProjectText(round, file, {}, dialogs).ok);
        EXPECT_EQ(round.Testo_Main, readMain);
        EXPECT_EQ(joinFileLines(Scrivi_AWL(round.Testo_Main, round)), file);
    }
}

// The export frames the main text as the print text does and adds an end line. Each procedure gets
// a longer dashed header and an END line, and one more line end closes the text. The name loses
// everything from its first dot, and a name without one stays whole.
TEST(TextExport, ProjectTextAndNameWithoutExtension) {
    CodeAWL code;
    code.Testo_Main = "LD I0.0\r\n";
    code.N_SBR = 1;
    code.Tab_SBR[1] = {1, "SBR_0", "SBR0", "RET\r\n"};
    EXPECT_EQ(projectExportText(code),
              "----  Main Program ----\r\nLD I0.0\r\n\r\n\r\n---- End Main Program ----\r\n\r\n"
              "--------- Procedura:SBR_0 ------------------\r\nRET\r\n--------- END Procedura:SBR_0 "
              "--------------\r\n\r\n"
              "\r\n");
    EXPECT_EQ(Nome_Senza_Est("prog.old.AWL"), "prog");
    EXPECT_EQ(Nome_Senza_Est("prog"), "prog");
}

} // namespace
} // namespace brenvik

// Compiler: record filling, link passes, error counting, the listing and the entry point.
#include "simulator/editor/core/awl_compiler.h"

#include <gtest/gtest.h>

#include "common/core/text_file.h"
#include "common/read_back.h"
#include "fake_editor_dialogs.h"
#include "simulator/editor/core/awl_compile.h"
#include "simulator/editor/core/project_file.h"

namespace brenvik {
namespace {

// A project file with the given main lines and procedures (each a name and its lines).
std::string project(const std::vector<std::string>& main,
                    const std::vector<std::pair<std::string, std::vector<std::string>>>& procs = {}) {
    std::string f = "ORGANIZATION_BLOCK MAIN:OB1\r\n";
    for (const std::string& l : main)
        f += l + "\r\n";
    f += "END_ORGANIZATION_BLOCK\r\n\r\n";
    int n = 0;
    for (const auto& [name, lines] : procs) {
        f += "SUBROUTINE_BLOCK " + name + ":SBR" + std::to_string(n++) + "\r\n";
        for (const std::string& l : lines)
            f += l + "\r\n";
        f += "END_SUBROUTINE_BLOCK\r\n\r\n";
    }
    return f;
}

class Compiler : public ::testing::Test {
protected:
    CodeAWL code;
    FakeEditorDialogs dialogs;
    CompileOutcome compile(const std::string& file) {
        EXPECT_TRUE(readProjectText(code, file, {}, dialogs).ok);
        return compileProgramma(code, dialogs);
    }
    const Istruzione& line(int i) const { return code.Programma.at(static_cast<std::size_t>(i)); }
};

TEST_F(Compiler, FillsRecordsFromTheSourceTable) {
    ASSERT_TRUE(compile(project({"MOVW +5 VW10", "A M1.3", "CALL sbr_0"}, {{"SBR_0", {}}})).ok);
    EXPECT_EQ(code.N_Righe, 5);
    EXPECT_EQ(line(0).Mnemonico, "MOVW");
    EXPECT_EQ(line(0).Area1, "K");
    EXPECT_EQ(line(0).Num1, 5);
    EXPECT_EQ(line(0).Bit1, -1);
    EXPECT_EQ(line(0).Area2, "VW");
    EXPECT_EQ(line(0).Num2, 10);
    EXPECT_EQ(line(0).N_Operandi, 2);
    EXPECT_EQ(line(1).Area1, "M");
    EXPECT_EQ(line(1).Num1, 1);
    EXPECT_EQ(line(1).Bit1, 3);
    EXPECT_EQ(line(2).Area1, "SBR_0"); // whole name, upper-cased by the parser
    EXPECT_EQ(line(4).Mnemonico, "SBR0");
    EXPECT_EQ(line(4).Area1, "SBR_0");
    for (int i = 0; i <= code.N_Righe; ++i) {
        EXPECT_EQ(line(i).Abilita, 1);
        EXPECT_EQ(line(i).Fronte, 0);
    }
    // An operand without digits gets its own values, never those of the line before.
    EXPECT_FALSE(compile(project({"MOVW +5 VW10", "LD START"})).ok);
    EXPECT_EQ(line(1).Area1, "START");
    EXPECT_EQ(line(1).Num1, 0);
    EXPECT_EQ(line(1).Bit1, -1);
}

TEST_F(Compiler, JumpsLinkToTheirLabelWithTheTimersInBetween) {
    ASSERT_TRUE(
        compile(project({"JMP 1", "TON T37 +10", "TOF T38 +5", "LBL 1", "LBL 2", "TONR T5 +1", "JMP 2"})).ok);
    EXPECT_EQ(line(0).Riga_Salto, 3);
    EXPECT_EQ(line(0).Timer_Salto, (std::vector<std::int16_t>{0, 37, 38}));
    EXPECT_EQ(line(6).Riga_Salto, 4);                               // backward
    EXPECT_EQ(line(6).Timer_Salto, (std::vector<std::int16_t>{0})); // no timers counted backwards
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(Compiler, EachJumpNeedsExactlyOneLabel) {
    // A doubled label is an error and the later label is linked.
    CompileOutcome r = compile(project({"JMP 5", "LBL 5", "LBL 5"}));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(line(0).Riga_Salto, 2);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Controllo Salti con Errori!");
    EXPECT_EQ(dialogs.messages[0].title, "Errore!");
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::None);
    // A missing label is not hidden by a doubled one elsewhere.
    dialogs.messages.clear();
    r = compile(project({"JMP 1", "JMP 2", "LBL 2", "LBL 2"}));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(line(0).Riga_Salto, 0);
    EXPECT_EQ(line(0).Timer_Salto, (std::vector<std::int16_t>{0}));
    EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{"Controllo Salti con Errori!"}));
}

TEST_F(Compiler, CallsLinkToTheirProcedureIgnoringCase) {
    ASSERT_TRUE(compile(project({"CALL sbr_1", "CALL SBR_0"},
                                {{"SBR_0", {"LD I0.0"}}, {"SBR_1", {"TON T40 +5", "TOF T41 +5"}}}))
                    .ok);
    // Entries: 0 CALL, 1 CALL, 2 MEND, 3 SBR0, 4 LD, 5 RET, 6 SBR1, 7 TON, 8 TOF, 9 RET.
    EXPECT_EQ(line(0).Riga_Salto, 6);
    EXPECT_EQ(line(0).Timer_Salto, (std::vector<std::int16_t>{0, 40, 41}));
    EXPECT_EQ(line(1).Riga_Salto, 3);
    EXPECT_EQ(line(1).Timer_Salto, (std::vector<std::int16_t>{0}));

    // The block name is matched like the call: written in any case, it links the same way.
    for (const char* name : {"SBR_0", "sbr_0", "Sbr_0"}) {
        SCOPED_TRACE(name);
        code = CodeAWL{};
        ASSERT_TRUE(compile(project({"CALL SBR_0", "CALL sbr_0"}, {{name, {"TON T40 +5"}}})).ok);
        // Entries: 0 CALL, 1 CALL, 2 MEND, 3 SBR0, 4 TON, 5 RET.
        for (int i : {0, 1}) {
            EXPECT_EQ(line(i).Riga_Salto, 3);
            EXPECT_EQ(line(i).Timer_Salto, (std::vector<std::int16_t>{0, 40}));
        }
    }

    for (const auto& procs :
         {std::vector<std::pair<std::string, std::vector<std::string>>>{{"SBR_0", {}}},
          std::vector<std::pair<std::string, std::vector<std::string>>>{{"SBR_7", {}}, {"SBR_7", {}}}}) {
        dialogs.messages.clear();
        EXPECT_FALSE(compile(project({"CALL SBR_7"}, procs)).ok); // missing or doubled procedure
        EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{"Controllo Procedure con Errori!"}));
    }
}

TEST_F(Compiler, ScrSegmentsAreBoundedAndCheckedForJumps) {
    ASSERT_TRUE(compile(project({"LSCR S0.1", "LD I0.0", "= Q0.0", "SCRE", "SCRE"})).ok);
    EXPECT_EQ(line(0).SCR_Inizio, 1);
    EXPECT_EQ(line(0).SCR_Fine, 2);

    for (const auto& lines : {std::vector<std::string>{"LSCR S0.1", "LBL 1", "SCRE"},
                              std::vector<std::string>{"LSCR S0.1", "JMP 1", "SCRE", "LBL 1"},
                              std::vector<std::string>{"LSCR S0.1", "LD I0.0"}}) {
        dialogs.messages.clear();
        EXPECT_FALSE(compile(project(lines)).ok) << lines[1];
        EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{"Controllo SCR con Errori!"})) << lines[1];
    }
}

TEST_F(Compiler, ErrorsCountRefusedLinesAndFailingPasses) {
    CompileOutcome r = compile(project({"FOO", "LD I9.0", "LSCR S0.1"}));
    EXPECT_EQ(r.errors, 3);
    EXPECT_FALSE(r.ok);
    // Summary texts with the classic number format.
    EXPECT_EQ(compileSummary(0, 0), " 0 Righe compilate con successo!");
    EXPECT_EQ(compileSummary(2, 0), " 2 Righe compilate con successo!");
    EXPECT_EQ(compileSummary(5, 3), " 5 Righe compilate con  3 Errori!!");
}

TEST_F(Compiler, SampleListingMatchesItsGoldenFile) {
    std::string sample, golden;
    ASSERT_TRUE(
        brenvik::test_files::readBack(std::string(BRENVIK_TEST_DATA) + "/editor/sample/project.AWL", sample));
    ASSERT_TRUE(
        brenvik::test_files::readBack(std::string(BRENVIK_TEST_DATA) + "/editor/sample/listing.txt", golden));
    CompileOutcome r = compileAwlText(code, sample);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.errors, 0);
    EXPECT_EQ(r.listing, golden);
    EXPECT_EQ(code.Lista_Compilazione, golden);
}

TEST(CompileAwlText, ReportsReadErrorsAndLineErrors) {
    CodeAWL code;
    CompileOutcome r = compileAwlText(code, "");
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(code.Errore_Lettura);
    r = compileAwlText(code, project({"LD I0.0", "= Q0.0", "MOVW +40000 VW0"}));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.errors, 1);
    EXPECT_EQ(code.N_Righe, 3);
    EXPECT_EQ(code.Programma.size(), 4u);
    // Compiling again refills the same records.
    r = compileAwlText(code, project({"LD I0.0", "= Q0.0"}));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(code.Programma[1].Area1, "Q");
}

} // namespace
} // namespace brenvik

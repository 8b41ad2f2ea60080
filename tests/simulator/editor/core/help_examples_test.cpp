// The example programs of the help pages are in the form the editor writes: each reads through
// the project reader, is written back line for line, and compiles without errors.
#include <filesystem>

#include <gtest/gtest.h>

#include "common/core/text_file.h"
#include "fake_editor_dialogs.h"
#include "help_pages.h"
#include "simulator/editor/core/awl_compiler.h"
#include "simulator/editor/core/project_file.h"

namespace brenvik {
namespace {

namespace fs = std::filesystem;

// Reads `file`, compiles it and checks that the writer gives back the same lines, in order.
void checkExample(const std::string& name, const std::string& file) {
    SCOPED_TRACE(name);
    CodeAWL code;
    FakeEditorDialogs dialogs;
    const ReadOutcome read = readProjectText(code, file, {}, dialogs);
    ASSERT_TRUE(read.ok) << readErrorDetail(read);
    const std::vector<std::string> rewritten = Scrivi_AWL(code.Testo_Main, code);
    const std::vector<std::string> original = splitLines(file);
    ASSERT_LE(original.size(), rewritten.size());
    for (std::size_t i = 0; i < original.size(); ++i)
        EXPECT_EQ(rewritten[i], original[i]) << "line " << i + 1;
    const CompileOutcome out = compileProgramma(code, dialogs);
    EXPECT_EQ(out.errors, 0) << out.listing;
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST(HelpExamples, PlantPageProgramsReadBackAsWrittenAndCompile) {
    int pages = 0;
    for (const auto& entry : fs::directory_iterator(kHelpFolder / "Panel")) {
        if (entry.path().extension() != ".htm") continue;
        for (const std::string& block : helpPreBlocks(entry.path())) {
            ++pages;
            checkExample(entry.path().filename().string(),
                         "ORGANIZATION_BLOCK MAIN:OB1\r\nTITLE=Main Program\r\nBEGIN\r\n" + block +
                             "\r\nEND_ORGANIZATION_BLOCK\r\n");
        }
    }
    EXPECT_GE(pages, 7);
}

TEST(HelpExamples, InstructionListPageShowsTheFileAndTheEditorFormsAsTheyAre) {
    const std::vector<std::string> blocks = helpPreBlocks(kHelpFolder / "Index-AWL.htm");
    ASSERT_GE(blocks.size(), 2u);
    // The project file example, as the editor writes it.
    const auto file = std::find_if(blocks.begin(), blocks.end(),
                                   [](const std::string& b) { return b.starts_with("ORGANIZATION_BLOCK"); });
    ASSERT_NE(file, blocks.end());
    checkExample("Index-AWL.htm", *file);

    // The lines as the editor shows them after reading their file form.
    CodeAWL code;
    FakeEditorDialogs dialogs;
    std::string shown;
    for (const char* line : {"LD I0.0", "TON T37 +100", "MOVW VW100 VW102"}) {
        std::string editor = Debug_Line(code, line, {}, dialogs);
        while (!editor.empty() && editor.back() == ' ')
            editor.pop_back();
        shown += editor + "\r\n";
    }
    EXPECT_EQ(blocks[0], shown);
}

} // namespace
} // namespace brenvik

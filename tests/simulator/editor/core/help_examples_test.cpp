// The example programs of the help pages are in the form the editor writes: each reads through
// the project reader, is written back line for line, and compiles without errors.
#include <filesystem>

#include <gtest/gtest.h>

#include "common/core/text_file.h"
#include "fake_editor_dialogs.h"
#include "simulator/editor/core/awl_compiler.h"
#include "simulator/editor/core/project_file.h"

namespace brenvik {
namespace {

namespace fs = std::filesystem;

const fs::path kHelp = fs::path(BRENVIK_TEST_DATA) / ".." / ".." / "help" / "HTML";

// The text between <pre> and </pre>, entities decoded, one entry per block.
std::vector<std::string> preBlocks(const fs::path& page) {
    std::string html;
    EXPECT_TRUE(readFileBytes(page.string(), html)) << page;
    std::vector<std::string> blocks;
    for (std::size_t from = html.find("<pre>"); from != std::string::npos; from = html.find("<pre>", from)) {
        from += 5;
        if (html.compare(from, 2, "\r\n") == 0) from += 2;
        const std::size_t to = html.find("</pre>", from);
        std::string block = html.substr(from, to - from);
        for (const auto& [entity, c] :
             {std::pair<std::string, std::string>{"&gt;", ">"}, {"&lt;", "<"}, {"&amp;", "&"}})
            for (std::size_t p = block.find(entity); p != std::string::npos; p = block.find(entity, p))
                block.replace(p, entity.size(), c);
        blocks.push_back(block);
        from = to;
    }
    return blocks;
}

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
    for (const auto& entry : fs::directory_iterator(kHelp / "Panel")) {
        if (entry.path().extension() != ".htm") continue;
        for (const std::string& block : preBlocks(entry.path())) {
            ++pages;
            checkExample(entry.path().filename().string(),
                         "ORGANIZATION_BLOCK MAIN:OB1\r\nTITLE=Main Program\r\nBEGIN\r\n" + block +
                             "\r\nEND_ORGANIZATION_BLOCK\r\n");
        }
    }
    EXPECT_GE(pages, 7);
}

TEST(HelpExamples, InstructionListPageShowsTheFileAndTheEditorFormsAsTheyAre) {
    const std::vector<std::string> blocks = preBlocks(kHelp / "Index-AWL.htm");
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

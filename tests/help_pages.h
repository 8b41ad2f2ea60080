// The programs printed on the help pages, as the tests read them: the text of each <pre> block
// with its entities decoded.
#pragma once

#include "common/core/text_file.h"
#include "common/read_back.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace brenvik {

// The shipped help folder "HTML" (plant pages in its "Panel").
inline const std::filesystem::path kHelpFolder =
    std::filesystem::path(BRENVIK_TEST_DATA) / ".." / ".." / "help" / "HTML";

// The text between <pre> and </pre>, entities decoded, one entry per block (a line end right
// after <pre> left out).
inline std::vector<std::string> helpPreBlocks(const std::filesystem::path& page) {
    std::string html;
    EXPECT_TRUE(brenvik::test_files::readBack(page.string(), html)) << page;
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

// The first program printed on the plant help page `page` ("US-NN.htm"); empty when it has none.
inline std::string panelHelpProgram(const char* page) {
    const std::vector<std::string> blocks = helpPreBlocks(kHelpFolder / "Panel" / page);
    EXPECT_FALSE(blocks.empty()) << page;
    return blocks.empty() ? std::string() : blocks.front();
}

} // namespace brenvik

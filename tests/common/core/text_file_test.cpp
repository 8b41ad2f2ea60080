// Line splitting and the Windows-1252 <-> UTF-8 mapping.
#include "common/core/text_file.h"

#include <gtest/gtest.h>

using namespace brenvik;

TEST(TextFile, SplitsOnCrLfLoneCrAndLoneLf) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitLines(c.text), c.lines) << c.text;
}

TEST(TextFile, Cp1252RoundTripsThroughUtf8) {
    const std::string bytes = "Citt\xE0 \x80 \x93x\x94";
    EXPECT_EQ(cp1252ToUtf8(bytes), "Citt\u00E0 \u20AC \u201Cx\u201D");
    EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(bytes)), bytes);
    EXPECT_EQ(utf8ToCp1252("\u4E2D\xC3"), "??");
}

/*
 * Checks that help page paths given as file system bytes come back as the same text, whichever
 * encoding wrote them.
 */
#include "common/ui/help_paths.h"

#include <gtest/gtest.h>

using namespace brenvik;

TEST(HelpPaths, PagePathsReadAsUtf8OrElseAsWindows1252) {
    EXPECT_EQ(helpPathText("/home/t\xC3\xA0/HTML/Index.htm"),
              QString::fromUtf8("/home/t\xC3\xA0/HTML/Index.htm"));
    // The same name written in the single-byte form must fall back to Windows-1252 and give
    // identical text.
    EXPECT_EQ(helpPathText("/home/t\xE0/HTML/Index.htm"),
              QString::fromUtf8("/home/t\xC3\xA0/HTML/Index.htm"));
    EXPECT_EQ(helpPathText(helpPathBytes(QString::fromUtf8("/p/\xE2\x82\xAC/x.htm"))),
              QString::fromUtf8("/p/\xE2\x82\xAC/x.htm"));
}

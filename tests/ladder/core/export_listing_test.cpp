#include "ladder/core/export_listing.h"

#include <gtest/gtest.h>

using namespace brenvik::ladder;

TEST(ExportListing, ResultTextsNameTheLadderFile) {
    EXPECT_EQ(awlListingHeading("/lad/PROVA.KOP"), "------- FORMATO AWL file /lad/PROVA.KOP -----\r\n");
    EXPECT_EQ(errorListing("/lad/PROVA.KOP", "12"), "- ERRORI NEL FILE  /lad/PROVA.KOP -\r\nal Network 12");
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

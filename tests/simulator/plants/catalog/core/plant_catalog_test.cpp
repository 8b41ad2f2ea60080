// The plant catalog: eighteen rows in order, help pages, and models for the plants built here.
#include "common/core/virtual_clock.h"
#include "help_pages.h"
#include "simulator/editor/core/awl_compile.h"
#include "simulator/plants/catalog/core/plant_catalog.h"

#include <gtest/gtest.h>

#include <utility>

namespace brenvik {
namespace {

TEST(PlantCatalog, RowsAreNumberedWithTheirHelpPagesAndCaptions) {
    const auto& rows = plantCatalog();
    for (int n = 0; n < kNumPlants; ++n) {
        const PlantCatalogRow& row = rows[static_cast<std::size_t>(n)];
        EXPECT_EQ(row.number, n);
        char page[16];
        std::snprintf(page, sizeof page, "US-%02d.htm", n);
        EXPECT_STREQ(row.helpPage, page);
        EXPECT_EQ(plantMenuCaption(n).substr(0, 3), std::string(page + 3, 2) + "-");
    }
    EXPECT_EQ(plantMenuCaption(16), "16-Semaforo Pedonale");
    EXPECT_EQ(plantMenuCaption(8), "08-Controllo Livello serbatoio");
    EXPECT_EQ(plantMenuCaption(12), "12-Miscelatore di due liquidi ");
    EXPECT_EQ(plantMenuCaption(18), "");
}

TEST(PlantCatalog, ModelsStartAtTheirRestInputs) {
    VirtualClock clock;
    const std::pair<int, const char*> built[] = {
        {0, "1001100000000000"},  {1, "0100011000000000"},  {4, "0100010100000000"},
        {5, "0100101011000000"},  {6, "1010100001110000"},  {7, "1010101000101000"},
        {15, "1010100001010000"}, {10, "0011001010010000"}, {12, "0000100101010101"},
        {13, "0111110011010000"}, {16, "0000000000000000"}};
    for (const auto& [n, rest] : built) {
        auto model = makePlantModel(n, clock);
        ASSERT_NE(model, nullptr) << n;
        EXPECT_EQ(model->statoIngressi(), rest);
        EXPECT_EQ(model->statoUscite(), "0000000000000000");
    }
    EXPECT_EQ(makePlantModel(-1, clock), nullptr);
    EXPECT_EQ(makePlantModel(18, clock), nullptr);
}

} // namespace
} // namespace brenvik

namespace brenvik {
namespace {

// The suggested solution on each built plant's help page compiles as printed, so a student who
// types it in gets a working program.
TEST(PlantHelpPages, SuggestedProgramsCompile) {
    for (const char* page : {"US-00.htm", "US-01.htm", "US-10.htm", "US-12.htm", "US-11.htm", "US-13.htm",
                             "US-14.htm", "US-16.htm", "US-17.htm"}) {
        // As printed: the word comparisons are written with entities.
        const std::string body = panelHelpProgram(page);
        ASSERT_FALSE(body.empty()) << page;
        CodeAWL code;
        const CompileOutcome out =
            compileAwlText(code, "ORGANIZATION_BLOCK MAIN:OB1\r\nTITLE=Main Program\r\nBEGIN\r\n" + body +
                                     "END_ORGANIZATION_BLOCK\r\n");
        EXPECT_TRUE(out.ok) << page << "\n" << out.listing;
    }
}

} // namespace
} // namespace brenvik

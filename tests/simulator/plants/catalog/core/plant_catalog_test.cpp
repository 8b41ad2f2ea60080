// The plant catalog: eighteen rows in order, help pages, and models for the plants built here.
#include "common/core/virtual_clock.h"
#include "simulator/plants/catalog/core/plant_catalog.h"

#include <gtest/gtest.h>

namespace brenvik {
namespace {

TEST(PlantCatalog, RowsAreNumberedWithTheirHelpPagesAndCaptions) {
    const auto& rows = plantCatalog();
    for (int n = 0; n < kCatalogSize; ++n) {
        const PlantCatalogRow& row = rows[static_cast<std::size_t>(n)];
        EXPECT_EQ(row.number, n);
        char page[16];
        std::snprintf(page, sizeof page, "US-%02d.htm", n);
        EXPECT_STREQ(row.helpPage, page);
        EXPECT_EQ(plantMenuCaption(n).substr(0, 3), std::string(page + 3, 2) + "-");
    }
    EXPECT_EQ(plantMenuCaption(16), "16-Semaforo Pedonale");
    EXPECT_EQ(plantMenuCaption(18), "");
}

TEST(PlantCatalog, ModelsStartAtTheirRestInputs) {
    VirtualClock clock;
    const std::pair<int, const char*> built[] = {
        {0, "1001100000000000"}, {1, "0100011000000000"}, {16, "0000000000000000"}};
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

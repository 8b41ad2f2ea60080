// The windows of plants 11, 14 and 17 headless, as the plant menu opens them: the elevator
// writes the second input row first, and all three close the element-state window right after
// the LED rows are reset, while the plant still holds the inputs; the position grid's rows 11 to
// 14 carry their own symbol cell setting.
#include "simulator/plants/plant_harness.h"

namespace brenvik {
namespace {

struct RowOrderHarness : PlantHarness {
    std::vector<int> rows;
    void setInputRow(int row, const std::string& statoByte) override {
        rows.push_back(row);
        PlantHarness::setInputRow(row, statoByte);
    }
};

TEST(TransportWindows, TheElevatorWritesSi1BeforeSi0AndTheOthersSi0First) {
    for (const auto& [plant, first] : {std::pair{14, 1}, std::pair{11, 0}, std::pair{17, 0}}) {
        SCOPED_TRACE(plant);
        RowOrderHarness h;
        h.link(plant);
        ASSERT_EQ(h.rows.size(), 2u);
        EXPECT_EQ(h.rows[0], first);
        EXPECT_EQ(h.rows[1], 1 - first);
    }
}

TEST(TransportWindows, ClosingShutsTheElementStateWindowRightAfterTheLedReset) {
    for (int plant : {11, 14, 17}) {
        SCOPED_TRACE(plant);
        PlantHarness h;
        h.link(plant);
        std::optional<bool> panelInputsWhenClosed;
        h.closeStatiLWindow = [&] {
            EXPECT_EQ(h.outputRows(), "0000000000000000"); // the rows are reset already
            panelInputsWhenClosed = h.panel.panelInputs();
        };
        h.closeWindow();
        ASSERT_TRUE(panelInputsWhenClosed.has_value());
        EXPECT_FALSE(*panelInputsWhenClosed); // the switches take the inputs only afterwards
        EXPECT_TRUE(h.panel.panelInputs());
        EXPECT_EQ(h.unlinks, 1);
    }
}

TEST(TransportWindows, ThePositionGridSetsTheSymbolCellsOfRows11To14Apart) {
    VirtualClock clock;
    const IoGrid grid = Assegna_IO(makePlantModel(17, clock)->ioTable());
    for (std::size_t r = 1; r < grid.text.size(); ++r)
        EXPECT_EQ(grid.symbolBottomLeft[r], r >= 11 && r <= 14) << grid.text[r][1];
    EXPECT_EQ(grid.text[11][1], "MA");
    EXPECT_EQ(grid.text[14][1], "HL1");
}

} // namespace
} // namespace brenvik

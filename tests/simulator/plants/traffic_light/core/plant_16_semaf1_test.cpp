// Plant 16 on its own: the call buttons, the five lamps and the changed-only output write.
#include "common/core/virtual_clock.h"
#include "simulator/plants/framework/core/plant_session.h"
#include "simulator/plants/traffic_light/core/plant_16_semaf1.h"

#include <gtest/gtest.h>

namespace brenvik {
namespace {

TEST(ctr_Semaf1, CallButtonsDriveTheFirstTwoInputs) {
    VirtualClock clock;
    ctr_Semaf1 s{clock};
    EXPECT_EQ(s.statoIngressi(), "0000000000000000");
    s.gesture("SB1", Gesture::Press);
    EXPECT_EQ(s.statoIngressi(), "0100000000000000");
    s.gesture("SB2", Gesture::Press);
    EXPECT_EQ(s.statoIngressi(), "1100000000000000");
    s.gesture("SB1", Gesture::Release);
    s.gesture("SB2", Gesture::Release);
    EXPECT_EQ(s.statoIngressi(), "0000000000000000");
    EXPECT_FALSE(s.gesture("SB1", Gesture::DoubleClick));
}

TEST(ctr_Semaf1, LampsFollowTheOutputsAndOnlyChangedOnesAreSet) {
    VirtualClock clock;
    ctr_Semaf1 s{clock};
    for (int n = 1; n <= 5; ++n)
        EXPECT_FALSE(s.hl(n).lit());
    s.setStatoUscite("1000100000000000");
    EXPECT_EQ(s.lampSetterCalls(), 5);
    EXPECT_TRUE(s.hl(4).lit()); // pedestrian red
    EXPECT_TRUE(s.hl(3).lit()); // vehicle green
    EXPECT_FALSE(s.hl(1).lit() || s.hl(2).lit() || s.hl(5).lit());
    s.setStatoUscite("1001000000000000");
    EXPECT_EQ(s.lampSetterCalls(), 7);
    EXPECT_TRUE(s.hl(2).lit());
    EXPECT_FALSE(s.hl(3).lit());
    s.setStatoUscite("1001000000000000");
    EXPECT_EQ(s.lampSetterCalls(), 7);
}

TEST(ctr_Semaf1, IoTableReadsSevenRows) {
    VirtualClock clock;
    ctr_Semaf1 s{clock};
    const IoGrid grid = Assegna_IO(s.ioTable());
    ASSERT_EQ(grid.text.size(), 8u);
    EXPECT_EQ(grid.text[0], (std::vector<std::string>{"", "Simbolo", "Indirizzo", "Commento"}));
    const char* addresses[] = {"I0.0", "I0.1", "Q0.0", "Q0.1", "Q0.2", "Q0.3", "Q0.4"};
    for (int r = 1; r <= 7; ++r) {
        EXPECT_EQ(grid.text[r][0], " " + std::to_string(r));
        EXPECT_EQ(grid.text[r][2], addresses[r - 1]);
    }
}

} // namespace
} // namespace brenvik

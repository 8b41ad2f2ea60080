// Plant 00 on its own: buttons, thermal relay, contactor and lamps through the contract.
#include "common/core/virtual_clock.h"
#include "simulator/plants/framework/core/plant_session.h"
#include "simulator/plants/motor_starters/core/plant_00_km.h"

#include <gtest/gtest.h>

namespace brenvik {
namespace {

// Each Change notification appends the input string of that moment, so changes counts
// notifications and keeps every intermediate state.
struct KmFixture : ::testing::Test {
    VirtualClock clock;
    KM km{clock};
    std::vector<std::string> changes;
    void SetUp() override {
        km.Change = [this] { changes.push_back(km.statoIngressi()); };
    }
};

TEST_F(KmFixture, RestsWithTheClosedContactsAtOne) {
    // At rest characters 1, 4 and 5 read 1 and every output is 0.
    EXPECT_EQ(km.statoIngressi(), "1001100000000000");
    EXPECT_EQ(km.statoUscite(), "0000000000000000");
    EXPECT_FALSE(km.motorRunning());
}

TEST_F(KmFixture, EachGestureDrivesItsCharacter) {
    struct Case {
        const char* element;
        Gesture g;
        const char* after;
    };
    const Case cases[] = {
        {"SB1", Gesture::Press, "0001100000000000"}, {"SB1", Gesture::Release, "1001100000000000"},
        {"SB2", Gesture::Press, "1101100000000000"}, {"SB2", Gesture::Release, "1001100000000000"},
        {"SB3", Gesture::Press, "1001000000000000"}, {"SB3", Gesture::Release, "1001100000000000"},
        {"FR", Gesture::Click, "1000100000000000"},  {"FR", Gesture::Click, "1001100000000000"},
    };
    // SB1 and SB3 drop characters 1 and 5 while pressed, SB2 raises character 2, and each FR click
    // flips character 4; every release or second click restores the rest string.
    for (const Case& c : cases) {
        EXPECT_TRUE(km.gesture(c.element, c.g)) << c.element;
        EXPECT_EQ(km.statoIngressi(), c.after) << c.element;
    }
    EXPECT_EQ(changes.size(), 8u);
    // A gesture an element does not take, such as a click on SB2 or any gesture on lamp HL1,
    // returns false and raises no Change.
    EXPECT_FALSE(km.gesture("SB2", Gesture::Click));
    EXPECT_FALSE(km.gesture("HL1", Gesture::Press));
    EXPECT_EQ(changes.size(), 8u);
}

TEST_F(KmFixture, OutputWriteDrivesContactorMotorAndLamps) {
    km.setStatoUscite("0110000000000000");
    EXPECT_TRUE(km.hl2().lit());
    EXPECT_TRUE(km.hl3().lit());
    EXPECT_FALSE(km.hl1().lit());
    EXPECT_FALSE(km.km().energised());
    EXPECT_TRUE(changes.size() == 1 && changes[0] == "1001100000000000"); // first announcement

    // The four-character string leaves every other output at 0; the energised contactor raises
    // input character 3 and a second Change.
    km.setStatoUscite("1001");
    EXPECT_TRUE(km.km().energised());
    EXPECT_TRUE(km.motorRunning());
    EXPECT_TRUE(km.hl1().lit());
    EXPECT_FALSE(km.hl2().lit());
    EXPECT_EQ(km.statoIngressi(), "1011100000000000");
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(KmFixture, ShortOutputStringNeverEnergisesTheContactor) {
    km.setStatoUscite("1");
    ASSERT_TRUE(km.km().energised());
    // An empty string reads as all outputs off, and the stored outputs come back as 16 zeros.
    km.setStatoUscite("");
    EXPECT_FALSE(km.km().energised());
    EXPECT_EQ(km.statoUscite(), "0000000000000000");
}

TEST_F(KmFixture, DoubleClickForcesTheContactorOpenUntilTheNextWrite) {
    km.setStatoUscite("1000000000000000");
    // The double click opens the contactor while output 1 stays 1: input character 3 falls, the
    // motor stops and the coil shows red; rewriting the same outputs closes it again.
    EXPECT_TRUE(km.gesture("KM", Gesture::DoubleClick));
    EXPECT_EQ(km.statoIngressi(), "1001100000000000");
    EXPECT_FALSE(km.motorRunning());
    EXPECT_FALSE(km.km().showsClosed());
    EXPECT_TRUE(km.km().coilRed());
    km.setStatoUscite("1000000000000000");
    EXPECT_EQ(km.statoIngressi(), "1011100000000000");
    EXPECT_TRUE(km.motorRunning());
}

TEST(KmTable, IoTableListsNineRowsWithTheirAddresses) {
    VirtualClock clock;
    KM km{clock};
    const IoGrid grid = Assegna_IO(km.ioTable());
    // The grid holds ten text rows, four columns wide with widths in twips; row 9 is HL1 at Q0.3,
    // and rows 5 and 6 are marked as an input and an output.
    ASSERT_EQ(grid.text.size(), 10u);
    EXPECT_EQ(grid.columnWidthsTwips, (std::vector<int>{400, 700, 700, 3300}));
    EXPECT_EQ(grid.text[3][3], "Contatto (NO) ausiliario  contattore KM");
    EXPECT_EQ(grid.text[4][3], "Contatto (NC) rel\xE8 termico");
    EXPECT_EQ(grid.text[9][1], "HL1");
    EXPECT_EQ(grid.text[9][2], "Q0.3");
    EXPECT_EQ(grid.rowKind[5], IoCellKind::Input);
    EXPECT_EQ(grid.rowKind[6], IoCellKind::Output);
}

} // namespace
} // namespace brenvik

// Plant 08, tank level control: the three level timers on the virtual clock, the level switches
// with their hysteresis, the empty-tank stops, the operator's elements and the upper clamp.
#include "simulator/plants/level_gate/core/plant_08_level.h"

#include "common/core/virtual_clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace brenvik {
namespace {

constexpr const char* kOff = "0000000000000000";
constexpr const char* kYV1 = "1000000000000000";
constexpr const char* kPump = "0100000000000000";
constexpr const char* kYV2 = "0010000000000000";

struct LevelFixture : ::testing::Test {
    VirtualClock clock;
    Ctr_Level0 lv{clock};
    std::vector<std::string> changes;
    LevelFixture() {
        lv.Change = [this] { changes.push_back(lv.statoIngressi()); };
    }
    void ticks(int n) { clock.advanceMs(static_cast<std::int64_t>(n) * Ctr_Level0::kTickMs); }
    char in(int k) const { return lv.statoIngressi()[static_cast<std::size_t>(k - 1)]; }
};

TEST_F(LevelFixture, FillingTripsSl1AtTheFortySixthTickAndKeepsItInsideTheBand) {
    lv.setStatoUscite(kYV1);
    EXPECT_TRUE(lv.inletOpen());
    ticks(45);
    EXPECT_EQ(lv.livelloCarico(), 825);
    EXPECT_EQ(in(1), '1');
    ticks(1);
    EXPECT_EQ(lv.livelloCarico(), 833);
    EXPECT_EQ(in(1), '0');
    EXPECT_TRUE(lv.markerRed(1));
    lv.setStatoUscite(kOff);
    ticks(10);
    EXPECT_EQ(lv.livelloCarico(), 833); // no timer, no change
    // The pump lowers it; SL1 stays "0" down to 725 and returns below it.
    lv.setStatoUscite(kPump);
    ticks(21); // 728
    EXPECT_EQ(in(1), '0');
    ticks(1); // 723
    EXPECT_EQ(in(1), '1');
    EXPECT_FALSE(lv.markerRed(1));
}

TEST_F(LevelFixture, PumpStopsTransferringWhenTheLoadingTankIsEmptyAndResumesAfterRefill) {
    lv.setStatoUscite(kPump);
    EXPECT_TRUE(lv.pumpPipesFull());
    ticks(84);
    EXPECT_EQ(in(2), '1');
    ticks(1);
    EXPECT_EQ(lv.livelloCarico(), 40);
    EXPECT_EQ(lv.livelloPrincipale(), 590);
    EXPECT_EQ(in(2), '0');
    EXPECT_TRUE(lv.vascaVuota());
    EXPECT_FALSE(lv.pumpPipesFull());
    EXPECT_EQ(lv.pumpPicture(), Ctr_Level0::PumpPicture::Running);
    ticks(20);
    EXPECT_EQ(lv.livelloCarico(), 40);
    EXPECT_EQ(lv.livelloPrincipale(), 590);

    // Refill while pumping: +8 per fill tick, the pump takes nothing until the level passes 145.
    lv.setStatoUscite("1100000000000000");
    ticks(13); // 40 + 13*8 = 144
    EXPECT_TRUE(lv.vascaVuota());
    EXPECT_EQ(lv.livelloPrincipale(), 590);
    ticks(1); // fill tick to 152 clears the flag, the pump tick of the same instant moves 5
    EXPECT_FALSE(lv.vascaVuota());
    EXPECT_TRUE(lv.pumpPipesFull());
    EXPECT_EQ(in(2), '1');
    EXPECT_EQ(lv.livelloCarico(), 147);
    EXPECT_EQ(lv.livelloPrincipale(), 595);
}

TEST_F(LevelFixture, DrainingStopsAtSl3AndResumesWhenThePumpRefillsTheMainTank) {
    lv.setStatoUscite(kYV2);
    EXPECT_EQ(lv.drainPicture(), Ctr_Level0::DrainPicture::Flowing);
    ticks(16);
    EXPECT_EQ(in(4), '1');
    ticks(1);
    EXPECT_EQ(lv.livelloPrincipale(), 46);
    EXPECT_EQ(in(4), '0');
    EXPECT_TRUE(lv.serbatoioVuoto());
    EXPECT_EQ(lv.drainPicture(), Ctr_Level0::DrainPicture::OpenEmpty);
    ticks(10);
    EXPECT_EQ(lv.livelloPrincipale(), 46);

    // Pump and drain together: +5 per pump tick while empty, until the level passes 80.
    lv.setStatoUscite("0110000000000000");
    ticks(7); // 46 + 35 = 81: SL3 back to "1", the drain flows again
    EXPECT_EQ(in(4), '1');
    EXPECT_EQ(lv.drainPicture(), Ctr_Level0::DrainPicture::Flowing);
    ticks(1); // drain -7, pump +5
    EXPECT_EQ(lv.livelloPrincipale(), 79);
}

TEST_F(LevelFixture, OpeningTheDrainOnAnEmptyTankShowsNoFlow) {
    lv.setStatoUscite(kYV2);
    ticks(17);
    lv.setStatoUscite(kOff);
    EXPECT_EQ(lv.drainPicture(), Ctr_Level0::DrainPicture::Closed);
    lv.setStatoUscite(kYV2);
    EXPECT_EQ(lv.drainPicture(), Ctr_Level0::DrainPicture::OpenEmpty);
    EXPECT_TRUE(lv.scaricoAperto());
}

TEST_F(LevelFixture, HalfSwitchHasNoHysteresisAndMaxSwitchHasItsBand) {
    lv.setStatoUscite("1100000000000000"); // fill and pump: the loading tank never empties
    ticks(107);
    EXPECT_EQ(lv.livelloPrincipale(), 700);
    EXPECT_EQ(in(5), '1');
    ticks(1);
    EXPECT_EQ(lv.livelloPrincipale(), 705);
    EXPECT_EQ(in(5), '0');
    EXPECT_TRUE(lv.markerRed(4));
    ticks(120); // 1305
    EXPECT_EQ(in(6), '1');
    ticks(1); // 1310
    EXPECT_EQ(in(6), '0');
    lv.setStatoUscite(kYV2); // drain alone: 7 per tick
    ticks(14);               // 1212
    EXPECT_EQ(in(6), '0');
    ticks(1); // 1205
    EXPECT_EQ(in(6), '0');
    ticks(1); // 1198
    EXPECT_EQ(in(6), '1');
}

TEST_F(LevelFixture, FillingAndPumpingTogetherAreTwoIndependentTimers) {
    lv.setStatoUscite("1100000000000000");
    ticks(10);
    EXPECT_EQ(lv.livelloCarico(), 465 + 10 * 3);
    EXPECT_EQ(lv.livelloPrincipale(), 165 + 10 * 5);
}

TEST_F(LevelFixture, PumpTickCrossingTwoThresholdsNotifiesMainTankFirst) {
    lv.setStatoUscite(kYV1);
    ticks(175); // 1865, SL1 "0"
    lv.setStatoUscite(kPump);
    ticks(228); // loading 725, main 1305
    changes.clear();
    ticks(1); // loading 720 (SL1 back to "1"), main 1310 (SL5 to "0")
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0], "0111000100010000");
    EXPECT_EQ(changes[1], "1111000100010000");
}

TEST_F(LevelFixture, OperatorElementsToggleOrHoldTheirCharacters) {
    struct Case {
        const char* element;
        Gesture first, second;
        int character;
        char during;
    };
    const Case cases[] = {
        {"SB1", Gesture::Press, Gesture::Release, 8, '0'},
        {"SB3", Gesture::Press, Gesture::Release, 12, '0'},
        {"SB2", Gesture::Press, Gesture::Release, 13, '1'},
        {"SA1", Gesture::Click, Gesture::Click, 7, '1'},
        {"SA2", Gesture::Click, Gesture::Click, 9, '1'},
        {"SA3", Gesture::Click, Gesture::Click, 10, '1'},
        {"SA4", Gesture::Click, Gesture::Click, 11, '1'},
        {"FR1", Gesture::Click, Gesture::Click, 3, '0'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        changes.clear();
        ASSERT_TRUE(lv.gesture(c.element, c.first));
        std::string expected = Ctr_Level0::kRest;
        expected[static_cast<std::size_t>(c.character - 1)] = c.during;
        EXPECT_EQ(lv.statoIngressi(), expected);
        ASSERT_TRUE(lv.gesture(c.element, c.second));
        EXPECT_EQ(lv.statoIngressi(), Ctr_Level0::kRest);
        EXPECT_EQ(changes.size(), 2u);
    }
    EXPECT_FALSE(lv.gesture("SA5", Gesture::Click));
    EXPECT_FALSE(lv.gesture("SA1", Gesture::Press));
}

TEST_F(LevelFixture, TrippingThePumpStopsNothingAndTheNextPumpChangeRedrawsIt) {
    lv.setStatoUscite(kPump);
    lv.gesture("FR1", Gesture::Click);
    EXPECT_EQ(in(3), '0');
    EXPECT_EQ(lv.pumpPicture(), Ctr_Level0::PumpPicture::Tripped);
    ticks(2);
    EXPECT_EQ(lv.livelloPrincipale(), 175);
    lv.setStatoUscite(kOff);
    EXPECT_EQ(lv.pumpPicture(), Ctr_Level0::PumpPicture::Stopped);
    EXPECT_TRUE(lv.termicoIntervenuto());
}

TEST_F(LevelFixture, OnlyChangedOutputsAreDriven) {
    lv.setStatoUscite("0001000000000000");
    EXPECT_TRUE(lv.hl(1).lit());
    // A pump already on keeps its running timer: re-writing the same string does not restart it.
    lv.setStatoUscite(kPump);
    clock.advanceMs(100);
    lv.setStatoUscite(kPump);
    clock.advanceMs(100);
    EXPECT_EQ(lv.livelloPrincipale(), 170);
    const char* lamps[] = {"0001000000000000", "0000100000000000", "0000010000000000", "0000001000000000"};
    for (int n = 1; n <= 4; ++n) {
        lv.setStatoUscite(lamps[n - 1]);
        for (int m = 1; m <= 4; ++m)
            EXPECT_EQ(lv.hl(m).lit(), m == n) << n << " " << m;
    }
}

TEST_F(LevelFixture, LevelsStopAtTheTopOfTheDrawingInsteadOfOverflowing) {
    lv.setStatoUscite("1100000000000000");
    ticks(200000); // over eleven hours of filling and pumping
    // Each instant fills to the top, then the pump tick of the same instant takes its share.
    EXPECT_EQ(lv.livelloCarico(), Ctr_Level0::kFondoVasca - Ctr_Level0::kPumpStep);
    EXPECT_EQ(lv.livelloPrincipale(), Ctr_Level0::kFondoSerbatoio);
    EXPECT_EQ(lv.statoIngressi().substr(0, 6), "011100");
}

} // namespace
} // namespace brenvik

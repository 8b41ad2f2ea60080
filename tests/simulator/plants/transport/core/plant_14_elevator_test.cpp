// Plant 14, four-floor elevator: the hoist and door contactors, floor switches with their window,
// the door switches, the position and load analog values, the buttons, the photocell, the
// maintenance selector with its jog buttons, on the virtual clock.
#include "simulator/plants/transport/core/plant_14_elevator.h"

#include "common/core/virtual_clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace brenvik {
namespace {

constexpr const char* kOff = "0000000000000000";
constexpr const char* kUp = "1000000000000000";
constexpr const char* kDown = "0100000000000000";
constexpr const char* kClose = "0010000000000000";
constexpr const char* kOpen = "0001000000000000";

struct ElevatorFixture : ::testing::Test {
    VirtualClock clock;
    ctr_Ascensore ms{clock};
    std::vector<std::string> changes;
    ElevatorFixture() {
        ms.Change = [this] { changes.push_back(ms.statoIngressi()); };
    }
    void ticks(int n) { clock.advanceMs(static_cast<std::int64_t>(n) * ctr_Ascensore::kCabTickMs); }
    char in(int k) const { return ms.statoIngressi()[static_cast<std::size_t>(k - 1)]; }
};

TEST_F(ElevatorFixture, StartsAtTheThirdFloorWithTwoVoltsUntilTheFirstCabinTick) {
    EXPECT_EQ(ms.statoIngressi(), ctr_Ascensore::kRest);
    EXPECT_EQ(ms.analogInputs(), (std::vector<float>{0.0f, 2.0f}));
    EXPECT_EQ(ms.positionText(), "2.04");
    EXPECT_TRUE(ms.atFloor(3));
    ms.setStatoUscite(kDown);
    ticks(1);
    EXPECT_FLOAT_EQ(ms.aiw2(), 2.04f); // the position at the start of the tick
    EXPECT_DOUBLE_EQ(ms.cabinTop(), 1040);
    EXPECT_DOUBLE_EQ(ms.counterweightTop(), 4720);
    EXPECT_EQ(in(4), '0'); // 1040 is still inside 1000 +- 50
    ticks(1);
    EXPECT_EQ(in(4), '1');
    EXPECT_EQ(ms.positionText(), "2.08");
}

TEST_F(ElevatorFixture, EveryCabinTickAnnouncesThePositionEvenWithTheSameInputs) {
    ms.setStatoUscite(kDown);
    ticks(1);
    changes.clear();
    ticks(3);
    EXPECT_EQ(changes.size(), 3u);
}

TEST_F(ElevatorFixture, FloorSwitchReadsZeroOnlyStrictlyInsideItsWindow) {
    ms.setStatoUscite(kDown);
    std::vector<double> sq3;
    for (int i = 0; i < 80; ++i) {
        ticks(1);
        if (in(3) == '0') sq3.push_back(ms.cabinTop());
    }
    EXPECT_EQ(sq3, (std::vector<double>{2140, 2160, 2180, 2200, 2220}));

    // A fast cabin and a narrow window: the second floor passes unseen.
    ctr_Ascensore fast{clock};
    fast.setSpeed("ME_DeltaS", 50);
    fast.setSpeed("ME_DeltaP", 10);
    fast.setStatoUscite(kDown);
    bool seen = false;
    for (int i = 0; i < 40; ++i) {
        clock.advanceMs(ctr_Ascensore::kCabTickMs);
        seen = seen || fast.atFloor(2);
    }
    EXPECT_FALSE(seen);
    EXPECT_TRUE(fast.cabinTop() > 2220);
}

TEST_F(ElevatorFixture, TheHoistFollowsTheLastDrivenContactorAndStopsWhenEitherGoesOff) {
    ms.setStatoUscite("1100000000000000"); // KM2 is driven after KM1: down
    EXPECT_FALSE(ms.goingUp());
    ticks(2);
    EXPECT_DOUBLE_EQ(ms.cabinTop(), 1060);
    ms.setStatoUscite(kDown); // KM1 off stops the cabin although KM2 stays on
    ticks(2);
    EXPECT_DOUBLE_EQ(ms.cabinTop(), 1060);
    EXPECT_FALSE(ms.motorRunning());
    ms.setStatoUscite(kOff);
    ms.setStatoUscite(kUp);
    EXPECT_TRUE(ms.upArrow());
    ticks(1);
    EXPECT_DOUBLE_EQ(ms.cabinTop(), 1040);
    ms.setStatoUscite("1000111111111111"); // lamps HL1..HL10; characters 15 and 16 change nothing
    for (int n = 1; n <= 10; ++n)
        EXPECT_TRUE(ms.lampLit(n)) << n;
}

TEST_F(ElevatorFixture, DoorsOpenInFortyNineTicksAndCloseAgainWithTheirSwitches) {
    ms.setStatoUscite(kOpen);
    ticks(1);
    EXPECT_EQ(in(5), '0');
    EXPECT_EQ(ms.doors(), ctr_Ascensore::Doors::Between);
    ticks(3);
    EXPECT_FALSE(ms.photocellAreaShown());
    ticks(1);
    EXPECT_TRUE(ms.photocellAreaShown());
    ticks(43);
    EXPECT_EQ(in(16), '1');
    ticks(1);
    EXPECT_EQ(ms.doors(), ctr_Ascensore::Doors::Open);
    EXPECT_EQ(in(16), '0');
    EXPECT_EQ(ms.leftLeaf(), 170);
    EXPECT_EQ(ms.rightLeaf(), 1690);
    ms.setStatoUscite(kOff);
    ms.setStatoUscite(kClose);
    ticks(1);
    EXPECT_EQ(in(16), '1');
    ticks(47);
    EXPECT_EQ(in(5), '0');
    ticks(1);
    EXPECT_EQ(in(5), '1');
    EXPECT_EQ(ms.leftLeaf(), 660);
}

TEST_F(ElevatorFixture, ButtonsHoldTheirCharacterWhilePressedAndLandingCallsLightTheIndicator) {
    struct Case {
        const char* element;
        int character;
        char held;
        bool call;
    };
    const Case cases[] = {{"SB1", 6, '1', true},   {"SB2", 7, '1', true},   {"SB3", 8, '1', true},
                          {"SB4", 9, '1', true},   {"SB5", 10, '0', false}, {"SB6", 11, '1', false},
                          {"SB7", 12, '1', false}, {"SB8", 13, '1', false}, {"SB9", 14, '1', false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        changes.clear();
        ASSERT_TRUE(ms.gesture(c.element, Gesture::Press));
        std::string expected = ctr_Ascensore::kRest;
        expected[static_cast<std::size_t>(c.character - 1)] = c.held;
        EXPECT_EQ(ms.statoIngressi(), expected);
        EXPECT_EQ(ms.callIndicator(), c.call);
        ASSERT_TRUE(ms.gesture(c.element, Gesture::Release));
        EXPECT_EQ(ms.statoIngressi(), ctr_Ascensore::kRest);
        EXPECT_FALSE(ms.callIndicator());
        EXPECT_EQ(changes.size(), 2u);
    }
}

TEST_F(ElevatorFixture, ThePhotocellCanBeInterruptedOnlyWhileTheDoorsStandOpen) {
    EXPECT_FALSE(ms.gesture("B1", Gesture::Press));
    EXPECT_EQ(in(15), '0');
    ms.setStatoUscite(kOpen);
    ticks(5);
    ASSERT_TRUE(ms.gesture("B1", Gesture::Press));
    EXPECT_EQ(in(15), '1');
    ms.gesture("B1", Gesture::Release);
    EXPECT_EQ(in(15), '0');
}

TEST_F(ElevatorFixture, JogButtonsMoveOnlyInMaintenanceAndTheSelectorChangesNoInput) {
    changes.clear();
    EXPECT_TRUE(ms.gesture("cmdGiu", Gesture::Press));
    ticks(3);
    EXPECT_DOUBLE_EQ(ms.cabinTop(), ctr_Ascensore::kCabinStart);
    EXPECT_FALSE(ms.jogPressed("cmdGiu"));
    ms.gesture("cmdGiu", Gesture::Release);

    ms.gesture("SA1", Gesture::Click);
    EXPECT_TRUE(ms.manutenzione());
    ms.gesture("cmdGiu", Gesture::Press);
    EXPECT_TRUE(ms.jogPressed("cmdGiu"));
    ticks(3);
    EXPECT_DOUBLE_EQ(ms.cabinTop(), 1080);
    ms.gesture("cmdGiu", Gesture::Release);
    ticks(3);
    EXPECT_DOUBLE_EQ(ms.cabinTop(), 1080);
    ms.gesture("cmdClose", Gesture::Press); // opens the doors
    ticks(2);
    EXPECT_EQ(ms.leftLeaf(), 640);
    ms.gesture("cmdClose", Gesture::Release);
    // The PLC outputs still act in maintenance.
    ms.setStatoUscite(kOff);
    ms.setStatoUscite(kUp);
    ticks(1);
    EXPECT_DOUBLE_EQ(ms.cabinTop(), 1060);
    ms.setStatoUscite(kOff);
    ms.gesture("SA1", Gesture::Click);
    EXPECT_FALSE(ms.manutenzione());
    EXPECT_EQ(ms.statoIngressi().substr(5, 10), std::string(ctr_Ascensore::kRest).substr(5, 10));
}

TEST_F(ElevatorFixture, TheLoadCellSendsItsVoltsWithoutTouchingTheInputs) {
    changes.clear();
    ASSERT_TRUE(ms.setValue("UpD1", 7));
    EXPECT_FLOAT_EQ(ms.aiw0(), 7);
    EXPECT_EQ(changes, (std::vector<std::string>{ctr_Ascensore::kRest}));
    ms.setValue("UpD1", 7);
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_FALSE(ms.setValue("UpD1", 11));
    EXPECT_FALSE(ms.setValue("UpD1", 2.5));
    EXPECT_EQ(ms.value("UpD1"), 7);
    ms.setValue("UpD1", 10);
    ms.gesture("UpD1-", Gesture::Click);
    EXPECT_FLOAT_EQ(ms.aiw0(), 9);
    ms.gesture("UpD1+", Gesture::Click);
    ms.gesture("UpD1+", Gesture::Click);
    EXPECT_EQ(ms.carico(), ctr_Ascensore::kMaxLoad);
}

TEST_F(ElevatorFixture, CabinAndDoorsKeptMovingStopAtTheEdgeOfTheSixteenBitRange) {
    ms.setStatoUscite("0101000000000000"); // down and opening
    ticks(4000);
    EXPECT_DOUBLE_EQ(ms.cabinTop(), 32767);
    EXPECT_EQ(ms.leftLeaf(), -32768);
    EXPECT_EQ(ms.rightLeaf(), 32767);
    EXPECT_EQ(ms.statoIngressi().substr(0, 4), "1111");
    ms.setStatoUscite(kOff);
    ms.setStatoUscite(kUp);
    ticks(1);
    EXPECT_DOUBLE_EQ(ms.cabinTop(), 32747);
}

} // namespace
} // namespace brenvik

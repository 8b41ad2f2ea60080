// Plant 09, electric gate: gate travel on the virtual clock, limit switches, auxiliary contacts,
// photocell supply, key selector, safety edge and thermal relay of the control Ctr_Canc.
#include "simulator/plants/level_gate/core/plant_09_gate.h"

#include "common/core/virtual_clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace brenvik {
namespace {

constexpr const char* kOff = "0000000000000000";
// Output strings hold sixteen characters, character k at index k-1; this one sets only character
// 3.
constexpr const char* kClose = "0010000000000000"; // KM1
constexpr const char* kOpen = "0001000000000000";  // KM2

// Every Change announcement appends the full input string, so tests can count announcements and
// inspect the exact inputs of each one.
struct GateFixture : ::testing::Test {
    VirtualClock clock;
    Ctr_Canc ca{clock};
    std::vector<std::string> changes;
    GateFixture() {
        ca.Change = [this] { changes.push_back(ca.statoIngressi()); };
    }
    // n is widened to 64 bits before the multiply, so the 100000-tick runs near the end cannot
    // overflow an int product.
    void ticks(int n) { clock.advanceMs(static_cast<std::int64_t>(n) * Ctr_Canc::kTickMs); }
    // k is 1-based, so in(1) is index 0 of the input string.
    char in(int k) const { return ca.statoIngressi()[static_cast<std::size_t>(k - 1)]; }
};

// The gate starts at 1260 and moves 30 per opening tick, so n ticks put it at 1260 + 30n; SQ1
// reads "0" only once the gate reaches 3570, which is 77 ticks.
TEST_F(GateFixture, OpeningReleasesSq2AtOnceAndReachesSq1OnTheSeventySeventhTick) {
    ca.setStatoUscite(kOpen);
    EXPECT_EQ(ca.motorPicture(), Ctr_Canc::MotorPicture::Running);
    ticks(1);
    EXPECT_EQ(ca.posizioneCancello(), 1290);
    EXPECT_EQ(in(3), '1');
    EXPECT_FALSE(ca.closedMarkBright());
    // 1 + 75 = 76 ticks gives 1260 + 76 * 30 = 3540, one step short of SQ1.
    ticks(75);
    EXPECT_EQ(ca.posizioneCancello(), 3540);
    EXPECT_EQ(in(1), '1');
    ticks(1);
    EXPECT_EQ(ca.posizioneCancello(), 3570);
    EXPECT_EQ(in(1), '0');
    EXPECT_TRUE(ca.openMarkBright());
    ticks(2); // no end stop: it goes on moving with SQ1 at "0"
    EXPECT_EQ(ca.posizioneCancello(), 3630);
    EXPECT_EQ(in(1), '0');
}

TEST_F(GateFixture, ClosingFromTheOpenEndReachesSq2OnTheSeventySeventhTick) {
    ca.setStatoUscite(kOpen);
    ticks(77);
    // KM2 is dropped before KM1 is written, so both contactors are never on together, which would
    // cancel the travel as the next tests show.
    ca.setStatoUscite(kOff);
    ca.setStatoUscite(kClose);
    ticks(1);
    EXPECT_EQ(in(1), '1');
    EXPECT_FALSE(ca.openMarkBright());
    // From 3570, 1 + 75 = 76 closing ticks give 3570 - 76 * 30 = 1290, with SQ2 still released.
    ticks(75);
    EXPECT_EQ(ca.posizioneCancello(), 1290);
    EXPECT_EQ(in(3), '1');
    ticks(1);
    EXPECT_EQ(ca.posizioneCancello(), 1260);
    EXPECT_EQ(in(3), '0');
    EXPECT_TRUE(ca.closedMarkBright());
}

TEST_F(GateFixture, StoppingHalfwayLeavesBothLimitSwitchesReleased) {
    ca.setStatoUscite(kOpen);
    ticks(30);
    ca.setStatoUscite(kOff);
    ticks(10);
    // The 10 ticks after the stop move nothing: 30 ticks of 30 from the 1260 start give 2160.
    EXPECT_EQ(ca.posizioneCancello(), 1260 + 30 * 30);
    EXPECT_EQ(in(1), '1');
    EXPECT_EQ(in(3), '1');
    EXPECT_EQ(ca.motorPicture(), Ctr_Canc::MotorPicture::Stopped);
    ca.setStatoUscite(kClose);
    ticks(30);
    EXPECT_EQ(ca.posizioneCancello(), 1260);
    EXPECT_EQ(in(3), '0'); // x before the last step was 1290 < 1295
}

TEST_F(GateFixture, BothContactorsCancelOutAndTheMotorFollowsTheLastHandled) {
    ca.setStatoUscite("0011000000000000");
    ticks(10);
    // With both contactors on, ten ticks leave the gate at its 1260 start while the picture still
    // shows Running.
    EXPECT_EQ(ca.posizioneCancello(), 1260);
    EXPECT_EQ(ca.motorPicture(), Ctr_Canc::MotorPicture::Running);
    ca.setStatoUscite(kOpen); // KM1 drops: the motor shows stopped while KM2 still moves the gate
    EXPECT_EQ(ca.motorPicture(), Ctr_Canc::MotorPicture::Stopped);
    ticks(2);
    // Travel resumes from 1260: two opening ticks give 1260 + 2 * 30 = 1320.
    EXPECT_EQ(ca.posizioneCancello(), 1320);
}

TEST_F(GateFixture, AuxiliaryContactsFollowTheirContactorsInsideTheWrite) {
    ca.setStatoUscite(kOff);
    changes.clear();
    ca.setStatoUscite(kClose);
    // A single write yields exactly one announcement, whose snapshot already holds the auxiliary
    // contacts switched.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], "1001011000010000");
    EXPECT_TRUE(ca.km1().coilRed());
    ca.setStatoUscite(kOpen);
    // Input characters 4 and 5 swap when KM2 replaces KM1.
    EXPECT_EQ(ca.statoIngressi().substr(3, 2), "01");
    ca.setStatoUscite(kOff);
    // Switching everything off restores the rest inputs exactly.
    EXPECT_EQ(ca.statoIngressi(), Ctr_Canc::kRest);
}

TEST_F(GateFixture, PhotocellCanBeInterruptedOnlyWhileSupplied) {
    EXPECT_TRUE(ca.beamShown());
    ca.setStatoUscite(kOff); // the first write drives VacB "0": the beam area disappears
    EXPECT_FALSE(ca.beamShown());
    // Without supply the press is refused and input 2 stays "0".
    EXPECT_FALSE(ca.gesture("B", Gesture::Press));
    EXPECT_EQ(in(2), '0');
    // Output character 1 alone supplies the beam again, after which the press is accepted.
    ca.setStatoUscite("1000000000000000");
    ASSERT_TRUE(ca.gesture("B", Gesture::Press));
    EXPECT_EQ(in(2), '1');
    EXPECT_TRUE(ca.beamInterrupted());
    ca.gesture("B", Gesture::Release);
    EXPECT_EQ(in(2), '0');
}

TEST_F(GateFixture, MomentaryElementsHoldTheirCharacterWhilePressed) {
    struct Case {
        const char* element;
        int character;
        char held;
    };
    // Each entry gives the element, its 1-based input character and the value held while pressed;
    // SB3 and SQ3 drop to "0".
    const Case cases[] = {{"SA_1", 8, '1'}, {"SA_2", 9, '1'}, {"SB1", 10, '1'},
                          {"SB2", 11, '1'}, {"SB3", 12, '0'}, {"SQ3", 7, '0'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        changes.clear();
        ASSERT_TRUE(ca.gesture(c.element, Gesture::Press));
        std::string expected = Ctr_Canc::kRest;
        expected[static_cast<std::size_t>(c.character - 1)] = c.held;
        EXPECT_EQ(ca.statoIngressi(), expected);
        ASSERT_TRUE(ca.gesture(c.element, Gesture::Release));
        EXPECT_EQ(ca.statoIngressi(), Ctr_Canc::kRest);
        // The press and the release each change an input, so each one announces once.
        EXPECT_EQ(changes.size(), 2u);
    }
    ca.gesture("SA_2", Gesture::Press);
    EXPECT_EQ(ca.keySelector(), Ctr_Canc::KeySelector::Two);
    ca.gesture("SA_2", Gesture::Release);
    EXPECT_EQ(ca.keySelector(), Ctr_Canc::KeySelector::Zero);
    // SA_0 is accepted but leaves every input at rest.
    ASSERT_TRUE(ca.gesture("SA_0", Gesture::Press));
    EXPECT_EQ(ca.statoIngressi(), Ctr_Canc::kRest);
}

TEST_F(GateFixture, ThermalTripKeepsTheGateMovingAndTheTrippedPicture) {
    ca.setStatoUscite(kOpen);
    // A click toggles the thermal relay; the next click on FR resets it.
    ASSERT_TRUE(ca.gesture("FR", Gesture::Click));
    EXPECT_EQ(in(6), '0');
    EXPECT_EQ(ca.motorPicture(), Ctr_Canc::MotorPicture::Tripped);
    ticks(3);
    // The trip does not stop travel: three ticks give 1260 + 3 * 30 = 1350.
    EXPECT_EQ(ca.posizioneCancello(), 1350);
    ca.setStatoUscite(kOff);
    // The tripped picture survives the motor switching off and clears only with the second click.
    EXPECT_EQ(ca.motorPicture(), Ctr_Canc::MotorPicture::Tripped);
    ca.gesture("FR", Gesture::Click);
    EXPECT_EQ(in(6), '1');
    EXPECT_EQ(ca.motorPicture(), Ctr_Canc::MotorPicture::Stopped);
}

TEST_F(GateFixture, LampsFollowTheirOutputs) {
    // Characters 2, 5 and 7 on light the movement lamp, HL1 and HL3; character 6 alone lights only
    // HL2.
    ca.setStatoUscite("0100101000000000");
    EXPECT_TRUE(ca.movementLamp());
    EXPECT_TRUE(ca.hl(1).lit());
    EXPECT_FALSE(ca.hl(2).lit());
    EXPECT_TRUE(ca.hl(3).lit());
    ca.setStatoUscite("0000010000000000");
    EXPECT_FALSE(ca.movementLamp());
    EXPECT_FALSE(ca.hl(1).lit());
    EXPECT_TRUE(ca.hl(2).lit());
}

TEST_F(GateFixture, TheGateStopsAtTheEdgesOfTheDrawingInsteadOfOverflowing) {
    ca.setStatoUscite(kOpen);
    // Far more ticks than the travel needs: the position is held at the bound instead of growing.
    ticks(100000);
    EXPECT_EQ(ca.posizioneCancello(), Ctr_Canc::kMaxPosition);
    EXPECT_EQ(in(1), '0');
    ca.setStatoUscite(kClose);
    ticks(100000);
    EXPECT_EQ(ca.posizioneCancello(), Ctr_Canc::kMinPosition);
    EXPECT_EQ(in(3), '0');
    // Input characters 13 to 16 stay "0" at the closed end.
    EXPECT_EQ(ca.statoIngressi().substr(12), "0000");
}

} // namespace
} // namespace brenvik

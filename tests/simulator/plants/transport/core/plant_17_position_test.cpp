// Plant 17, analog position control: the motion rule of AC, MA and MI, the speed and the screw
// animation from the sampled control voltage, the overtravel switches, the jog buttons, the
// set-point and hysteresis spinners and the analog position, on the virtual clock.
#include "simulator/plants/transport/core/plant_17_position.h"

#include "common/core/virtual_clock.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace brenvik {
namespace {

// Val_AI and Val_AQ as the plant sees them through its analog link.
struct FakeAnalog : AnalogPort {
    std::array<float, 3> ai{};
    float aq0 = 0;
    void setAnalogInput(int index, float volts) override { ai.at(static_cast<std::size_t>(index)) = volts; }
    float analogOutput(int index) const override { return index == 0 ? aq0 : 0.0f; }
};

constexpr const char* kOff = "0000000000000000";
constexpr const char* kForward = "1010000000000000";  // MA and AC
constexpr const char* kBackward = "0110000000000000"; // MI and AC

struct PositionFixture : ::testing::Test {
    VirtualClock clock;
    ctr_Assi ms{clock};
    FakeAnalog analog;
    std::vector<std::string> changes;
    PositionFixture() {
        ms.Change = [this] { changes.push_back(ms.statoIngressi()); };
        ms.attachAnalog(&analog);
    }
    void ticks(int n) { clock.advanceMs(static_cast<std::int64_t>(n) * ctr_Assi::kMoveTickMs); }
    char in(int k) const { return ms.statoIngressi()[static_cast<std::size_t>(k - 1)]; }
    // Sampling on, with `volts` on Val_AQ(0): taken 20 ms later, before the first carriage tick.
    void controlVoltage(float volts) { analog.aq0 = volts; }
};

TEST_F(PositionFixture, StartsAtZeroWithTheSetPointAtFiveVoltsAndTheHysteresisAtFiveMillivolts) {
    EXPECT_EQ(ms.statoIngressi(), ctr_Assi::kRest);
    EXPECT_EQ(analog.ai, (std::array<float, 3>{0.0f, 5.0f, 0.005f})); // sent when the link came
    EXPECT_EQ(ms.etRif(), "5");
    EXPECT_EQ(ms.etIst(), "0.005");
    EXPECT_EQ(ms.etVc(), "10.0");
    EXPECT_DOUBLE_EQ(ms.setPointMarkerLeft(), 4380);
    EXPECT_DOUBLE_EQ(ms.carriageLeft(), 1320);
    EXPECT_TRUE(ms.enabled());
}

TEST_F(PositionFixture, TheCarriageRunsOnlyWithPowerAndADirectionAndTheLastCommandedDirectionWins) {
    struct Case {
        const char* outputs;
        double position; // after three ticks at 0 V: one twip per tick
    };
    const Case cases[] = {{"0010000000000000", 1440}, // AC alone
                          {"1000000000000000", 1440}, // MA without AC
                          {kForward, 1443},
                          {"1110000000000000", 1437}}; // MA and MI in one write: MI is taken last
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outputs);
        VirtualClock clk;
        ctr_Assi plant{clk};
        plant.setStatoUscite(c.outputs);
        clk.advanceMs(3 * ctr_Assi::kMoveTickMs);
        EXPECT_DOUBLE_EQ(plant.position(), c.position);
        EXPECT_EQ(plant.screwInterval() > 0 && plant.moving(), c.position != 1440);
    }
    // With AC and MI on, MA switched on and off again leaves the carriage running forward.
    ms.setStatoUscite(kBackward);
    ms.setStatoUscite("1110000000000000");
    ms.setStatoUscite(kBackward);
    EXPECT_TRUE(ms.forward());
    EXPECT_TRUE(ms.moving());
}

TEST_F(PositionFixture, TheControlVoltageSetsTheStepAndTheScrewInterval) {
    struct Case {
        float volts;
        double step;
        int interval;
    };
    const Case cases[] = {{0, 1, 3000},        {-1, 1, 3000}, {0.1f, 1, 500}, {2, 4, 500}, {5, 10, 300},
                          {5.01f, 30.06, 300}, {8, 48, 200},  {10, 60, 100},  {11, 66, 0}, {12, 72, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.volts);
        ms.setVC(c.volts);
        EXPECT_NEAR(ms.passoCarrello(), c.step, 1e-4);
        EXPECT_EQ(ms.screwInterval(), c.interval);
    }
}

TEST_F(PositionFixture, SamplingFollowsValAqEveryTwentyMillisecondsAndMovesThePositionVolts) {
    ms.setStatoUscite(kForward);
    analog.aq0 = 8;
    clock.advanceMs(20);
    EXPECT_FLOAT_EQ(ms.vc(), 8);
    EXPECT_EQ(ms.etVc(), "8.0");
    analog.aq0 = 5.01f;
    clock.advanceMs(19);
    EXPECT_FLOAT_EQ(ms.vc(), 8);
    clock.advanceMs(1);
    EXPECT_EQ(ms.etVc(), "5.01");
    analog.aq0 = 8;
    clock.advanceMs(60); // t = 100: the first carriage tick at 48 twips
    EXPECT_DOUBLE_EQ(ms.position(), 1488);
    EXPECT_FLOAT_EQ(ms.positionVolts(), static_cast<float>(48 * 10.0 / 5880));
    EXPECT_FLOAT_EQ(analog.ai[0], ms.positionVolts());
    EXPECT_EQ(ms.etPos(), "0.08");
    // Every new interval restarted the screw's countdown: 200 ms from the last change (t = 60).
    clock.advanceMs(159);
    EXPECT_FALSE(ms.screwHatchUp());
    clock.advanceMs(1);
    EXPECT_TRUE(ms.screwHatchUp());
}

TEST(PositionControl, OvertravelSwitchesActuateOnlyBeyondTheirLimits) {
    struct Case {
        float volts;
        const char* outputs;
        int ticks; // to reach the limit exactly
        double limit;
        int character; // the switch beyond that limit
    };
    const Case cases[] = {{0, kBackward, 80, ctr_Assi::kSq1Limit, 6},
                          {5, kForward, 596, ctr_Assi::kSq2Limit, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.character);
        VirtualClock clock;
        ctr_Assi plant{clock};
        int changes = 0;
        plant.Change = [&] { ++changes; };
        FakeAnalog analog;
        analog.aq0 = c.volts;
        plant.attachAnalog(&analog);
        plant.setStatoUscite(c.outputs);
        clock.advanceMs(c.ticks * ctr_Assi::kMoveTickMs);
        EXPECT_DOUBLE_EQ(plant.position(), c.limit);
        EXPECT_EQ(plant.statoIngressi(), ctr_Assi::kRest);
        changes = 0;
        clock.advanceMs(ctr_Assi::kMoveTickMs);
        std::string beyond = ctr_Assi::kRest;
        beyond[static_cast<std::size_t>(c.character - 1)] = '0';
        EXPECT_EQ(plant.statoIngressi(), beyond);
        clock.advanceMs(5 * ctr_Assi::kMoveTickMs);
        EXPECT_EQ(changes, 1); // the moving position alone announces nothing
    }
}

TEST_F(PositionFixture, AClickTripsAnOvertravelSwitchUntilTheNextCarriageTick) {
    ms.gesture("SQ1", Gesture::Click);
    EXPECT_EQ(in(6), '0');
    EXPECT_TRUE(ms.switchActuated(1));
    ms.gesture("SQ1", Gesture::Click);
    EXPECT_EQ(in(6), '1');
    ms.gesture("SQ2", Gesture::Click);
    ms.setStatoUscite(kForward);
    ticks(1);
    EXPECT_EQ(in(7), '1');
    ms.gesture("SQ2", Gesture::Click); // the flag goes back; the character stays
    EXPECT_EQ(in(7), '1');
}

TEST_F(PositionFixture, OperatorButtonsAndTheSelectorSetTheirCharacters) {
    struct Case {
        const char* element;
        int character;
        char held;
    };
    const Case cases[] = {{"SB3", 1, '1'}, {"SB4", 2, '0'}, {"SB1", 3, '1'}, {"SB2", 4, '1'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        ASSERT_TRUE(ms.gesture(c.element, Gesture::Press));
        EXPECT_EQ(in(c.character), c.held);
        ASSERT_TRUE(ms.gesture(c.element, Gesture::Release));
        EXPECT_EQ(ms.statoIngressi(), ctr_Assi::kRest);
    }
    ms.gesture("SA", Gesture::Click);
    EXPECT_EQ(in(5), '1');
    EXPECT_TRUE(ms.selectorM());
    ms.gesture("SA", Gesture::Click);
    EXPECT_EQ(in(5), '0');
}

TEST_F(PositionFixture, JogButtonsMoveTheCarriageAndLeaveItStandingAfterTheirRelease) {
    controlVoltage(10);
    ms.gesture("cmdV1", Gesture::Press);
    EXPECT_FALSE(ms.enabled()); // sampling paused
    ticks(2);
    EXPECT_DOUBLE_EQ(ms.position(), 1500);
    ms.gesture("cmdV1", Gesture::Release);
    ms.setStatoUscite(kForward);
    ms.gesture("cmdV2", Gesture::Press);
    ticks(1);
    EXPECT_DOUBLE_EQ(ms.position(), 1470);
    ms.gesture("cmdV2", Gesture::Release);
    EXPECT_TRUE(ms.enabled());
    ticks(5);
    EXPECT_DOUBLE_EQ(ms.position(), 1470); // AC and MA on, but standing until they change
    EXPECT_TRUE(ms.screwTurning());
    ms.setStatoUscite("0010000000000000");
    ms.setStatoUscite(kForward);
    ticks(1);
    EXPECT_DOUBLE_EQ(ms.position(), 1530);
}

TEST_F(PositionFixture, SpinnersSetTheSetPointAndTheHysteresisWithinTheirRange) {
    ASSERT_TRUE(ms.setValue("UpD1", 75));
    EXPECT_EQ(ms.etRif(), "7.5");
    EXPECT_FLOAT_EQ(analog.ai[1], 7.5f);
    ms.setValue("UpD1", 100);
    EXPECT_DOUBLE_EQ(ms.setPointMarkerLeft(), 7320);
    EXPECT_FALSE(ms.setValue("UpD1", -3));
    EXPECT_FALSE(ms.setValue("UpD1", 101));
    EXPECT_FALSE(ms.setValue("UpD2", 0.5));
    EXPECT_EQ(ms.value("UpD1"), 100);
    ms.setValue("UpD1", 0);
    EXPECT_DOUBLE_EQ(ms.setPointMarkerLeft(), 1440);
    ms.setValue("UpD2", 100);
    EXPECT_FLOAT_EQ(analog.ai[2], 0.1f);
    EXPECT_EQ(ms.etIst(), "0.1");
    ms.gesture("UpD2-", Gesture::Click);
    EXPECT_EQ(ms.etIst(), "0.099");
    ms.gesture("UpD1+", Gesture::Click);
    EXPECT_EQ(ms.etRif(), "0.1");
}

TEST_F(PositionFixture, AControlVoltageAboveTheTopOfTheRangeLeavesTheCarriageStandingAndTheScrewStill) {
    controlVoltage(20.48f); // AQW0 at 32767 in the milliampere range
    ms.setStatoUscite(kForward);
    ticks(10);
    EXPECT_DOUBLE_EQ(ms.position(), 1440);
    EXPECT_EQ(ms.screwInterval(), 0);
    EXPECT_FALSE(ms.screwTurning());
    EXPECT_FALSE(ms.screwHatchUp());
    EXPECT_EQ(ms.etVc(), "20.48");
    analog.aq0 = 12.5f;
    ticks(10);
    EXPECT_DOUBLE_EQ(ms.position(), 1440);
    analog.aq0 = 5; // back in range: it runs again
    ticks(1);
    EXPECT_DOUBLE_EQ(ms.position(), 1450);
}

TEST_F(PositionFixture, TheCarriageKeptMovingStopsAtTheEdgeOfTheSixteenBitRange) {
    ms.gesture("cmdV1", Gesture::Press);
    ticks(2000);
    EXPECT_DOUBLE_EQ(ms.position(), 32767);
    EXPECT_EQ(in(7), '0');
    EXPECT_FLOAT_EQ(ms.positionVolts(), static_cast<float>((32767 - 1440) * 10.0 / 5880));
}

} // namespace
} // namespace brenvik

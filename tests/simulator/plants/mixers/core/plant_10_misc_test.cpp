// Plant 10 on the virtual clock: filling and draining through the output routines, the level
// code, the temperature model with its thermostat, the analog values that every change carries,
// the operator devices and the speed settings.
#include "simulator/plants/mixers/core/plant_10_misc.h"

#include "mixer_fixture.h"

#include <cmath>

namespace brenvik {
namespace {

// Output characters.
constexpr int KM1 = 1, KM2 = 2, KM3 = 3, YV4 = 4, KM4 = 5, YV1 = 6, YV2 = 7, YV3 = 8;

using Plant10 = MixerFixture<ctr_Misc>;

TEST_F(Plant10, FirstWriteDrivesEverythingOffAndReportsTheRestInputs) {
    EXPECT_EQ(ml.analogInputs(), (std::vector<float>{0, 2, 5}));
    write({});
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back().inputs, ctr_Misc::kRest);
    EXPECT_FALSE(ml.lineFull(0));
    changes.clear();
    write({});
    EXPECT_TRUE(changes.empty());
}

TEST_F(Plant10, ALineFillsOnlyWhilePumpAndValveAreOnAndCountsFromZero) {
    ml.setSpeed("ME_Speed1", 100);
    write({KM1});
    EXPECT_EQ(ml.valvePicture(0), MixerControl::ValvePicture::Closed);
    clock.advanceMs(500);
    EXPECT_EQ(ml.tank().litres(), 0);
    write({KM1, YV1});
    EXPECT_TRUE(ml.lineFull(0));
    EXPECT_EQ(ml.valvePicture(0), MixerControl::ValvePicture::Flowing);
    clock.advanceMs(100);
    EXPECT_EQ(in(1), '1');
    EXPECT_EQ(ml.tank().litres(), 1);
    EXPECT_EQ(ml.fillLine(0).delivered, 1);
    EXPECT_FLOAT_EQ(ml.tank().height(), 5);
    clock.advanceMs(100);
    EXPECT_EQ(in(1), '0');
    EXPECT_EQ(ml.levelCodeShown(), 0);
    clock.advanceMs(100); // 2 litres: code "01" (BL1 = I0.4 "0", BL2 = I0.5 "1")
    EXPECT_EQ(ml.tank().litres(), 2);
    EXPECT_EQ(in(5), '0');
    EXPECT_EQ(in(6), '1');
    // Stopping while BF1 is "1" ends the pulse at once; the restart counts from 0 and first
    // spends a tick without a litre.
    write({KM1});
    EXPECT_EQ(in(1), '0');
    EXPECT_EQ(ml.valvePicture(0), MixerControl::ValvePicture::Closed);
    write({KM1, YV1});
    EXPECT_EQ(ml.fillLine(0).delivered, 0);
    clock.advanceMs(100);
    EXPECT_EQ(ml.tank().litres(), 2);
    clock.advanceMs(100);
    EXPECT_EQ(ml.tank().litres(), 3);
}

// A delivery that starts with the pump, the inlet valve being open already, counts from 0 too.
TEST_F(Plant10, ADeliveryStartedByThePumpAfterTheValveCountsFromZero) {
    struct Line {
        int index, pump, valve;
        const char* speed;
    };
    for (const Line l : {Line{0, KM1, YV1, "ME_Speed1"}, Line{1, KM2, YV2, "ME_Speed2"}}) {
        SCOPED_TRACE(l.index);
        ml.setSpeed(l.speed, 100);
        write({l.pump, l.valve});
        clock.advanceMs(400);
        ASSERT_EQ(ml.fillLine(l.index).delivered, 2);
        write({l.valve}); // the pump stops, the valve stays open
        EXPECT_FALSE(ml.lineFull(l.index));
        clock.advanceMs(400);
        EXPECT_EQ(ml.fillLine(l.index).delivered, 2);
        write({l.valve, l.pump});
        EXPECT_EQ(ml.fillLine(l.index).delivered, 0);
        clock.advanceMs(400);
        EXPECT_EQ(ml.fillLine(l.index).delivered, 2);
        write({});
    }
}

TEST_F(Plant10, BothLinesAddTwoLitresEveryTwoTicksAndFillPastTheCapacity) {
    write({KM1, KM2, YV1, YV2});
    clock.advanceMs(600); // two ticks of each line at 300 ms
    EXPECT_EQ(ml.tank().litres(), 2);
    EXPECT_EQ(ml.fillLine(0).delivered, 1);
    EXPECT_EQ(ml.fillLine(1).delivered, 1);
    clock.advanceMs(300 * 158);
    EXPECT_EQ(ml.tank().litres(), 160);
    EXPECT_EQ(ml.levelCodeShown(), 2);
    clock.advanceMs(300); // both lines count at the same instant
    EXPECT_EQ(ml.tank().litres(), 162);
    EXPECT_EQ(ml.levelCodeShown(), 3);
    EXPECT_EQ(std::string() + in(5) + in(6), "11");
    EXPECT_FLOAT_EQ(ml.analogInputs()[0], 10.125f);
    EXPECT_EQ(ml.analogText(0), "10.13");
}

// Mend: the change carries the analog values, so every litre drained reaches the CPU even when
// the level code stays the same.
TEST_F(Plant10, EveryDrainedLitreIsAnnouncedWithItsLevelVolts) {
    ml.setSpeed("ME_Speed1", 100);
    ml.setSpeed("ME_SpeedS", 100);
    write({KM1, YV1});
    clock.advanceMs(100 * 19); // 10 litres
    ASSERT_EQ(ml.tank().litres(), 10);
    write({KM3, YV3});
    changes.clear();
    clock.advanceMs(100 * 5);
    EXPECT_EQ(ml.tank().litres(), 5);
    ASSERT_EQ(changes.size(), 5u);
    for (std::size_t i = 0; i < changes.size(); ++i) {
        EXPECT_EQ(changes[i].inputs, changes[0].inputs);
        EXPECT_FLOAT_EQ(changes[i].analog[0], static_cast<float>(9 - static_cast<int>(i)) / 16);
    }
}

TEST_F(Plant10, DrainingAnEmptyTankKeepsRunningAtZeroAndResetsTheTemperature) {
    write({YV4});
    clock.advanceMs(6000);
    EXPECT_FLOAT_EQ(ml.temperature().shown(), 21);
    write({KM3, YV3});
    EXPECT_TRUE(ml.drainFull());
    clock.advanceMs(300);
    EXPECT_EQ(ml.tank().litres(), 0);
    EXPECT_EQ(ml.levelCodeShown(), 0);
    EXPECT_FLOAT_EQ(ml.temperature().shown(), 20);
    EXPECT_FLOAT_EQ(ml.analogInputs()[1], 2.1f); // AIW2 follows at the next temperature tick
    clock.advanceMs(700);
    EXPECT_FLOAT_EQ(ml.temperature().temperatura(), 20);
    EXPECT_FLOAT_EQ(ml.analogInputs()[1], 2.0f);
}

TEST_F(Plant10, SteamHeatsOneDegreeEverySixSecondsAndClosesTheThermostatAtTheSetPoint) {
    write({YV4});
    EXPECT_TRUE(ml.steamOn());
    clock.advanceMs(5000);
    EXPECT_FLOAT_EQ(ml.temperature().shown(), 20);
    clock.advanceMs(1000);
    EXPECT_FLOAT_EQ(ml.temperature().shown(), 21);
    clock.advanceMs(6000);
    EXPECT_FLOAT_EQ(ml.temperature().shown(), 22);
    clock.advanceMs(167000);
    EXPECT_EQ(in(8), '0');
    clock.advanceMs(1000); // 180 s: 50 degrees
    EXPECT_FLOAT_EQ(ml.temperature().shown(), 50);
    EXPECT_EQ(in(8), '1');
    EXPECT_TRUE(ml.thermostatClosed());
    EXPECT_FLOAT_EQ(ml.analogInputs()[1], 5.0f);
    EXPECT_EQ(ml.analogText(1), "5.0");
}

TEST_F(Plant10, InflowsAndTheAbsenceOfSteamCoolButNeverBelowTwenty) {
    // Steam with one inflow: both counts fire at the same tick, the temperature stays.
    // Steam off: one degree every 11 s; with both inflows two more every 6 s.
    write({YV4});
    clock.advanceMs(30000); // 25 degrees
    ASSERT_FLOAT_EQ(ml.temperature().shown(), 25);
    write({YV4, KM1, YV1});
    clock.advanceMs(12000);
    EXPECT_FLOAT_EQ(ml.temperature().shown(), 25);
    write({});
    clock.advanceMs(11000);
    EXPECT_FLOAT_EQ(ml.temperature().shown(), 24);
    write({KM1, KM2, YV1, YV2});
    clock.advanceMs(60000);
    EXPECT_FLOAT_EQ(ml.temperature().shown(), 20);
}

// Mend: a second set-point change before any other report still reaches the CPU at once.
TEST_F(Plant10, EverySetPointChangeIsAnnouncedAtOnceAndTheThermostatFollowsAtTheNextTick) {
    write({});
    changes.clear();
    EXPECT_TRUE(ml.setSetPoint(20));
    EXPECT_TRUE(ml.setSetPoint(30));
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_FLOAT_EQ(changes[0].analog[2], 2.0f);
    EXPECT_FLOAT_EQ(changes[1].analog[2], 3.0f);
    EXPECT_FALSE(ml.setSetPoint(19));
    EXPECT_FALSE(ml.setSetPoint(81));
    EXPECT_EQ(ml.temperature().setPoint(), 30);
    EXPECT_TRUE(ml.setValue("UpDown1", 29));
    EXPECT_EQ(ml.value("UpDown1"), 29);
    EXPECT_FALSE(ml.setValue("UpDown1", 19));
    EXPECT_FALSE(ml.setValue("UpDown1", std::nan("")));
    EXPECT_TRUE(ml.setSetPoint(20)); // equal to the temperature: BT closes at the next tick
    EXPECT_EQ(in(8), '0');
    clock.advanceMs(1000);
    EXPECT_EQ(in(8), '1');
}

// The set point moved past a temperature that stays: the next tick changes only the thermostat
// BT, whose lamp the drawing shows, so that tick repaints; the tick after it changes nothing
// shown and repaints nothing.
TEST_F(Plant10, TheThermostatTurningAtAnUnchangedTemperatureRepaints) {
    write({});
    clock.advanceMs(1000);
    ASSERT_FLOAT_EQ(ml.temperature().shown(), 20);
    int repaints = 0;
    ml.Repaint = [&] { ++repaints; };
    for (const auto& [setPoint, closed] : {std::pair{20, '1'}, std::pair{30, '0'}}) {
        SCOPED_TRACE(setPoint);
        ASSERT_TRUE(ml.setSetPoint(setPoint));
        repaints = 0;
        clock.advanceMs(1000);
        ASSERT_FLOAT_EQ(ml.temperature().shown(), 20);
        EXPECT_EQ(in(8), closed);
        EXPECT_EQ(repaints, 1);
        clock.advanceMs(1000);
        EXPECT_EQ(repaints, 1);
    }
}

TEST_F(Plant10, OperatorDevicesChangeOnlyTheirInputs) {
    write({KM1, YV1});
    EXPECT_TRUE(ml.gesture("FR1", Gesture::Click));
    EXPECT_EQ(in(3), '0');
    EXPECT_EQ(ml.motorPicture(0), MixerControl::MotorPicture::Tripped);
    clock.advanceMs(900);
    EXPECT_EQ(ml.tank().litres(), 2); // the pump keeps filling
    EXPECT_TRUE(ml.gesture("FR1", Gesture::Click));
    EXPECT_EQ(in(3), '1');
    EXPECT_EQ(ml.motorPicture(0), MixerControl::MotorPicture::Stopped); // until KM1 changes

    EXPECT_TRUE(ml.gesture("SA1", Gesture::Click));
    EXPECT_EQ(in(10), '1');
    EXPECT_TRUE(ml.gesture("SA1", Gesture::Click));
    EXPECT_EQ(in(10), '0');
    EXPECT_TRUE(ml.gesture("SA5", Gesture::Click));
    EXPECT_EQ(in(16), '1');
    EXPECT_TRUE(ml.gesture("SB2", Gesture::Press));
    EXPECT_EQ(in(12), '0');
    EXPECT_TRUE(ml.gesture("SB2", Gesture::Release));
    EXPECT_EQ(in(12), '1');
    EXPECT_TRUE(ml.gesture("SB1", Gesture::Press));
    EXPECT_EQ(in(11), '1');
    EXPECT_FALSE(ml.gesture("SA6", Gesture::Click));
    EXPECT_FALSE(ml.gesture("SB1", Gesture::Click));
}

TEST_F(Plant10, TheMixerHatchFlipsEvery200msWhileKm4IsOn) {
    write({KM4});
    EXPECT_EQ(ml.motorPicture(3), MixerControl::MotorPicture::Running);
    clock.advanceMs(1000);
    EXPECT_TRUE(ml.mixerPhase()); // five flips
    write({});
    clock.advanceMs(1000);
    EXPECT_TRUE(ml.mixerPhase());
}

TEST_F(Plant10, SpeedsSetTheirTimersAndBadValuesAreRefused) {
    EXPECT_EQ(ml.speed("ME_SpeedS"), 100);
    EXPECT_EQ(ml.drainInterval(), ctr_Misc::kDesignTickMs);
    EXPECT_TRUE(ml.setSpeed("ME_SpeedS", 400));
    EXPECT_TRUE(ml.setSpeed("ME_Speed2", 600));
    for (double bad : {0.0, -100.0, std::nan("")}) {
        EXPECT_FALSE(ml.setSpeed("ME_Speed1", bad));
        EXPECT_FALSE(ml.setSpeed("ME_SpeedS", bad));
    }
    EXPECT_EQ(ml.speed("ME_Speed1"), 300);
    EXPECT_EQ(ml.fillInterval(0), 300);
    EXPECT_EQ(ml.fillInterval(1), 600);
    EXPECT_EQ(ml.drainInterval(), 400);
}

} // namespace
} // namespace brenvik

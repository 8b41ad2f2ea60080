// The mixer tank: litres and liquid per tick, pulses, level codes, volts and their texts, the
// full-tank bound and the interval texts.
#include "simulator/plants/mixers/core/mixer_tank.h"

#include <gtest/gtest.h>

namespace brenvik {
namespace {

TEST(MixerTank, OneLineCountsALitreEveryOtherTickAndRaisesTheLiquidFivePerTick) {
    MixerTank tank;
    FillLine line;
    struct Tick {
        bool counted, pulse;
        int litres;
        float height;
    };
    const Tick expected[] = {
        {true, true, 1, 5}, {false, false, 1, 10}, {true, true, 2, 15}, {false, false, 2, 20}};
    for (const Tick& t : expected) {
        EXPECT_EQ(tank.fillTick(line), t.counted);
        EXPECT_EQ(line.pulse, t.pulse);
        EXPECT_EQ(tank.litres(), t.litres);
        EXPECT_FLOAT_EQ(tank.height(), t.height);
    }
    EXPECT_EQ(line.delivered, 2);
    for (int i = 0; i < 316; ++i)
        tank.fillTick(line);
    EXPECT_EQ(tank.litres(), 160);
    EXPECT_FLOAT_EQ(tank.height(), 1600);
    EXPECT_FLOAT_EQ(tank.volts(), 10.0f);
}

TEST(MixerTank, AMissingSupplyEndsThePulseAndCountsNothingUntilItReturns) {
    MixerTank tank;
    FillLine line;
    tank.fillTick(line); // litre 1, pulse on
    EXPECT_FALSE(tank.fillTick(line, false));
    EXPECT_FALSE(tank.fillTick(line, false)); // phase was clear, but no product
    EXPECT_FALSE(line.pulse);
    EXPECT_EQ(tank.litres(), 1);
    EXPECT_FLOAT_EQ(tank.height(), 5);
    EXPECT_FALSE(tank.fillTick(line)); // the phase set by the failed tick ends first
    EXPECT_TRUE(tank.fillTick(line));
    EXPECT_EQ(tank.litres(), 2);
}

TEST(MixerTank, DrainingTakesALitreAndTenTwipsAndStopsAtZero) {
    MixerTank tank;
    FillLine line;
    for (int i = 0; i < 5; ++i)
        tank.fillTick(line); // 3 litres, 25 twips
    tank.drainTick();
    EXPECT_EQ(tank.litres(), 2);
    EXPECT_FLOAT_EQ(tank.height(), 15);
    tank.drainTick();
    tank.drainTick();
    tank.drainTick();
    EXPECT_EQ(tank.litres(), 0);
    EXPECT_FLOAT_EQ(tank.height(), 0);
}

// Mend: the level and the delivered count are wider than sixteen bits, and a full tank takes no
// more: the level stops at the bound, its volts stay right and never wrap.
TEST(MixerTank, AFullTankStopsFillingWithoutWrappingTheLevelOrItsVolts) {
    MixerTank tank;
    FillLine line;
    for (int i = 0; i < 2 * MixerTank::kFullLitres + 40; ++i)
        tank.fillTick(line);
    EXPECT_TRUE(tank.full());
    EXPECT_EQ(tank.litres(), MixerTank::kFullLitres);
    EXPECT_EQ(line.delivered, MixerTank::kFullLitres);
    EXPECT_FALSE(line.pulse);
    EXPECT_FLOAT_EQ(tank.volts(), 204.75f);
    EXPECT_FLOAT_EQ(tank.height(), 5.0f * (2 * MixerTank::kFullLitres - 1));
    tank.drainTick();
    EXPECT_FALSE(tank.full());
    EXPECT_TRUE(tank.fillTick(line) || tank.fillTick(line));
    EXPECT_EQ(tank.litres(), MixerTank::kFullLitres);
}

TEST(MixerTank, LevelCodeThresholds) {
    struct Case {
        int litres, emptyBelow, code;
    };
    const Case cases[] = {{0, 2, 0},   {1, 2, 0},   {2, 2, 1},    {79, 2, 1}, {80, 2, 2},
                          {160, 2, 2}, {161, 2, 3}, {3000, 2, 3}, {0, 1, 0},  {1, 1, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(levelCode(c.litres, c.emptyBelow), c.code) << c.litres;
}

TEST(MixerTank, VoltsTextHasOneOrTwoDecimalsAndAlwaysAPoint) {
    struct Case {
        float volts;
        const char* text;
    };
    const Case cases[] = {{0, "0.0"},          {1.0f, "1.0"},   {0.1875f, "0.19"}, {0.0625f, "0.06"},
                          {0.125f, "0.13"},    {10.0f, "10.0"}, {2.1f, "2.1"},     {6.25f, "6.25"},
                          {204.75f, "204.75"}, {10.5f, "10.5"}};
    for (const Case& c : cases)
        EXPECT_EQ(voltsText(c.volts), c.text) << c.volts;
}

} // namespace
} // namespace brenvik

// Plant 12 on the virtual clock: the gravity drain and its empty-tank flag, the level code with
// its draining threshold, the level volts, the operator devices and the speeds (one as text).
#include "simulator/plants/mixers/core/plant_12_mis2.h"

#include "mixer_fixture.h"

namespace brenvik {
namespace {

// Output characters.
constexpr int YV1 = 1, KM1 = 2, KM2 = 3, YV2 = 4, YV3 = 5, KM3 = 6, YV4 = 15;

using Plant12 = MixerFixture<ctr_Mis2>;

std::string code(const ctr_Mis2& ml) { return ml.statoIngressi().substr(2, 2); }

TEST_F(Plant12, OneLitreKeepsTheTankEmptySoTheDischargeValveDrainsNothing) {
    write({YV1, KM1});
    clock.advanceMs(200);
    ASSERT_EQ(ml.tank().litres(), 1);
    write({YV3});
    EXPECT_EQ(ml.drainPicture(), MixerControl::ValvePicture::OpenIdle);
    clock.advanceMs(2000);
    EXPECT_EQ(ml.tank().litres(), 1);
    // Filled with the valve standing open: the drain starts only when it opens again.
    write({YV1, KM1, YV3});
    clock.advanceMs(200 * 10);
    EXPECT_EQ(ml.tank().litres(), 6);
    write({YV1, KM1});
    write({YV1, KM1, YV3});
    EXPECT_TRUE(ml.drainFull());
}

TEST_F(Plant12, DrainingFromThreeLitresReadsZeroZeroOnlyAtZeroAndKeepsTicking) {
    ml.setSpeed("ME_SpedP1", 100);
    write({YV1, KM1});
    clock.advanceMs(500); // 3 litres
    ASSERT_EQ(ml.tank().litres(), 3);
    EXPECT_EQ(code(ml), "01");
    write({YV3});
    EXPECT_TRUE(ml.drainFull());
    const char* expected[] = {"01", "01", "00"};
    for (const char* c : expected) {
        clock.advanceMs(100);
        EXPECT_EQ(code(ml), c) << ml.tank().litres();
    }
    EXPECT_EQ(ml.tank().litres(), 0);
    EXPECT_EQ(ml.drainPicture(), MixerControl::ValvePicture::OpenIdle);
    // The drain goes on at 0 litres and takes what line 1 brings: the level alternates 0 and 1.
    write({YV1, KM1, YV3});
    for (int i = 0; i < 10; ++i) {
        clock.advanceMs(100);
        EXPECT_LE(ml.tank().litres(), 1);
        EXPECT_EQ(code(ml), "00");
    }
}

TEST_F(Plant12, OnlyTheLevelIsAnalogAndItsTextStartsAsDesigned) {
    EXPECT_EQ(ml.analogInputs(), (std::vector<float>{0}));
    EXPECT_EQ(ml.analogText(), "0.00");
    ml.setSpeed("ME_SpedP1", 100);
    write({YV1, KM1});
    clock.advanceMs(100);
    EXPECT_EQ(ml.analogText(), "0.06");
    EXPECT_FLOAT_EQ(changes.back().analog[0], 0.0625f);
    clock.advanceMs(100 * 318);
    EXPECT_EQ(ml.analogText(), "10.0");
}

TEST_F(Plant12, SteamAndOutputSixteenActOnNothing) {
    write({});
    changes.clear();
    write({YV4});
    EXPECT_TRUE(ml.steamOn());
    write({YV4, 16});
    EXPECT_TRUE(changes.empty());
    write({KM3});
    EXPECT_TRUE(ml.mixerOn());
}

TEST_F(Plant12, OperatorDevices) {
    EXPECT_TRUE(ml.gesture("SB1", Gesture::Press));
    EXPECT_TRUE(ml.mushroomHeld());
    EXPECT_EQ(in(5), '1'); // moving the mushroom alone changes nothing
    EXPECT_TRUE(ml.gesture("SB1", Gesture::Click));
    EXPECT_EQ(in(5), '0');
    EXPECT_TRUE(ml.emergencyLatched());
    EXPECT_TRUE(ml.gesture("SB1", Gesture::Click));
    EXPECT_EQ(in(5), '1');
    EXPECT_TRUE(ml.gesture("SA", Gesture::Click));
    EXPECT_EQ(in(6), '1');
    struct Case {
        const char* button;
        int k;
        char held;
    };
    const Case cases[] = {{"SB11", 7, '1'}, {"SB10", 8, '0'}, {"SB2", 9, '1'},
                          {"SB3", 10, '0'}, {"SB8", 15, '1'}, {"SB9", 16, '0'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const char rest = ctr_Mis2::kRest[c.k - 1];
        EXPECT_TRUE(ml.gesture(c.button, Gesture::Press));
        EXPECT_EQ(in(c.k), c.held);
        EXPECT_TRUE(ml.gesture(c.button, Gesture::Release));
        EXPECT_EQ(in(c.k), rest);
    }
    EXPECT_FALSE(ml.gesture("SB12", Gesture::Press));
}

// Mend: the draining interval arrives as text; a text that is no positive whole number would
// have stopped the drain timer, so it is refused and the last interval stays.
TEST_F(Plant12, SpeedsSetTheirTimersAndTextsThatAreNoIntervalAreRefused) {
    EXPECT_EQ(ml.fillInterval(0), 200);
    EXPECT_EQ(ml.drainInterval(), 100);
    EXPECT_TRUE(ml.setSpeedText("ME_SpedS", "600"));
    EXPECT_EQ(ml.drainInterval(), 600);
    for (const char* bad : {"", "0", "-100", "abc", "NaN", "inf"})
        EXPECT_FALSE(ml.setSpeedText("ME_SpedS", bad)) << bad;
    EXPECT_FALSE(ml.setSpeed("ME_SpedP1", 0));
    EXPECT_FALSE(ml.setSpeed("ME_SpedP2", -5));
    EXPECT_EQ(ml.speed("ME_SpedS"), 600);
    EXPECT_EQ(ml.drainInterval(), 600);
    EXPECT_EQ(ml.fillInterval(1), 200);
}

} // namespace
} // namespace brenvik

// Plant 13 on the virtual clock: the suction network, filling through any product valve, the
// level switches, the missing product, the gravity drain and the operator devices.
#include "simulator/plants/mixers/core/plant_13_mis4.h"

#include "mixer_fixture.h"

namespace brenvik {
namespace {

// Output characters.
constexpr int YV1 = 1, YV2 = 2, YV3 = 3, YV4 = 4, KM2 = 5, KM1 = 6, YV5 = 7;

using Plant13 = MixerFixture<ctr_Mis4>;

// SL0 SL1 SL2 SL3 SL4.
std::string switches(const ctr_Mis4& ms) {
    // Characters 2 to 5 hold SL1 to SL4 and character 7 holds SL0, so the string is rebuilt in
    // switch order before it is compared.
    const std::string s = ms.statoIngressi();
    return {s[6], s[1], s[2], s[3], s[4]};
}

// Product A's line reaches the pump with no collector piece, while B, C and D need one, two and
// all three collector pieces; with no valve open nothing reaches the pump, and with the first
// argument false toPump stays false even with all four valves open.
TEST(SuctionPipes, EachProductFillsItsOwnLineAndEverySharedPieceAboveIt) {
    struct Case {
        std::array<bool, 4> open;
        std::array<bool, 4> line;
        std::array<bool, 3> collector;
        bool toPump;
    };
    const Case cases[] = {
        {{true, false, false, false}, {true, false, false, false}, {false, false, false}, true},
        {{false, false, false, true}, {false, false, false, true}, {true, true, true}, true},
        {{false, true, false, false}, {false, true, false, false}, {true, false, false}, true},
        {{false, false, true, false}, {false, false, true, false}, {true, true, false}, true},
        {{false, false, false, false}, {false, false, false, false}, {false, false, false}, false},
    };
    for (const Case& c : cases) {
        const SuctionPipes p = suctionPipes(true, c.open);
        EXPECT_EQ(p.line, c.line);
        EXPECT_EQ(p.collector, c.collector);
        EXPECT_EQ(p.toPump, c.toPump);
    }
    EXPECT_FALSE(suctionPipes(false, {true, true, true, true}).toPump);
}

// Mend: with B and D flowing, D's stop leaves every piece B still flows through drawn full.
TEST_F(Plant13, ASharedPipePieceStaysFullWhileAnotherProductStillFlowsThroughIt) {
    // After YV4 closes the pieces match B flowing alone in the table above: B's line and collector
    // piece 0 stay full, D's line and pieces 1 and 2 empty, and the delivery stays full.
    write({KM1, YV2, YV4});
    EXPECT_TRUE(ml.suction().collector[2]);
    write({KM1, YV2});
    const SuctionPipes p = ml.suction();
    EXPECT_TRUE(p.line[1]);
    EXPECT_FALSE(p.line[3]);
    EXPECT_TRUE(p.collector[0]);
    EXPECT_FALSE(p.collector[1]);
    EXPECT_FALSE(p.collector[2]);
    EXPECT_TRUE(p.toPump);
    EXPECT_TRUE(ml.deliveryFull());
}

TEST_F(Plant13, FillingSwitchesTheLevelMicrosAtTheirLitres) {
    write({});
    EXPECT_FALSE(ml.switchesShown());
    // Lowers the fill interval from its 300 ms default to 100 ms.
    ml.setSpeed("ME_SpedP", 100);
    write({KM1});
    clock.advanceMs(500);
    EXPECT_EQ(ml.tank().litres(), 0); // no valve open
    write({KM1, YV1});
    EXPECT_EQ(ml.valvePicture(0), MixerControl::ValvePicture::Flowing);
    // After the first 100 ms input 13 reads 1 and then falls back to 0; SL0 still reads 0 here
    // while SL1 to SL4 read 1.
    clock.advanceMs(100);
    EXPECT_EQ(in(13), '1');
    EXPECT_EQ(switches(ml), "01111");
    clock.advanceMs(100);
    EXPECT_EQ(in(13), '0');
    clock.advanceMs(100); // 2 litres: SL0 closes
    EXPECT_EQ(switches(ml), "11111");
    struct Step {
        int litres;
        const char* sw;
    };
    // Each upper switch drops to 0 once the level reaches its litres: SL1 at 40, SL2 at 80, SL3 at
    // 120 and SL4 at 160, while the rows at 39 and 119 show the readings just before.
    const Step steps[] = {{39, "11111"},  {40, "10111"},  {80, "10011"},
                          {119, "10011"}, {120, "10001"}, {160, "10000"}};
    for (const Step& s : steps) {
        // Steps the clock in 100 ms ticks until the level reaches the row's litres, so each row is
        // checked at the first tick that gets there.
        while (ml.tank().litres() < s.litres)
            clock.advanceMs(100);
        EXPECT_EQ(switches(ml), s.sw) << s.litres;
    }
    EXPECT_EQ(ml.analogText(), "10.0");
    EXPECT_EQ(ml.fillLine().delivered, 160);
}

TEST_F(Plant13, FillingGoesOnWhileAnyProductValveStaysOpen) {
    write({KM1, YV1, YV3});
    clock.advanceMs(600);
    ASSERT_EQ(ml.tank().litres(), 1);
    // With YV1 closed but YV3 still open the tank gains another litre in the same 600 ms.
    write({KM1, YV3});
    clock.advanceMs(600);
    EXPECT_EQ(ml.tank().litres(), 2);
    write({KM1});
    EXPECT_EQ(in(13), '0');
    clock.advanceMs(3000);
    EXPECT_EQ(ml.tank().litres(), 2);
}

TEST_F(Plant13, HoldingAProductLabelStopsTheLevelAndThePulsesUntilReleased) {
    write({KM1, YV2});
    clock.advanceMs(300);
    ASSERT_EQ(in(13), '1');
    changes.clear();
    // Holding label C changes no input; over the next 1800 ms input 13 falls back to 0 and the
    // level holds at 1 litre and height 5.
    EXPECT_TRUE(ml.gesture("C", Gesture::Press));
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(ml.labelHeld(2));
    clock.advanceMs(300 * 6);
    EXPECT_EQ(in(13), '0');
    EXPECT_EQ(ml.tank().litres(), 1);
    EXPECT_FLOAT_EQ(ml.tank().height(), 5);
    EXPECT_TRUE(ml.gesture("C", Gesture::Release));
    clock.advanceMs(600);
    EXPECT_EQ(ml.tank().litres(), 2);
}

TEST_F(Plant13, TheDrainRunsOnlyFromAnOpeningOnATankThatIsNotEmpty) {
    write({YV5});
    EXPECT_EQ(ml.drainPicture(), MixerControl::ValvePicture::OpenIdle);
    write({YV5, KM1, YV1});
    clock.advanceMs(300 * 9); // 5 litres, YV5 open all along: nothing drains
    EXPECT_EQ(ml.tank().litres(), 5);
    write({});
    // Closing and then reopening YV5 on the 5-litre tank is the opening that starts the drain.
    write({YV5});
    EXPECT_TRUE(ml.drainFull());
    // At the 200 ms drain interval four ticks take four litres, from 5 down to 1.
    clock.advanceMs(200 * 4);
    EXPECT_EQ(ml.tank().litres(), 1);
    EXPECT_EQ(in(7), '1'); // SL0 opens only at 0 litres when draining
    clock.advanceMs(200);
    EXPECT_EQ(in(7), '0');
    EXPECT_EQ(ml.drainPicture(), MixerControl::ValvePicture::OpenIdle);
    EXPECT_FALSE(ml.drainFull());
    EXPECT_EQ(ml.analogText(), "0.0");
    clock.advanceMs(200 * 3);
    EXPECT_EQ(ml.tank().litres(), 0);
}

TEST_F(Plant13, OperatorDevicesChangeOnlyTheirInputs) {
    write({KM1, YV1});
    // The tripped relay changes only input 9 and the motor picture: the tank still fills over the
    // next 900 ms.
    EXPECT_TRUE(ml.gesture("FR1", Gesture::Click));
    EXPECT_EQ(in(9), '0');
    EXPECT_EQ(ml.motorPicture(0), MixerControl::MotorPicture::Tripped);
    clock.advanceMs(900);
    EXPECT_EQ(ml.tank().litres(), 2);
    EXPECT_TRUE(ml.gesture("FR2", Gesture::Click));
    EXPECT_EQ(in(10), '0');
    EXPECT_TRUE(ml.gesture("SB4", Gesture::Click));
    EXPECT_EQ(in(12), '0');
    EXPECT_TRUE(ml.gesture("SA", Gesture::Click));
    EXPECT_EQ(in(11), '1');
    const std::pair<const char*, int> buttons[] = {{"SB1", 1}, {"SB2", 6}, {"SB3", 8}};
    // Each button's pressed character differs from its rest character in kRest and returns to it
    // on release.
    for (const auto& [name, k] : buttons) {
        const char rest = ctr_Mis4::kRest[k - 1];
        EXPECT_TRUE(ml.gesture(name, Gesture::Press));
        EXPECT_NE(in(k), rest) << name;
        EXPECT_TRUE(ml.gesture(name, Gesture::Release));
        EXPECT_EQ(in(k), rest) << name;
    }
    EXPECT_FALSE(ml.gesture("E", Gesture::Press));
    write({KM2});
    EXPECT_TRUE(ml.mixerOn());
    EXPECT_EQ(ml.motorPicture(1), MixerControl::MotorPicture::Running);
}

TEST_F(Plant13, SpeedsSetTheirTimersAndBadValuesAreRefused) {
    EXPECT_EQ(ml.fillInterval(), 300);
    EXPECT_EQ(ml.drainInterval(), 200);
    // ME_SpedS sets the drain interval; zero and negative values are refused and both intervals
    // keep their earlier values.
    EXPECT_TRUE(ml.setSpeed("ME_SpedS", 400));
    EXPECT_FALSE(ml.setSpeed("ME_SpedP", 0));
    EXPECT_FALSE(ml.setSpeed("ME_SpedS", -1));
    EXPECT_EQ(ml.fillInterval(), 300);
    EXPECT_EQ(ml.drainInterval(), 400);
}

} // namespace
} // namespace brenvik

// The three mixers linked to a running CPU with real LED rows: instruction-list programs read
// the plants' inputs and their analog values through AIW0, AIW2 and AIW4, all on the virtual clock.
#include "simulator/plants/mixers/core/plant_10_misc.h"
#include "simulator/plants/mixers/core/plant_12_mis2.h"
#include "simulator/plants/mixers/core/plant_13_mis4.h"

#include "simulator/plants/plant_harness.h"

#include <memory>

namespace brenvik {
namespace {

// Load product 1 with SA2 until the level reads 5 V; steam with SA5 until the temperature reaches
// the set point; drain with SA4. HL1: half full, HL4: temperature reached.
constexpr const char* kPlant10 = R"(
LD I1.4
AW< AIW0 +16000
= Q0.0
= Q0.5
LDW>= AIW0 +16000
= Q1.0
LD I1.7
= Q0.3
LDW>= AIW2 AIW4
= Q1.3
LD I1.6
= Q0.2
= Q0.7
)";

TEST(MixerPrograms, Plant10FillsToTheVoltsItReadsHeatsToTheSetPointAndDrainsLitreByLitre) {
    LinkedPlant<ctr_Misc> plc(10, kPlant10);
    ASSERT_TRUE(plc.plant.setSpeed("ME_Speed1", 100));
    ASSERT_TRUE(plc.plant.setSpeed("ME_SpeedS", 100));
    plc.runFor(30);
    EXPECT_EQ(plc.aiw(2), 6400);  // 20 degrees
    EXPECT_EQ(plc.aiw(4), 16000); // set point 50
    plc.gesture("SA2", Gesture::Click);
    plc.runFor(17000);
    EXPECT_EQ(plc.plant.tank().litres(), 80);
    EXPECT_EQ(plc.aiw(0), 16000);
    EXPECT_TRUE(plc.plant.lampLit(0));
    EXPECT_FALSE(plc.plant.lineFull(0));

    ASSERT_TRUE(plc.plant.setSetPoint(25));
    plc.runFor(30);
    EXPECT_EQ(plc.aiw(4), 8000);
    plc.gesture("SA5", Gesture::Click);
    plc.runFor(29000);
    EXPECT_FALSE(plc.plant.lampLit(3));
    plc.runFor(1000);
    EXPECT_FLOAT_EQ(plc.plant.temperature().temperatura(), 25);
    EXPECT_EQ(plc.aiw(2), 8000);
    EXPECT_TRUE(plc.plant.lampLit(3));

    // Every drained litre reaches AIW0, between temperature ticks too.
    plc.gesture("SA2", Gesture::Click);
    plc.gesture("SA4", Gesture::Click);
    plc.runFor(30);
    for (int i = 0; i < 10; ++i) {
        plc.runFor(100);
        EXPECT_EQ(plc.aiw(0), plc.plant.tank().litres() * 200) << i;
    }
    EXPECT_LT(plc.plant.tank().litres(), 72);
}

// The drain stops with the tank just emptied: the temperature shown falls back to 20 at once, and
// the next temperature tick, which changes nothing else, still carries AIW2 down to 2.0 V.
TEST(MixerPrograms, Plant10TellsTheCpuTheTemperatureOfAnEmptiedTankWithNothingElseChanging) {
    LinkedPlant<ctr_Misc> plc(10, kPlant10);
    ASSERT_TRUE(plc.plant.setSpeed("ME_Speed1", 100));
    ASSERT_TRUE(plc.plant.setSpeed("ME_SpeedS", 100));
    plc.click("SA2");
    plc.runFor(2000);
    plc.click("SA2");
    plc.click("SA5");
    plc.runFor(12000);
    plc.click("SA5");
    plc.runFor(30);
    ASSERT_FLOAT_EQ(plc.plant.temperature().temperatura(), 22);
    EXPECT_EQ(plc.aiw(2), 7040);

    plc.click("SA4");
    while (plc.plant.temperature().shown() > 20 && plc.now < 60000)
        plc.runFor(10);
    plc.click("SA4");
    plc.runFor(30);
    ASSERT_FALSE(plc.plant.drainFull());
    ASSERT_FLOAT_EQ(plc.plant.temperature().temperatura(), 22);
    EXPECT_EQ(plc.aiw(2), 7040);
    const std::string inputs = plc.plant.statoIngressi();
    plc.runFor(1000);
    EXPECT_FLOAT_EQ(plc.plant.temperature().temperatura(), 20);
    EXPECT_EQ(plc.plant.statoIngressi(), inputs);
    EXPECT_EQ(plc.aiw(2), 6400);
}

// SB2 starts loading product 1 until the level reads 2.5 V, SB3 stops it; SB8 starts the
// discharge, SB9 stops it.
constexpr const char* kPlant12 = R"(
LD I1.0
O Q0.0
A I1.1
AW< AIW0 +8000
= Q0.0
= Q0.1
LD I1.6
O Q0.4
A I1.7
= Q0.4
)";

TEST(MixerPrograms, Plant12LoadsToTheVoltsItReadsAndDrainsByGravityToEmpty) {
    LinkedPlant<ctr_Mis2> plc(12, kPlant12);
    ASSERT_TRUE(plc.plant.setSpeed("ME_SpedP1", 100));
    EXPECT_EQ(plc.inputRows(), ctr_Mis2::kRest);
    plc.gesture("SB2", Gesture::Press);
    plc.gesture("SB2", Gesture::Release);
    plc.runFor(9000);
    EXPECT_EQ(plc.plant.tank().litres(), 40);
    EXPECT_EQ(plc.aiw(0), 8000);
    EXPECT_EQ(plc.inputRows().substr(2, 2), "01");
    plc.gesture("SB8", Gesture::Press);
    plc.gesture("SB8", Gesture::Release);
    EXPECT_TRUE(plc.plant.drainFull());
    plc.runFor(4500);
    EXPECT_EQ(plc.plant.tank().litres(), 0);
    EXPECT_EQ(plc.aiw(0), 0);
    EXPECT_EQ(plc.inputRows().substr(2, 2), "00");
    EXPECT_EQ(plc.plant.drainPicture(), MixerControl::ValvePicture::OpenIdle);
}

// SB1 starts a cycle that loads product A until SL1 opens at 40 litres; SB2 stops it.
constexpr const char* kPlant13 = R"(
LD I0.0
O Q1.1
A I0.5
A I0.1
= Q1.1
= Q0.0
= Q0.5
)";

TEST(MixerPrograms, Plant13LoadsProductAUntilTheFirstLevelSwitch) {
    LinkedPlant<ctr_Mis4> plc(13, kPlant13);
    plc.gesture("SB1", Gesture::Press);
    plc.gesture("SB1", Gesture::Release);
    EXPECT_TRUE(plc.plant.suction().line[0]);
    plc.runFor(25000);
    EXPECT_EQ(plc.plant.tank().litres(), 40);
    EXPECT_EQ(plc.aiw(0), 8000);
    EXPECT_FALSE(plc.plant.lampLit(2));
    EXPECT_FALSE(plc.plant.deliveryFull());
    EXPECT_EQ(plc.inputRows()[1], '0');
}

// "Usa Simulatore PLC per gli Ingressi" ticked: a mixer's changes reach neither the input rows nor
// Val_AI; cleared, its present inputs and analog values go out at once.
template <class P> void expectNoForwardingWhileTheSwitchesDrive(int number, const std::string& fill) {
    SCOPED_TRACE(number);
    LinkedPlant<P> plc(number, "LD SM0.0\n= M0.0");
    plc.cpu.Val_AI = {7.0f, 8.0f, 9.0f};
    plc.session->setUsaSimulatore(true);
    EXPECT_TRUE(plc.panel.panelInputs());
    const std::string rows = plc.inputRows();
    plc.plant.setStatoUscite(fill);
    plc.clock.advanceMs(3000);
    ASSERT_GT(plc.plant.tank().litres(), 2);
    EXPECT_EQ(plc.inputRows(), rows);
    EXPECT_EQ(plc.cpu.Val_AI, (std::array<float, 3>{7.0f, 8.0f, 9.0f}));
    plc.session->setUsaSimulatore(false);
    EXPECT_EQ(plc.inputRows(), plc.plant.statoIngressi());
    EXPECT_FLOAT_EQ(plc.cpu.Val_AI[0], plc.plant.tank().volts());
    EXPECT_EQ(plc.cpu.Val_AI[1], number == 10 ? 2.0f : 8.0f); // plants 12 and 13 write AIW0 only
}

TEST(MixerPrograms, TheSimulatorSwitchesStopInputsAndAnalogValuesOfEveryMixer) {
    expectNoForwardingWhileTheSwitchesDrive<ctr_Misc>(10, "1000010000000000");
    expectNoForwardingWhileTheSwitchesDrive<ctr_Mis2>(12, "1100000000000000");
    expectNoForwardingWhileTheSwitchesDrive<ctr_Mis4>(13, "1000010000000000");
}

} // namespace
} // namespace brenvik

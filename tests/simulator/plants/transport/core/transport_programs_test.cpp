// The car park, the elevator and the position control linked to a running CPU with real LED rows:
// the instruction-list programs printed on their help pages drive them, on the virtual clock.
#include "simulator/plants/transport/core/plant_11_garage.h"
#include "simulator/plants/transport/core/plant_14_elevator.h"
#include "simulator/plants/transport/core/plant_17_position.h"

#include "help_pages.h"
#include "simulator/plants/plant_harness.h"

namespace brenvik {
namespace {

TEST(TransportPrograms, TheCarParkLetsACarInAndOutAndClosesBothBarriersBehindIt) {
    LinkedPlant<ctr_Garage> plc(11, panelHelpProgram("US-11.htm"));
    EXPECT_DOUBLE_EQ(plc.plant.passoAuto(), 80.8); // the speed slider at 8
    EXPECT_EQ(plc.inputRows(), ctr_Garage::kRest);
    EXPECT_EQ(plc.outputRows(), "0001010000000000"); // both traffic lights red
    plc.plant.nuovoIngresso();
    plc.tap("SB1"); // pressed, released and clicked, as a mouse click arrives
    plc.click("SB1");
    EXPECT_EQ(plc.out(1), '1'); // KM1 opens the entry barrier
    EXPECT_EQ(plc.out(9), '1');
    plc.runFor(2000);
    EXPECT_EQ(plc.out(1), '0'); // stopped at SQ3
    EXPECT_EQ(plc.out(3), '1'); // green
    plc.runFor(8000);
    EXPECT_TRUE(plc.plant.bayCarVisible(1));
    EXPECT_EQ(plc.plant.postiLiberi(), 5);
    EXPECT_EQ(plc.plant.statoIngressi().substr(2, 2), "01"); // closed again behind it
    EXPECT_EQ(plc.outputRows(), "0001010000000000");

    plc.gesture("P1", Gesture::Click);
    plc.runFor(12000);
    EXPECT_FALSE(plc.plant.bayOccupied(1));
    EXPECT_EQ(plc.plant.postiLiberi(), 6);
    EXPECT_EQ(plc.plant.statoIngressi(), ctr_Garage::kRest);
    EXPECT_EQ(plc.outputRows(), "0001010000000000");
    EXPECT_GE(plc.plant.exitBarLeft(), ctr_Garage::kExitBarClosed);
}

TEST(TransportPrograms, TheElevatorAnswersACallOpensItsDoorsAndClosesThemAgain) {
    LinkedPlant<ctr_Ascensore> plc(14, panelHelpProgram("US-14.htm"));
    EXPECT_EQ(plc.out(9), '1'); // cabin lamp of the third floor
    plc.gesture("SB1", Gesture::Press);
    plc.gesture("SB1", Gesture::Release);
    EXPECT_EQ(plc.out(2), '1'); // down
    EXPECT_EQ(plc.out(5), '1'); // landing lamp of the ground floor
    plc.runFor(12000);
    EXPECT_TRUE(plc.plant.atFloor(0));
    EXPECT_EQ(plc.out(2), '0');
    EXPECT_EQ(plc.out(12), '1'); // cabin lamp of the ground floor
    EXPECT_NEAR(plc.cpu.Val_AI[1], 9.1f, 0.1f);
    EXPECT_EQ(plc.plant.doors(), ctr_Ascensore::Doors::Open);
    plc.runFor(6000);
    EXPECT_EQ(plc.plant.statoIngressi().substr(4, 1), "1"); // closed again
    EXPECT_EQ(plc.outputRows().substr(0, 4), "0000");

    // Overloaded, a call is taken but the cabin does not leave.
    plc.plant.setValue("UpD1", 9);
    plc.runFor(100);
    EXPECT_EQ(plc.out(13), '1');
    plc.gesture("SB6", Gesture::Press);
    plc.gesture("SB6", Gesture::Release);
    plc.runFor(1000);
    EXPECT_EQ(plc.out(8), '1');
    EXPECT_EQ(plc.out(1), '0');
    plc.plant.setValue("UpD1", 2);
    plc.runFor(20000);
    EXPECT_TRUE(plc.plant.atFloor(3));
    EXPECT_EQ(plc.out(8), '0');
}

TEST(TransportPrograms, ThePositionControlFollowsAqw0ToTheSetPointAndStopsInsideTheHysteresis) {
    LinkedPlant<ctr_Assi> plc(17, panelHelpProgram("US-17.htm"));
    plc.gesture("SB3", Gesture::Press); // start: AC in self-holding
    plc.gesture("SB3", Gesture::Release);
    EXPECT_EQ(plc.out(3), '1');
    plc.runFor(1000);
    EXPECT_EQ(plc.out(1), '1');                // forward, towards 5 V
    EXPECT_FLOAT_EQ(plc.cpu.Val_AQ[0], 10.0f); // far from the set point: AQW0 32000
    EXPECT_DOUBLE_EQ(plc.plant.passoCarrello(), 60);
    plc.runFor(14000);
    EXPECT_EQ(plc.outputRows().substr(0, 5), "00101"); // standing, AC on, HL2 "in position"
    EXPECT_NEAR(plc.plant.positionVolts(), 5.0f, 0.006f);
    EXPECT_NEAR(plc.aiw(0), plc.aiw(2), 16);

    // A new set point: back to 2 V, then stop with SB4.
    ASSERT_TRUE(plc.plant.setValue("UpD1", 20));
    plc.runFor(200);
    EXPECT_EQ(plc.out(2), '1');
    plc.runFor(15000);
    EXPECT_NEAR(plc.plant.positionVolts(), 2.0f, 0.006f);
    plc.gesture("SB4", Gesture::Press);
    plc.gesture("SB4", Gesture::Release);
    EXPECT_EQ(plc.out(3), '0');
    EXPECT_FALSE(plc.plant.moving());
}

} // namespace
} // namespace brenvik

// The car park, the elevator and the position control linked to a running CPU with real LED rows:
// the instruction-list programs of their help pages drive them, on the virtual clock.
#include "simulator/plants/transport/core/plant_11_garage.h"
#include "simulator/plants/transport/core/plant_14_elevator.h"
#include "simulator/plants/transport/core/plant_17_position.h"

#include "simulator/plants/plant_harness.h"

namespace brenvik {
namespace {

// A CPU with its four LED rows and a plant of type P linked as the plant menu and its window link
// it (with the window's sliders at their load positions), running continuously.
template <class P> struct Linked : PlantHarness {
    P& plant;

    Linked(int number, std::string_view program) : plant(loadAndLink(number, program)) {
        EXPECT_TRUE(run());
        scans(2);
    }

    P& loadAndLink(int number, std::string_view program) {
        load(program);
        return linkNew<P>(number, plantWindow(number));
    }

    // Plant time and PLC scans interleaved: 10 ms of time, then a scan, for `ms` milliseconds.
    void runFor(int ms) {
        for (int t = 0; t < ms; t += 10) {
            clock.advanceMs(10);
            scans(1);
        }
    }
    void gesture(std::string_view element, Gesture g) {
        ASSERT_TRUE(plant.gesture(element, g));
        scans(2);
    }
    void click(std::string_view element) {
        gesture(element, Gesture::Press);
        gesture(element, Gesture::Release);
        gesture(element, Gesture::Click);
    }
    char out(int k) const { return outputRows()[static_cast<std::size_t>(k - 1)]; }
    int aiw(int n) const { return cpu.memory().Mem_AIW[static_cast<std::size_t>(n)]; }
};

constexpr const char* kCarPark = R"(
NETWORK 1
LD I0.0
A I0.1
O Q0.0
A I0.3
A I0.7
AN Q0.1
= Q0.0
NETWORK 2
LD I0.4
S M0.0 1
NETWORK 3
LD M0.0
AN I0.1
AN I0.4
O Q0.1
A I0.2
A I0.7
AN Q0.0
= Q0.1
LD Q0.1
R M0.0 1
NETWORK 4
LD I1.1
O Q0.7
A I1.3
A I1.7
AN Q0.6
= Q0.7
NETWORK 5
LD I1.4
S M0.1 1
NETWORK 6
LD M0.1
AN I1.1
AN I1.4
O Q0.6
A I1.2
A I1.7
AN Q0.7
= Q0.6
LD Q0.6
R M0.1 1
NETWORK 7
LDN I0.3
= Q0.2
LD I0.3
= Q0.3
LDN I1.3
= Q0.4
LD I1.3
= Q0.5
LD Q0.0
O Q0.1
= Q1.0
LD Q0.7
O Q0.6
= Q1.1
)";

TEST(TransportPrograms, TheCarParkLetsACarInAndOutAndClosesBothBarriersBehindIt) {
    Linked<ctr_Garage> plc(11, kCarPark);
    EXPECT_DOUBLE_EQ(plc.plant.passoAuto(), 80.8); // the speed slider at 8
    EXPECT_EQ(plc.inputRows(), ctr_Garage::kRest);
    EXPECT_EQ(plc.outputRows(), "0001010000000000"); // both traffic lights red
    plc.plant.nuovoIngresso();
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

constexpr const char* kElevator = R"(
NETWORK 1
LDN I0.0
R M1.0 4
S M1.0 1
LDN I0.1
R M1.0 4
S M1.1 1
LDN I0.2
R M1.0 4
S M1.2 1
LDN I0.3
R M1.0 4
S M1.3 1
NETWORK 2
LDB= MB0 0
AN M2.0
= M3.0
LD I0.5
O I1.5
A M3.0
S M0.0 1
LD I0.6
O I1.4
A M3.0
S M0.1 1
LD I0.7
O I1.3
A M3.0
S M0.2 1
LD I1.0
O I1.2
A M3.0
S M0.3 1
NETWORK 3
LD M0.0
AN I0.0
LD M0.1
AN I0.1
OLD
LD M0.2
AN I0.2
OLD
LD M0.3
AN I0.3
OLD
S M2.0 1
R M0.0 4
NETWORK 4
LD M0.3
AN M1.3
LD M0.2
LD M1.0
O M1.1
ALD
OLD
LD M0.1
A M1.0
OLD
A I0.4
A I1.1
AW< AIW0 +25600
AN Q0.1
= Q0.0
NETWORK 5
LD M0.0
AN M1.0
LD M0.1
LD M1.2
O M1.3
ALD
OLD
LD M0.2
A M1.3
OLD
A I0.4
A I1.1
AW< AIW0 +25600
AN Q0.0
= Q0.1
NETWORK 6
LD M2.0
AN T37
A I1.7
AN Q0.2
= Q0.3
LD M2.0
LDN I1.7
O T37
ALD
TON T37 30
LD M2.0
A T37
AN I0.4
AN Q0.3
= Q0.2
LD M2.0
A T37
A I0.4
R M2.0 1
NETWORK 7
LD M0.0
= Q0.4
LD M0.1
= Q0.5
LD M0.2
= Q0.6
LD M0.3
= Q0.7
LD M1.3
= Q1.0
LD M1.2
= Q1.1
LD M1.1
= Q1.2
LD M1.0
= Q1.3
LDW>= AIW0 +25600
= Q1.4
)";

TEST(TransportPrograms, TheElevatorAnswersACallOpensItsDoorsAndClosesThemAgain) {
    Linked<ctr_Ascensore> plc(14, kElevator);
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

constexpr const char* kPositionControl = R"(
NETWORK 1 // potenza: start SB3, stop SB4
LD I0.0
O Q0.2
A I0.1
= Q0.2
NETWORK 2 // errori: VW0 = SET - TP, VW2 = TP - SET
LD SM0.0
MOVW AIW2 VW0
-I AIW0 VW0
MOVW AIW0 VW2
-I AIW2 VW2
NETWORK 3 // avanti
LDN I0.4
AW> VW0 AIW4
LD I0.4
A I0.2
OLD
A Q0.2
A I0.6
AN Q0.1
= Q0.0
NETWORK 4 // indietro
LDN I0.4
AW> VW2 AIW4
LD I0.4
A I0.3
OLD
A Q0.2
A I0.5
AN Q0.0
= Q0.1
NETWORK 5 // velocita': 10 V lontano, 2 V vicino al riferimento
LD SM0.0
MOVW +6400 VW4
LDW> VW0 +640
OW> VW2 +640
O I0.4
MOVW +32000 VW4
LD SM0.0
MOVW VW4 AQW0
NETWORK 6 // lampade
LD Q0.2
AN Q0.0
AN Q0.1
= Q0.4
LDN I0.5
ON I0.6
= Q0.3
)";

TEST(TransportPrograms, ThePositionControlFollowsAqw0ToTheSetPointAndStopsInsideTheHysteresis) {
    Linked<ctr_Assi> plc(17, kPositionControl);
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

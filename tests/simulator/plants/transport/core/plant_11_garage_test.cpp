// Plant 11, automatic car park: barriers and their limit switches, the entering and leaving car
// runs with photocells and presence switches, the bays and the free-place counter, the thermal
// relays and Reset, on the virtual clock.
#include "simulator/plants/transport/core/plant_11_garage.h"

#include "common/core/virtual_clock.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace brenvik {
namespace {

constexpr const char* kOff = "0000000000000000";
constexpr const char* kKM1 = "1000000000000000"; // entry barrier opens
constexpr const char* kKM2 = "0100000000000000"; // entry barrier closes
constexpr const char* kKM3 = "0000000100000000"; // exit barrier opens
constexpr const char* kKM4 = "0000001000000000"; // exit barrier closes

struct GarageFixture : ::testing::Test {
    VirtualClock clock;
    ctr_Garage ga{clock};
    std::vector<std::string> changes;
    GarageFixture() {
        ga.Change = [this] { changes.push_back(ga.statoIngressi()); };
    }
    void ticks(int n) { clock.advanceMs(static_cast<std::int64_t>(n) * ctr_Garage::kTickMs); }
    char in(int k) const { return ga.statoIngressi()[static_cast<std::size_t>(k - 1)]; }
    void pressSB1() {
        ga.gesture("SB1", Gesture::Press);
        ga.gesture("SB1", Gesture::Release);
        ga.gesture("SB1", Gesture::Click);
    }
    // Calls a car, assigns it a bay and lets it in with the entry barrier held open; the barrier
    // closes again afterwards.
    void parkOneCar() {
        ga.nuovoIngresso();
        pressSB1();
        ga.setStatoUscite(kKM1);
        ticks(60);
        ga.setStatoUscite(kKM2);
        for (int i = 0; i < 200 && in(3) != '0'; ++i)
            ticks(1);
        ga.setStatoUscite(kOff);
    }
    // Sends the car of `bay` to the exit and lets it out with the exit barrier.
    void letOut(int bay) {
        ga.gesture('P' + std::to_string(bay), Gesture::Click);
        ticks(60);
        ga.setStatoUscite(kKM3);
        ticks(45);
        ga.setStatoUscite(kKM4);
        ticks(45);
        ga.setStatoUscite(kOff);
    }
};

TEST_F(GarageFixture, FirstOutputWriteAppliesEveryDeviceAndLaterWritesOnlyTheChangedOnes) {
    EXPECT_EQ(ga.statoIngressi(), ctr_Garage::kRest);
    EXPECT_TRUE(ga.lampLit(1)); // the designed traffic lights until the first write
    EXPECT_TRUE(ga.lampLit(4));
    ga.setStatoUscite(kOff);
    EXPECT_FALSE(ga.lampLit(1));
    EXPECT_FALSE(ga.lampLit(4));
    ga.setStatoUscite("0011110011111111"); // HL1..HL4, HL5, HL6; characters 11-16 change nothing
    for (int n = 1; n <= 6; ++n)
        EXPECT_TRUE(ga.lampLit(n)) << n;
    EXPECT_EQ(ga.statoIngressi(), ctr_Garage::kRest);
}

TEST_F(GarageFixture, EntryBarrierOpensAtTheSpeedStepAndReportsBothEndsWithActuatedSwitchesAtZero) {
    ga.setStatoUscite(kOff);
    ga.setStatoUscite(kKM1);
    EXPECT_EQ(in(6), '1'); // KM1's auxiliary contact inside the write
    EXPECT_EQ(ga.motorPicture(1), ctr_Garage::MotorPicture::Running);
    ticks(1);
    EXPECT_DOUBLE_EQ(ga.entryBarLeft(), 760);
    EXPECT_EQ(in(3), '1'); // SQ2 released at the first tick
    ticks(10);
    EXPECT_EQ(in(4), '1');
    ticks(1); // 1860: open
    EXPECT_EQ(in(4), '0');
    ga.setStatoUscite(kKM2);
    EXPECT_EQ(ga.statoIngressi().substr(5, 2), "01");
    ticks(1);
    EXPECT_EQ(in(4), '1');
    ticks(11);
    EXPECT_EQ(in(3), '0');
    EXPECT_DOUBLE_EQ(ga.entryBarLeft(), 660);
}

TEST_F(GarageFixture, BothContactorsOfOneBarrierCancelOutWithBothSwitchesReleased) {
    ga.setStatoUscite(kKM1);
    ticks(5);
    ga.setStatoUscite("1100000000000000");
    ticks(5);
    EXPECT_DOUBLE_EQ(ga.entryBarLeft(), 1160);
    EXPECT_EQ(in(3), '1');
    EXPECT_EQ(in(4), '1');
}

TEST_F(GarageFixture, SpeedSetsTheBarrierStepAndTheCarStepPlusEightTenths) {
    EXPECT_DOUBLE_EQ(ga.passoSbarra(), 100);
    EXPECT_DOUBLE_EQ(ga.passoAuto(), 80);
    ga.setSpeed("ME_Speed", 80);
    EXPECT_DOUBLE_EQ(ga.passoSbarra(), 80);
    EXPECT_DOUBLE_EQ(ga.passoAuto(), 80.8);
    ga.setSpeed("ME_Speed", 10);
    ga.setStatoUscite(kKM3);
    ticks(2);
    EXPECT_DOUBLE_EQ(ga.exitBarLeft(), 2920);
}

TEST_F(GarageFixture, AnEnteringCarCrossesB1AndSq1AndParksInTheLowestFreeBay) {
    ga.nuovoIngresso();
    EXPECT_EQ(in(2), '1');
    EXPECT_TRUE(ga.enteringCarVisible());
    EXPECT_TRUE(ga.entryStallTeal());
    EXPECT_FALSE(ga.nuovoIngressoEnabled());
    pressSB1();
    EXPECT_EQ(ga.postoIngresso(), 1);
    ga.setStatoUscite(kKM1);
    std::set<double> b1Tops;
    double sq1Off = 0;
    for (int i = 0; i < 60 && ga.enteringCarVisible(); ++i) {
        ticks(1);
        if (in(5) == '1') b1Tops.insert(ga.enteringCarTop());
        if (sq1Off == 0 && in(2) == '0') sq1Off = ga.enteringCarTop();
    }
    EXPECT_EQ(b1Tops, (std::set<double>{2900, 2980, 3060, 3140, 3220, 3300}));
    EXPECT_DOUBLE_EQ(sq1Off, 3700);
    EXPECT_FALSE(ga.enteringCarVisible());
    EXPECT_TRUE(ga.bayCarVisible(1));
    EXPECT_EQ(ga.postiLiberi(), 5);
    EXPECT_TRUE(ga.nuovoIngressoEnabled());
    EXPECT_FALSE(ga.ingressoInCorso());
    EXPECT_DOUBLE_EQ(ga.enteringCarTop(), ctr_Garage::kEntryHomeTop);
}

TEST_F(GarageFixture, ACarForTheLowerRowDrivesDownAtAFixedStepWhateverTheSpeed) {
    for (int i = 0; i < 3; ++i)
        parkOneCar();
    ga.setSpeed("ME_Speed", 100);
    ga.nuovoIngresso();
    pressSB1();
    EXPECT_EQ(ga.postoIngresso(), 4);
    ga.setStatoUscite(kKM1);
    for (int i = 0; i < 100 && ga.enteringCarTop() >= 2340; ++i)
        ticks(1);
    const double top = ga.enteringCarTop(); // in the aisle: each tick now 80 twips down the picture
    ticks(1);
    EXPECT_DOUBLE_EQ(ga.enteringCarTop(), top + 80);
    ticks(1);
    EXPECT_DOUBLE_EQ(ga.enteringCarTop(), top + 160);
    EXPECT_DOUBLE_EQ(ga.enteringCarLeft(), ctr_Garage::bayLeft(4));
    ticks(30);
    EXPECT_TRUE(ga.bayCarVisible(4));
}

TEST_F(GarageFixture, ALeavingCarWaitsAtSq4AndDrivesOutAcrossB2WhenTheExitBarrierOpens) {
    parkOneCar();
    ga.gesture("P1", Gesture::Click);
    EXPECT_FALSE(ga.bayCarVisible(1));
    EXPECT_TRUE(ga.bayOccupied(1)); // until it has left
    ticks(60);
    EXPECT_EQ(ga.leaving(), ctr_Garage::Leaving::AtExit);
    EXPECT_DOUBLE_EQ(ga.leavingCarTop(), ctr_Garage::kExitStopTop);
    EXPECT_EQ(in(10), '1');
    EXPECT_TRUE(ga.exitStallTeal());
    ga.setStatoUscite(kKM3);
    std::set<double> b2Tops;
    for (int i = 0; i < 60 && ga.leavingCarVisible(); ++i) {
        ticks(1);
        if (in(13) == '1') b2Tops.insert(ga.leavingCarTop());
    }
    EXPECT_EQ(b2Tops, (std::set<double>{-180, -100, -20, 60, 140, 220}));
    EXPECT_EQ(in(10), '0');
    EXPECT_EQ(in(13), '0');
    EXPECT_FALSE(ga.bayOccupied(1));
    EXPECT_EQ(ga.postiLiberi(), 6);
    EXPECT_FALSE(ga.uscitaInCorso());
}

TEST_F(GarageFixture, OnlyOneCarLeavesAtATimeAndAFreeBayCannotBeSentOut) {
    parkOneCar();
    parkOneCar();
    ga.gesture("P1", Gesture::Click);
    ga.gesture("P2", Gesture::Click);
    EXPECT_EQ(ga.postoUscita(), 1);
    EXPECT_TRUE(ga.bayCarVisible(2));
    ticks(60);
    letOut(1);
    ga.gesture("P1", Gesture::Click); // now free
    EXPECT_FALSE(ga.uscitaInCorso());
    EXPECT_EQ(ga.postiOccupati(), 1);
}

TEST_F(GarageFixture, ASixthCarFillsTheCarParkAndAFurtherCarWaitsWithoutABay) {
    for (int i = 0; i < 6; ++i)
        parkOneCar();
    EXPECT_EQ(ga.postiLiberi(), 0);
    EXPECT_TRUE(ga.occupato());
    EXPECT_TRUE(ga.nuovoIngressoEnabled());
    ga.nuovoIngresso();
    EXPECT_EQ(in(2), '1');
    pressSB1();
    EXPECT_FALSE(ga.ingressoInCorso());
    ga.setStatoUscite(kKM1);
    ticks(60);
    EXPECT_TRUE(ga.enteringCarVisible()); // still waiting at the entry
    EXPECT_EQ(ga.postiOccupati(), 6);
    ga.setStatoUscite(kOff);
    letOut(3);
    EXPECT_FALSE(ga.occupato());
    EXPECT_EQ(ga.postiLiberi(), 1);
}

TEST_F(GarageFixture, BarriersOpenedWithNoCarWaitingMoveNoHiddenCarAndKeepTheCounterInRange) {
    // SB1 before any call assigns nothing; the barrier held open moves no car.
    pressSB1();
    EXPECT_FALSE(ga.ingressoInCorso());
    parkOneCar();
    // A bay assigned with no car at the entry, then the entry barrier held open for long.
    pressSB1();
    EXPECT_TRUE(ga.ingressoInCorso());
    ga.setStatoUscite(kKM1);
    ticks(100);
    EXPECT_FALSE(ga.enteringCarVisible());
    EXPECT_DOUBLE_EQ(ga.enteringCarTop(), ctr_Garage::kEntryHomeTop);
    EXPECT_EQ(ga.postiOccupati(), 1);
    ga.setStatoUscite(kOff);
    // The exit barrier held open with no car at SQ4.
    ga.setStatoUscite(kKM3);
    ticks(100);
    EXPECT_EQ(ga.postiOccupati(), 1);
    EXPECT_TRUE(ga.bayCarVisible(1));
    EXPECT_EQ(in(13), '0');
    // A car on its way to the exit waits for SQ4 before it drives out of the open barrier.
    ga.gesture("P1", Gesture::Click);
    ticks(1);
    EXPECT_EQ(ga.leaving(), ctr_Garage::Leaving::ToAisle);
    ticks(100);
    EXPECT_EQ(ga.postiOccupati(), 0);
    EXPECT_EQ(ga.postiLiberi(), 6);
    // The next car called is the one that enters, into the bay assigned before.
    ga.setStatoUscite(kOff);
    parkOneCar();
    EXPECT_EQ(ga.postiOccupati(), 1);
}

TEST_F(GarageFixture, ClickingAMotorTripsAndResetsItsThermalRelayWithoutStoppingTheBarrier) {
    ga.setStatoUscite(kKM3);
    ga.gesture("FR2", Gesture::Click);
    EXPECT_EQ(in(16), '0');
    EXPECT_EQ(ga.motorPicture(2), ctr_Garage::MotorPicture::Tripped);
    ticks(2);
    EXPECT_DOUBLE_EQ(ga.exitBarLeft(), 2740);
    ga.gesture("FR2", Gesture::Click);
    EXPECT_EQ(in(16), '1');
    ga.gesture("FR1", Gesture::Click);
    EXPECT_EQ(in(8), '0');
}

TEST_F(GarageFixture, ResetEmptiesTheCarParkAndPublishesTheRestInputs) {
    parkOneCar();
    ga.nuovoIngresso();
    ga.gesture("FR1", Gesture::Click);
    ga.setStatoUscite("0000000100000000"); // exit barrier opening
    ticks(3);
    changes.clear();
    ga.reset();
    EXPECT_EQ(ga.statoIngressi(), ctr_Garage::kRest);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back(), ctr_Garage::kRest);
    EXPECT_EQ(ga.postiLiberi(), 6);
    EXPECT_FALSE(ga.bayCarVisible(1));
    EXPECT_FALSE(ga.enteringCarVisible());
    EXPECT_DOUBLE_EQ(ga.exitBarLeft(), ctr_Garage::kExitBarClosed);
    EXPECT_FALSE(ga.thermalTripped(1));
    EXPECT_TRUE(ga.nuovoIngressoEnabled());
    ticks(10);
    EXPECT_DOUBLE_EQ(ga.exitBarLeft(), ctr_Garage::kExitBarClosed); // KM3 switched off by Reset

    // With no contactor on, the rest inputs are published too.
    ga.nuovoIngresso();
    changes.clear();
    ga.gesture("cmdReset", Gesture::Click);
    EXPECT_EQ(changes, (std::vector<std::string>{ctr_Garage::kRest}));
}

TEST_F(GarageFixture, ABarrierKeptMovingStopsAtTheEdgeOfTheSixteenBitRange) {
    ga.setStatoUscite(kKM1);
    ticks(1000);
    EXPECT_DOUBLE_EQ(ga.entryBarLeft(), 32767);
    ga.setStatoUscite(kKM3);
    ticks(1000);
    EXPECT_DOUBLE_EQ(ga.exitBarLeft(), -32768);
    EXPECT_EQ(in(12), '0');
}

} // namespace
} // namespace brenvik

// Plants 02, 03, 08 and 09 linked to a running CPU with real LED rows: instruction-list programs
// drive them, gestures and the plants' own timers come back as inputs, all on the virtual clock.
#include "simulator/plants/level_gate/core/plant_08_level.h"
#include "simulator/plants/level_gate/core/plant_09_gate.h"
#include "simulator/plants/motor_starters/core/plant_02_st.h"
#include "simulator/plants/motor_starters/core/plant_03_st2.h"

#include "simulator/plants/plant_harness.h"

#include <memory>

namespace brenvik {
namespace {

// A CPU with its four LED rows, a plant of type P linked as the plant menu and window link it.
template <class P> struct Linked : PlantHarness {
    P& plant;

    Linked(int number, std::string_view program) : plant(loadAndLink(number, program)) {
        control.setMode(RunMode::Continuo);
        EXPECT_TRUE(control.run());
        scans(2);
    }

    P& loadAndLink(int number, std::string_view program) {
        load(program);
        return linkNew<P>(number);
    }

    // Plant time and PLC scans interleaved: 10 ms of time, then a scan, for `ms` milliseconds.
    void runFor(int ms) {
        for (int t = 0; t < ms; t += 10) {
            clock.advanceMs(10);
            scans(1);
        }
    }
    // A momentary gesture between two program lines, held for two scans.
    void tap(std::string_view element) {
        ASSERT_TRUE(plant.gesture(element, Gesture::Press));
        scans(2);
        ASSERT_TRUE(plant.gesture(element, Gesture::Release));
        scans(2);
    }
    void click(std::string_view element) {
        ASSERT_TRUE(plant.gesture(element, Gesture::Click));
        scans(2);
    }
};

// Star-delta start: KM1 self-held, three seconds in star, then delta; KM2 and KM3 interlocked
// through their auxiliary contacts; stop, thermal relay and emergency drop everything.
constexpr const char* kStarDelta = R"(
LD I0.1
O Q0.0
A I0.0
A I0.5
A I0.6
= Q0.0
LD Q0.0
TON T37, 30
LD Q0.0
AN T37
AN I0.3
= Q0.1
LD Q0.0
A T37
AN I0.4
= Q0.2
LDN Q0.0
= Q0.3
LD Q0.1
= Q0.4
LD Q0.2
= Q0.5
LDN I0.5
= Q0.6
)";

TEST(Plant02Program, StarThenDeltaAfterTheTimerAndStopOnThermalTrip) {
    Linked<ST> plc(2, kStarDelta);
    EXPECT_TRUE(plc.plant.lamp("HL2")->lit());
    plc.tap("SB2");
    EXPECT_EQ(plc.plant.motorM1(), StarDeltaMotor::Star);
    EXPECT_EQ(plc.plant.statoIngressi(), "1010111000000000");
    EXPECT_EQ(plc.inputRows(), "1010111000000000");
    EXPECT_TRUE(plc.plant.lamp("HL3")->lit());
    plc.runFor(2800);
    EXPECT_EQ(plc.plant.motorM1(), StarDeltaMotor::Star);
    plc.runFor(400);
    EXPECT_EQ(plc.plant.motorM1(), StarDeltaMotor::Delta);
    EXPECT_EQ(plc.plant.statoIngressi(), "1011011000000000");
    EXPECT_TRUE(plc.plant.lamp("HL4")->lit());
    EXPECT_FALSE(plc.plant.lamp("HL3")->lit());

    plc.click("FR");
    EXPECT_EQ(plc.plant.motorM1(), StarDeltaMotor::Stopped);
    EXPECT_EQ(plc.inputRows(), "1000001000000000");
    EXPECT_TRUE(plc.plant.lamp("HL1")->lit());
    EXPECT_TRUE(plc.plant.lamp("HL2")->lit());
}

// Two units: M1 star-delta as above, M2 (KM4) started by SB3 only once M1 runs in delta.
constexpr const char* kTwoUnits = R"(
LD I0.1
O Q0.0
A I0.0
A I1.0
A I0.5
= Q0.0
LD Q0.0
TON T37, 20
LD Q0.0
AN T37
AN I0.6
= Q0.1
LD Q0.0
A T37
AN I0.7
= Q0.2
LD I0.3
O Q0.3
A I0.6
A I0.0
A I1.1
A I0.5
= Q0.3
LDN Q0.0
= Q0.4
LD Q0.0
= Q0.5
LDN Q0.3
= Q0.6
LD Q0.3
= Q0.7
LDN I1.0
= Q1.0
LDN I1.1
= Q1.1
)";

TEST(Plant03Program, SecondUnitStartsOnlyAfterTheFirstRunsInDelta) {
    Linked<ST2> plc(3, kTwoUnits);
    plc.tap("SB3"); // refused: M1 is not in delta
    EXPECT_FALSE(plc.plant.motorM2Running());
    plc.tap("SB2");
    EXPECT_EQ(plc.plant.motorM1(), StarDeltaMotor::Star);
    plc.runFor(2200);
    EXPECT_EQ(plc.plant.motorM1(), StarDeltaMotor::Delta);
    plc.tap("SB3");
    EXPECT_TRUE(plc.plant.motorM2Running());
    EXPECT_EQ(plc.inputRows(), "1010111011000000");
    EXPECT_TRUE(plc.plant.lamp("HL6")->lit());

    plc.click("FR2"); // M2's relay stops M2 only
    EXPECT_FALSE(plc.plant.motorM2Running());
    EXPECT_EQ(plc.plant.motorM1(), StarDeltaMotor::Delta);
    EXPECT_TRUE(plc.plant.lamp("HL4")->lit());
    plc.tap("SB1");
    EXPECT_EQ(plc.plant.motorM1(), StarDeltaMotor::Stopped);
    EXPECT_EQ(plc.inputRows(), "1000010010000000");
}

TEST(Plant03Program, ClearingThePanelSwitchesSendsThePlantInputsAtOnce) {
    Linked<ST2> plc(3, kTwoUnits);
    plc.session->setUsaSimulatore(true);
    EXPECT_TRUE(plc.panel.panelInputs());
    plc.si0.setStato_I("00000000");           // the panel switches drive the inputs meanwhile
    plc.plant.gesture("FR1", Gesture::Click); // not forwarded while the box is ticked
    EXPECT_EQ(plc.inputRows(), "0000000011000000");
    plc.session->setUsaSimulatore(false);
    EXPECT_FALSE(plc.panel.panelInputs());
    EXPECT_EQ(plc.inputRows(), "1000010001000000");
    plc.scans(2);
    EXPECT_TRUE(plc.plant.lamp("HL1")->lit());
}

// Manual mode: SA2 fills the loading tank until SL1, SA4 pumps while the loading tank is not empty,
// the main tank not full and the relay not tripped.
constexpr const char* kLevels = R"(
LD I1.0
A I0.0
= Q0.0
LD I1.2
A I0.1
A I0.5
A I0.2
= Q0.1
LD Q0.1
= Q0.3
LDN I0.2
= Q0.4
LDN I0.1
= Q0.5
)";

TEST(Plant08Program, FillUntilMaximumThenPumpUntilTheLoadingTankIsEmpty) {
    Linked<Ctr_Level0> plc(8, kLevels);
    plc.click("SA2");
    EXPECT_TRUE(plc.plant.inletOpen());
    plc.runFor(46 * 200);
    EXPECT_FALSE(plc.plant.inletOpen()); // SL1 closed the valve at 833
    EXPECT_EQ(plc.plant.livelloCarico(), 833);
    plc.click("SA2");
    plc.click("SA4");
    EXPECT_TRUE(plc.plant.pompaOn());
    EXPECT_TRUE(plc.plant.hl(1).lit());
    plc.runFor(158 * 200);
    EXPECT_FALSE(plc.plant.pompaOn());
    EXPECT_EQ(plc.plant.livelloCarico(), 43);
    EXPECT_EQ(plc.plant.livelloPrincipale(), 165 + 158 * 5);
    EXPECT_EQ(plc.inputRows(), "1011010100110000"); // SL2 and SL4 at "0", SA4 on
    EXPECT_TRUE(plc.plant.hl(3).lit());
    plc.runFor(2000);
    EXPECT_EQ(plc.plant.livelloPrincipale(), 165 + 158 * 5);
}

TEST(Plant08Program, ThermalTripStopsThePumpThroughTheProgram) {
    Linked<Ctr_Level0> plc(8, kLevels);
    plc.click("SA4");
    plc.runFor(1000);
    EXPECT_EQ(plc.plant.livelloPrincipale(), 190);
    plc.click("FR1");
    EXPECT_FALSE(plc.plant.pompaOn());
    EXPECT_TRUE(plc.plant.hl(2).lit());
    plc.runFor(1000);
    EXPECT_EQ(plc.plant.livelloPrincipale(), 190);
}

// Gate: SB2 or SA_1 opens until SQ1, SA_2 closes until SQ2; each held through its contactor's
// auxiliary contact; the photocell and the safety edge stop the closing; KM1 and KM2 interlocked.
constexpr const char* kGate = R"(
LD I1.2
O I0.7
O I0.4
A I0.0
A I0.5
AN Q0.2
= Q0.3
LD I1.0
O I0.3
A I0.2
AN I0.1
A I0.6
A I0.5
AN Q0.3
= Q0.2
LD SM0.0
= Q0.0
LD Q0.2
O Q0.3
= Q0.1
)";

TEST(Plant09Program, OpensToSq1AndClosesToSq2HeldByTheAuxiliaryContacts) {
    Linked<Ctr_Canc> plc(9, kGate);
    EXPECT_TRUE(plc.plant.beamShown());
    plc.tap("SB2");
    EXPECT_TRUE(plc.plant.km2().energised());
    EXPECT_TRUE(plc.plant.movementLamp());
    plc.runFor(4500);
    EXPECT_FALSE(plc.plant.km2().energised());
    EXPECT_EQ(plc.plant.posizioneCancello(), 3570);
    EXPECT_EQ(plc.inputRows(), "0010011000010000");
    EXPECT_FALSE(plc.plant.movementLamp());

    plc.tap("SA_2");
    plc.runFor(1500);
    EXPECT_TRUE(plc.plant.km1().energised());
    ASSERT_TRUE(plc.plant.gesture("B", Gesture::Press)); // someone in the beam
    plc.scans(2);
    EXPECT_FALSE(plc.plant.km1().energised());
    const int stopped = plc.plant.posizioneCancello();
    EXPECT_GT(stopped, 1260);
    EXPECT_LT(stopped, 3570);
    plc.runFor(500);
    EXPECT_EQ(plc.plant.posizioneCancello(), stopped);
    EXPECT_EQ(plc.inputRows().substr(0, 3), "111"); // between the ends, beam interrupted
    ASSERT_TRUE(plc.plant.gesture("B", Gesture::Release));
    plc.tap("SA_2");
    plc.runFor(4000);
    EXPECT_FALSE(plc.plant.km1().energised());
    EXPECT_EQ(plc.plant.posizioneCancello(), 1260);
    EXPECT_EQ(plc.inputRows(), Ctr_Canc::kRest);
}

} // namespace
} // namespace brenvik

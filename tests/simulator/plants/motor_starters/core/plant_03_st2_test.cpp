// Plant 03, two-unit automatic cycle: the second motor, the two thermal relays and the wiring of
// the four contactors and six lamps of the control ST2.
#include "simulator/plants/motor_starters/core/plant_03_st2.h"

#include "simulator/plants/plant_change_fixture.h"
#include "simulator/plants/plant_harness.h"

namespace brenvik {
namespace {

using St2Fixture = PlantChangeFixture<ST2>;

TEST_F(St2Fixture, EachInputElementDrivesOnlyItsOwnCharacter) {
    const GestureCase cases[] = {
        {"SB1", Gesture::Press, Gesture::Release, "0000010011000000"},
        {"SB2", Gesture::Press, Gesture::Release, "1100010011000000"},
        {"SB3", Gesture::Press, Gesture::Release, "1001010011000000"},
        {"SB4", Gesture::Press, Gesture::Release, "1000000011000000"},
        {"FR1", Gesture::Click, Gesture::Click, "1000010001000000"},
        {"FR2", Gesture::Click, Gesture::Click, "1000010010000000"},
    };
    expectGestureCases(cases);
    st.gesture("FR1", Gesture::Click);
    EXPECT_TRUE(st.relay("FR1")->tripped());
    EXPECT_FALSE(st.relay("FR2")->tripped());
}

TEST_F(St2Fixture, ContactorsDriveBothMotorsAndTheirAuxiliaryContacts) {
    struct Case {
        const char* outputs;
        StarDeltaMotor m1;
        bool m2;
        const char* inputs;
    };
    const Case cases[] = {
        {"0001000000000000", StarDeltaMotor::Stopped, true, "1000110011000000"}, // KM4 alone
        {"1101000000000000", StarDeltaMotor::Star, true, "1010110111000000"},    // star and M2
        {"1011000000000000", StarDeltaMotor::Delta, true, "1010111011000000"},   // delta and M2
        {"1010000000000000", StarDeltaMotor::Delta, false, "1010011011000000"},
        {"0000000000000000", StarDeltaMotor::Stopped, false, ST2::kRest},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outputs);
        st.setStatoUscite(c.outputs);
        EXPECT_EQ(st.motorM1(), c.m1);
        EXPECT_EQ(st.motorM2Running(), c.m2);
        EXPECT_EQ(st.statoIngressi(), c.inputs);
    }
}

TEST_F(St2Fixture, OneWriteNotifiesOncePerChangedAuxiliaryInContactorOrder) {
    st.setStatoUscite("0000000000000000");
    changes.clear();
    st.setStatoUscite("1111000000000000");
    EXPECT_EQ(changes, (std::vector<std::string>{"1010010011000000", "1010011011000000", "1010011111000000",
                                                 "1010111111000000"}));
}

TEST_F(St2Fixture, LampsFollowTheirOutputs) {
    struct Case {
        int character;
        const char* lamp;
    };
    const Case cases[] = {{5, "HL2"}, {6, "HL3"}, {7, "HL5"}, {8, "HL6"}, {9, "HL1"}, {10, "HL4"}};
    for (const auto& c : cases) {
        std::string out(16, '0');
        out[static_cast<std::size_t>(c.character - 1)] = '1';
        st.setStatoUscite(out);
        for (const char* label : {"HL1", "HL2", "HL3", "HL4", "HL5", "HL6"})
            EXPECT_EQ(st.lamp(label)->lit(), std::string(label) == c.lamp) << c.character << " " << label;
    }
}

TEST_F(St2Fixture, DoubleClickOnKm4StartsM2UntilTheNextWrite) {
    ASSERT_TRUE(st.gesture("KM4", Gesture::DoubleClick));
    EXPECT_TRUE(st.motorM2Running());
    EXPECT_EQ(st.statoIngressi(), "1000110011000000");
    st.setStatoUscite("0000000000000000");
    EXPECT_FALSE(st.motorM2Running());
    EXPECT_EQ(st.statoIngressi(), ST2::kRest);
}

TEST_F(St2Fixture, UnusedInputCharactersStayZero) {
    st.setStatoUscite("1111111111111111");
    for (const char* e : {"SB1", "SB2", "SB3", "SB4"})
        st.gesture(e, Gesture::Press);
    st.gesture("FR1", Gesture::Click);
    st.gesture("FR2", Gesture::Click);
    EXPECT_EQ(st.statoIngressi().substr(10), "000000");
}

// Linked to a running CPU with real LED rows on the shared harness: an instruction-list program
// drives the plant and its contacts come back as inputs, all on the virtual clock.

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
    LinkedPlant<ST2> plc(3, kTwoUnits);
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
    LinkedPlant<ST2> plc(3, kTwoUnits);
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

} // namespace
} // namespace brenvik

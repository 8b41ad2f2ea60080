// Plant 03, two-unit automatic cycle: the second motor, the two thermal relays and the wiring of
// the four contactors and six lamps of the control ST2.
#include "simulator/plants/motor_starters/core/plant_03_st2.h"

#include "simulator/plants/plant_change_fixture.h"

namespace brenvik {
namespace {

using St2Fixture = PlantChangeFixture<ST2>;

// Drives the two-unit plant ST2 through the change fixture. Six input elements each own one
// character. Four contactors turn output writes into the star-delta motor M1, the motor M2 and
// auxiliary input characters, and six lamps follow their outputs. One write notifies once for each
// auxiliary it changes.
TEST_F(St2Fixture, EachInputElementDrivesOnlyItsOwnCharacter) {
    // With rest string 1000010011000000, SB1, SB4, FR1 and FR2 hold characters 1, 6, 9 and 10
    // closed at rest, while SB2 and SB3 close characters 2 and 4 when pressed.
    const GestureCase cases[] = {
        {"SB1", Gesture::Press, Gesture::Release, "0000010011000000"},
        {"SB2", Gesture::Press, Gesture::Release, "1100010011000000"},
        {"SB3", Gesture::Press, Gesture::Release, "1001010011000000"},
        {"SB4", Gesture::Press, Gesture::Release, "1000000011000000"},
        {"FR1", Gesture::Click, Gesture::Click, "1000010001000000"},
        {"FR2", Gesture::Click, Gesture::Click, "1000010010000000"},
    };
    expectGestureCases(cases);
    // Each relay case clicks twice, which leaves both relays reset; one more click trips FR1
    // alone.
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
    // Outputs 1 to 4 drive KM1, KM2, KM3 and KM4, whose auxiliaries sit on input characters 3, 8,
    // 7 and 5; in every case M2 follows output 4.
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
    // Auxiliaries 3, 7, 8 and 5 change in turn, so the contactors go in the order KM1, KM3, KM2,
    // KM4, and each notification carries the inputs reached so far.
    EXPECT_EQ(changes, (std::vector<std::string>{"1010010011000000", "1010011011000000", "1010011111000000",
                                                 "1010111111000000"}));
}

TEST_F(St2Fixture, LampsFollowTheirOutputs) {
    struct Case {
        int character;
        const char* lamp;
    };
    // Output characters 5 to 10 light HL2, HL3, HL5, HL6, HL1 and HL4.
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
    // Forcing KM4 runs M2 and closes its auxiliary on input character 5 without any output write.
    ASSERT_TRUE(st.gesture("KM4", Gesture::DoubleClick));
    EXPECT_TRUE(st.motorM2Running());
    EXPECT_EQ(st.statoIngressi(), "1000110011000000");
    // The next write ends the forcing.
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
    // substr(10) is characters 11 to 16, which no element drives.
    EXPECT_EQ(st.statoIngressi().substr(10), "000000");
}

} // namespace
} // namespace brenvik

// Plant 02, star-delta starter: buttons, relay, contactors with their auxiliary contacts, the
// motor picture and the change notifications of the control ST.
#include "simulator/plants/motor_starters/core/plant_02_st.h"

#include "simulator/plants/plant_change_fixture.h"

namespace brenvik {
namespace {

using StFixture = PlantChangeFixture<ST>;

// Drives the star-delta plant ST through the change fixture, which records the input string at
// each Change notification. Gestures set single input characters, and output writes drive three
// contactors, whose auxiliaries show in the inputs, as well as the lamps and the motor picture.
// The tests fix which writes notify, in what order, and which gestures are refused.
TEST_F(StFixture, ButtonsAndRelaySetTheirCharacterAndNotifyEachChange) {
    const GestureCase cases[] = {
        {"SB1", Gesture::Press, Gesture::Release, "0000011000000000"},
        {"SB2", Gesture::Press, Gesture::Release, "1100011000000000"},
        {"SB3", Gesture::Press, Gesture::Release, "1000010000000000"},
        {"FR", Gesture::Click, Gesture::Click, "1000001000000000"},
    };
    expectGestureCases(cases);
    // FR answers clicks only, so a press is refused and nothing changes.
    EXPECT_FALSE(st.gesture("FR", Gesture::Press));
    // An element the plant does not have is refused the same way.
    EXPECT_FALSE(st.gesture("SB9", Gesture::Press));
}

TEST_F(StFixture, StarToDeltaChangeOverReportsEachContactorInsideTheWrite) {
    // KM1 and KM2 on gives star, and their auxiliaries set input characters 3 and 5 on top of the
    // rest string.
    st.setStatoUscite("1100000000000000");
    EXPECT_EQ(st.motorM1(), StarDeltaMotor::Star);
    EXPECT_EQ(st.statoIngressi(), "1010111000000000");

    changes.clear();
    st.setStatoUscite("1010000000000000");
    // KM3 closes first (all three auxiliaries "1"), then KM2 opens.
    EXPECT_EQ(changes, (std::vector<std::string>{"1011111000000000", "1011011000000000"}));
    EXPECT_EQ(st.motorM1(), StarDeltaMotor::Delta);
    // Contactor 1 is closed and contactor 2 de-energised after this write, so indexes 1 and 2
    // follow KM3 and KM2, the order the notifications came in.
    EXPECT_TRUE(st.contactor(0).coilRed());
    EXPECT_TRUE(st.contactor(1).auxClosed());
    EXPECT_FALSE(st.contactor(2).energised());
}

TEST_F(StFixture, MotorPictureFollowsTheContactorCombination) {
    struct Case {
        const char* outputs;
        StarDeltaMotor motor;
        const char* inputs;
    };
    // Outputs 1 to 3 drive KM1 to KM3, whose auxiliaries land on input characters 3, 5 and 4; any
    // contactor on its own leaves the motor stopped.
    const Case cases[] = {
        {"0000000000000000", StarDeltaMotor::Stopped, "1000011000000000"},
        {"1000000000000000", StarDeltaMotor::Stopped, "1010011000000000"},
        {"1110000000000000", StarDeltaMotor::Delta, "1011111000000000"},   // all three: delta, no fault
        {"0100000000000000", StarDeltaMotor::Stopped, "1000111000000000"}, // star without line
        {"0010000000000000", StarDeltaMotor::Stopped, "1001011000000000"}, // delta without line
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outputs);
        st.setStatoUscite(c.outputs);
        EXPECT_EQ(st.motorM1(), c.motor);
        EXPECT_EQ(st.statoIngressi(), c.inputs);
    }
}

TEST_F(StFixture, LampsFollowTheirOutputsAndLightOnlyForOne) {
    struct Case {
        int character;
        const char* lamp;
    };
    // Output characters 4 to 7 light HL2, HL3, HL4 and HL1 in that order.
    const Case cases[] = {{4, "HL2"}, {5, "HL3"}, {6, "HL4"}, {7, "HL1"}};
    for (const auto& c : cases) {
        std::string out(16, '0');
        out[static_cast<std::size_t>(c.character - 1)] = '1';
        st.setStatoUscite(out);
        for (const char* label : {"HL1", "HL2", "HL3", "HL4"})
            EXPECT_EQ(st.lamp(label)->lit(), std::string(label) == c.lamp) << c.character << " " << label;
    }
    // Only '1' lights a lamp, so 'x' on character 4 leaves HL2 dark.
    st.setStatoUscite("000x000000000000");
    EXPECT_FALSE(st.lamp("HL2")->lit());
}

TEST_F(StFixture, DoubleClickForcesAContactorUntilTheNextWrite) {
    st.setStatoUscite("0000000000000000");
    // A double-click forces the contactor closed, whatever the last output write said.
    ASSERT_TRUE(st.gesture("KM1", Gesture::DoubleClick));
    ASSERT_TRUE(st.gesture("KM3", Gesture::DoubleClick));
    EXPECT_EQ(st.motorM1(), StarDeltaMotor::Delta);
    EXPECT_EQ(st.statoIngressi(), "1011011000000000");
    // The next output write ends the forcing, and the contactors follow the written characters
    // again.
    st.setStatoUscite("0000000000000000");
    EXPECT_EQ(st.motorM1(), StarDeltaMotor::Stopped);
    EXPECT_EQ(st.statoIngressi(), ST::kRest);
    // A contactor refuses a single click.
    EXPECT_FALSE(st.gesture("KM1", Gesture::Click));
}

TEST_F(StFixture, OnlyTheFirstWriteNotifiesWithoutAContactChange) {
    // Character 4 drives only a lamp, yet this first write still notifies once.
    st.setStatoUscite("0001000000000000");
    EXPECT_EQ(changes.size(), 1u);
    // Later writes that move no contact stay silent, whether they change a lamp or repeat the same
    // string.
    st.setStatoUscite("0000100000000000");
    st.setStatoUscite("0000100000000000");
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(StFixture, UnusedInputCharactersStayZero) {
    st.setStatoUscite("1111111111111111");
    for (const char* e : {"SB1", "SB2", "SB3"})
        st.gesture(e, Gesture::Press);
    st.gesture("FR", Gesture::Click);
    // substr(7) is characters 8 to 16, which no element drives.
    EXPECT_EQ(st.statoIngressi().substr(7), "000000000");
}

} // namespace
} // namespace brenvik

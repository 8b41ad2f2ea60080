// Building blocks of the plant controls: contacts at rest and actuated, contactor characters,
// lamps, and the changed-only output write.
#include "simulator/plants/parts/core/control_blocks.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace brenvik {
namespace {

// Checks the building blocks on bare sixteen-character strings. Each part writes only the 1-based
// character it is given, and normally closed contacts rest at '1'. Contactors and lamps each
// decode one output character. ChangedOnlyOutputs passes decoded characters to a setter: all of
// them on the first write, then only those that changed.
TEST(PushButton, NormallyOpenAndClosedButtonsDriveTheirOwnCharacterOnly) {
    std::string s = "1000000000000000";
    // Character 3 is index 2; pressing writes '1' there for a normally open button and '0' for a
    // normally closed one.
    PushButton no{3, Contact::NormallyOpen};
    PushButton nc{1, Contact::NormallyClosed};
    no.press(s);
    EXPECT_EQ(s, "1010000000000000");
    nc.press(s);
    EXPECT_EQ(s, "0010000000000000");
    EXPECT_TRUE(nc.pressed());
    no.release(s);
    nc.release(s);
    EXPECT_EQ(s, "1000000000000000");
    EXPECT_FALSE(no.pressed());
}

TEST(ThermalRelay, EachClickTogglesTripAndItsClosedContact) {
    std::string s = "0000010000000000";
    ThermalRelay fr{6};
    fr.click(s);
    EXPECT_TRUE(fr.tripped());
    EXPECT_EQ(s, "0000000000000000");
    fr.click(s);
    EXPECT_FALSE(fr.tripped());
    EXPECT_EQ(s, "0000010000000000");
}

TEST(Contactor, OnlyZeroDeEnergisesAndTheAuxiliaryContactFollows) {
    // Every character except '0' energises, including 'x' and '\0'.
    const std::vector<std::pair<char, bool>> cases = {{'0', false}, {'1', true}, {'x', true}, {'\0', true}};
    for (const auto& [c, on] : cases) {
        std::string s(16, '0');
        Contactor km{5};
        km.set(c, s);
        EXPECT_EQ(km.energised(), on) << int(c);
        EXPECT_EQ(km.coilRed(), on);
        EXPECT_EQ(km.auxClosed(), on);
        // Character 5 is index 4, where the auxiliary contact writes.
        EXPECT_EQ(s[4], on ? '1' : '0');
    }
}

TEST(Contactor, ForcedOpeningKeepsTheCoilMarkerAndTheNextSetEndsIt) {
    std::string s(16, '0');
    Contactor km{3};
    km.set('1', s);
    // Forcing opens the auxiliary and clears its character, but the coil keeps its energised
    // marker until the next set.
    km.forceOpen(s);
    EXPECT_FALSE(km.showsClosed());
    EXPECT_FALSE(km.auxClosed());
    EXPECT_TRUE(km.coilRed());
    EXPECT_EQ(s[2], '0');
    km.set('1', s);
    EXPECT_TRUE(km.showsClosed());
    EXPECT_EQ(s[2], '1');
}

TEST(Lamp, OnlyOneLightsIt) {
    Lamp l;
    for (char c : {'1', '0', '2', 'a'}) {
        l.set(c);
        EXPECT_EQ(l.lit(), c == '1') << c;
    }
}

TEST(ChangedOnlyOutputs, FirstWriteCallsEverySetterLaterOnlyChangedOnes) {
    ChangedOnlyOutputs outs{5};
    std::vector<std::pair<int, char>> calls;
    auto rec = [&](int k, char c) { calls.emplace_back(k, c); };
    outs.apply("1000000000000000", rec);
    EXPECT_EQ(calls.size(), 5u);
    calls.clear();
    outs.apply("1100000000000000", rec);
    // The setter receives the 1-based character number, here 2.
    EXPECT_EQ(calls, (std::vector<std::pair<int, char>>{{2, '1'}}));
    calls.clear();
    outs.apply("1100011111111111", rec); // characters beyond n are not decoded
    EXPECT_TRUE(calls.empty());
    // Character 1 is still '1', so the only change is character 2 going to '0'.
    outs.apply("1", rec); // a short string reads as "0" where it ends
    EXPECT_EQ(calls, (std::vector<std::pair<int, char>>{{2, '0'}}));
}

} // namespace
} // namespace brenvik

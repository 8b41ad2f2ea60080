/*
 * Checks the eight-LED rows for inputs and outputs: a state string lights its LEDs and yields a
 * byte and a reversed string. Change fires inside the setter only when the state differs from the
 * last report, and onDisplay fires only when the lit LEDs change. A virtual clock drives the
 * running-light animation, and a Recorder attached to a row logs each report as state/byte.
 */
#include "simulator/cpu/core/led_row.h"

#include "common/core/virtual_clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace brenvik;

namespace {

// Reads the eight LEDs in order, LED 0 first, as a string of '1' and '0'.
std::string litPattern(const LedRow& row) {
    std::string s;
    for (int k = 0; k < 8; ++k)
        s += row.lit(k) ? '1' : '0';
    return s;
}

struct Recorder {
    std::vector<std::string> seen;
    void attach(LedI& row) {
        // The callback captures the row by reference, so the row must outlive every call to
        // Change.
        row.Change = [this, &row] { seen.push_back(row.Stato_I() + "/" + std::to_string(row.Stato_IB())); };
    }
};

} // namespace

TEST(LedRow, SettingAStateLightsItsOnesAndDerivesByteAndReversedString) {
    struct Case {
        std::string state, lit;
        int byte;
        std::string reversed;
    };
    // The first character is bit 0: "10100000" gives 1 + 4 = 5, "0000000111" has its only counted
    // 1 at position 7 for 128, and "x1?1 000" gives 2 + 8 = 10; the reversed string is the lit
    // pattern read backwards.
    const Case cases[] = {
        {"10100000", "10100000", 5, "00000101"},
        {"11111111", "11111111", 255, "11111111"},
        {"1", "10000000", 1, "00000001"},            // short: only what it holds
        {"0000000111", "00000001", 128, "10000000"}, // beyond the eighth: ignored for the LEDs
        {"x1?1 000", "01010000", 10, "00001010"},    // only "1" lights
        {"", "00000000", 0, "00000000"},
    };
    VirtualClock clock;
    LedI row(clock);
    for (const auto& c : cases) {
        row.setStato_I(c.state);
        EXPECT_EQ(litPattern(row), c.lit) << c.state;
        EXPECT_EQ(row.Stato_IB(), c.byte) << c.state;
        EXPECT_EQ(row.Stato_BitI(), c.reversed) << c.state;
        EXPECT_EQ(row.Stato_I(), c.state);
    }
}

TEST(LedRow, ReportsEachRealChangeOnceInsideTheSetter) {
    VirtualClock clock;
    LedI row(clock);
    Recorder rec;
    rec.attach(row);
    row.setStato_I("00000000"); // first set after creation is always reported
    row.setStato_I("00000000");
    row.setStato_I("01000000");
    row.setStato_I("01000000");
    row.setStato_I("010000001"); // a longer string is another state
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"00000000/0", "01000000/2", "010000001/2"}));
}

TEST(LedRow, WithoutIntOnTheRowFollowsButStaysSilentAndComparesWithTheLastReport) {
    VirtualClock clock;
    LedI row(clock);
    Recorder rec;
    rec.attach(row);
    row.setStato_I("11000000");
    row.setINT_ON(false);
    // With INT_ON off the row still lights and updates its byte but reports nothing; once it is
    // back on, a state is compared with the last one reported, not the last one set.
    row.setStato_I("00110000");
    EXPECT_EQ(row.Stato_IB(), 12);
    EXPECT_EQ(litPattern(row), "00110000");
    row.setINT_ON(true);
    row.setStato_I("11000000"); // equal to the last report: nothing
    row.setStato_I("00110000");
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"11000000/3", "00110000/12"}));
}

TEST(LedRow, TellsItsViewOnlyOfChangesAndReportsBytesAsTheirStrings) {
    VirtualClock clock;
    LedQ row(clock);
    int shown = 0;
    std::vector<std::string> seen;
    row.onDisplay = [&] { ++shown; };
    row.Change = [&] { seen.push_back(row.Stato_Q()); };
    // 0x81 is written as "10000001" because bit 0 comes first, so the string set next is the same
    // state and reports nothing.
    row.setStatoBits(0x81);
    row.setStato_Q("10000001"); // the same state as a string
    row.setStatoBits(0x81);
    EXPECT_EQ(shown, 1);
    row.setStato_Q("10000001x"); // another state lighting the same LEDs
    EXPECT_EQ(shown, 1);
    row.setStatoBits(0x81);
    // 0x02 lights only LED 1, giving "01000000", byte 2 and reversed "00000010"; this is the
    // second change of lit LEDs.
    row.setStatoBits(0x02);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(row.Stato_QB(), 2);
    EXPECT_EQ(row.Stato_QBitI(), "00000010");
    EXPECT_EQ(seen, (std::vector<std::string>{"10000001", "10000001x", "10000001", "01000000"}));
}

TEST(LedRow, ResetClearsAndReportsOnlyARealChange) {
    VirtualClock clock;
    LedI fresh(clock);
    Recorder rec;
    rec.attach(fresh);
    fresh.LED_Reset(); // freshly created: "00000000" is news
    fresh.LED_Reset();
    EXPECT_EQ(rec.seen.size(), 1u);

    fresh.setStato_I("11110000");
    fresh.LED_Reset();
    EXPECT_EQ(litPattern(fresh), "00000000");
    EXPECT_EQ(rec.seen.back(), "00000000/0");
}

TEST(LedRow, ResetOfAnOutputRowSetsIntOnAgainButNotOfAnInputRow) {
    VirtualClock clock;
    LedI in(clock);
    LedQ out(clock);
    in.setINT_ON(false);
    out.setINT_ON(false);
    in.LED_Reset();
    out.LED_Reset();
    EXPECT_FALSE(in.INT_ON());
    EXPECT_TRUE(out.INT_ON());
    EXPECT_EQ(in.Caption(), "I0");
    EXPECT_EQ(out.Caption(), "Q0");
}

TEST(LedRow, DerivedPropertiesStoreOnlyUntilTheNextState) {
    VirtualClock clock;
    LedQ row(clock);
    int changes = 0;
    row.Change = [&] { ++changes; };
    // Writing the byte or reversed string directly stores the value for reading but lights nothing
    // and fires no Change; the next state overwrites both.
    row.setStato_QB(77);
    row.setStato_QBitI("10101010");
    EXPECT_EQ(row.Stato_QB(), 77);
    EXPECT_EQ(row.Stato_QBitI(), "10101010");
    EXPECT_EQ(litPattern(row), "00000000");
    EXPECT_EQ(changes, 0);
    row.setStato_Q("00000001");
    EXPECT_EQ(row.Stato_QB(), 128);
    EXPECT_EQ(row.Stato_QBitI(), "10000000");
}

TEST(LedRow, StyleChangesKeepTheLitLeds) {
    VirtualClock clock;
    LedI row(clock);
    row.setStato_I("10000001");
    struct Case {
        int color, tipo;
        LedColor want;
        bool rays;
    };
    // Colors 0, 1 and 2 give green, yellow and red, and 5 also gives red; among these cases rays
    // show only for tipo 0.
    const Case cases[] = {{0, 0, LedColor::Green, true},
                          {1, 1, LedColor::Yellow, false},
                          {2, 0, LedColor::Red, true},
                          {5, 3, LedColor::Red, false}};
    for (const auto& c : cases) {
        row.LED_Tipo(static_cast<std::uint8_t>(c.color), static_cast<std::uint8_t>(c.tipo));
        EXPECT_EQ(row.ledColor(), c.want);
        EXPECT_EQ(row.ledRays(), c.rays);
        EXPECT_EQ(litPattern(row), "10000001");
    }
}

TEST(LedRow, RunningLightFillsOnePerTickAndClearsOnTheNinth) {
    VirtualClock clock;
    LedI row(clock);
    Recorder rec;
    rec.attach(row);
    row.setStato_I("00000000");
    rec.seen.clear();
    row.setScorri(true);
    std::vector<std::string> frames;
    // Each 80 ms step advances one frame: eight fill the row, the ninth clears it, the tenth
    // starts again.
    for (int t = 0; t < 10; ++t) {
        clock.advanceMs(80);
        frames.push_back(litPattern(row));
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"10000000", "11000000", "11100000", "11110000", "11111000",
                                                "11111100", "11111110", "11111111", "00000000", "10000000"}));
    EXPECT_EQ(row.Stato_I(), "00000000"); // the animation never touches the state...
    EXPECT_TRUE(rec.seen.empty());        // ...and the clearing tick repeats the last report

    // Stopping freezes the last frame instead of clearing it.
    row.setScorri(false);
    clock.advanceMs(800);
    EXPECT_EQ(litPattern(row), "10000000");
}

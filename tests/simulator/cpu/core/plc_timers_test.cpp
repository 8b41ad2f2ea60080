// Timers in the three time bases, TONR and TOF, jumps and calls freezing timers, counters.
#include "plc_test_support.h"

namespace brenvik {
namespace {

TEST(Timers, OnDelayComesOnAfterThePresetInEveryTimeBase) {
    for (int base : {100, 50, 10}) {
        Sim s("LD I0.0\nTON T2 +20\nLD T2\n= Q0.0");
        s.cpu.setBaseTempi(base);
        s.setInput("I0.0", true);
        ASSERT_TRUE(s.start());
        s.scans(1);
        s.advanceMs(19 * base);
        s.scans(1);
        EXPECT_EQ(s.read("T2"), 19) << base;
        EXPECT_EQ(s.read("Q0.0"), 0) << base;
        s.advanceMs(base);
        s.scans(1);
        EXPECT_EQ(s.read("Q0.0"), 1) << base;
        s.setInput("I0.0", false);
        s.scans(1);
        EXPECT_EQ(s.read("T2"), 0) << base;
        EXPECT_EQ(s.read("Q0.0"), 0) << base;
    }
}

TEST(Timers, PresetZeroSetsTheBitAtOnceAndValuesStopAt32760) {
    Sim s("LD I0.0\nTON T1 +0\nLD T1\n= Q0.0\nLD SM0.0\nTON T3 +32767");
    s.setInput("I0.0", true);
    ASSERT_TRUE(s.start());
    s.scans(1);
    EXPECT_EQ(s.read("Q0.0"), 1);
    s.cpu.memory().Mem_T[3].Valore = 32755;
    s.advanceMs(1000);
    EXPECT_EQ(s.read("T3"), 32760);
}

TEST(Timers, RetentiveTimerAddsUpInputTime) {
    Sim s("LD I0.0\nTONR T3 +20\nLD T3\n= Q0.0");
    ASSERT_TRUE(s.start());
    const std::pair<bool, int> phases[] = {{true, 1000}, {false, 5000}, {true, 900}};
    for (auto [on, ms] : phases) {
        s.setInput("I0.0", on);
        s.scans(1);
        s.advanceMs(ms);
        s.scans(1);
    }
    EXPECT_EQ(s.read("T3"), 19);
    EXPECT_EQ(s.read("Q0.0"), 0);
    s.advanceMs(100);
    s.scans(1);
    EXPECT_EQ(s.read("Q0.0"), 1);
    s.setInput("I0.0", false);
    s.scans(1);
    EXPECT_EQ(s.read("Q0.0"), 1);  // only R clears it
}

TEST(Timers, OffDelayHoldsTheBitAfterTheInputGoesOff) {
    Sim s("LD I0.0\nTOF T4 +10\nLD T4\n= Q0.0");
    ASSERT_TRUE(s.start());
    s.setInput("I0.0", true);
    s.scans(1);
    EXPECT_EQ(s.read("Q0.0"), 1);
    s.setInput("I0.0", false);
    s.scans(1);
    s.advanceMs(500);
    s.setInput("I0.0", true);  // a pulse restarts the timing
    s.scans(1);
    s.setInput("I0.0", false);
    s.scans(1);
    s.advanceMs(900);
    s.scans(1);
    EXPECT_EQ(s.read("Q0.0"), 1);
    s.advanceMs(100);
    s.scans(1);
    EXPECT_EQ(s.read("Q0.0"), 0);
}

TEST(Timers, TakenJumpAndSkippedCallFreezeTheirTimers) {
    Sim s("LD SM0.0\nTON T5 +100\nLD I0.0\nJMP 1\nLD SM0.0\nTON T6 +100\nLBL 1\nLDN I0.0\nCALL SBR_0",
          {"LD SM0.0\nTON T7 +100"});
    ASSERT_TRUE(s.start());
    s.scans(1);
    s.advanceMs(300);
    s.setInput("I0.0", true);
    s.scans(1);
    s.advanceMs(500);
    s.scans(1);
    expectOperands(s, {{"T5", 8}, {"T6", 3}, {"T7", 3}});
    EXPECT_FALSE(s.cpu.memory().Mem_T[6].Attivo);
}

TEST(Timers, StopFreezesTimersAndRunClearsThem) {
    Sim s("LD SM0.0\nTON T9 +100");
    ASSERT_TRUE(s.start());
    s.scans(1);
    s.advanceMs(400);
    s.stop();
    s.advanceMs(400);
    EXPECT_EQ(s.read("T9"), 4);
    s.start();
    EXPECT_EQ(s.read("T9"), 0);
}

TEST(Timers, RunClearsTimersButKeepsCountersMarkersSBitsAndVMemory) {
    Sim s("LD SM0.0\nTON T9 +100\nLD SM0.1\nINCW VW3\nS M1.1 1\nS S2.2 1\nINCD VD7\nLD I0.0\nLD I0.1\nCTU C4 +9");
    ASSERT_TRUE(s.start());
    s.scans(1);
    s.setInput("I0.0", true);  // count-up input (I0.1 is the reset)
    s.scans(1);
    s.advanceMs(400);
    s.stop();
    ASSERT_TRUE(s.start());
    expectOperands(s, {{"T9", 0}, {"T9.Q", 0}, {"VW3", 1}, {"VD7", 1}, {"M1.1", 1}, {"S2.2", 1}, {"C4", 1}});
    EXPECT_EQ(s.cpu.memory().Mem_C[4].Preset, 9);
    s.scans(1);
    expectOperands(s, {{"VW3", 2}, {"VD7", 2}, {"C4", 1}});
}

TEST(Timers, ResetClearsWholeTimerRangesAndCountersKeepTheirPresets) {
    Sim s("LD SM0.0\nTON T3 +5\nTON T4 +5\nLD I0.0\nLD I0.1\nCTU C0 +7\nLD I0.2\nR T3 2\nR C0 1");
    ASSERT_TRUE(s.start());
    s.scans(1);
    s.setInput("I0.0", true);
    s.advanceMs(600);
    s.scans(1);
    expectOperands(s, {{"T3.Q", 1}, {"T4.Q", 1}, {"C0", 1}});
    s.setInput("I0.2", true);
    s.scans(1);
    expectOperands(s, {{"T3", 0}, {"T3.Q", 0}, {"T4", 0}, {"T4.Q", 0}, {"C0", 0}, {"C0.Q", 0}});
    const PlcMemory& m = s.cpu.memory();
    EXPECT_FALSE(m.Mem_T[3].Attivo || m.Mem_T[4].Attivo);
    EXPECT_EQ(m.Mem_C[0].Preset, 7);
    EXPECT_EQ(m.Mem_C[0].Fronte_1, 1);  // the edge memory stays: no new count while I0.0 stays on
}

TEST(Timers, OperandsOutsideTheAreasAreRunTimeErrors) {
    const char* programs[] = {"LD SM0.0\nTON T41 +10", "LD SM0.0\nTON T63 +10", "LD SM0.0\nR T40 2",
                              "LD SM0.0\nR C20 2"};
    for (const char* p : programs) {
        Sim s(p);
        ASSERT_TRUE(s.start());
        EXPECT_EQ(s.scans(1).end, SliceEnd::Error) << p;
        ASSERT_TRUE(s.lastError()) << p;
        EXPECT_EQ(s.lastError()->title, "Run Time Error");
        EXPECT_EQ(s.lastError()->text, kRunTimeText);
    }
}

TEST(Counters, UpCounterSkipsTheFirstScanAndKeepsItsBitUntilReset) {
    Sim s("LD I0.0\nLD I0.1\nCTU C0 +3\nLD C0\n= Q0.0");
    s.setInput("I0.0", true);
    ASSERT_TRUE(s.start());
    s.scans(1);
    EXPECT_EQ(s.read("C0"), 0);
    for (int i = 0; i < 3; ++i) {
        s.setInput("I0.0", false);
        s.scans(1);
        s.setInput("I0.0", true);
        s.scans(1);
    }
    expectOperands(s, {{"C0", 3}, {"Q0.0", 1}});
    s.setInput("I0.0", false);
    s.scans(1);
    s.setInputByte(0, 0b11);
    s.scans(1);
    expectOperands(s, {{"C0", 1}, {"Q0.0", 0}});  // reset, then counting in the same execution
}

TEST(Counters, DownCounterLoadsFromVWAndStopsAtZero) {
    Sim s("LD SM0.1\nMOVW +5 VW10\nLD I0.0\nLD I0.1\nCTD C1 VW10\nLD C1\n= Q0.0");
    s.setInput("I0.1", true);
    ASSERT_TRUE(s.start());
    s.scans(1);
    EXPECT_EQ(s.read("C1"), 5);
    s.setInput("I0.1", false);
    for (int i = 0; i < 7; ++i) {
        s.setInput("I0.0", true);
        s.scans(1);
        s.setInput("I0.0", false);
        s.scans(1);
    }
    expectOperands(s, {{"C1", 0}, {"Q0.0", 1}});
}

TEST(Counters, DownCounterCountsAnEdgeSeenDuringTheLoadWhenTheLoadGoesOff) {
    Sim s("LD I0.0\nLD I0.1\nCTD C1 +5");
    s.setInput("I0.1", true);
    ASSERT_TRUE(s.start());
    s.scans(1);
    s.setInput("I0.0", true);  // rising edge of the count-down input while loading
    s.scans(2);
    EXPECT_EQ(s.read("C1"), 5);
    s.setInput("I0.1", false);
    s.scans(2);
    EXPECT_EQ(s.read("C1"), 4);  // counted once, when the load input went off
}

TEST(Counters, UpDownCounterCountsBothEdgesAndSaturates) {
    Sim s("LD I0.0\nLD I0.1\nLD I0.2\nCTUD C2 +2\nLD C2\n= Q0.0");
    ASSERT_TRUE(s.start());
    s.setInputByte(0, 0b011);  // up and down in the same scan
    s.scans(1);
    EXPECT_EQ(s.read("C2"), 0);
    s.setInputByte(0, 0);
    s.scans(1);
    for (int i = 0; i < 2; ++i) {
        s.setInputByte(0, 0b001);
        s.scans(1);
        s.setInputByte(0, 0);
        s.scans(1);
    }
    expectOperands(s, {{"C2", 2}, {"Q0.0", 1}});

    s.cpu.memory().Mem_C[2].Valore = 32767;
    s.setInputByte(0, 0b001);
    s.scans(1);
    EXPECT_EQ(s.read("C2"), 32767);
    s.cpu.memory().Mem_C[2].Valore = -32768;
    s.setInputByte(0, 0b010);
    s.scans(1);
    EXPECT_EQ(s.read("C2"), -32768);
    EXPECT_FALSE(s.lastError());
}

TEST(Counters, ActivationWhileStoppedClearsCountersAndStopsTimers) {
    Sim s("LD SM0.0\nTON T1 +100\nLD I0.0\nLD I0.7\nCTU C0 +5");
    ASSERT_TRUE(s.start());
    s.scans(1);
    s.setInput("I0.0", true);
    s.scans(1);
    s.advanceMs(200);
    s.control.activate();  // running: the CPU is left alone
    expectOperands(s, {{"C0", 1}, {"T1", 2}});
    s.stop();
    s.control.activate();
    expectOperands(s, {{"C0", 0}, {"C0.Q", 0}, {"T1", 2}});
    EXPECT_FALSE(s.cpu.memory().Mem_T[1].Attivo);
}

} // namespace
} // namespace brenvik

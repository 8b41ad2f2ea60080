// Bit logic, the logic stack, edges, outputs with S/R ranges, program flow, SCR segments.
#include "plc_test_support.h"

namespace brenvik {
namespace {

TEST(BitLogic, LoadAndOutputFollowTheInputFromTheNextScan) {
    Sim s("LD I0.0\n= Q0.0\n");
    ASSERT_TRUE(s.start());
    s.scans(1);
    EXPECT_EQ(s.read("Q0.0"), 0);
    s.setInput("I0.0", true);
    EXPECT_EQ(s.read("I0.0"), 0); // the image is read at line 0
    s.scans(1);
    EXPECT_EQ(s.read("Q0.0"), 1);
    EXPECT_EQ(s.sq[0].Stato_Q(), "10000000");
}

struct LogicCase {
    const char* name;
    const char* program;
    std::uint8_t ib0;
    Expect expected;
};

TEST(BitLogic, CombinationsAndStackOperations) {
    const LogicCase cases[] = {
        {"and/or/negations",
         "LD I0.0\nA I0.1\n= Q0.0\nLD I0.0\nO I0.1\n= Q0.1\nLDN I0.0\nAN I0.1\n= Q0.2\n"
         "LD I0.1\nON I0.0\n= Q0.3\nLD I0.0\nNOT\n= Q0.4\nLDN I0.1\n= Q0.5",
         0b01,
         {{"Q0.0", 0}, {"Q0.1", 1}, {"Q0.2", 0}, {"Q0.3", 0}, {"Q0.4", 0}, {"Q0.5", 1}}},
        {"ALD and OLD blocks",
         "LD I0.0\nLD I0.1\nO I0.2\nALD\n= Q0.0\nLD I0.1\nA I0.2\nLD I0.0\nA I0.3\nOLD\n= Q0.1",
         0b0101,
         {{"Q0.0", 1}, {"Q0.1", 0}}},
        // LPP drops its level: the saved 0 comes back on top and OLD then meets the 1 below it.
        {"LPP pops its level",
         "LD I0.0\nLD I0.1\nLPS\nNOT\nLPP\n= Q0.1\nOLD\n= Q0.0",
         0b01,
         {{"Q0.0", 1}, {"Q0.1", 0}}},
        {"LPS LRD LPP branch",
         "LD I0.0\nLPS\nA I0.1\n= Q0.0\nLRD\nA I0.2\n= Q0.1\nLPP\nAN I0.1\n= Q0.2",
         0b101,
         {{"Q0.0", 0}, {"Q0.1", 1}, {"Q0.2", 1}}},
        // Eight levels: a ninth push drops the oldest (the 1 of I0.0 is lost).
        {"ninth push drops the oldest level",
         "LD I0.0\nLD I0.1\nLD I0.1\nLD I0.1\nLD I0.1\nLD I0.1\nLD I0.1\nLD I0.1\nLD I0.1\n"
         "OLD\nOLD\nOLD\nOLD\nOLD\nOLD\nOLD\nOLD\n= Q0.0",
         0b01,
         {{"Q0.0", 0}}},
        {"eight pushes keep the oldest level",
         "LD I0.0\nLD I0.1\nLD I0.1\nLD I0.1\nLD I0.1\nLD I0.1\nLD I0.1\nLD I0.1\n"
         "OLD\nOLD\nOLD\nOLD\nOLD\nOLD\nOLD\n= Q0.0",
         0b01,
         {{"Q0.0", 1}}},
        {"markers, S bits, timer and counter bits as contacts",
         "LD I0.0\n= M2.0\n= M2.7\n= S1.3\nLD M2.7\nA S1.3\n= Q1.0\nLD T5\nO C3\n= Q1.1",
         0b01,
         {{"MB2", 129}, {"S1.3", 1}, {"Q1.0", 1}, {"Q1.1", 0}}},
        {"SM0.0 is on while running", "LD SM0.0\n= Q0.7", 0, {{"Q0.7", 1}, {"QB0", 128}}},
        {"set ranges",
         "LD I0.0\nS Q0.2 3\nS M1.6 2\nS S0.0 8\nSI Q1.0 2",
         0b1,
         {{"QB0", 28}, {"MB1", 192}, {"S0.7", 1}, {"QB1", 3}}},
        {"reset of markers carries into the next byte",
         "LD SM0.1\nS M0.0 8\nS M1.0 8\nLD I0.0\nR M0.6 4",
         0b1,
         {{"MB0", 0x3F}, {"MB1", 0xFC}}},
        {"reset of timers and counters",
         "LD SM0.0\nCTU C0 +1\nR C0 1\nLD SM0.0\nS Q0.0 1\nLD I0.0\nR Q0.0 1",
         0b1,
         {{"C0", 0}, {"C0.Q", 0}, {"Q0.0", 0}}},
        {"count of zero changes nothing", "LD I0.0\nS Q0.1 0", 0b1, {{"QB0", 0}}},
    };
    for (const auto& c : cases) {
        Sim s(c.program);
        s.setInputByte(0, c.ib0);
        ASSERT_TRUE(s.start());
        s.scans(2);
        EXPECT_FALSE(s.lastError()) << c.name;
        expectOperands(s, c.expected, c.name);
    }
}

TEST(BitLogic, ImmediateInputsReadTheLiveTerminalsWithinTheScan) {
    Sim s("NOP\nLDI I0.0\n= Q0.0\nLD I0.0\n= Q0.1\nLDNI I0.1\n= Q0.2");
    ASSERT_TRUE(s.start());
    s.lines(2); // line 0 read the image with everything off
    s.setInput("I0.0", true);
    s.setInput("I0.1", true);
    s.scans(1);
    EXPECT_EQ(s.read("Q0.0"), 1);
    EXPECT_EQ(s.read("Q0.1"), 0);
    EXPECT_EQ(s.read("Q0.2"), 0);
}

TEST(BitLogic, OutputImageReachesTheRowsOnlyAtMend) {
    Sim s("LD SM0.0\n= Q0.0\n= Q0.1\nLDN SM0.0\n= Q0.1");
    ASSERT_TRUE(s.start());
    s.lines(3); // NETWORK 1, LD, =
    EXPECT_EQ(s.read("Q0.0"), 1);
    EXPECT_EQ(s.sq[0].Stato_Q(), "00000000");
    s.scans(1);
    EXPECT_EQ(s.sq[0].Stato_Q(), "10000000"); // the Q0.1 pulse never reached the row
    EXPECT_EQ(s.sq[0].changes, 1);
}

TEST(BitLogic, RisingEdgeIgnoresAnInputAlreadyOnAtRunAndPulsesOnce) {
    Sim s("LD I0.0\nEU\n= Q0.0\nLD I0.0\nED\n= Q0.1");
    s.setInput("I0.0", true);
    ASSERT_TRUE(s.start());
    s.scans(1);
    EXPECT_EQ(s.read("Q0.0"), 0);
    s.setInput("I0.0", false);
    s.scans(1);
    EXPECT_EQ(s.read("Q0.1"), 1); // falling edge for exactly one scan
    s.scans(1);
    EXPECT_EQ(s.read("Q0.1"), 0);
    s.setInput("I0.0", true);
    s.scans(1);
    EXPECT_EQ(s.read("Q0.0"), 1);
    s.scans(1);
    EXPECT_EQ(s.read("Q0.0"), 0);
    EXPECT_EQ(s.code.InCpu.Programma[2].Fronte, 1); // the edge memory lives in the program line
    s.stop();
    s.start();
    EXPECT_EQ(s.code.InCpu.Programma[2].Fronte, 0); // Run clears every line's edge memory
}

TEST(ProgramFlow, TakenJumpSkipsLinesAndRunsTheLabelInTheSameStep) {
    Sim s("LD I0.0\nJMP 1\nLD SM0.0\n= Q0.0\nLBL 1\nLD SM0.0\n= Q0.1");
    s.setInput("I0.0", true);
    ASSERT_TRUE(s.start(RunMode::Step));
    s.step();
    s.step();
    s.step(); // JMP and LBL
    EXPECT_EQ(s.Riga_PC(), 6);
    s.step();
    s.step();
    s.step(); // MEND
    EXPECT_EQ(s.read("Q0.0"), 0);
    EXPECT_EQ(s.read("Q0.1"), 1);
}

TEST(ProgramFlow, NestedCallsReturnToTheLineAfterTheirCall) {
    Sim s("LD SM0.0\nCALL SBR_0\nLD SM0.0\n= Q0.2",
          {"LD SM0.0\n= Q0.0\nCALL SBR_1\nLD SM0.0\n= M0.1", "LD SM0.0\n= Q0.1"});
    ASSERT_TRUE(s.start());
    s.scans(3);
    EXPECT_FALSE(s.lastError());
    expectOperands(s, {{"Q0.0", 1}, {"Q0.1", 1}, {"Q0.2", 1}, {"M0.1", 1}});
}

// The procedure's logic result must not stand in for the line right after the CALL.
TEST(ProgramFlow, TheLineAfterACallRunsAfterTheReturn) {
    Sim s("LD SM0.0\nCALL SBR_0\nLDN SM0.0\n= Q0.0\nLD SM0.0\n= Q0.1", {"LD SM0.0"});
    ASSERT_TRUE(s.start());
    s.scans(2);
    EXPECT_FALSE(s.lastError());
    expectOperands(s, {{"Q0.0", 0}, {"Q0.1", 1}});
}

TEST(ProgramFlow, ConditionalReturnLeavesTheProcedureEarly) {
    Sim s("LD SM0.0\nCALL SBR_0", {"LD I0.0\nCRET\nLD SM0.0\n= Q0.0"});
    ASSERT_TRUE(s.start());
    s.scans(1);
    EXPECT_EQ(s.read("Q0.0"), 1);
    s.setInput("I0.0", true);
    s.stop();
    s.start();
    s.scans(1);
    EXPECT_EQ(s.read("Q0.0"), 0);
}

TEST(ProgramFlow, ScrSegmentRunsWithTheLineEnableOfItsSBit) {
    Sim s("LD I0.1\nS S0.1 1\nLSCR S0.1\nLD SM0.0\n= Q0.0\nS Q0.1 1\nTON T1 +100\nLD SM0.0\n= M0.0\nSCRE");
    ASSERT_TRUE(s.start());
    s.scans(2);
    // Disabled segment: = writes 0, S changes nothing, plain bit logic still runs.
    expectOperands(s, {{"Q0.0", 0}, {"Q0.1", 0}, {"M0.0", 0}, {"T1", 0}});
    EXPECT_EQ(s.code.InCpu.Programma[4].Abilita, 0);
    s.setInput("I0.1", true);
    s.scans(2);
    expectOperands(s, {{"Q0.0", 1}, {"Q0.1", 1}, {"M0.0", 1}});
    s.advanceMs(300);
    EXPECT_EQ(s.read("T1"), 3);
    EXPECT_EQ(s.code.InCpu.Programma[4].Abilita, 1);
}

TEST(ProgramFlow, UnrecognisedInstructionStopsWithItsMessage) {
    PlcSimulation s;
    std::vector<Istruzione> p(14);
    for (auto& l : p) {
        l.Mnemonico = "NOP";
        l.Abilita = 1;
    }
    p[12].Mnemonico = "RETI";
    p[13].Mnemonico = "MEND";
    s.loadProgramma(p);
    ASSERT_TRUE(s.start());
    EXPECT_EQ(s.scans(1).end, SliceEnd::Error);
    ASSERT_TRUE(s.lastError());
    EXPECT_EQ(s.lastError()->title, "Errore in Esecuzione!");
    EXPECT_EQ(s.lastError()->text,
              "Riga  12 : <RETI>--> Istruzione non riconosciuta!\nIl Programma verr\xE0 terminato.");
    EXPECT_FALSE(s.PLC_Run());
    EXPECT_EQ(s.Riga_PC(), 13);         // this path advances the line
    EXPECT_EQ(s.control.listRow(), 12); // the listing marks the line of the message

    p[0].Mnemonico.clear(); // a never-compiled line
    s.loadProgramma(p);
    s.start();
    s.scans(1);
    EXPECT_EQ(s.lastError()->text,
              "Riga  0 : <>--> Istruzione non riconosciuta!\nIl Programma verr\xE0 terminato.");
}

} // namespace
} // namespace brenvik

// Run control: continuous and cycle loops as slices, pauses, Step, "Riprendi", Stop, mode
// changes while running, re-entrant commands, the return stack and run-time errors.
#include "plc_test_support.h"

namespace brenvik {
namespace {

// NETWORK 1 is line 0, MEND line 5.
constexpr const char* kFourLines = "LD I0.0\n= Q0.0\nLD SM0.0\n= Q0.1";

TEST(RunController, ContinuousLoopRunsScansInSlicesUntilStopped) {
    Sim s(kFourLines);
    ASSERT_TRUE(s.start());
    EXPECT_TRUE(s.control.loopActive());
    const SliceResult r = s.control.runSlice(6 * 10 + 2);
    EXPECT_EQ(r.end, SliceEnd::Budget);
    EXPECT_EQ(r.lines, 62);
    EXPECT_EQ(s.N_Cicli(), 10);
    EXPECT_EQ(s.Riga_PC(), 2);
    s.stop();
    EXPECT_EQ(s.control.runSlice(100).end, SliceEnd::NoLoop);
    EXPECT_EQ(s.sq[0].Stato_Q(), "00000000");
    EXPECT_EQ(s.Riga_PC(), 2);
    EXPECT_EQ(s.control.listRow(), 2);
}

TEST(RunController, RunWithoutALoadedProgramIsRefused) {
    PlcSimulation s;
    EXPECT_FALSE(s.control.activate());
    EXPECT_FALSE(s.start());
    EXPECT_FALSE(s.PLC_Run());
}

TEST(RunController, EseguiSoloPausesAfterTheChosenScansAndRiprendiRunsAsManyMore) {
    Sim s(kFourLines);
    s.control.cycle.eseguiSolo = true;
    s.control.cycle.cicli = 2;
    ASSERT_TRUE(s.start(RunMode::Ciclo));
    const SliceResult r = s.control.runSlice(1000);
    EXPECT_EQ(r.end, SliceEnd::Paused);
    EXPECT_EQ(r.lines, 12);
    EXPECT_TRUE(s.PLC_Run());
    EXPECT_TRUE(s.cpu.timeBasesEnabled());
    EXPECT_TRUE(s.control.canResume());
    EXPECT_TRUE(s.control.canStep());
    EXPECT_EQ(s.control.listRow(), s.code.N_Righe);
    ASSERT_TRUE(s.control.riprendi());
    EXPECT_EQ(s.control.runSlice(1000).lines, 12);
    EXPECT_EQ(s.N_Cicli(), 2);
}

TEST(RunController, EseguiSoloWithZeroPausesAfterTheFirstLine) {
    Sim s(kFourLines);
    s.control.cycle.eseguiSolo = true;
    s.control.cycle.cicli = leadingNumber("");
    ASSERT_TRUE(s.start(RunMode::Ciclo));
    EXPECT_EQ(s.control.runSlice(1000).lines, 1);
}

TEST(RunController, StopAllaRigaPausesBeforeTheLineEachTimeItComesNext) {
    Sim s(kFourLines);
    s.control.cycle.stopAllaRiga = true;
    s.control.cycle.riga = 3;
    ASSERT_TRUE(s.start(RunMode::Ciclo));
    SliceResult r = s.control.runSlice(1000);
    EXPECT_EQ(r.end, SliceEnd::Paused);
    EXPECT_EQ(r.lines, 3);
    EXPECT_EQ(s.Riga_PC(), 3);
    EXPECT_EQ(s.control.listRow(), 3);
    s.control.riprendi();
    EXPECT_EQ(s.control.runSlice(1000).lines, 6); // line 3 runs first, then a whole scan
    EXPECT_EQ(s.control.listRow(), 3);

    s.control.cycle.riga = 0; // pauses at the end of every scan
    s.control.riprendi();
    EXPECT_EQ(s.control.runSlice(1000).lines, 3);
    EXPECT_EQ(s.Riga_PC(), 0);
    s.control.cycle.riga = 99; // not a line: never pauses
    s.control.riprendi();
    EXPECT_EQ(s.control.runSlice(1000).end, SliceEnd::Budget);
}

TEST(RunController, StepExecutesOneLineOnlyWhileRunningInStepMode) {
    Sim s(kFourLines);
    EXPECT_FALSE(s.step());
    ASSERT_TRUE(s.start(RunMode::Step));
    EXPECT_FALSE(s.control.loopActive());
    EXPECT_EQ(s.control.runSlice(10).end, SliceEnd::NoLoop);
    for (int line = 0; line < 6; ++line) {
        EXPECT_TRUE(s.step());
        EXPECT_EQ(s.control.listRow(), line);
    }
    EXPECT_EQ(s.Riga_PC(), 0);
    EXPECT_EQ(s.N_Cicli(), 1);
    s.stop();
    EXPECT_FALSE(s.control.canStep());
    EXPECT_FALSE(s.step());
}

TEST(RunController, ChoosingStepEndsTheLoopAndContinuousResumesIt) {
    Sim s("LD SM0.0\nTON T1 +100\n= Q0.0");
    ASSERT_TRUE(s.start());
    s.control.runSlice(8);
    s.advanceMs(300);
    s.control.setMode(RunMode::Step);
    EXPECT_EQ(s.control.runSlice(10).end, SliceEnd::NoLoop);
    EXPECT_TRUE(s.control.canStep());
    const int pc = s.Riga_PC();
    s.step();
    EXPECT_EQ(s.Riga_PC(), pc + 1);
    s.control.setMode(RunMode::Continuo);
    EXPECT_FALSE(s.control.canStep());
    EXPECT_EQ(s.control.runSlice(10).end, SliceEnd::Budget);
    EXPECT_EQ(s.read("T1"), 3);        // nothing was reset
    s.control.setMode(RunMode::Ciclo); // the running loop goes on unchanged
    EXPECT_EQ(s.control.runSlice(10).end, SliceEnd::Budget);
}

TEST(RunController, RunAndRiprendiWhileALoopIsActiveRestartTheSameRunner) {
    Sim s(kFourLines);
    ASSERT_TRUE(s.start());
    s.control.runSlice(4);
    EXPECT_TRUE(s.control.run());
    EXPECT_EQ(s.Riga_PC(), 0);
    EXPECT_EQ(s.N_Cicli(), 0);
    EXPECT_EQ(s.control.runSlice(6).lines, 6);
    EXPECT_EQ(s.N_Cicli(), 1);
    EXPECT_FALSE(s.control.riprendi()); // nothing paused
}

TEST(RunController, SlicesAreNotReentrant) {
    Sim s(kFourLines);
    std::vector<SliceEnd> inner;
    s.sq[0].change = [&] { inner.push_back(s.control.runSlice(10).end); };
    ASSERT_TRUE(s.start());
    s.setInput("I0.0", true);
    s.control.runSlice(12);
    ASSERT_EQ(inner.size(), 1u);
    EXPECT_EQ(inner[0], SliceEnd::Busy);
    EXPECT_FALSE(s.step());
}

TEST(RunController, AStopFromTheOutputChainEndsTheSliceRightAfterMend) {
    Sim s(kFourLines);
    s.sq[0].change = [&] { s.stop(); }; // Q0.1 comes on at the first MEND
    ASSERT_TRUE(s.start());
    const SliceResult r = s.control.runSlice(60);
    EXPECT_EQ(r.end, SliceEnd::Stopped);
    EXPECT_EQ(r.lines, 6);
    EXPECT_EQ(s.N_Cicli(), 1);
    EXPECT_FALSE(s.PLC_Run());
}

TEST(RunController, RunTimeErrorStopsTheCpuBeforeTheMessageAndKeepsTheLine) {
    Sim s("LD SM0.0\n= Q0.0\nLD SM0.0\nR M4.7 2");
    s.cpu.memory().Marker[4].Bit[7] = 1;
    bool stoppedFirst = false;
    int reports = 0;
    s.control.onRunTimeError = [&](const RunTimeError& e) {
        ++reports;
        stoppedFirst = !s.PLC_Run() && !s.cpu.timeBasesEnabled() && s.sq[0].Stato_Q() == "00000000";
        EXPECT_EQ(e.title, "Run Time Error");
        EXPECT_EQ(s.control.runSlice(10).end, SliceEnd::NoLoop); // an error box's own event loop
    };
    ASSERT_TRUE(s.start());
    s.scans(1); // Q0.0 reached the row at the end of the first scan
    s.stop();
    s.start();
    s.sq[0].setStato_Q("10000000");
    EXPECT_EQ(s.scans(1).end, SliceEnd::Error);
    EXPECT_EQ(reports, 2);
    EXPECT_TRUE(stoppedFirst);
    EXPECT_EQ(s.Riga_PC(), 4);
    EXPECT_EQ(s.read("M4.7"), 0); // cleared before the error
    EXPECT_FALSE(s.control.canStep());
}

TEST(RunController, ReturnStackErrorsInsteadOfLosingLinesOrHanging) {
    std::vector<std::string> procs;
    for (int i = 0; i < 9; ++i)
        procs.push_back(i < 8 ? "LD SM0.0\nCALL SBR_" + std::to_string(i + 1) : "NOP");
    Sim nine("LD SM0.0\nCALL SBR_0\nLD SM0.0\n= Q0.0", procs);
    ASSERT_TRUE(nine.start());
    EXPECT_EQ(nine.scans(1).end, SliceEnd::Error);

    procs[7] = "NOP"; // eight levels are fine, every return comes home
    Sim eight("LD SM0.0\nCALL SBR_0\nLD SM0.0\n= Q0.0", procs);
    ASSERT_TRUE(eight.start());
    eight.scans(3);
    EXPECT_FALSE(eight.lastError());
    EXPECT_EQ(eight.read("Q0.0"), 1);
    EXPECT_EQ(eight.cpu.memory().Ret_Depth, 0);

    PlcSimulation ret; // RET at line 0 with an empty stack would return to itself forever
    std::vector<Istruzione> p(2);
    p[0].Mnemonico = "RET";
    p[1].Mnemonico = "MEND";
    ret.loadProgramma(p);
    ASSERT_TRUE(ret.start());
    EXPECT_EQ(ret.control.runSlice(10).end, SliceEnd::Error);
    EXPECT_EQ(ret.lastError()->text, kRunTimeText);
}

TEST(RunController, OperandsOutsideTheirAreasAreRunTimeErrors) {
    const std::pair<const char*, int> compiled[] = {
        {"LD I0\n= Q0.0", 1}, {"LD SM0.0\nS Q0.7 3", 2}, {"LD SM0.0\nMOVB SMB35 VB0", 2}};
    for (auto [program, line] : compiled) {
        Sim s(program);
        ASSERT_TRUE(s.start());
        EXPECT_EQ(s.scans(1).end, SliceEnd::Error) << program;
        EXPECT_EQ(s.Riga_PC(), line) << program; // the error stays on its line
    }
    auto line = [](const char* m, const char* a1, int n1, int b1, const char* a2 = "", int n2 = 0) {
        Istruzione l;
        l.Mnemonico = m;
        l.Area1 = a1;
        l.Num1 = static_cast<std::int16_t>(n1);
        l.Bit1 = static_cast<std::int16_t>(b1);
        l.Area2 = a2;
        l.Num2 = static_cast<std::int16_t>(n2);
        l.Bit2 = -1;
        l.Abilita = 1;
        return l;
    };
    const Istruzione bad[] = {
        line("LD", "I", 0, -1),
        line("A", "V", 0, 0),
        line("LD", "I", -1, 0),
        line("=", "M", 5, 0),
        line("=", "Q", 2, 0),
        line("=", "I", 0, 0),
        line("S", "Q", 0, 7, "K", 3),
        line("R", "M", 4, 6, "K", 3),
        line("LDI", "I", 2, 0),
        line("MOVW", "VW", 101, -1, "VW", 0),
        line("MOVB", "K", 1, -1, "VB", -1),
        line("-D", "VW", 0, -1, "VD", 4),
        line("+D", "VW", 0, -1, "VD", 4),
        line("TON", "T", 37, -1, "VB", 0),
        line("CTU", "C", 21, -1, "K", 1),
        line("LSCR", "S", 5, 0),
        line("BIW", "K", 1, -1, "QB", 2),
    };
    for (const Istruzione& b : bad) {
        PlcSimulation s;
        std::vector<Istruzione> p{line("LD", "SM", 0, 0), b, line("MEND", "", 0, -1)};
        s.loadProgramma(p);
        ASSERT_TRUE(s.start());
        const SliceEnd end = s.control.runSlice(10).end;
        EXPECT_EQ(end, SliceEnd::Error) << b.Mnemonico << " " << b.Area1 << b.Num1 << "." << b.Bit1;
        EXPECT_FALSE(s.PLC_Run());
    }
}

// The editor hands over a new program while the CPU runs: the CPU goes on with the program it
// runs (an activation leaves it alone, counters too), and takes the new one over at the Stop.
TEST(RunController, AProgramLoadedWhileRunningIsTakenOverAtTheNextStop) {
    Sim s("LD SM0.0\n= Q0.0\nLD SM0.5\nCTU C0 +100");
    ASSERT_TRUE(s.start());
    s.scans(2);
    EXPECT_EQ(s.read("Q0.0"), 1);
    const std::uint32_t first = s.control.takenLoad();
    EXPECT_EQ(first, s.code.loadCount);

    // What "Carica nella CPU" does while the CPU runs: new tables, a new load.
    ASSERT_TRUE(compileAwlText(s.code, Sim::project("LD SM0.0\n= Q0.1")).ok);
    s.code.Programma_Caricato = 1;
    ++s.code.loadCount;
    s.cpu.memory().Mem_C[0].Valore = 7;
    EXPECT_TRUE(s.control.activate()); // back to the PLC window during the run
    EXPECT_EQ(s.control.takenLoad(), first);
    s.scans(2);
    EXPECT_EQ(s.read("Q0.0"), 1); // still the old program
    EXPECT_EQ(s.read("Q0.1"), 0);
    EXPECT_EQ(s.read("C0"), 7);

    s.stop();
    EXPECT_EQ(s.control.takenLoad(), s.code.loadCount);
    EXPECT_EQ(s.control.listRow(), 0);
    EXPECT_EQ(s.read("C0"), 0); // Init_PLC with the new program
    ASSERT_TRUE(s.start());
    s.scans(2);
    EXPECT_EQ(s.read("Q0.1"), 1);
    EXPECT_EQ(s.read("Q0.0"), 0);
}

// A project that does not read, or compiles with errors, leaves the CPU the program that last
// compiled, with its listing; the old program running meanwhile writes nothing into a newer one.
TEST(RunController, OnlyACompileWithoutErrorsChangesWhatTheCpuRuns) {
    Sim s("LD I0.0\nED\n= Q0.0\nLD I0.0\n= Q0.2");
    const ProgrammaCpu held = s.code.InCpu;
    const std::uint32_t load = s.code.loadCount;
    EXPECT_FALSE(compileAwlText(s.code, Sim::project("LD I0.0\nAND I0.1\n= Q0.1")).ok);
    EXPECT_FALSE(compileAwlText(s.code, "not a project\r\n").ok);
    EXPECT_EQ(s.code.loadCount, load);
    EXPECT_EQ(s.code.InCpu.Listato, held.Listato);
    EXPECT_EQ(s.code.InCpu.N_Righe, held.N_Righe);
    ASSERT_TRUE(s.start());
    s.setInput("I0.0", true);
    s.scans(2);
    EXPECT_FALSE(s.lastError().has_value());
    EXPECT_EQ(s.read("Q0.2"), 1);

    // A newer program handed over during the run keeps its own edge memories until taken over.
    ASSERT_TRUE(compileAwlText(s.code, Sim::project("LD I0.0\nEU\n= Q0.1")).ok);
    s.setInput("I0.0", false); // the old program's ED fires and keeps its edge memory
    s.scans(2);
    s.setInput("I0.0", true);
    s.scans(2);
    for (const Istruzione& line : s.code.InCpu.Programma)
        EXPECT_EQ(line.Fronte, 0) << line.Mnemonico;
}

// Run never starts a program it has not taken over: the listing and the CPU stay in step.
TEST(RunController, RunTakesOverAProgramLoadedSinceTheLastTakeOver) {
    Sim s("LD SM0.0\n= Q0.0");
    ASSERT_TRUE(compileAwlText(s.code, Sim::project("LD SM0.0\n= Q0.1")).ok);
    s.code.Programma_Caricato = 1;
    ++s.code.loadCount;
    ASSERT_TRUE(s.start());
    EXPECT_EQ(s.control.takenLoad(), s.code.loadCount);
    s.scans(1);
    EXPECT_EQ(s.read("Q0.1"), 1);
}

} // namespace
} // namespace brenvik

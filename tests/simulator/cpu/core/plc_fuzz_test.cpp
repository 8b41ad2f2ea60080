// Random programs, well-formed or not, never crash or hang the CPU: every slice returns.
#include "plc_test_support.h"

#include "common/core/text_file.h"
#include "common/read_back.h"

#include <random>

namespace brenvik {
namespace {

const char* const kMnemonics[] = {
    "LD",   "LDN",  "A",     "AN",   "O",         "ON",   "LDI",  "LDNI", "AI",   "ANI",  "OI",
    "ONI",  "NOT",  "EU",    "ED",   "ALD",       "OLD",  "LPS",  "LRD",  "LPP",  "=",    "=I",
    "S",    "SI",   "R",     "RI",   "NOP",       "TON",  "TOF",  "TONR", "CTU",  "CTD",  "CTUD",
    "MOVB", "MOVW", "MOVD",  "MOVR", "BIR",       "BIW",  "BTI",  "+I",   "-I",   "*I",   "/I",
    "+D",   "-D",   "*D",    "/D",   "INCB",      "DECB", "INCW", "DECW", "INCD", "DECD", "LDB=",
    "AB<>", "OB<",  "LDW<=", "AW>",  "OW>=",      "LDD=", "AD<",  "OD>",  "JMP",  "LBL",  "CALL",
    "RET",  "CRET", "LSCR",  "SCRE", "NETWORK 1", "SBR",  "MEND", "END",  "ITB",  "RETI", "",
};
const char* const kAreas[] = {"I",  "Q",   "M",  "SM", "T",  "C",  "S",  "V",   "K",   "IB", "QB", "MB",
                              "VB", "SMB", "AC", "IW", "QW", "MW", "VW", "AIW", "AQW", "VD", "L",  ""};

Istruzione randomLine(std::mt19937& rng, int lines) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto num = [&] {
        return static_cast<std::int16_t>(pick(0, 9) == 0 ? pick(-32768, 32767) : pick(-3, 110));
    };
    Istruzione l;
    l.Mnemonico = kMnemonics[pick(0, std::size(kMnemonics) - 1)];
    l.Area1 = kAreas[pick(0, std::size(kAreas) - 1)];
    l.Area2 = kAreas[pick(0, std::size(kAreas) - 1)];
    l.Num1 = num();
    l.Num2 = num();
    l.Bit1 = static_cast<std::int16_t>(pick(-2, 10));
    l.Riga_Salto = static_cast<std::int16_t>(pick(-2, lines + 2));
    l.Abilita = static_cast<std::int16_t>(pick(0, 4) == 0 ? 0 : 1);
    l.SCR_Inizio = static_cast<std::int16_t>(pick(-2, lines + 2));
    l.SCR_Fine = static_cast<std::int16_t>(pick(-2, lines + 2));
    l.Timer_Salto.assign(static_cast<std::size_t>(pick(0, 3)), 0);
    for (std::size_t k = 1; k < l.Timer_Salto.size(); ++k)
        l.Timer_Salto[k] = static_cast<std::int16_t>(pick(-2, 70));
    return l;
}

TEST(CpuFuzz, RandomProgramsNeverCrashOrHang) {
    std::mt19937 rng(20261214);
    for (int program = 0; program < 400; ++program) {
        const int lines = std::uniform_int_distribution<int>(1, 40)(rng);
        std::vector<Istruzione> p;
        for (int i = 0; i < lines; ++i)
            p.push_back(randomLine(rng, lines));
        if (program % 2 == 0) p.back().Mnemonico = "MEND";
        PlcSimulation s;
        s.cpu.Val_AI = {1e9f, -5.0f, 3.3f};
        s.cpu.memory().Mem_AC = {1e10f, -1e10f, 2.5f, 40000.0f, 0.0f};
        s.cpu.memory().Mem_VD[0] = std::numeric_limits<std::int32_t>::min();
        s.loadProgramma(p);
        const RunMode mode = program % 3 == 0 ? RunMode::Ciclo : RunMode::Continuo;
        s.control.cycle.stopAllaRiga = program % 5 == 0;
        s.control.cycle.riga = 3;
        std::int64_t executed = 0;
        for (int attempt = 0; attempt < 20 && executed < 3000; ++attempt) {
            if (!s.PLC_Run()) {
                ASSERT_TRUE(s.start(mode));
            }
            const SliceResult r = s.control.runSlice(500);
            executed += r.lines;
            if (r.end == SliceEnd::Paused) s.control.riprendi();
            s.setInputByte(0, static_cast<std::uint8_t>(rng()));
            s.advanceMs(37);
            if (s.PLC_Run() && !s.control.loopActive()) s.step();
        }
    }
}

} // namespace
} // namespace brenvik

namespace brenvik {
namespace {

// The benchmark programs stay valid: they compile and run many scans without an error.
TEST(BenchmarkPrograms, CompileAndRunWithoutRunTimeErrors) {
    for (const char* name : {"mixed.AWL", "peer_bool.AWL"}) {
        std::string text;
        ASSERT_TRUE(
            brenvik::test_files::readBack(std::string(BRENVIK_TEST_DATA) + "/cpu/bench/" + name, text))
            << name;
        PlcSimulation s;
        const CompileOutcome c = s.load(text);
        ASSERT_TRUE(c.ok) << name << c.listing;
        ASSERT_TRUE(s.start());
        for (std::uint64_t scan = 0; scan < 300; ++scan) {
            s.setInputByte(0,
                           static_cast<std::uint8_t>((((scan * 2654435761ull) >> 13) ^ (scan >> 3)) & 0xFF));
            s.setInputByte(1, static_cast<std::uint8_t>(scan >> 2));
            s.scans(1);
            s.cpu.tickTimeBase();
        }
        EXPECT_FALSE(s.lastError()) << name;
        EXPECT_EQ(s.N_Cicli(), 300) << name;
        EXPECT_GT(s.sq[0].changes + s.sq[1].changes, 10) << name;
    }
}

} // namespace
} // namespace brenvik

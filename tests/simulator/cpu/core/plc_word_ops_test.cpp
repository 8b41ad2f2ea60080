// Moves, conversions, word and double-word arithmetic with the status bits, increments,
// comparisons and their operand errors.
#include "plc_test_support.h"

#include <functional>
#include <limits>

namespace brenvik {
namespace {

struct WordCase {
    const char* name;
    const char* program;
    std::function<void(PlcSimulation&)> setup;
    Expect expected;
    bool error = false;
};

constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();

void runCases(const std::vector<WordCase>& cases) {
    for (const auto& c : cases) {
        Sim s(c.program);
        if (c.setup) c.setup(s);
        ASSERT_TRUE(s.start()) << c.name;
        const SliceResult r = s.scans(1);
        EXPECT_EQ(r.end == SliceEnd::Error, c.error) << c.name;
        if (c.error) {
            ASSERT_TRUE(s.lastError()) << c.name;
            EXPECT_EQ(s.lastError()->text, kRunTimeText) << c.name;
            EXPECT_FALSE(s.PLC_Run()) << c.name;
        }
        expectOperands(s, c.expected, c.name);
    }
}

auto mem(std::function<void(PlcMemory&)> f) {
    return [f](PlcSimulation& s) { f(s.cpu.memory()); };
}

TEST(WordOps, MovesAndConversions) {
    runCases({
        {"MOVB of a negative constant stores it", "LD SM0.0\nMOVB -5 VB1", nullptr, {{"VB1", -5}}},
        {"MOVB above 255 from an accumulator",
         "LD SM0.0\nMOVB AC0 VB1",
         mem([](PlcMemory& m) { m.Mem_AC[0] = 300.2f; }),
         {{"VB1", 0}},
         true},
        {"MOVB moves 255, and a byte cell holding 256 is an error",
         "LD SM0.0\nMOVB VB0 VB1\nMOVB VB2 VB3",
         mem([](PlcMemory& m) {
             m.Mem_VB[0] = 255;
             m.Mem_VB[2] = 256;
         }),
         {{"VB1", 255}, {"VB3", 0}},
         true},
        {"MOVB reads the potentiometer byte",
         "LD SM0.0\nMOVB SMB28 VB0",
         [](PlcSimulation& s) { s.setPot(0, 200); },
         {{"VB0", 200}}},
        {"MOVB from SMB34 is outside special memory", "LD SM0.0\nMOVB SMB34 VB0", nullptr, {}, true},
        {"MOVW reads IW0 as a real word",
         "LD SM0.0\nMOVW IW0 VW0\nMOVW MW0 VW2",
         [](PlcSimulation& s) {
             s.setInputByte(0, 1);
             s.setInputByte(1, 2);
             s.cpu.memory().Marker[0].Bit[7] = 1;
             s.cpu.memory().Setta_Marker();
         },
         {{"VW0", 258}, {"VW2", -32768}}},
        {"MOVW of accumulators rounds halves to even",
         "LD SM0.0\nMOVW AC0 VW0\nMOVW AC1 VW2\nMOVW +7 AQW0",
         mem([](PlcMemory& m) {
             m.Mem_AC[0] = 2.5f;
             m.Mem_AC[1] = -1.5f;
         }),
         {{"VW0", 2}, {"VW2", -2}, {"AQW0", 7}}},
        {"MOVW with input off and MOVD with the line enable ignored",
         "LD I0.0\nMOVW +9 VW0\nLD SM0.0\nMOVD +200 VD0",
         nullptr,
         {{"VW0", 0}, {"VD0", 200}}},
        {"MOVW into a timer changes nothing", "LD SM0.0\nMOVW +9 T3", nullptr, {{"T3", 0}}},
        {"BIR reads the live input byte",
         "LD SM0.0\nBIR IB0 VB2",
         [](PlcSimulation& s) { s.setInputByte(0, 0x41); },
         {{"VB2", 0x41}}},
        {"BTI writes a preset",
         "LD SM0.0\nBTI IB0 C4\nBTI +17 VW6",
         [](PlcSimulation& s) { s.setInputByte(0, 12); },
         {{"VW6", 17}}},
    });
}

// BIW writes the image and terminal bits, the byte's value and its text at once; the row follows
// at MEND. A negative constant writes the bits of its magnitude, and the text shows them.
TEST(WordOps, ImmediateByteWriteSetsImageTerminalsValueAndTextAtOnceAndTheRowAtMend) {
    struct Case {
        const char* program;
        std::int16_t value;
        const char* text; // bit 7 first
        const char* row;  // bit 0 first
    };
    for (const Case& c : {Case{"LD SM0.0\nBIW VB1 QB0\nNOP", 5, "00000101", "10100000"},
                          Case{"LD SM0.0\nBIW -37 QB0\nNOP", -37, "00100101", "10100100"}}) {
        SCOPED_TRACE(c.program);
        Sim s(c.program);
        s.cpu.memory().Mem_VB[1] = 5;
        ASSERT_TRUE(s.start());
        s.lines(3);
        const Byte_IP& q = s.cpu.memory().IP_Out[0];
        const auto bits = [](const auto& cells) {
            std::string t;
            for (int i = 0; i < 8; ++i)
                t += static_cast<char>('0' + cells[i]);
            return t;
        };
        EXPECT_EQ(bits(q.Bit_Immagine), c.row);
        EXPECT_EQ(bits(q.Bit_Fisico), c.row);
        EXPECT_EQ(q.Valore, c.value);
        EXPECT_EQ(q.Testo_Bit, c.text);
        EXPECT_EQ(s.sq[0].Stato_Q(), "00000000");
        s.scans(1);
        EXPECT_EQ(s.sq[0].Stato_Q(), c.row);
    }
}

TEST(WordOps, PresetWrittenByBtiLastsUntilTheBoxRunsAgain) {
    Sim s("LD SM0.0\nTON T5 +100\nBTI IB0 T5\nNOP");
    s.setInputByte(0, 33);
    ASSERT_TRUE(s.start());
    s.lines(4);
    EXPECT_EQ(s.cpu.memory().Mem_T[5].Preset, 33);
    s.scans(1);
    s.lines(3);
    EXPECT_EQ(s.cpu.memory().Mem_T[5].Preset, 100);
}

TEST(WordOps, ArithmeticAndStatusBits) {
    auto v = [](std::int16_t a, std::int16_t b) {
        return mem([a, b](PlcMemory& m) {
            m.Mem_VW[0] = a;
            m.Mem_VW[2] = b;
        });
    };
    auto d = [](std::int32_t a, std::int32_t b) {
        return mem([a, b](PlcMemory& m) {
            m.Mem_VD[0] = a;
            m.Mem_VD[4] = b;
        });
    };
    runCases({
        {"+I result",
         "LD SM0.0\n+I VW0 VW2",
         v(5, -9),
         {{"VW2", -4}, {"SM1.0", 0}, {"SM1.1", 0}, {"SM1.2", 1}}},
        {"+I overflow keeps OUT",
         "LD SM0.0\n+I VW0 VW2",
         v(30000, 10000),
         {{"VW2", 10000}, {"SM1.1", 1}, {"SM1.0", 0}, {"SM1.2", 0}}},
        {"-I with a rounded accumulator",
         "LD SM0.0\n-I AC0 VW4",
         mem([](PlcMemory& m) {
             m.Mem_AC[0] = 2.5f;
             m.Mem_VW[4] = 10;
         }),
         {{"VW4", 8}}},
        {"-I to zero", "LD SM0.0\n-I VW0 VW2", v(7, 7), {{"VW2", 0}, {"SM1.0", 1}}},
        {"*I overflow writes 32767", "LD SM0.0\n*I VW0 VW2", v(30000, 10000), {{"VW2", 32767}, {"SM1.1", 1}}},
        {"*I of timer and counter values",
         "LD SM0.0\n*I +3 C1",
         mem([](PlcMemory& m) { m.Mem_C[1].Valore = -4; }),
         {{"C1", -12}, {"SM1.2", 1}}},
        {"/I truncates toward zero", "LD SM0.0\n/I VW0 VW2", v(4, -9), {{"VW2", -2}}},
        {"/I by zero sets SM1.3 only",
         "LD SM0.0\n/I VW0 VW2\n/I +2 VW4",
         mem([](PlcMemory& m) {
             m.Mem_VW[2] = 11;
             m.Mem_VW[4] = 8;
         }),
         {{"VW2", 11}, {"VW4", 4}, {"SM1.3", 1}}},
        {"/I -32768 by -1 overflows", "LD SM0.0\n/I VW0 VW2", v(-1, -32768), {{"VW2", 32767}, {"SM1.1", 1}}},
        {"+I of an accumulator above 32767 is an error",
         "LD SM0.0\n+I AC0 VW2",
         mem([](PlcMemory& m) {
             m.Mem_AC[0] = 40000;
             m.Mem_VW[2] = 1;
         }),
         {{"VW2", 1}, {"SM1.1", 0}},
         true},
        {"+D past 16 bits", "LD SM0.0\n+D VD0 VD4", d(40000, 1), {{"VD4", 40001}, {"SM1.1", 0}}},
        {"+D overflow is flagged and not stored",
         "LD SM0.0\n+D VD0 VD4",
         d(1, kMax32),
         {{"VD4", kMax32}, {"SM1.1", 1}, {"SM1.0", 0}, {"SM1.2", 0}}},
        {"-D overflow", "LD SM0.0\n-D VD0 VD4", d(1, kMin32), {{"VD4", kMin32}, {"SM1.1", 1}}},
        {"*D overflow", "LD SM0.0\n*D VD0 VD4", d(70000, 70000), {{"VD4", 70000}, {"SM1.1", 1}}},
        {"*D result", "LD SM0.0\n*D VD0 VD4", d(-3, 70000), {{"VD4", -210000}, {"SM1.2", 1}}},
        {"/D of the lowest value by -1",
         "LD SM0.0\n/D VD0 VD4",
         d(-1, kMin32),
         {{"VD4", kMin32}, {"SM1.1", 1}}},
        {"/D by zero", "LD SM0.0\n/D VD0 VD4", d(0, 5), {{"VD4", 5}, {"SM1.3", 1}}},
        {"arithmetic waits for its input", "LD I0.0\n+I VW0 VW2", v(1, 1), {{"VW2", 1}}},
    });
}

TEST(WordOps, IncrementsFlagResultsOutsideTheirRange) {
    runCases({
        {"INCB stores 128 after 127 and flags it",
         "LD SM0.0\nINCB VB5",
         mem([](PlcMemory& m) { m.Mem_VB[5] = 127; }),
         {{"VB5", 128}, {"SM1.1", 1}, {"SM1.0", 0}, {"SM1.2", 0}}},
        {"INCB does not wrap at 255",
         "LD SM0.0\nINCB VB5",
         mem([](PlcMemory& m) { m.Mem_VB[5] = 255; }),
         {{"VB5", 256}, {"SM1.1", 1}}},
        {"DECB to -1", "LD SM0.0\nDECB VB5", nullptr, {{"VB5", -1}, {"SM1.2", 1}, {"SM1.1", 0}}},
        {"INCB on a V cell at 32767 is not written",
         "LD SM0.0\nINCB VB5",
         mem([](PlcMemory& m) { m.Mem_VB[5] = 32767; }),
         {{"VB5", 32767}, {"SM1.1", 1}}},
        {"INCW at the limit is not written",
         "LD SM0.0\nINCW VW0",
         mem([](PlcMemory& m) { m.Mem_VW[0] = 32767; }),
         {{"VW0", 32767}, {"SM1.1", 1}, {"SM1.0", 0}, {"SM1.2", 0}}},
        {"DECW to zero",
         "LD SM0.0\nDECW VW0",
         mem([](PlcMemory& m) { m.Mem_VW[0] = 1; }),
         {{"VW0", 0}, {"SM1.0", 1}, {"SM1.1", 0}}},
        {"INCW on an accumulator stores past the word",
         "LD SM0.0\nINCW AC1",
         mem([](PlcMemory& m) { m.Mem_AC[1] = 32767; }),
         {{"AC1", 32768}, {"SM1.1", 1}}},
        {"DECD at the limit is not written",
         "LD SM0.0\nDECD VD3",
         mem([](PlcMemory& m) { m.Mem_VD[3] = kMin32; }),
         {{"VD3", kMin32}, {"SM1.1", 1}}},
        {"INCD", "LD SM0.0\nINCD VD3", mem([](PlcMemory& m) { m.Mem_VD[3] = 65535; }), {{"VD3", 65536}}},
    });
}

TEST(WordOps, ComparisonsPushAndCombineTheirResult) {
    runCases({
        {"word comparison of a counter",
         "LDW>= C3 +5\n= Q0.0\nLDW< C3 +5\n= Q0.1",
         mem([](PlcMemory& m) { m.Mem_C[3].Valore = 5; }),
         {{"Q0.0", 1}, {"Q0.1", 0}}},
        {"byte comparisons with A and O",
         "LD SM0.0\nAB= VB0 +4\n= Q0.0\nLDN SM0.0\nOB<> VB0 +3\n= Q0.1\nLDB> VB0 VB1\n= Q0.2",
         mem([](PlcMemory& m) {
             m.Mem_VB[0] = 4;
             m.Mem_VB[1] = 2;
         }),
         {{"Q0.0", 1}, {"Q0.1", 1}, {"Q0.2", 1}}},
        {"potentiometer bytes compare",
         "LDB= SMB29 +200\n= Q0.0",
         [](PlcSimulation& s) { s.setPot(1, 200); },
         {{"Q0.0", 1}}},
        {"double comparison is signed",
         "LDD< VD0 VD1\n= Q0.0\nLDD<= VD1 +5\n= Q0.1",
         mem([](PlcMemory& m) {
             m.Mem_VD[0] = -70000;
             m.Mem_VD[1] = 5;
         }),
         {{"Q0.0", 1}, {"Q0.1", 1}}},
        {"IW0 compares as a signed word",
         "LDW< IW0 +0\n= Q0.0",
         [](PlcSimulation& s) { s.setInputByte(0, 0x80); },
         {{"Q0.0", 1}}},
        {"a byte above 255 is an operand error",
         "LDB= VB0 VB1\n= Q0.0",
         mem([](PlcMemory& m) { m.Mem_VB[1] = 300; }),
         {{"Q0.0", 0}},
         true},
    });
}

} // namespace
} // namespace brenvik

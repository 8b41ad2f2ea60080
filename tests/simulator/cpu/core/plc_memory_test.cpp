// The memory model's own operations: AC1_Bit, Setta_Marker, Init_PLC, accumulator reads.
#include "simulator/cpu/core/plc_memory.h"

#include <gtest/gtest.h>

namespace brenvik {
namespace {

TEST(PlcMemory, AC1BitReadsImagesElementsAndRefusesOtherAreas) {
    PlcMemory m;
    m.IP_Ing[1].Bit_Immagine[3] = 1;
    m.IP_Ing[1].Bit_Fisico[4] = 1;  // terminals are not what AC1_Bit reads
    m.IP_Out[0].Bit_Immagine[8] = 1;
    m.Mem_T[40].Uscita = 1;
    m.Mem_S[4][7] = 1;
    struct Case {
        const char* area;
        int num, bit;
        std::int16_t value;
        bool error;
    };
    const Case cases[] = {
        {"I", 1, 3, 1, false}, {"I", 1, 4, 0, false}, {"Q", 0, 8, 1, false}, {"T", 40, 6, 1, false},
        {"S", 4, 7, 1, false}, {"V", 0, 0, 0, true},  {"AIW", 0, 0, 0, true}, {"I", 2, 0, 0, true},
        {"M", 0, -1, 0, true}, {"SM", 31, 0, 0, true}, {"C", 21, 0, 0, true}, {"i", 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        bool error = !c.error;
        EXPECT_EQ(m.AC1_Bit(c.area, c.num, c.bit, error), c.value) << c.area << c.num << "." << c.bit;
        EXPECT_EQ(error, c.error) << c.area << c.num << "." << c.bit;
    }
}

TEST(PlcMemory, SettaMarkerAndInitPlc) {
    PlcMemory m;
    m.Marker[2].Bit[0] = 1;
    m.Marker[2].Bit[7] = 1;
    m.Marker[2].Bit[8] = 1;  // the ninth cell is no bit of the byte
    m.Setta_Marker();
    EXPECT_EQ(m.Marker[2].Valore, 129);
    EXPECT_EQ(m.Marker[2].Testo_Bit(), "10000001");

    m.Mem_T[7] = Elem_T{12, 30, 1, true};
    m.Mem_C[3] = Elem_C{4, 9, 1, 1, 1};
    m.Init_PLC();
    EXPECT_FALSE(m.Mem_T[7].Attivo);
    EXPECT_EQ(m.Mem_T[7].Valore, 12);
    EXPECT_EQ(m.Mem_T[7].Uscita, 1);
    EXPECT_EQ(m.Mem_C[3].Valore + m.Mem_C[3].Preset + m.Mem_C[3].Uscita + m.Mem_C[3].Fronte_1, 0);
}

TEST(PlcMemory, AccumulatorsReadAsNearestIntegerWithHalvesToEven) {
    const std::pair<float, std::int32_t> cases[] = {{2.5f, 2}, {3.5f, 4}, {-1.5f, -2}, {300.2f, 300}, {1e20f, 2147483647},
                                                    {-1e20f, -2147483647 - 1}};
    for (auto [v, expected] : cases) EXPECT_EQ(acToInt(v), expected) << v;
}

} // namespace
} // namespace brenvik

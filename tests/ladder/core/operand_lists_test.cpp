// The operand lists' entries, their position rule and the typed-number conversion.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ladder/core/operand_lists.h"

using namespace brenvik::ladder;

namespace {

TEST(LadderOperandLists, EntriesAndThePositionRule) {
    struct Case {
        ListaOperandi lista;
        int posizione;
        std::string voce, area;
        int byte, bit;
    };
    const Case cases[] = {
        {ListaOperandi::Timers, 17, "T17", "T", 1, 7},
        {ListaOperandi::Counters, 16, "C16", "C", 1, 6},
        {ListaOperandi::Counters, 40, "C40", "C", 4, 0},
        {ListaOperandi::SpecialMerkers, 15, "SM1.7", "SM", 1, 7},
        {ListaOperandi::Inputs, 39, "I4.7", "I", 4, 7},
        {ListaOperandi::Outputs, 8, "Q1.0", "Q", 1, 0},
        {ListaOperandi::Merkers, 31, "M3.7", "M", 3, 7},
        {ListaOperandi::Scr, 11, "S1.3", "S", 1, 3},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> voci = vociLista(c.lista);
        ASSERT_LT(c.posizione, int(voci.size()));
        EXPECT_EQ(voci[std::size_t(c.posizione)], c.voce);
        const std::optional<Operando> o = operandoInPosizione(c.lista, c.posizione);
        ASSERT_TRUE(o) << c.voce;
        EXPECT_EQ(o->area, c.area) << c.voce;
        EXPECT_EQ(o->byte, c.byte) << c.voce;
        EXPECT_EQ(o->bit, c.bit) << c.voce;
    }
    EXPECT_EQ(vociLista(ListaOperandi::Inputs).size(), 40u);
    EXPECT_EQ(vociLista(ListaOperandi::Timers).size(), 41u);
    EXPECT_FALSE(operandoInPosizione(ListaOperandi::Scr, 16));
}

TEST(LadderOperandLists, TypedNumbersRoundHalfToEvenAndPresetsStopAt9999) {
    EXPECT_EQ(testoInIntero16("2.5"), 2);
    EXPECT_EQ(testoInIntero16("3.5"), 4);
    EXPECT_EQ(testoInIntero16("-7"), -7);
    EXPECT_EQ(testoInIntero16("abc"), 0);
    EXPECT_EQ(testoInIntero16("40000"), 32767);
    EXPECT_TRUE(presetAmmesso("9999"));
    EXPECT_TRUE(presetAmmesso("-5"));
    EXPECT_FALSE(presetAmmesso("10000"));
}

} // namespace

/*
 * Checks the element-state snapshot. takeStatiSnapshot turns PLC memory and a selection of timers,
 * counters, marker rows and V addresses into a table of display texts, indexed through the stati
 * cell helpers, and changedCells compares two such tables. Indices outside an area give empty
 * cells, and accumulators are formatted with a chosen decimal separator.
 */
#include "simulator/cpu/core/stati_snapshot.h"

#include <gtest/gtest.h>

using namespace brenvik;
namespace st = brenvik::stati;

TEST(StatiSnapshot, OpensOnT32T33T37T38AndC0C1C2AndShowsValuePresetAndBit) {
    PlcMemory mem;
    mem.Mem_T[32] = {120, 300, 0, true};
    mem.Mem_T[38] = {-5, 7, 1, false};
    mem.Mem_T[0] = {9, 9, 1, false}; // not selected
    mem.Mem_C[2] = {3, 3, 1, 0, 0};
    // The default selection puts T32, T33, T37 and T38 in timer rows 0 to 3, so T0 never shows and
    // T38 lands in row 3.
    const StatiSnapshot s = takeStatiSnapshot(mem, StatiSelection{});
    EXPECT_EQ(s[st::timer(0, st::Valore)], "120");
    EXPECT_EQ(s[st::timer(0, st::Set)], "300");
    EXPECT_EQ(s[st::timer(0, st::Bit)], "0");
    EXPECT_EQ(s[st::timer(1, st::Valore)], "0");
    EXPECT_EQ(s[st::timer(3, st::Valore)], "-5");
    EXPECT_EQ(s[st::timer(3, st::Bit)], "1");
    EXPECT_EQ(s[st::counter(2, st::Valore)], "3");
    EXPECT_EQ(s[st::counter(2, st::Bit)], "1");
    EXPECT_EQ(s[st::counter(0, st::Set)], "0");
}

TEST(StatiSnapshot, BytesAndMarkersShowBitStringsBitSevenFirstAndTheirValues) {
    PlcMemory mem;
    mem.IP_Ing[1].Testo_Bit = "00000101";
    mem.IP_Ing[1].Valore = 5;
    mem.IP_Out[0].Testo_Bit = "10000000";
    mem.IP_Out[0].Valore = 128;
    mem.Marker[4].Bit[0] = 1;
    mem.Marker[4].Bit[7] = 1;
    // With Bit[0] and Bit[7] of MB4 set and Setta_Marker run, MB4 later reads 10000001, bit 7
    // first, and its value is 1 + 128 = 129.
    mem.Setta_Marker();

    StatiSelection sel;
    StatiSnapshot s = takeStatiSnapshot(mem, sel);
    EXPECT_EQ(s[st::ioBits(0)], ""); // shown as stored: nothing read yet
    EXPECT_EQ(s[st::ioBits(1)], "00000101");
    EXPECT_EQ(s[st::ioValue(1)], "5");
    // Output byte 0 comes after the two input rows, so it is io row 2.
    EXPECT_EQ(s[st::ioBits(2)], "10000000");
    EXPECT_EQ(s[st::ioValue(2)], "128");
    EXPECT_EQ(s[st::markerName(0)], "M0");
    EXPECT_EQ(s[st::markerName(3)], "M3");
    EXPECT_EQ(s[st::markerBits(0)], "00000000");

    sel.marker = 1; // "M01": MB1 to MB4
    s = takeStatiSnapshot(mem, sel);
    EXPECT_EQ(s[st::markerName(0)], "M1");
    EXPECT_EQ(s[st::markerName(3)], "M4");
    EXPECT_EQ(s[st::markerBits(3)], "10000001");
    EXPECT_EQ(s[st::markerValue(3)], "129");
}

TEST(StatiSnapshot, VStoresAreSeparateAndAddressHundredShowsNoSecondCell) {
    PlcMemory mem;
    mem.Mem_VB[99] = 300; // a byte cell may hold more than 255
    mem.Mem_VW[99] = -2;
    mem.Mem_VW[100] = 32767;
    mem.Mem_VD[99] = 100000;
    mem.Mem_VB[100] = 7;

    StatiSelection sel;
    // Byte, word and double-word stores are separate arrays, so address 99 shows a different value
    // in each. Each of the VB and VW views shows two cells, 99 and 100.
    sel.vb = sel.vw = sel.vd = 99;
    StatiSnapshot s = takeStatiSnapshot(mem, sel);
    EXPECT_EQ(s[st::vbAddress(0)], "99");
    EXPECT_EQ(s[st::vbAddress(1)], "100");
    EXPECT_EQ(s[st::vbValue(0)], "300");
    EXPECT_EQ(s[st::vbValue(1)], "7");
    EXPECT_EQ(s[st::vwValue(0)], "-2");
    EXPECT_EQ(s[st::vwValue(1)], "32767");
    EXPECT_EQ(s[st::vdAddress], "99");
    EXPECT_EQ(s[st::vdValue], "100000");

    sel.vb = sel.vw = sel.vd = 100;
    s = takeStatiSnapshot(mem, sel);
    EXPECT_EQ(s[st::vbAddress(0)], "100");
    EXPECT_EQ(s[st::vbValue(0)], "7");
    // Address 100 is the last cell, so the second VB and VW rows are blank. VD has one row and
    // still reads 0 there.
    EXPECT_EQ(s[st::vbAddress(1)], "");
    EXPECT_EQ(s[st::vbValue(1)], "");
    EXPECT_EQ(s[st::vwValue(0)], "32767");
    EXPECT_EQ(s[st::vwAddress(1)], "");
    EXPECT_EQ(s[st::vwValue(1)], "");
    EXPECT_EQ(s[st::vdValue], "0");
}

TEST(StatiSnapshot, SelectionsOutsideTheAreasGiveEmptyCellsInsteadOfReadingBeyond) {
    PlcMemory mem;
    StatiSelection sel;
    // 41, -1, 21 and 99 lie outside their areas and blank every cell of their row. 40 and 20 are
    // the last valid timer and counter and read 0.
    sel.timers = {41, -1, 40, 0};
    sel.counters = {21, 20, 99};
    sel.marker = 2; // rows MB2..MB5: MB5 does not exist
    sel.vd = 101;
    const StatiSnapshot s = takeStatiSnapshot(mem, sel);
    EXPECT_EQ(s[st::timer(0, st::Valore)], "");
    EXPECT_EQ(s[st::timer(1, st::Bit)], "");
    EXPECT_EQ(s[st::timer(2, st::Valore)], "0");
    EXPECT_EQ(s[st::counter(0, st::Set)], "");
    EXPECT_EQ(s[st::counter(1, st::Set)], "0");
    EXPECT_EQ(s[st::counter(2, st::Valore)], "");
    EXPECT_EQ(s[st::markerBits(2)], "00000000");
    // The row name comes from the selection even for a missing marker byte; only its bits and
    // value stay empty.
    EXPECT_EQ(s[st::markerName(3)], "M5");
    EXPECT_EQ(s[st::markerBits(3)], "");
    EXPECT_EQ(s[st::markerValue(3)], "");
    EXPECT_EQ(s[st::vdAddress], "");
}

TEST(StatiSnapshot, AccumulatorsShowTheShortestDecimalTextInTheLocaleSeparator) {
    struct Case {
        float v;
        const char* text;
    };
    // At most seven significant digits: 9999999 stays plain, 12345678 becomes 1.234568E+07 and
    // 1.0000001 rounds to 1. Below 0.0001 the text switches to exponent form, which here always
    // has a sign and two digits. Negative zero prints as 0.
    const Case cases[] = {
        {0.0f, "0"},
        {-0.0f, "0"},
        {2.5f, "2.5"},
        {-1.5f, "-1.5"},
        {300.2f, "300.2"},
        {0.1f, "0.1"},
        {100.0f, "100"},
        {32767.0f, "32767"},
        {1234567.0f, "1234567"},
        {9999999.0f, "9999999"},
        {12345678.0f, "1.234568E+07"},
        {10000000.0f, "1E+07"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {-2.5e-7f, "-2.5E-07"},
        {1.0000001f, "1"},
        {16777216.0f, "1.677722E+07"},
        {3.4e38f, "3.4E+38"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(accumulatorText(c.v), c.text) << c.v;
    EXPECT_EQ(accumulatorText(300.2f, ','), "300,2");
    EXPECT_EQ(accumulatorText(-2.5e-7f, ','), "-2,5E-07");

    PlcMemory mem;
    mem.Mem_AC = {2.5f, -1.0f, 0.0f, 1e10f, 99.0f};
    const StatiSnapshot s = takeStatiSnapshot(mem, StatiSelection{}, ',');
    EXPECT_EQ(s[st::ac(0)], "2,5");
    EXPECT_EQ(s[st::ac(1)], "-1");
    EXPECT_EQ(s[st::ac(3)], "1E+10");
}

TEST(StatiSnapshot, ChangedCellsNamesOnlyTheCellsWhoseTextDiffers) {
    PlcMemory mem;
    const StatiSelection sel;
    const StatiSnapshot before = takeStatiSnapshot(mem, sel);
    EXPECT_TRUE(changedCells(before, takeStatiSnapshot(mem, sel)).empty());

    mem.Mem_T[37].Valore = 4;
    mem.Mem_AC[3] = 1.5f;
    // Only T37, timer row 2 in the default selection, and AC3 changed, and their indices come back
    // in that order.
    const std::vector<int> expected{st::timer(2, st::Valore), st::ac(3)};
    EXPECT_EQ(changedCells(before, takeStatiSnapshot(mem, sel)), expected);
}

/*
 * Tests StatiLWindow, a table of PLC memory values that refreshes every kRefreshMs of VirtualClock
 * time while it is visible. Cells are addressed through the stati helpers, and cellWrites counts
 * rewrites, which shows that a refresh touches only the cells whose text changed. Selectors choose
 * which timers, counters, markers and V addresses the rows show.
 */
#include "simulator/cpu/ui/stati_l_window.h"

#include "common/core/virtual_clock.h"
#include "simulator/cpu/core/plc_cpu.h"
#include "simulator/editor/core/code_awl.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace brenvik;
namespace st = brenvik::stati;

namespace {

// Each test gets a fresh memory, clock and window; tick advances the clock by exactly one refresh
// period.
struct Window : ::testing::Test {
    VirtualClock clock;
    PlcMemory mem;
    StatiLWindow w{mem, clock, nullptr};

    QString text(int cell) const { return w.cell(cell)->text(); }
    void tick() { clock.advanceMs(StatiLWindow::kRefreshMs); }
};

} // namespace

TEST_F(Window, OpensOnItsDefaultSelectionsAndRewritesOnlyChangedCellsEveryTenMs) {
    w.show();
    EXPECT_EQ(w.timerSelector(0)->currentText(), "32");
    EXPECT_EQ(w.timerSelector(3)->currentText(), "38");
    EXPECT_EQ(w.counterSelector(2)->currentText(), "2");
    EXPECT_EQ(w.markerSelector()->currentText(), "M00");
    EXPECT_EQ(w.vdSelector()->currentText(), "000");
    EXPECT_EQ(w.vdSelector()->count(), 101);
    EXPECT_EQ(text(st::markerName(3)), "M3");

    const long long afterOpen = w.cellWrites();
    tick();
    tick();
    EXPECT_EQ(w.cellWrites(), afterOpen); // nothing changed, nothing written

    // Timer row 1 shows T33's value and preset. With AC1 that makes three changed cells, so
    // exactly three writes follow; the other fields are unchanged and are not rewritten.
    mem.Mem_T[33] = {17, 50, 0, true};
    mem.Mem_AC[1] = 2.5f;
    tick();
    EXPECT_EQ(text(st::timer(1, st::Valore)), "17");
    EXPECT_EQ(text(st::timer(1, st::Set)), "50");
    EXPECT_EQ(text(st::ac(1)).size(), 3); // 2.5 with the locale's separator
    EXPECT_EQ(w.cellWrites(), afterOpen + 3);

    w.timerSelector(1)->setCurrentIndex(0); // the refresh reads the selectors
    tick();
    EXPECT_EQ(text(st::timer(1, st::Valore)), "0");
}

TEST_F(Window, SelectorsRenameMarkerRowsAndMoveVAddressesWithAnEmptyCellPastTheEnd) {
    mem.Marker[4].Bit[1] = 1;
    mem.Setta_Marker();
    mem.Mem_VW[99] = 5;
    mem.Mem_VW[100] = 6;
    w.show();

    w.markerSelector()->setCurrentIndex(1);
    EXPECT_EQ(text(st::markerName(0)), "M1");
    EXPECT_EQ(text(st::markerName(3)), "M4");
    // Bit 1 of M4 set gives value 2, and the bits are shown with bit 7 first.
    EXPECT_EQ(text(st::markerBits(3)), "00000010");
    EXPECT_EQ(text(st::markerValue(3)), "2");

    // The selector runs from 0 to 100 (101 entries). Starting at 100 puts the second row past the
    // end, so both of its cells are blank.
    w.vwSelector()->setCurrentIndex(99);
    EXPECT_EQ(text(st::vwAddress(0)), "99");
    EXPECT_EQ(text(st::vwAddress(1)), "100");
    EXPECT_EQ(text(st::vwValue(1)), "6");
    w.vwSelector()->setCurrentIndex(100);
    EXPECT_EQ(text(st::vwValue(0)), "6");
    EXPECT_EQ(text(st::vwAddress(1)), "");
    EXPECT_EQ(text(st::vwValue(1)), "");
    tick(); // and it goes on refreshing
    EXPECT_TRUE(w.refreshing());
}

TEST_F(Window, ChiudiStopsTheRefreshAndReopeningRebuildsTheSelections) {
    w.show();
    w.timerSelector(0)->setCurrentIndex(5);
    w.markerSelector()->setCurrentIndex(1);
    // Chiudi hides the window and stops the refresh, so a later tick writes nothing even though a
    // counter changed. Showing the window again restores the default selections and fills the
    // cells at once.
    w.findChild<QPushButton*>("cmdChiudi")->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.refreshing());

    const long long writes = w.cellWrites();
    mem.Mem_C[0].Valore = 9;
    tick();
    EXPECT_EQ(w.cellWrites(), writes);

    w.show();
    EXPECT_TRUE(w.refreshing());
    EXPECT_EQ(w.timerSelector(0)->currentText(), "32");
    EXPECT_EQ(w.markerSelector()->currentIndex(), 0);
    EXPECT_EQ(text(st::counter(0, st::Valore)), "9");
}

TEST(NewCpuWindow, ShowsEveryIoByteAsEightZerosBeforeTheFirstRunOrStop) {
    VirtualClock clock;
    CodeAWL code;
    PlcCpu cpu(code, clock);
    StatiLWindow w(cpu.memory(), clock, nullptr);
    w.show();
    // Rows 0 to 3 are IB0, IB1, QB0 and QB1; a fresh CPU shows eight zeros and the value 0 for
    // each before any Run or Stop.
    for (int row = 0; row < 4; ++row) { // IB0, IB1, QB0, QB1
        EXPECT_EQ(w.cell(st::ioBits(row))->text().toStdString(), "00000000") << row;
        EXPECT_EQ(w.cell(st::ioValue(row))->text().toStdString(), "0") << row;
    }
}

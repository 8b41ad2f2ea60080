// The pickers commit once, for the cell they were opened for, and refuse wrong numbers while
// staying open.
#include "ladder/ui/operand_pickers.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace brenvik::ladder;

namespace {

// Records the commits and messages of one picker.
struct Recorder {
    // Each onCommit call appends one entry here, so a test checks that a picker committed exactly
    // once, or not at all after a refusal.
    std::vector<PickerChoice> commits;
    std::vector<QString> messages;
    // Replaces the dialog's onCommit and showMessage callbacks with lambdas that hold a pointer to
    // this Recorder, so the Recorder must stay alive while the picker can still commit or show a
    // message.
    void attach(PickerDialog& d) {
        d.onCommit = [this](const PickerChoice& c) { commits.push_back(c); };
        d.showMessage = [this](const QString& m) { messages.push_back(m); };
    }
};

// Checks only the operand; row, column, valore and tipoTimer are compared separately where a test
// cares.
void expectOperand(const PickerChoice& c, const std::string& area, int byte, int bit) {
    EXPECT_EQ(c.area, area);
    EXPECT_EQ(c.byte, byte);
    EXPECT_EQ(c.bit, bit);
}

} // namespace

TEST(ContactPicker, CommitsTheLastPickForTheCellItWasOpenedFor) {
    ContactPicker p;
    Recorder r;
    r.attach(p);
    p.openFor(3, 5);
    // A second openFor while the picker is still open leaves its cell at (3, 5), which is where
    // the commit below lands.
    p.openFor(4, 6); // already open: keeps its cell
    EXPECT_TRUE(p.isModal() || p.windowModality() != Qt::NonModal);
    // Bit lists hold eight entries per byte, so row 10 is byte 1, bit 2.
    p.list("Merkers")->setCurrentRow(10); // M1.2
    // Choosing in one list leaves the others with no selection, so only one operand is chosen.
    EXPECT_TRUE(p.list("Inputs")->selectedItems().isEmpty());
    p.okButton()->click();
    ASSERT_EQ(r.commits.size(), 1u);
    EXPECT_EQ(r.commits[0].row, 3);
    EXPECT_EQ(r.commits[0].column, 5);
    expectOperand(r.commits[0], "M", 1, 2);
    EXPECT_FALSE(p.isVisible());

    // Reopening restores the defaults, and the close box commits I0.0 even with a SpecialMerkers
    // row chosen.
    p.openFor(2, 2); // defaults again; the close box stores I0.0
    p.list("SpecialMerkers")->setCurrentRow(15);
    p.close();
    ASSERT_EQ(r.commits.size(), 2u);
    expectOperand(r.commits[1], "I", 0, 0);
    EXPECT_EQ(r.commits[1].row, 2);
}

TEST(OutputPicker, CountsOnlyForSetAndResetWithinOneToHundred) {
    OutputPicker p;
    Recorder r;
    r.attach(p);
    p.setMode(OutputPicker::Mode::Reset);
    p.openFor(1, 20);
    EXPECT_TRUE(p.list("Timers")->isEnabled());
    EXPECT_EQ(p.countBox()->text(), "1");
    // At 1 the down button leaves the count at 1, and from 99 two presses stop at 100, so the
    // buttons keep the count within 1..100.
    p.downButton()->click();
    EXPECT_EQ(p.countBox()->text(), "1");
    p.countBox()->setText("99");
    p.upButton()->click();
    p.upButton()->click();
    EXPECT_EQ(p.countBox()->text(), "100");

    p.countBox()->setText("101");
    p.okButton()->click();
    EXPECT_TRUE(r.commits.empty());
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0], "Attenzione Valore conteggio non ammesso");
    EXPECT_TRUE(p.isOpen());

    // Timer and counter numbers split into tens and units: C26 becomes byte 2, bit 6.
    p.list("Counters")->setCurrentRow(26); // C26
    p.countBox()->setText("8");
    p.okButton()->click();
    ASSERT_EQ(r.commits.size(), 1u);
    expectOperand(r.commits[0], "C", 2, 6);
    EXPECT_EQ(r.commits[0].valore, 8);
    EXPECT_FALSE(p.list("Timers")->isEnabled()); // a coil afterwards gets no count

    // Reopened with no mode set, the picker commits its default Q0.0 with valore empty.
    p.openFor(2, 20);
    p.okButton()->click();
    ASSERT_EQ(r.commits.size(), 2u);
    expectOperand(r.commits[1], "Q", 0, 0);
    EXPECT_FALSE(r.commits[1].valore.has_value());
}

TEST(TimerPicker, PresetAboveLimitIsRefusedAndTheWindowStaysOpen) {
    TimerPicker p;
    Recorder r;
    r.attach(p);
    p.openFor(1, 20);
    EXPECT_EQ(p.presetBox()->text(), "0");
    p.spinner()->setValue(254);
    EXPECT_EQ(p.presetBox()->text(), "1");
    p.list()->setCurrentRow(37);
    p.typeButton(193)->setChecked(true);
    // 10000 is refused, the box goes back to "0" and the window stays open; 9999 passes just
    // below.
    p.presetBox()->setText("10000");
    p.okButton()->click();
    EXPECT_TRUE(r.commits.empty());
    EXPECT_EQ(r.messages, std::vector<QString>{"Valore tempo non ammesso"});
    EXPECT_EQ(p.presetBox()->text(), "0");
    EXPECT_TRUE(p.isOpen());

    p.presetBox()->setText("9999");
    p.okButton()->click();
    ASSERT_EQ(r.commits.size(), 1u);
    expectOperand(r.commits[0], "T", 3, 7);
    // tipoTimer carries the number of the type button checked before OK.
    EXPECT_EQ(r.commits[0].tipoTimer, 193);
    EXPECT_EQ(r.commits[0].valore, 9999);

    p.openFor(5, 20); // the close box stores T0, TON and the preset
    p.list()->setCurrentRow(37);
    p.presetBox()->setText("100");
    p.close();
    ASSERT_EQ(r.commits.size(), 2u);
    expectOperand(r.commits[1], "T", 0, 0);
    EXPECT_EQ(r.commits[1].tipoTimer, 191);
    EXPECT_EQ(r.commits[1].valore, 100);
}

// The close box applies the same preset check as OK: 20000 is refused and no commit is made.
TEST(CounterPicker, CloseBoxChecksThePresetToo) {
    CounterPicker p;
    Recorder r;
    r.attach(p);
    p.openFor(4, 20);
    p.presetBox()->setText("20000");
    p.close();
    EXPECT_TRUE(r.commits.empty());
    EXPECT_EQ(r.messages, std::vector<QString>{"Attenzione Valore conteggio non ammesso"});
    EXPECT_TRUE(p.isOpen());
    p.presetBox()->setText("-1");
    p.okButton()->click();
    EXPECT_TRUE(r.commits.empty());
    // 12.5 becomes 12 because the halfway case rounds to the even neighbour.
    p.presetBox()->setText("12.5"); // rounds half to even
    p.list()->setCurrentRow(40);
    p.okButton()->click();
    ASSERT_EQ(r.commits.size(), 1u);
    expectOperand(r.commits[0], "C", 4, 0);
    EXPECT_EQ(r.commits[0].valore, 12);
}

TEST(SequenceAndNumberPickers, PickTheirOperandOrNumber) {
    ScrPicker scr;
    Recorder r;
    r.attach(scr);
    scr.openFor(6, 2);
    // Eight bits per byte: row 11 is 1 × 8 + 3, so S1.3.
    scr.list()->setCurrentRow(11); // S1.3
    scr.okButton()->click();
    ASSERT_EQ(r.commits.size(), 1u);
    expectOperand(r.commits[0], "S", 1, 3);

    NumberPicker number;
    Recorder n;
    n.attach(number);
    // The tipo number picks the title: 45 shows "VALORE JMP" and 410 shows "VALORE LABEL".
    number.setTipoNumero(45);
    number.openFor(7, 20);
    EXPECT_EQ(number.title()->text(), "VALORE JMP");
    // A text that is no number gives one message and no commit.
    number.numberBox()->setText("dieci");
    number.okButton()->click();
    EXPECT_EQ(n.messages.size(), 1u);
    number.numberBox()->setText("300");
    number.close();
    ASSERT_EQ(n.commits.size(), 1u);
    EXPECT_EQ(n.commits[0].valore, 300);
    EXPECT_EQ(n.commits[0].row, 7);
    number.setTipoNumero(410);
    number.openFor(8, 2);
    EXPECT_EQ(number.title()->text(), "VALORE LABEL");
    // Each opening resets the number box to "0".
    EXPECT_EQ(number.numberBox()->text(), "0");
}

// The output picker counts only for SET and RESET, within 1..100, and stays open on a refused count.
#include "ladder/ui/output_picker.h"
#include "ladder/ui/picker_recorder.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace brenvik::ladder;

TEST(OutputPicker, CountsOnlyForSetAndResetWithinOneToHundred) {
    OutputPicker p;
    Recorder r;
    r.attach(p);
    p.setMode(OutputPicker::Mode::Reset);
    p.openFor(1, 20);
    EXPECT_TRUE(p.list("Timers")->isEnabled());
    EXPECT_EQ(p.countBox()->text(), "1");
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

    p.list("Counters")->setCurrentRow(26); // C26
    p.countBox()->setText("8");
    p.okButton()->click();
    ASSERT_EQ(r.commits.size(), 1u);
    expectOperand(r.commits[0], "C", 2, 6);
    EXPECT_EQ(r.commits[0].valore, 8);
    EXPECT_FALSE(p.list("Timers")->isEnabled()); // a coil afterwards gets no count

    p.openFor(2, 20);
    p.okButton()->click();
    ASSERT_EQ(r.commits.size(), 2u);
    expectOperand(r.commits[1], "Q", 0, 0);
    EXPECT_FALSE(r.commits[1].valore.has_value());
}

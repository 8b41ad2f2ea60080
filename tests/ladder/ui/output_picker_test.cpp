// The output picker counts only for SET and RESET, within 1..100, and stays open on a refused
// count.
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

    // A refused count says which counts are allowed, under its own text.
    for (const char* typed : {"101", "999", "0"}) {
        r.messages.clear();
        p.countBox()->setText(typed);
        p.okButton()->click();
        EXPECT_TRUE(r.commits.empty());
        EXPECT_EQ(r.messages, std::vector<QString>{"Attenzione Valore conteggio non ammesso\r\n"
                                                   "Valori ammessi: da 1 a 100."})
            << typed;
        EXPECT_TRUE(p.isOpen());
    }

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

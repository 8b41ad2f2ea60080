// The counter picker checks its preset on OK and on the close box alike.
#include "ladder/ui/counter_picker.h"
#include "ladder/ui/picker_recorder.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace brenvik::ladder;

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
    p.presetBox()->setText("12.5"); // rounds half to even
    p.list()->setCurrentRow(40);
    p.okButton()->click();
    ASSERT_EQ(r.commits.size(), 1u);
    expectOperand(r.commits[0], "C", 4, 0);
    EXPECT_EQ(r.commits[0].valore, 12);
}

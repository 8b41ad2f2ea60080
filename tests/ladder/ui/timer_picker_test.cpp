// The timer picker refuses a preset above 9999 and stays open; its close box stores T0 and TON.
#include "ladder/ui/picker_recorder.h"
#include "ladder/ui/timer_picker.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace brenvik::ladder;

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

// The number picker refuses a text that is no number, commits from its close box and titles
// itself for the jump or the label.
#include "ladder/ui/number_picker.h"
#include "ladder/ui/picker_recorder.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace brenvik::ladder;

TEST(NumberPicker, PicksTheNumberOfAJumpOrALabel) {
    NumberPicker number;
    Recorder n;
    n.attach(number);
    number.setTipoNumero(45);
    number.openFor(7, 20);
    EXPECT_EQ(number.title()->text(), "VALORE JMP");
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
    EXPECT_EQ(number.numberBox()->text(), "0");
}

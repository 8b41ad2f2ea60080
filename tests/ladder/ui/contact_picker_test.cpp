// The contact picker commits its last pick once, for the cell it was opened for; its close box
// stores I0.0.
#include "ladder/ui/contact_picker.h"
#include "ladder/ui/picker_recorder.h"

#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace brenvik::ladder;

TEST(ContactPicker, CommitsTheLastPickForTheCellItWasOpenedFor) {
    ContactPicker p;
    Recorder r;
    r.attach(p);
    p.openFor(3, 5);
    p.openFor(4, 6); // already open: keeps its cell
    EXPECT_TRUE(p.isModal() || p.windowModality() != Qt::NonModal);
    p.list("Merkers")->setCurrentRow(10); // M1.2
    EXPECT_TRUE(p.list("Inputs")->selectedItems().isEmpty());
    p.okButton()->click();
    ASSERT_EQ(r.commits.size(), 1u);
    EXPECT_EQ(r.commits[0].row, 3);
    EXPECT_EQ(r.commits[0].column, 5);
    expectOperand(r.commits[0], "M", 1, 2);
    EXPECT_FALSE(p.isVisible());

    p.openFor(2, 2); // defaults again; the close box stores I0.0
    p.list("SpecialMerkers")->setCurrentRow(15);
    p.close();
    ASSERT_EQ(r.commits.size(), 2u);
    expectOperand(r.commits[1], "I", 0, 0);
    EXPECT_EQ(r.commits[1].row, 2);
}

// The sequence-bit picker commits the bit picked in its list.
#include "ladder/ui/picker_recorder.h"
#include "ladder/ui/scr_picker.h"

#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace brenvik::ladder;

TEST(ScrPicker, PicksItsSequenceBit) {
    ScrPicker scr;
    Recorder r;
    r.attach(scr);
    scr.openFor(6, 2);
    scr.list()->setCurrentRow(11); // S1.3
    scr.okButton()->click();
    ASSERT_EQ(r.commits.size(), 1u);
    expectOperand(r.commits[0], "S", 1, 3);
}

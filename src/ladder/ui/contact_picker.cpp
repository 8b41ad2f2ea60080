// The contact picker `Ingressi_f`: seven side-by-side lists, the first entry picked on opening,
// I0.0 stored by the close box.
#include "ladder/ui/contact_picker.h"

#include <QListWidget>
#include <QPushButton>

namespace brenvik::ladder {

namespace {

const OperandList kInputs{"Inputs", "Ingressi:", "I", true, 40};
const OperandList kSpecial{"SpecialMerkers", "Special Merker", "SM", true, 16};

} // namespace

ContactPicker::ContactPicker(QWidget* parent) : PickerDialog(parent) {
    setObjectName("Ingressi_f");
    setWindowTitle("Ingressi");
    setFixedSize(7575 / kT, 2940 / kT);
    titleLabel(this, width());
    lists_.build(this, {kInputs, kOutputs, kTimers, kCounters, kMerkers, kSpecial, kScr},
                 {60, 1140, 2220, 3300, 4380, 5460, 6540});
    ok_ = makeOkButton(this, "OK_ingressi", "Ok", twips(3420, 2520, 1215, 375));
    connect(ok_, &QPushButton::clicked, this, &ContactPicker::confirm);
    setTabChain({list("Inputs"), list("Outputs"), list("Merkers"), list("SpecialMerkers"), list("Timers"),
                 list("Counters"), list("Scr"), ok_});
}

void ContactPicker::applyDefaults() { lists_.selectFirst(); }

void ContactPicker::confirm() {
    commit(lists_.pick());
    lists_.clear();
}

void ContactPicker::closeBox() {
    commit(pickOf(kInputs, 0));
    lists_.clear();
}

} // namespace brenvik::ladder

// The sequence-bit picker `Scr`: S0.0..S1.7 for an LSCR; the close box stores S0.0.
#include "ladder/ui/scr_picker.h"

#include <QListWidget>
#include <QPushButton>

namespace brenvik::ladder {

namespace {

const OperandList kScrBits{"List1", "Indirizzo:", "S", true, 16};

} // namespace

ScrPicker::ScrPicker(QWidget* parent) : PickerDialog(parent) {
    setObjectName("Scr");
    setWindowTitle("Relè Sequenziali");
    setFixedSize(2325 / kT, 1890 / kT);
    list_ = makeList(this, kScrBits, 60, 240, 735, 1620);
    ok_ = makeOkButton(this, "OK_scr", "OK", twips(1140, 1500, 735, 315));
    connect(ok_, &QPushButton::clicked, this, &ScrPicker::confirm);
}

void ScrPicker::applyDefaults() { list_->setCurrentRow(0); }
void ScrPicker::confirm() { commit(pickOf(kScrBits, list_->currentRow())); }
void ScrPicker::closeBox() { commit(pickOf(kScrBits, 0)); }

} // namespace brenvik::ladder

// The counter picker `Contatori`: the counter number and its preset 0..9999, checked by OK and
// by the close box alike.
#include "ladder/ui/counter_picker.h"

#include "common/ui/text_fit.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace brenvik::ladder {

namespace {

const OperandList kCounterNumbers{"ListA_COUNTERS", "Contatore", "C", false, 41};

} // namespace

CounterPicker::CounterPicker(QWidget* parent) : PickerDialog(parent) {
    setObjectName("Contatori");
    setWindowTitle("Contatori");
    setFixedSize(2835 / kT, 2160 / kT);
    list_ = makeList(this, kCounterNumbers, 60, 300, 885, 1815);
    auto* frame = new QGroupBox("Valore Impostazione", this);
    frame->setObjectName("Frame1");
    frame->setGeometry(twips(1020, 180, 1755, 1095));
    fitTitle(frame);
    preset_ = presetField(frame, twips(240, 420, 735, 375), twips(1080, 420, 375, 375));
    ok_ = makeOkButton(this, "OK_CU", "OK", twips(1200, 1740, 1215, 375));
    connect(ok_, &QPushButton::clicked, this, &CounterPicker::confirm);
}

void CounterPicker::applyDefaults() {
    list_->setCurrentRow(0);
    resetPreset(preset_);
}

void CounterPicker::confirm() {
    const auto preset = parseWholeNumber(preset_.text->text(), 0, 9999);
    if (!preset) {
        refuse("Attenzione Valore conteggio non ammesso");
        preset_.text->setText("0");
        return;
    }
    PickerChoice c = pickOf(kCounterNumbers, list_->currentRow());
    c.valore = *preset;
    commit(c);
}

void CounterPicker::closeBox() { confirm(); }

} // namespace brenvik::ladder

// The number picker `Valore_Numerico`: the number of an LBL or a JMP, -32768..32767.
#include "ladder/ui/number_picker.h"

#include "common/ui/text_fit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace brenvik::ladder {

// Sizes are in twips divided by kT, so the 2805 by 1215 twip window comes out at 187 by 81 pixels.
NumberPicker::NumberPicker(QWidget* parent) : PickerDialog(parent) {
    setObjectName("Valore_Numerico");
    setWindowTitle("Valore");
    setFixedSize(2805 / kT, 1215 / kT);
    title_ = new QLabel(this);
    title_->setObjectName("Label1");
    title_->setAlignment(Qt::AlignHCenter);
    title_->setGeometry(twips(120, 60, 2295, 315));
    ok_ = makeOkButton(this, "Command1", "OK", twips(120, 600, 1095, 375));
    connect(ok_, &QPushButton::clicked, this, &NumberPicker::confirm);
    number_ = presetField(this, twips(1320, 600, 735, 375), twips(2160, 600, 375, 375));
}

void NumberPicker::applyDefaults() {
    resetPreset(number_);
    // Only the codes 410 and 45 set a title. Any other code leaves the text the label already had.
    if (tipoNumero_ == 410) title_->setText("VALORE LABEL");
    if (tipoNumero_ == 45) title_->setText("VALORE JMP");
    fitLabel(title_);
}

void NumberPicker::confirm() {
    // A decimal is rounded to the nearest integer, half to even. So "32767.4" passes as 32767, and
    // "32767.5" rounds to 32768 and is refused.
    const auto n = parseWholeNumber(number_.text->text(), -32768, 32767);
    if (!n) {
        refuse("Valore non ammesso");
        return;
    }
    PickerChoice c;
    c.valore = *n;
    commit(c);
}

// The close box goes through the same check, so a refused number keeps the picker open there too.
void NumberPicker::closeBox() { confirm(); }

} // namespace brenvik::ladder

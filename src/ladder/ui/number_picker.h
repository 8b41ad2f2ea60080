// The number picker `Valore_Numerico`: the number of an LBL or a JMP, -32768..32767.
#pragma once

#include "ladder/ui/picker_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace brenvik::ladder {

// `Valore_Numerico`: the number of an LBL (410) or a JMP (45).
class NumberPicker : public PickerDialog {
    Q_OBJECT
public:
    explicit NumberPicker(QWidget* parent = nullptr);
    // The element whose number is edited: 410 or 45 (`tipo_numero`).
    void setTipoNumero(int code) { tipoNumero_ = code; }
    QLabel* title() const { return title_; }
    QLineEdit* numberBox() const { return number_.text; }
    QPushButton* okButton() const { return ok_; }

protected:
    void applyDefaults() override;
    void confirm() override;
    void closeBox() override;

private:
    int tipoNumero_ = 0;
    QLabel* title_;
    PresetField number_;
    QPushButton* ok_;
};

} // namespace brenvik::ladder

// The counter picker `Contatori`: the counter number and its preset 0..9999, checked by OK and
// by the close box alike.
#pragma once

#include "ladder/ui/picker_dialog.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace brenvik::ladder {

// `Contatori`: a counter number C0..C40 and a preset 0..9999.
class CounterPicker : public PickerDialog {
    Q_OBJECT
public:
    explicit CounterPicker(QWidget* parent = nullptr);
    QListWidget* list() const { return list_; }
    QLineEdit* presetBox() const { return preset_.text; }
    QPushButton* okButton() const { return ok_; }

protected:
    void applyDefaults() override;
    void confirm() override;
    void closeBox() override;

private:
    QListWidget* list_;
    PresetField preset_;
    QPushButton* ok_;
};

} // namespace brenvik::ladder

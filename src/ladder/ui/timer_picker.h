// The timer picker `Timers`: the timer number, its type (TON, TONR, TOF) and its preset 0..9999.
#pragma once

#include "ladder/ui/picker_dialog.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace brenvik::ladder {

// `Timers`: a timer number T0..T40, its type and a preset 0..9999.
class TimerPicker : public PickerDialog {
    Q_OBJECT
public:
    explicit TimerPicker(QWidget* parent = nullptr);
    QListWidget* list() const { return list_; }
    QLineEdit* presetBox() const { return preset_.text; }
    QScrollBar* spinner() const { return preset_.spinner; }
    QRadioButton* typeButton(int code) const;
    QPushButton* okButton() const { return ok_; }

protected:
    void applyDefaults() override;
    void confirm() override;
    void closeBox() override;

private:
    bool commitChecked(int position, int tipoTimer);
    QListWidget* list_;
    PresetField preset_;
    QRadioButton* types_[3];
    QPushButton* ok_;
};

} // namespace brenvik::ladder

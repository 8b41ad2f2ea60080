// The sequence-bit picker `Scr`: S0.0..S1.7 for an LSCR; the close box stores S0.0.
#pragma once

#include "ladder/ui/picker_dialog.h"

class QListWidget;
class QPushButton;

namespace brenvik::ladder {

// `Scr`: the sequence bit S0.0..S1.7 of an LSCR.
class ScrPicker : public PickerDialog {
    Q_OBJECT
public:
    explicit ScrPicker(QWidget* parent = nullptr);
    QListWidget* list() const { return list_; }
    QPushButton* okButton() const { return ok_; }

protected:
    void applyDefaults() override;
    void confirm() override;
    void closeBox() override;

private:
    QListWidget* list_;
    QPushButton* ok_;
};

} // namespace brenvik::ladder

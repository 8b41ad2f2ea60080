// The contact picker `Ingressi_f`: seven side-by-side lists, the first entry picked on opening,
// I0.0 stored by the close box.
#pragma once

#include "ladder/ui/picker_dialog.h"

class QListWidget;
class QPushButton;

namespace brenvik::ladder {

// `Ingressi_f`: contacts take I, Q, T, C, M, SM or S.
class ContactPicker : public PickerDialog {
    Q_OBJECT
public:
    explicit ContactPicker(QWidget* parent = nullptr);
    QListWidget* list(const char* name) const { return lists_.list(name); }
    QPushButton* okButton() const { return ok_; }

protected:
    void applyDefaults() override;
    void confirm() override;
    void closeBox() override;

private:
    OperandListGroup lists_;
    QPushButton* ok_;
};

} // namespace brenvik::ladder

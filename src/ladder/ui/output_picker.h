// The output picker `Uscite`: five side-by-side lists, and the set/reset count 1..100 with its
// up and down buttons.
#pragma once

#include "ladder/ui/picker_dialog.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace brenvik::ladder {

// `Uscite`: coils and SET take Q, M or S; RESET also T and C; SET and RESET take a count 1..100.
class OutputPicker : public PickerDialog {
    Q_OBJECT
public:
    enum class Mode { Coil, Set, Reset };
    // The counts the spinner gives and a commit accepts.
    static constexpr int kMinCount = 1;
    static constexpr int kMaxCount = 100;
    explicit OutputPicker(QWidget* parent = nullptr);
    void setMode(Mode mode);
    QListWidget* list(const char* name) const { return lists_.list(name); }
    QLineEdit* countBox() const { return count_; }
    QPushButton* upButton() const { return up_; }
    QPushButton* downButton() const { return down_; }
    QPushButton* okButton() const { return ok_; }

protected:
    void applyDefaults() override;
    void confirm() override;
    void closeBox() override;

private:
    bool commitChecked();
    void step(int delta);
    OperandListGroup lists_;
    Mode mode_ = Mode::Coil;
    QLineEdit* count_;
    QPushButton* up_;
    QPushButton* down_;
    QPushButton* ok_;
};

} // namespace brenvik::ladder

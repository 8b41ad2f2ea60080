// The operand pickers: contacts (`Ingressi_f`), outputs (`Uscite`), timers (`Timers`),
// counters (`Contatori`), sequence bits (`Scr`) and jump/label numbers (`Valore_Numerico`).
// Each is modal to the editor, opened for one cell, and commits its choice only for that cell.
#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace brenvik::ladder {

// What a picker answers for the cell it was opened for.
struct PickerChoice {
    int row = 0;
    int column = 0;
    std::string area;          // "I", "Q", "M", "SM", "T", "C", "S"; empty for the number picker
    int byte = 0;              // for T and C: the tens of the number
    int bit = 0;               // for T and C: the units
    std::optional<int> valore; // preset, set/reset count or jump/label number, when the picker has one
    int tipoTimer = 0;         // 191 TON, 192 TONR, 193 TOF (timer picker only)
};

// Reads a whole number as the pickers accept it: a decimal number rounded to the nearest
// integer (a half to the even one), within lo..hi; nothing otherwise.
std::optional<int> parseWholeNumber(const QString& text, int lo, int hi);

// One operand list: its label, its area and whether it is a bit list ("I0.0" ...) or a number
// list ("T0" ...).
struct OperandList {
    const char* name;
    const char* label;
    const char* area;
    bool bits;
    int count;
};

class PickerDialog : public QDialog {
    Q_OBJECT
public:
    explicit PickerDialog(QWidget* parent);

    // Shows the picker modal, without waiting, for the cell (row, column), with its defaults.
    // A picker that is already open for a cell keeps that cell.
    void openFor(int row, int column);
    bool isOpen() const { return open_; }
    // Moves an open picker to the cell a drop finally left current (a rule may move it after
    // the picker was shown); a closed picker ignores it.
    void retarget(int row, int column);
    // Hides the picker without an answer.
    void dismiss();
    int row() const { return row_; }
    int column() const { return column_; }

    // Heard once per opening, when the choice is confirmed (OK or the close box).
    std::function<void(const PickerChoice&)> onCommit;
    // Shows a message without title; a plain message box when empty.
    std::function<void(const QString&)> showMessage;

    // The close box (and Esc): commits as the picker's own rule says.
    void reject() override;

protected:
    friend class OperandListGroup;
    virtual void applyDefaults() = 0;
    // The OK button: commits when the numbers pass their check, else keeps the picker open.
    virtual void confirm() = 0;
    virtual void closeBox() = 0;
    void commit(PickerChoice choice);
    // Shows a refused number's message (no title); the picker stays open.
    void refuse(const QString& message);
    void closeEvent(QCloseEvent* event) override;

    static QListWidget* makeList(QWidget* parent, const OperandList& list, int left, int top, int width,
                                 int height);
    // The pick of position p of a list by the position rule.
    static PickerChoice pickOf(const OperandList& list, int position);

private:
    bool open_ = false;
    int row_ = 0;
    int column_ = 0;
};

// The side-by-side lists of the contact and output pickers: at most one keeps a highlight, and
// the highlighted entry is the pick.
class OperandListGroup {
public:
    void build(PickerDialog* owner, const std::vector<OperandList>& specs, const std::vector<int>& lefts);
    QListWidget* list(const char* name) const;
    QListWidget* at(size_t i) const { return lists_[i]; }
    const std::vector<QListWidget*>& lists() const { return lists_; }
    // Selects the first entry of the first list and picks it.
    void selectFirst();
    // No list keeps a highlight.
    void clear();
    const PickerChoice& pick() const { return pick_; }

private:
    void pickFrom(size_t listIndex, int position);
    std::vector<QListWidget*> lists_;
    std::vector<OperandList> specs_;
    PickerChoice pick_;
};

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

// `Uscite`: coils and SET take Q, M or S; RESET also T and C; SET and RESET take a count 1..100.
class OutputPicker : public PickerDialog {
    Q_OBJECT
public:
    enum class Mode { Coil, Set, Reset };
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

// A preset box with its scroll bar as spinner (0 at the bottom end, 255 at the top).
struct PresetField {
    QLineEdit* text = nullptr;
    QScrollBar* spinner = nullptr;
};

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

// What every operand picker shares: the answer for its cell (`PickerChoice`), the modal base
// `PickerDialog` (opened for one cell, commits only for that cell), the operand lists filled by
// the position rule, the side-by-side list group of the contact and output pickers, the preset
// box with its spinner and the number check.
#pragma once

#include <QDialog>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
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

// The lists the contact and the output pickers both show.
inline constexpr OperandList kOutputs{"Outputs", "Uscite:", "Q", true, 16};
inline constexpr OperandList kTimers{"Timers", "Timer:", "T", false, 41};
inline constexpr OperandList kCounters{"Counters", "Contatori:", "C", false, 41};
inline constexpr OperandList kMerkers{"Merkers", "Merker:", "M", true, 32};
inline constexpr OperandList kScr{"Scr", "Relè Seq.:", "S", true, 16};

// A preset box with its scroll bar as spinner (0 at the bottom end, 255 at the top).
struct PresetField {
    QLineEdit* text = nullptr;
    QScrollBar* spinner = nullptr;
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

    // Twips per pixel, and a rectangle given in twips.
    static constexpr int kT = 15;
    // How far a list's label may reach past the list's right edge (the closest neighbour stands
    // 75 twips away).
    static constexpr int kLabelOverhang = 60;
    static QRect twips(int left, int top, int width, int height);

    // A list under its caption (the caption's buddy is the list); `fitCaption` shrinks the
    // caption's font until it fits, else the caller lays the caption out.
    static QListWidget* makeList(QWidget* parent, const OperandList& list, int left, int top, int width,
                                 int height, bool fitCaption = true);
    static QLabel* captionOf(const QListWidget* list);
    // The pick of position p of a list by the position rule.
    static PickerChoice pickOf(const OperandList& list, int position);
    // The blue "Scegli Indirizzo Risorsa" heading over the whole width, with its rule below.
    static QLabel* titleLabel(QWidget* parent, int width);
    static QPushButton* makeOkButton(QWidget* parent, const char* name, const char* caption, const QRect& at);
    static PresetField presetField(QWidget* parent, const QRect& text, const QRect& bar);
    // Defaults of a preset box: "0" and the spinner at its start.
    static void resetPreset(const PresetField& f);
    // Tab moves through `chain` in this order; the first takes the focus whenever the picker opens.
    void setTabChain(const std::vector<QWidget*>& chain);

private:
    QWidget* firstInChain_ = nullptr;
    bool open_ = false;
    int row_ = 0;
    int column_ = 0;
};

// The side-by-side lists of the contact and output pickers: at most one keeps a highlight, and
// the highlighted entry is the pick. Only selecting an entry (a click, the arrow keys) picks;
// the focus passing through a list does not.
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
    // The captions share one size, the largest at which each shows its whole text.
    void layCaptions();
    void pickFrom(size_t listIndex, int position);
    std::vector<QListWidget*> lists_;
    std::vector<OperandList> specs_;
    PickerChoice pick_;
};

} // namespace brenvik::ladder

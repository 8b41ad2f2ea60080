// Picker windows: lists filled by the position rule, defaults on every opening, number checks
// before the commit.
#include "ladder/ui/operand_pickers.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <cfenv>
#include <cmath>

namespace brenvik::ladder {

namespace {

// Geometry is written in twips and divided by 15 with integer division. For example, 410 twips
// gives 27 pixels.
constexpr int kT = 15; // twips per pixel

// Each coordinate is divided on its own. For example, twips(120, 60, 2295, 315) gives the
// rectangle (8, 4, 153, 21).
QRect twips(int left, int top, int width, int height) {
    return QRect(left / kT, top / kT, width / kT, height / kT);
}

// The fields are name, label, area, bits and count. A bit list of count n shows n entries over n/8
// bytes, so the 40 inputs run from I0.0 to I4.7.
const OperandList kInputs{"Inputs", "Ingressi:", "I", true, 40};
const OperandList kOutputs{"Outputs", "Uscite:", "Q", true, 16};
// Number lists show the position directly, so the 41 entries run from T0 to T40.
const OperandList kTimers{"Timers", "Timer:", "T", false, 41};
const OperandList kCounters{"Counters", "Contatori:", "C", false, 41};
const OperandList kMerkers{"Merkers", "Merker:", "M", true, 32};
const OperandList kSpecial{"SpecialMerkers", "Special Merker", "SM", true, 16};
const OperandList kScr{"Scr", "Relè Seq.:", "S", true, 16};
const OperandList kTimerNumbers{"ListA_TIMERS", "Indirizzo:", "T", false, 41};
const OperandList kCounterNumbers{"ListA_COUNTERS", "Contatore", "C", false, 41};
const OperandList kScrBits{"List1", "Indirizzo:", "S", true, 16};

// These are the button ids of the three timer types, in the order of the radio buttons TON, TONR
// and TOF. The first is also the type used when none is checked.
constexpr int kTypeCodes[3] = {191, 192, 193};

// Builds the bold blue heading, with a grey line and a white line of one pixel each under it
// across the given width. Only the heading is returned.
QLabel* titleLabel(QWidget* parent, int width) {
    auto* t = new QLabel("Scegli Indirizzo Risorsa", parent);
    t->setObjectName("Tipo");
    QFont f = t->font();
    f.setBold(true);
    f.setPointSizeF(13.5);
    t->setFont(f);
    t->setStyleSheet("color:#0000ff");
    t->setAlignment(Qt::AlignHCenter);
    t->setGeometry(0, 60 / kT, width, 330 / kT);
    auto* dark = new QFrame(parent);
    dark->setGeometry(0, 410 / kT, width, 1);
    dark->setStyleSheet("background:#808080");
    auto* light = new QFrame(parent);
    light->setGeometry(0, 420 / kT + 1, width, 1);
    light->setStyleSheet("background:#ffffff");
    return t;
}

QPushButton* makeOkButton(QWidget* parent, const char* name, const char* caption, const QRect& at) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(at);
    // With auto-default off, the button does not become the dialog's default button when it gets
    // focus.
    b->setAutoDefault(false);
    return b;
}

// The box starts at "0". The bar runs 0..255 and starts at 255, its bottom end. Each move writes
// 255 minus the bar value into the box, so the top end gives 255. Typing in the box does not move
// the bar.
PresetField presetField(QWidget* parent, const QRect& text, const QRect& bar) {
    PresetField f;
    f.text = new QLineEdit("0", parent);
    f.text->setObjectName("Text1");
    QFont bold = f.text->font();
    bold.setBold(true);
    bold.setPointSize(12);
    f.text->setFont(bold);
    f.text->setGeometry(text);
    f.spinner = new QScrollBar(Qt::Vertical, parent);
    f.spinner->setObjectName("VScroll1");
    f.spinner->setRange(0, 255);
    f.spinner->setValue(255);
    f.spinner->setGeometry(bar);
    QLineEdit* box = f.text;
    // The lambda captures the box pointer rather than f, because f is returned by value. The
    // connection ends when parent is destroyed.
    QObject::connect(f.spinner, &QScrollBar::valueChanged, parent,
                     [box](int v) { box->setText(QString::number(255 - v)); });
    return f;
}

// Defaults of a preset box: "0" and the spinner at its start.
void resetPreset(const PresetField& f) {
    // The bar is reset first. If it changes, its signal already writes "0". The explicit text
    // covers a bar that was already at 255 while the box held typed text.
    f.spinner->setValue(255);
    f.text->setText("0");
}

} // namespace

std::optional<int> parseWholeNumber(const QString& text, int lo, int hi) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    // The caller's rounding mode is saved and restored, so only this rounding runs to nearest.
    // Ties go to the even integer: "2.5" gives 2, "3.5" gives 4 and "-0.5" gives 0.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(v);
    std::fesetround(saved);
    // The range is checked on the rounded value before the cast. So with lo 1, "0.6" passes as 1,
    // "0.4" fails, and no out-of-range double reaches the int conversion.
    if (r < lo || r > hi) return std::nullopt;
    return static_cast<int>(r);
}

PickerDialog::PickerDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint) {
    // While the picker is shown, no other window of the application takes input. The show() call
    // in openFor still returns at once.
    setWindowModality(Qt::ApplicationModal);
}

void PickerDialog::openFor(int row, int column) {
    // A second opening while open only raises the window. The first cell and the entries the user
    // has set stay, and defaults are not applied again.
    if (open_) {
        raise();
        return;
    }
    open_ = true;
    row_ = row;
    column_ = column;
    // Defaults are applied before show(), so the window never appears with the previous opening's
    // entries.
    applyDefaults();
    show();
    activateWindow();
}

void PickerDialog::retarget(int row, int column) {
    // Only the target cell changes. The entries set in the picker are kept.
    if (!open_) return;
    row_ = row;
    column_ = column;
}

void PickerDialog::dismiss() {
    // open_ is cleared first, so a later reject or close event finds the picker closed and commits
    // nothing.
    open_ = false;
    hide();
}

void PickerDialog::commit(PickerChoice choice) {
    // This happens once per opening. open_ is cleared before onCommit runs, so a second confirm is
    // ignored, while onCommit itself could reopen the picker. The cell fields of choice are always
    // overwritten with the stored cell.
    if (!open_) return;
    open_ = false;
    choice.row = row_;
    choice.column = column_;
    hide();
    if (onCommit) onCommit(choice);
}

void PickerDialog::refuse(const QString& message) {
    // The picker's open state is left as it is, so the caller decides what stays in the boxes.
    if (showMessage) {
        showMessage(message);
        return;
    }
    // With no handler, a modal box with no icon and an empty title waits for OK before refuse
    // returns.
    QMessageBox box(QMessageBox::NoIcon, QString(), message, QMessageBox::Ok, this);
    box.exec();
}

void PickerDialog::reject() {
    // Esc goes to closeBox instead of QDialog::reject, so the picker is never hidden without its
    // own rule. A closed picker ignores it.
    if (open_) closeBox();
}

void PickerDialog::closeEvent(QCloseEvent* event) {
    // closeBox either commits, which clears open_, or refuses. open_ after the call tells which of
    // the two happened.
    if (open_) closeBox();
    if (open_)
        event->ignore(); // a refused number keeps the picker open
    else
        event->accept();
}

QListWidget* PickerDialog::makeList(QWidget* parent, const OperandList& list, int left, int top, int width,
                                    int height) {
    auto* label = new QLabel(list.label, parent);
    // The label sits 240 twips above the list and is 120 twips wider than it.
    label->setGeometry(twips(left, top - 240, width + 120, 240));
    auto* w = new QListWidget(parent);
    w->setObjectName(list.name);
    w->setGeometry(twips(left, top, width, height));
    w->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int p = 0; p < list.count; ++p) {
        // Position p shows as area, p/8 and p%8 in a bit list, so entry 13 of Q is Q1.5. In a
        // number list it shows as area and p, so entry 13 of T is T13.
        const QString entry = list.bits ? QString("%1%2.%3").arg(list.area).arg(p / 8).arg(p % 8)
                                        : QString("%1%2").arg(list.area).arg(p);
        w->addItem(entry);
    }
    return w;
}

PickerChoice PickerDialog::pickOf(const OperandList& list, int position) {
    PickerChoice c;
    c.area = list.area;
    // A negative position, which currentRow gives when no row is current, is taken as entry 0.
    const int p = std::max(position, 0);
    // This mirrors the entry text. Number lists split p into tens and units, so T37 gives byte 3
    // and bit 7, and Q1.5 gives byte 1 and bit 5.
    c.byte = list.bits ? p / 8 : p / 10;
    c.bit = list.bits ? p % 8 : p % 10;
    return c;
}

// ---- Lists of Ingressi_f and Uscite

void OperandListGroup::build(PickerDialog* owner, const std::vector<OperandList>& specs,
                             const std::vector<int>& lefts) {
    // The specs are kept so pickFrom can map a list index back to its area. lefts needs at least
    // as many entries as specs.
    specs_ = specs;
    for (size_t i = 0; i < specs_.size(); ++i) {
        QListWidget* w = PickerDialog::makeList(owner, specs_[i], lefts[i], 780, 975, 1620);
        QObject::connect(w, &QListWidget::currentRowChanged, owner, [this, i](int row) {
            // A row of -1 comes from a list losing its current row and is skipped. Any other row
            // makes that list's entry the pick.
            if (row >= 0) pickFrom(i, row);
        });
        lists_.push_back(w);
    }
}

QListWidget* OperandListGroup::list(const char* name) const {
    // Lists are matched on their object name, the OperandList name such as "Timers". An unknown
    // name gives nullptr.
    for (QListWidget* w : lists_)
        if (w->objectName() == name) return w;
    return nullptr;
}

void OperandListGroup::pickFrom(size_t listIndex, int position) {
    for (size_t k = 0; k < lists_.size(); ++k)
        if (k != listIndex) {
            // The other lists are cleared with their signals blocked, so their change to row -1
            // does not come back here. The clicked list keeps its highlight.
            QSignalBlocker block(lists_[k]);
            lists_[k]->clearSelection();
            lists_[k]->setCurrentRow(-1);
        }
    pick_ = PickerDialog::pickOf(specs_[listIndex], position);
}

void OperandListGroup::selectFirst() {
    // If row 0 was not current, the signal already calls pickFrom. The explicit call also sets the
    // pick when row 0 was already current and no signal fires.
    lists_[0]->setCurrentRow(0);
    pickFrom(0, 0);
}

void OperandListGroup::clear() {
    for (QListWidget* w : lists_) {
        // Signals are blocked, so the pick keeps its last value until the next selectFirst or
        // click.
        QSignalBlocker block(w);
        w->clearSelection();
        w->setCurrentRow(-1);
    }
}

// ---- Ingressi_f

ContactPicker::ContactPicker(QWidget* parent) : PickerDialog(parent) {
    setObjectName("Ingressi_f");
    setWindowTitle("Ingressi");
    setFixedSize(7575 / kT, 2940 / kT);
    titleLabel(this, width());
    // The lists stand 1080 twips apart. build places each one 975 twips wide and 1620 high, at top
    // 780.
    lists_.build(this, {kInputs, kOutputs, kTimers, kCounters, kMerkers, kSpecial, kScr},
                 {60, 1140, 2220, 3300, 4380, 5460, 6540});
    ok_ = makeOkButton(this, "OK_ingressi", "Ok", twips(3420, 2520, 1215, 375));
    connect(ok_, &QPushButton::clicked, this, &ContactPicker::confirm);
}

void ContactPicker::applyDefaults() { lists_.selectFirst(); }

void ContactPicker::confirm() {
    commit(lists_.pick());
    // Only the highlights are cleared here. The pick stays until the next opening selects I0.0
    // again.
    lists_.clear();
}

void ContactPicker::closeBox() {
    // The close box ignores the highlight and always answers I0.0.
    commit(pickOf(kInputs, 0));
    lists_.clear();
}

// ---- Uscite

OutputPicker::OutputPicker(QWidget* parent) : PickerDialog(parent) {
    setObjectName("Uscite");
    setWindowTitle("Uscite");
    setFixedSize(7095 / kT, 2490 / kT);
    titleLabel(this, width());
    // The lists run Q, M, S, T and C. setMode enables T and C only in Reset mode.
    lists_.build(this, {kOutputs, kMerkers, kScr, kTimers, kCounters}, {60, 1140, 2220, 3300, 4380});
    auto* frame = new QGroupBox("Index SET/RES", this);
    frame->setObjectName("Frame1");
    frame->setGeometry(twips(5460, 660, 1455, 1095));
    count_ = new QLineEdit("0", frame);
    count_->setObjectName("SET_VAL");
    count_->setGeometry(twips(240, 360, 495, 495));
    up_ = new QPushButton(QString::fromUtf8("\u25B2"), frame);
    up_->setObjectName("UpDown1_up");
    up_->setGeometry(twips(780, 360, 300, 240));
    down_ = new QPushButton(QString::fromUtf8("\u25BC"), frame);
    down_->setObjectName("UpDown1_down");
    down_->setGeometry(twips(780, 615, 300, 240));
    up_->setAutoDefault(false);
    down_->setAutoDefault(false);
    connect(up_, &QPushButton::clicked, this, [this] { step(+1); });
    connect(down_, &QPushButton::clicked, this, [this] { step(-1); });
    ok_ = makeOkButton(this, "OK_uscite", "OK", twips(5700, 1980, 975, 375));
    connect(ok_, &QPushButton::clicked, this, &OutputPicker::confirm);
    // The picker starts in Coil mode, so the count, its arrows and the T and C lists start
    // disabled.
    setMode(Mode::Coil);
}

void OutputPicker::setMode(Mode mode) {
    mode_ = mode;
    // In Coil mode there is no count and T and C are disabled. In Set mode the count works but T
    // and C stay disabled. In Reset mode everything is enabled.
    const bool counted = mode != Mode::Coil;
    count_->setEnabled(counted);
    up_->setEnabled(counted);
    down_->setEnabled(counted);
    list("Timers")->setEnabled(mode == Mode::Reset);
    list("Counters")->setEnabled(mode == Mode::Reset);
}

void OutputPicker::step(int delta) {
    // Text that does not read as a whole number counts as 1. Down only steps while the count is
    // above 1, so "150" gives 149. Up only steps while it is below 100 and lifts anything under 1
    // to 1: "-5" gives 1 and "99" gives 100.
    const int n = parseWholeNumber(count_->text(), -32768, 32767).value_or(1);
    if (delta < 0 && n > 1) count_->setText(QString::number(n - 1));
    if (delta > 0 && n < 100) count_->setText(QString::number(std::max(n + 1, 1)));
}

void OutputPicker::applyDefaults() {
    count_->setText("1");
    lists_.selectFirst();
}

bool OutputPicker::commitChecked() {
    PickerChoice c = lists_.pick();
    // The list pick is taken in every mode. Only Set and Reset read the count.
    if (mode_ != Mode::Coil) {
        const auto n = parseWholeNumber(count_->text(), 1, 100);
        if (!n) {
            refuse("Attenzione Valore conteggio non ammesso");
            count_->setText("1");
            return false;
        }
        c.valore = *n;
    }
    commit(c);
    // After a commit the mode returns to Coil, so a Set or Reset opening needs setMode again. A
    // refused count leaves the mode and the lists as they were.
    setMode(Mode::Coil);
    lists_.clear();
    return true;
}

void OutputPicker::confirm() { commitChecked(); }
// The close box runs the same check, so a bad count keeps the window open through closeEvent.
void OutputPicker::closeBox() { commitChecked(); }

// ---- Timers

TimerPicker::TimerPicker(QWidget* parent) : PickerDialog(parent) {
    setObjectName("Timers");
    setWindowTitle("Timers");
    setFixedSize(2745 / kT, 2670 / kT);
    list_ = makeList(this, kTimerNumbers, 60, 240, 705, 1815);
    auto* typeFrame = new QGroupBox("Tipo Timer", this);
    typeFrame->setObjectName("Frame3");
    typeFrame->setGeometry(twips(840, 180, 1815, 1035));
    const char* names[3] = {"TON_S", "TONR_S", "TOF_S"};
    const char* captions[3] = {"TON", "TONR", "TOF"};
    auto* group = new QButtonGroup(this);
    // The radio buttons stand 540 twips apart, each with its caption under it. The group keeps
    // them exclusive and uses the type codes as ids.
    for (int k = 0; k < 3; ++k) {
        types_[k] = new QRadioButton(typeFrame);
        types_[k]->setObjectName(names[k]);
        types_[k]->setGeometry(twips(180 + k * 540, 300, 300, 300));
        group->addButton(types_[k], kTypeCodes[k]);
        auto* caption = new QLabel(captions[k], typeFrame);
        caption->setAlignment(Qt::AlignHCenter);
        caption->setGeometry(twips(30 + k * 540, 660, 600, 255));
    }
    auto* presetFrame = new QGroupBox("Valore Impostazione", this);
    presetFrame->setObjectName("Frame4");
    presetFrame->setGeometry(twips(840, 1260, 1815, 795));
    preset_ = presetField(presetFrame, twips(240, 300, 735, 375), twips(1080, 300, 375, 375));
    ok_ = makeOkButton(this, "Command1", "OK", twips(600, 2220, 1455, 375));
    connect(ok_, &QPushButton::clicked, this, &TimerPicker::confirm);
}

QRadioButton* TimerPicker::typeButton(int code) const {
    // A code other than 191, 192 or 193 gives nullptr.
    for (int k = 0; k < 3; ++k)
        if (kTypeCodes[k] == code) return types_[k];
    return nullptr;
}

void TimerPicker::applyDefaults() {
    // Each opening starts at TON, T0 and preset 0.
    types_[0]->setChecked(true);
    list_->setCurrentRow(0);
    resetPreset(preset_);
}

// Only the preset is checked, in 0..9999 after rounding. On refusal the box goes back to "0" and
// the picker stays open.
bool TimerPicker::commitChecked(int position, int tipoTimer) {
    const auto preset = parseWholeNumber(preset_.text->text(), 0, 9999);
    if (!preset) {
        refuse("Valore tempo non ammesso");
        preset_.text->setText("0");
        return false;
    }
    PickerChoice c = pickOf(kTimerNumbers, position);
    c.valore = *preset;
    c.tipoTimer = tipoTimer;
    commit(c);
    return true;
}

void TimerPicker::confirm() {
    // 191 stays when no button is checked.
    int tipo = 191;
    for (int k = 0; k < 3; ++k)
        if (types_[k]->isChecked()) tipo = kTypeCodes[k];
    // A currentRow of -1 becomes T0 through pickOf.
    commitChecked(list_->currentRow(), tipo);
}

// The close box answers T0 as TON and ignores the list and the type buttons. A bad preset still
// keeps the picker open.
void TimerPicker::closeBox() { commitChecked(0, 191); }

// ---- Contatori

CounterPicker::CounterPicker(QWidget* parent) : PickerDialog(parent) {
    setObjectName("Contatori");
    setWindowTitle("Contatori");
    setFixedSize(2835 / kT, 2160 / kT);
    list_ = makeList(this, kCounterNumbers, 60, 300, 885, 1815);
    auto* frame = new QGroupBox("Valore Impostazione", this);
    frame->setObjectName("Frame1");
    frame->setGeometry(twips(1020, 180, 1755, 1095));
    preset_ = presetField(frame, twips(240, 420, 735, 375), twips(1080, 420, 375, 375));
    ok_ = makeOkButton(this, "OK_CU", "OK", twips(1200, 1740, 1215, 375));
    connect(ok_, &QPushButton::clicked, this, &CounterPicker::confirm);
}

void CounterPicker::applyDefaults() {
    list_->setCurrentRow(0);
    resetPreset(preset_);
}

void CounterPicker::confirm() {
    // The check matches the timer preset: 0..9999 after rounding, otherwise the box is reset to
    // "0" and the picker stays open.
    const auto preset = parseWholeNumber(preset_.text->text(), 0, 9999);
    if (!preset) {
        refuse("Attenzione Valore conteggio non ammesso");
        preset_.text->setText("0");
        return;
    }
    // C27 gives byte 2 and bit 7.
    PickerChoice c = pickOf(kCounterNumbers, list_->currentRow());
    c.valore = *preset;
    commit(c);
}

// The close box commits the current counter, unlike the contact, timer and Scr pickers, which
// answer their first entry.
void CounterPicker::closeBox() { confirm(); }

// ---- Scr

ScrPicker::ScrPicker(QWidget* parent) : PickerDialog(parent) {
    setObjectName("Scr");
    setWindowTitle("Relè Sequenziali");
    setFixedSize(2325 / kT, 1890 / kT);
    // The list has 16 bit entries, S0.0 to S1.7.
    list_ = makeList(this, kScrBits, 60, 240, 735, 1620);
    ok_ = makeOkButton(this, "OK_scr", "OK", twips(1140, 1500, 735, 315));
    connect(ok_, &QPushButton::clicked, this, &ScrPicker::confirm);
}

void ScrPicker::applyDefaults() { list_->setCurrentRow(0); }
// With no current row, pickOf's clamp gives S0.0.
void ScrPicker::confirm() { commit(pickOf(kScrBits, list_->currentRow())); }
// The close box always answers S0.0, whatever is highlighted.
void ScrPicker::closeBox() { commit(pickOf(kScrBits, 0)); }

// ---- Valore_Numerico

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
    if (tipoNumero_ == 410) title_->setText("VALORE LABEL");
    if (tipoNumero_ == 45) title_->setText("VALORE JMP");
}

void NumberPicker::confirm() {
    // On refusal the typed text stays in the box.
    const auto n = parseWholeNumber(number_.text->text(), -32768, 32767);
    if (!n) {
        refuse("Valore non ammesso");
        return;
    }
    // Only valore is set here. area stays empty, and commit fills in row and column.
    PickerChoice c;
    c.valore = *n;
    commit(c);
}

void NumberPicker::closeBox() { confirm(); }

} // namespace brenvik::ladder

// The output picker `Uscite`: five side-by-side lists, and the set/reset count 1..100 with its
// up and down buttons.
#include "ladder/ui/output_picker.h"

#include "common/ui/text_fit.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace brenvik::ladder {

OutputPicker::OutputPicker(QWidget* parent) : PickerDialog(parent) {
    setObjectName("Uscite");
    setWindowTitle("Uscite");
    setFixedSize(7095 / kT, 2490 / kT);
    titleLabel(this, width());
    lists_.build(this, {kOutputs, kMerkers, kScr, kTimers, kCounters}, {60, 1140, 2220, 3300, 4380});
    auto* frame = new QGroupBox("Index SET/RES", this);
    frame->setObjectName("Frame1");
    frame->setGeometry(twips(5460, 660, 1455, 1095));
    fitTitle(frame);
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
    setTabChain({ok_, list("Merkers"), list("Timers"), list("Counters"), list("Outputs"), list("Scr"), count_,
                 up_, down_});
    setMode(Mode::Coil);
}

void OutputPicker::setMode(Mode mode) {
    mode_ = mode;
    const bool counted = mode != Mode::Coil;
    count_->setEnabled(counted);
    up_->setEnabled(counted);
    down_->setEnabled(counted);
    list("Timers")->setEnabled(mode == Mode::Reset);
    list("Counters")->setEnabled(mode == Mode::Reset);
}

void OutputPicker::step(int delta) {
    const int n = parseWholeNumber(count_->text(), -32768, 32767).value_or(1);
    // Steps stay within kMinCount..kMaxCount. With 1 and 100, "0" up gives 1, "100" up stays 100
    // and "1" down stays 1. Unreadable text counts as 1.
    if (delta < 0 && n > kMinCount) count_->setText(QString::number(n - 1));
    if (delta > 0 && n < kMaxCount) count_->setText(QString::number(std::max(n + 1, kMinCount)));
}

void OutputPicker::applyDefaults() {
    count_->setText("1");
    lists_.selectFirst();
}

bool OutputPicker::commitChecked() {
    PickerChoice c = lists_.pick();
    // In Coil mode the count box is not read at all.
    if (mode_ != Mode::Coil) {
        const auto n = parseWholeNumber(count_->text(), kMinCount, kMaxCount);
        if (!n) {
            // The refusal says what the spinner would have given, on a line under its own text.
            refuse(QString("Attenzione Valore conteggio non ammesso\r\nValori ammessi: da %1 a %2.")
                       .arg(kMinCount)
                       .arg(kMaxCount));
            // When the default message box is used, this reset happens only after the user closes
            // it.
            count_->setText("1");
            return false;
        }
        c.valore = *n;
    }
    commit(c);
    // After a commit the mode returns to Coil, so Set or Reset must be chosen again before the
    // next opening. A refused count returns above and keeps the mode.
    setMode(Mode::Coil);
    lists_.clear();
    return true;
}

void OutputPicker::confirm() { commitChecked(); }
// The close box runs the same check, so a refused count keeps the window open because open_ stays
// set.
void OutputPicker::closeBox() { commitChecked(); }

} // namespace brenvik::ladder

// The timer picker `Timers`: the timer number, its type (TON, TONR, TOF) and its preset 0..9999.
#include "ladder/ui/timer_picker.h"

#include "common/ui/text_fit.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace brenvik::ladder {

namespace {

const OperandList kTimerNumbers{"ListA_TIMERS", "Indirizzo:", "T", false, 41};

constexpr int kTypeCodes[3] = {191, 192, 193};

} // namespace

TimerPicker::TimerPicker(QWidget* parent) : PickerDialog(parent) {
    setObjectName("Timers");
    setWindowTitle("Timers");
    setFixedSize(2745 / kT, 2670 / kT);
    list_ = makeList(this, kTimerNumbers, 60, 240, 705, 1815);
    auto* typeFrame = new QGroupBox("Tipo Timer", this);
    typeFrame->setObjectName("Frame3");
    typeFrame->setGeometry(twips(840, 180, 1815, 1035));
    fitTitle(typeFrame);
    const char* names[3] = {"TON_S", "TONR_S", "TOF_S"};
    const char* captions[3] = {"TON", "TONR", "TOF"};
    auto* group = new QButtonGroup(this);
    for (int k = 0; k < 3; ++k) {
        types_[k] = new QRadioButton(typeFrame);
        types_[k]->setObjectName(names[k]);
        types_[k]->setGeometry(twips(180 + k * 540, 300, 300, 300));
        group->addButton(types_[k], kTypeCodes[k]);
        auto* caption = new QLabel(captions[k], typeFrame);
        caption->setAlignment(Qt::AlignHCenter);
        caption->setGeometry(twips(30 + k * 540, 660, 600, 255));
        fitLabel(caption);
    }
    auto* presetFrame = new QGroupBox("Valore Impostazione", this);
    presetFrame->setObjectName("Frame4");
    presetFrame->setGeometry(twips(840, 1260, 1815, 795));
    fitTitle(presetFrame);
    preset_ = presetField(presetFrame, twips(240, 300, 735, 375), twips(1080, 300, 375, 375));
    ok_ = makeOkButton(this, "Command1", "OK", twips(600, 2220, 1455, 375));
    connect(ok_, &QPushButton::clicked, this, &TimerPicker::confirm);
}

QRadioButton* TimerPicker::typeButton(int code) const {
    for (int k = 0; k < 3; ++k)
        if (kTypeCodes[k] == code) return types_[k];
    return nullptr;
}

void TimerPicker::applyDefaults() {
    types_[0]->setChecked(true);
    list_->setCurrentRow(0);
    resetPreset(preset_);
}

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
    int tipo = 191;
    for (int k = 0; k < 3; ++k)
        if (types_[k]->isChecked()) tipo = kTypeCodes[k];
    commitChecked(list_->currentRow(), tipo);
}

void TimerPicker::closeBox() { commitChecked(0, 191); }

} // namespace brenvik::ladder

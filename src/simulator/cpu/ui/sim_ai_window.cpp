// Analog-input window.
#include "simulator/cpu/ui/sim_ai_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

namespace brenvik {

// Builds three rows, each a bold AIW label and a slider, with the range options and "Termina" in
// the third column. The closing reset() sets every slider to 0 of 0..10 and selects "0-10 V"
// without writing Val_AI.
SimAiWindow::SimAiWindow(std::array<float, 3>& valAI, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint), valAI_(valAI) {
    setObjectName("frmSimAI");
    auto* grid = new QGridLayout(this);
    const char* const names[3] = {"AIW0", "AIW2", "AIW4"};
    for (int k = 0; k < 3; ++k) {
        auto* label = new QLabel(names[k], this);
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
        grid->addWidget(label, k, 0);
        auto* s = new QSlider(Qt::Horizontal, this);
        s->setObjectName(QString("sldS_%1").arg(k));
        s->setSingleStep(1);
        s->setPageStep(2);
        s->setTickPosition(QSlider::TicksBelow);
        s->setTickInterval(1);
        s->setMinimumWidth(1335 / 15);
        grid->addWidget(s, k, 1);
        sldS_[k] = s;
        // Any slider move rewrites all three Val_AI entries from the current positions, not only
        // its own.
        connect(s, &QSlider::valueChanged, this, [this] { copyAll(); });
    }
    volt_ = new QRadioButton("0-10 V", this);
    milliAmpere_ = new QRadioButton("0-20 mA", this);
    grid->addWidget(volt_, 0, 2);
    grid->addWidget(milliAmpere_, 1, 2);
    auto* termina = new QPushButton("Termina", this);
    termina->setObjectName("cmdTermina");
    grid->addWidget(termina, 2, 2);
    connect(volt_, &QRadioButton::clicked, this, [this] { setRange(10); });
    connect(milliAmpere_, &QRadioButton::clicked, this, [this] { setRange(20); });
    connect(termina, &QPushButton::clicked, this, &SimAiWindow::termina);
    reset();
    // Fixed after reset(), so the size hint already covers the final contents.
    setFixedSize(sizeHint());
}

void SimAiWindow::open() {
    // Only a hidden window is reset; opening a visible one keeps its slider positions and range.
    if (!isVisible()) reset();
    setWindowTitle("Simulatore Ingressi an.");
    show();
    raise();
    activateWindow();
}

void SimAiWindow::reset() {
    for (QSlider* s : sldS_) {
        // The blocker stops setValue(0) from reaching copyAll, so Val_AI keeps its old values
        // until a slider moves.
        const QSignalBlocker quiet(s);
        s->setRange(0, 10);
        s->setValue(0);
    }
    volt_->setChecked(true);
}

void SimAiWindow::setRange(int maximum) {
    // Only the range changes: a slider beyond the new end moves back without writing Val_AI.
    for (QSlider* s : sldS_) {
        const QSignalBlocker quiet(s);
        s->setMaximum(maximum);
    }
}

void SimAiWindow::copyAll() {
    // Positions are whole steps, so each value is an integer from 0 to 10, or from 0 to 20.
    for (int k = 0; k < 3; ++k)
        valAI_[k] = static_cast<float>(sldS_[k]->value());
}

void SimAiWindow::termina() {
    // Val_AI is zeroed before close() hides the window, and the next open() then resets the
    // sliders.
    valAI_ = {0.0f, 0.0f, 0.0f};
    close();
}

} // namespace brenvik

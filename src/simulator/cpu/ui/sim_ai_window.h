// Analog-input window frmSimAI: three sliders write the analog input values Val_AI (AIW0,
// AIW2, AIW4) in volts or milliamperes; "Termina" zeroes them and closes.
#pragma once

#include <QWidget>

#include <array>

class QRadioButton;
class QSlider;

namespace brenvik {

class SimAiWindow : public QWidget {
    Q_OBJECT
public:
    // `valAI` (the CPU's Val_AI) outlives the window.
    explicit SimAiWindow(std::array<float, 3>& valAI, QWidget* parent = nullptr);

    // Shows the window; a window that was closed opens afresh: sliders at 0, range 0 to 10,
    // "0-10 V" selected, Val_AI untouched until a slider moves.
    void open();

    QSlider* slider(int k) const { return sldS_[k]; }
    QRadioButton* voltOption() const { return volt_; }
    QRadioButton* milliAmpereOption() const { return milliAmpere_; }
    void termina(); // "Termina"

private:
    void copyAll();
    void setRange(int maximum);
    void reset();

    std::array<float, 3>& valAI_;
    std::array<QSlider*, 3> sldS_{};
    QRadioButton* volt_ = nullptr;
    QRadioButton* milliAmpere_ = nullptr;
};

} // namespace brenvik

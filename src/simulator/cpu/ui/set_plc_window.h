// Panel settings window frmSetPLC: LED colour and type of the input and output rows, the
// source of the second input byte (switches or BCD thumbwheel) and the PLC timers' time base.
// It opens on the choices in force; "Applica e Esci" hands the new choices to onApply,
// "Annulla e Esci" (and the title-bar close) leaves everything as it was.
#pragma once

#include "simulator/cpu/core/settings_model.h"

#include <QDialog>

#include <array>
#include <functional>

class QRadioButton;

namespace brenvik {

class SetPlcWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 4410 / 15; // the client area, 4410 x 3225 twips
    static constexpr int kClientHeight = 3225 / 15;

    // `model` keeps the choices for the whole program run and outlives the window.
    explicit SetPlcWindow(SettingsModel& model, QWidget* parent = nullptr);

    // Starts an edit on the choices in force, with Sim_Ing2 and Base_Tempi as the CPU has them,
    // and shows them in the options. The caller then shows the window modal (exec()).
    void load(bool simIng2, int baseTempi);

    // Receives the choices put in force by "Applica e Esci", before the window closes.
    std::function<void(const PanelSettings&)> onApply;

    // The options, for tests: colour V, Y, R; type rays, plain; inputs; time base.
    QRadioButton* outputColorOption(int i) const { return outColor_[i]; }
    QRadioButton* outputTypeOption(int i) const { return outType_[i]; }
    QRadioButton* inputColorOption(int i) const { return inColor_[i]; }
    QRadioButton* inputTypeOption(int i) const { return inType_[i]; }
    QRadioButton* switchesOption() const { return interuttori_; }
    QRadioButton* thumbwheelOption() const { return contravers_; }
    QRadioButton* timeBaseOption(int i) const { return timeBase_[i]; }

    void applyAndExit();    // "Applica e Esci"
    void cancelAndExit();   // "Annulla e Esci"
    void reject() override; // also the title-bar close: cancels

private:
    void showDraft();

    SettingsModel& model_;
    std::array<QRadioButton*, 3> outColor_{};
    std::array<QRadioButton*, 2> outType_{};
    std::array<QRadioButton*, 3> inColor_{};
    std::array<QRadioButton*, 2> inType_{};
    QRadioButton* interuttori_ = nullptr;
    QRadioButton* contravers_ = nullptr;
    std::array<QRadioButton*, 3> timeBase_{};
};

} // namespace brenvik

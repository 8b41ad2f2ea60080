// Choices of the panel settings window.
#include "simulator/cpu/core/settings_model.h"

namespace brenvik {

int timeBaseOption(int baseTempi) {
    if (baseTempi == 10) return 2;
    if (baseTempi == 50) return 1;
    return 0;
}

int timeBaseOfOption(int option) {
    if (option == 0) return 100;
    if (option == 1) return 50;
    return 10;
}

void SettingsModel::open(bool simIng2, int baseTempi) {
    inForce_.thumbwheel = simIng2;
    inForce_.baseTempi = timeBaseOfOption(timeBaseOption(baseTempi));
    draft_ = inForce_;
}

const PanelSettings& SettingsModel::apply() {
    inForce_ = draft_;
    return inForce_;
}

void SettingsModel::cancel() { draft_ = inForce_; }

} // namespace brenvik

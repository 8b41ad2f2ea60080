// The plant host over the PLC panel model: input rows, Val_AI and Val_AQ, PLC_Sportello, the
// linked plant's output property and the unlink, as the program's plant windows and the tests use
// them.
#pragma once

#include "simulator/cpu/core/plc_panel.h"
#include "simulator/plants/framework/core/plant_session.h"

#include <functional>

namespace brenvik {

class PanelPlantHost : public PlantHost {
public:
    explicit PanelPlantHost(PlcPanel& panel) : panel_(panel) {}

    void setInputRow(int row, const std::string& statoByte) override;
    void setAnalogInput(int index, float volts) override;
    float analogOutput(int index) const override;
    void PLC_Sportello(InputSource source) override;
    void setPlantOutputs(PlantOutputPort* port) override { panel_.setPlantOutputs(port); }
    void unlinkPlant() override { panel_.unlinkPlant(); }
    void closeStatiL() override {
        if (closeStatiLWindow) closeStatiLWindow();
    }
    void unlink(StatiLClosing when) override;

    // Closes the element-state window; empty: nothing to close.
    std::function<void()> closeStatiLWindow;

private:
    PlcPanel& panel_;
};

} // namespace brenvik

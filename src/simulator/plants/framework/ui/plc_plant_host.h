// PlantHost over the PLC window: input LED rows, Val_AI, PLC_Sportello, the output write of the
// linked plant and the unlink, as the program's plant windows use them.
#pragma once

#include "simulator/plants/framework/core/plant_session.h"

#include <functional>

namespace brenvik {

class PlcWindow;

class PlcPlantHost : public PlantHost {
public:
    explicit PlcPlantHost(PlcWindow& plc) : plc_(plc) {}

    void setInputRow(int row, const std::string& statoByte) override;
    void setAnalogInput(int index, float volts) override;
    void PLC_Sportello(InputSource source) override;
    void setPlantOutputs(PlantOutputPort* port) override;
    void unlinkPlant() override;
    void closeStatiL() override {
        if (closeStatiLWindow) closeStatiLWindow();
    }

    // Closes the element-state window; empty: nothing to close.
    std::function<void()> closeStatiLWindow;

private:
    PlcWindow& plc_;
};

} // namespace brenvik

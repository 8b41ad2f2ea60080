// A plant host that only records: the two input rows as the plant window sends them, the output
// port it hands over, the input source of the PLC window and how often the plant was unlinked.
#pragma once

#include "simulator/plants/framework/core/plant_session.h"

#include <string>

namespace brenvik {

struct RowsHost : PlantHost {
    std::string si[2] = {"--------", "--------"};
    PlantOutputPort* outputs = nullptr;
    bool panel = false;
    int unlinks = 0;
    void setInputRow(int row, const std::string& s) override { si[row] = s; }
    void setAnalogInput(int, float) override {}
    void PLC_Sportello(InputSource s) override { panel = (s == InputSource::Pannello); }
    void setPlantOutputs(PlantOutputPort* port) override { outputs = port; }
    void unlinkPlant() override {
        ++unlinks;
        if (outputs) outputs->setStatoUscite("0000000000000000");
    }
    void closeStatiL() override {}
    std::string rows() const { return si[0] + si[1]; }
};

} // namespace brenvik

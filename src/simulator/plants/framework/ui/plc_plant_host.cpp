// PlantHost over the PLC window.
#include "simulator/plants/framework/ui/plc_plant_host.h"

#include "simulator/cpu/core/plc_cpu.h"
#include "simulator/cpu/ui/plc_window.h"

namespace brenvik {

// The row index goes unchanged to the PLC window's SI, whose LED row takes the whole state string.
void PlcPlantHost::setInputRow(int row, const std::string& statoByte) { plc_.SI(row).setStato_I(statoByte); }

void PlcPlantHost::setAnalogInput(int index, float volts) {
    // A negative index or one past the end of Val_AI is ignored without any message.
    if (index >= 0 && index < static_cast<int>(plc_.cpu().Val_AI.size()))
        plc_.cpu().Val_AI[static_cast<std::size_t>(index)] = volts;
}

void PlcPlantHost::PLC_Sportello(InputSource source) {
    // Every source other than Processo selects the panel inputs.
    plc_.PLC_Sportello(source == InputSource::Processo ? Ingressi_Processo : Ingressi_Pannello);
}

void PlcPlantHost::setPlantOutputs(PlantOutputPort* port) { plc_.setPlantOutputs(port); }

void PlcPlantHost::unlinkPlant() { plc_.unlinkPlant(); }

} // namespace brenvik

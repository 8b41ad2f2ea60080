// The plant host over the PLC panel model.
#include "simulator/plants/framework/core/panel_plant_host.h"

#include "simulator/cpu/core/plc_cpu.h"

namespace brenvik {

void PanelPlantHost::setInputRow(int row, const std::string& statoByte) {
    panel_.SI(row).setStato_I(statoByte);
}

void PanelPlantHost::setAnalogInput(int index, float volts) {
    if (index >= 0 && index < static_cast<int>(panel_.cpu().Val_AI.size()))
        panel_.cpu().Val_AI[static_cast<std::size_t>(index)] = volts;
}

float PanelPlantHost::analogOutput(int index) const {
    const PlcCpu& cpu = panel_.cpu();
    return index >= 0 && index < static_cast<int>(cpu.Val_AQ.size())
               ? cpu.Val_AQ[static_cast<std::size_t>(index)]
               : 0.0f;
}

void PanelPlantHost::PLC_Sportello(InputSource source) {
    panel_.PLC_Sportello(source == InputSource::Processo ? Ingressi_Processo : Ingressi_Pannello);
}

void PanelPlantHost::unlink(StatiLClosing when) {
    if (when == StatiLClosing::AfterLedReset) {
        panel_.unlinkPlant([this] { closeStatiL(); });
        return;
    }
    unlinkPlant();
    closeStatiL();
}

} // namespace brenvik

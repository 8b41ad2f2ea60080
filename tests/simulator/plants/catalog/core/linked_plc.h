// A CPU with real LED rows and one linked plant on the virtual clock: the plant menu's link,
// the plant window's input forwarding and the unlink, as the PLC and plant windows do them.
#pragma once

#include "simulator/plants/catalog/core/plant_catalog.h"
#include "simulator/plants/plc_with_rows.h"

#include <memory>

namespace brenvik {

struct LinkedPlc : PlcWithRows {
    std::unique_ptr<Controllo_Processo> plant;
    std::unique_ptr<PlantSession> session;

    LinkedPlc() { panelInputs = true; }
    ~LinkedPlc() override { session.reset(); }

    // The plant menu's command for plant n, then the plant window's loading.
    void link(int n) {
        cpu.Processo_Num = static_cast<std::uint8_t>(n);
        si0.LED_Reset();
        si1.LED_Reset();
        sq0.LED_Reset();
        sq1.LED_Reset();
        PLC_Sportello(InputSource::Processo);
        cpu.Processo_Aperto = true;
        plant = makePlantModel(n, clock);
        ASSERT_NE(plant, nullptr);
        session = std::make_unique<PlantSession>(*plant, *this);
        session->open();
    }

    // Closes the plant window: unlink while the plant is alive, then the plant goes.
    void closeWindow() {
        session->close();
        session.reset();
        plant.reset();
    }

    bool run() {
        control.setMode(RunMode::Continuo);
        return control.run();
    }

    // A gesture on the plant, as a mouse event between two program lines.
    void gesture(std::string_view element, Gesture g) { ASSERT_TRUE(plant->gesture(element, g)); }

    // The live input bits of IB0 and IB1 as a sixteen-character string, bit 0 first.
    std::string liveInputs() const {
        std::string s;
        for (int k = 0; k < 2; ++k)
            for (int b = 0; b < 8; ++b)
                s += cpu.memory().IP_Ing[static_cast<std::size_t>(k)].Bit_Fisico[static_cast<std::size_t>(b)]
                         ? '1'
                         : '0';
        return s;
    }

    // PlantHost: the PLC window's unlink.
    void unlinkPlant() override {
        si0.LED_Reset();
        si1.LED_Reset();
        sq0.LED_Reset();
        sq1.LED_Reset();
        PLC_Sportello(InputSource::Pannello);
        cpu.Processo_Aperto = false;
        cpu.Processo_Num = 0;
        outputs = nullptr;
    }
};

} // namespace brenvik

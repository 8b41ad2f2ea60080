// The panel model: switches and thumbwheel reach the live input bits through the LED rows, the
// input source decides what the view shows, and the plant link and unlink run their steps in order.
#include "common/core/virtual_clock.h"
#include "simulator/cpu/core/plc_cpu.h"
#include "simulator/cpu/core/plc_panel.h"
#include "simulator/editor/core/code_awl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brenvik {
namespace {

struct RecordingPlant : PlantOutputPort {
    std::vector<std::string> writes;
    std::string out = std::string(16, '0');
    std::string statoUscite() const override { return out; }
    void setStatoUscite(const std::string& s) override {
        out = s;
        writes.push_back(s);
    }
};

struct PanelFixture : ::testing::Test {
    VirtualClock clock;
    CodeAWL code;
    PlcCpu cpu{code, clock};
    PlcPanel panel{cpu, clock};
    int changes = 0;
    PanelFixture() {
        panel.Changed = [this] { ++changes; };
    }
    int ib(int k) const { return cpu.memory().IP_Ing[static_cast<std::size_t>(k)].Valore; }
};

TEST_F(PanelFixture, SwitchesAndThumbwheelReachTheLiveInputBits) {
    panel.SimI(0).click(3);
    EXPECT_EQ(panel.SI(0).Stato_I(), "00010000");
    EXPECT_EQ(ib(0), 8);
    panel.SimC().stepTens(1);
    EXPECT_EQ(ib(1), 0x10);
    panel.setPotenziometro(1, 200);
    EXPECT_EQ(cpu.memory().Mem_SM[29].Valore, 200);
}

TEST_F(PanelFixture, TheInputSourceDecidesWhatThePanelShows) {
    EXPECT_TRUE(panel.switchRowShown(0));
    EXPECT_TRUE(panel.switchRowShown(1));
    EXPECT_FALSE(panel.thumbwheelShown());
    panel.setSecondInputThumbwheel(true);
    EXPECT_FALSE(panel.switchRowShown(1));
    EXPECT_TRUE(panel.thumbwheelShown());
    panel.PLC_Sportello(Ingressi_Processo);
    EXPECT_FALSE(panel.panelInputs());
    EXPECT_FALSE(panel.switchRowShown(0));
    EXPECT_FALSE(panel.thumbwheelShown());
    EXPECT_FALSE(panel.flap().enabled());
    panel.setSecondInputThumbwheel(false); // ignored while a plant drives the inputs
    cpu.Sim_Ing2 = true;
    panel.PLC_Sportello(Ingressi_Pannello); // the settings' choice comes back
    EXPECT_TRUE(panel.thumbwheelShown());
    EXPECT_TRUE(panel.flap().enabled());
    EXPECT_EQ(changes, 3); // the ignored choice announced nothing
}

TEST_F(PanelFixture, LinkAndUnlinkRunTheirStepsInOrder) {
    RecordingPlant plant;
    EXPECT_FALSE(panel.linkPlant(18));
    EXPECT_FALSE(panel.linkPlant(-1));
    panel.SQ(0).setStato_Q("10000000");
    ASSERT_TRUE(panel.linkPlant(5));
    EXPECT_TRUE(cpu.Processo_Aperto);
    EXPECT_EQ(cpu.Processo_Num, 5);
    EXPECT_EQ(panel.SQ(0).Stato_Q(), "00000000");
    EXPECT_FALSE(panel.panelInputs());
    EXPECT_FALSE(panel.linkPlant(6)); // one plant at a time
    panel.setPlantOutputs(&plant);
    panel.SQ(1).setStato_Q("01000000");
    EXPECT_EQ(plant.out, "0000000001000000");

    std::vector<std::string> order;
    panel.unlinkPlant([&] {
        order.push_back(std::string("statiL, linked ") + (cpu.Processo_Aperto ? "yes" : "no") + ", plant " +
                        plant.out);
    });
    // The reset reached the plant while still linked, before the element-state window closed.
    EXPECT_EQ(order, (std::vector<std::string>{"statiL, linked yes, plant 0000000000000000"}));
    EXPECT_FALSE(cpu.Processo_Aperto);
    EXPECT_EQ(cpu.Processo_Num, 0);
    EXPECT_TRUE(panel.panelInputs());
    EXPECT_EQ(panel.plantOutputs(), nullptr);
    panel.SQ(0).setStato_Q("11000000");
    EXPECT_EQ(plant.writes.size(), 2u); // no longer written
}

} // namespace
} // namespace brenvik

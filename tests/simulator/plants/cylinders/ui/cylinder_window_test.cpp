// A cylinder plant in its frmProcesso: the slider "Pressione Aria" applies the position it shows
// when the window opens, a move reaches the model, and the coil rows' symbols stand out.
#include "simulator/plants/cylinders/core/plant_15_pist32.h"
#include "simulator/plants/cylinders/ui/plant_15_view.h"
#include "simulator/plants/framework/ui/frm_processo.h"
#include "simulator/plants/plant_harness.h"

#include <QGroupBox>
#include <QSlider>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace brenvik {
namespace {

TEST(CylinderWindow, ThePressureSliderDrivesTheStrokeFromTheWindowsOpeningOn) {
    PlantHarness host;
    host.linkPlc(15);
    auto* w = new FrmProcesso(plant15Window(), "US-15.htm", std::make_unique<ctr_Pist_32>(host.clock),
                              &makePlant15View, host);
    auto& plant = static_cast<ctr_Pist_32&>(w->model());
    ASSERT_NE(w->slider(0), nullptr);
    EXPECT_EQ(w->sliderFrame(0)->title(), QStringLiteral("Pressione Aria"));
    EXPECT_EQ(w->slider(0)->value(), 5);
    EXPECT_EQ(plant.strokeStep(0), 100.0f);
    w->slider(0)->setValue(10);
    EXPECT_EQ(plant.strokeStep(0), 200.0f);
    EXPECT_EQ(host.inputRows(), ctr_Pist_32::kRest);

    for (int r = 1; r < w->FGr()->rowCount(); ++r) {
        const QString symbol = w->FGr()->item(r, 1)->text();
        EXPECT_EQ(w->FGr()->item(r, 1)->font().bold(), symbol.size() == 3 && symbol[1] == 'Y')
            << symbol.toStdString();
        EXPECT_FALSE(w->FGr()->item(r, 2)->font().bold());
    }
    delete w;
    EXPECT_EQ(host.unlinks, 1);
}

} // namespace
} // namespace brenvik

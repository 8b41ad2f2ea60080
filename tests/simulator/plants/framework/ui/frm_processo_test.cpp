// The common plant window hosting the framework's settings: slider frames at their load positions
// (a move reaches the model), analog rows in their own colours, a spinner bound to a value control.
#include "simulator/plants/framework/test_tank.h"
#include "simulator/plants/framework/ui/frm_processo.h"
#include "simulator/plants/framework/ui/plant_view.h"
#include "simulator/plants/plant_harness.h"

#include <QGroupBox>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace brenvik {
namespace {

class TankView : public PlantView {
public:
    TankView(Controllo_Processo& m, QWidget* parent) : PlantView(m, QSizeF(200, 100), parent) {
        addValueSpinner(QRectF(10, 10, 60, 24), "UpD", 1, 9);
    }

protected:
    void paintPlant(QPainter&) override {}
};

TEST(FrmProcessoSettings, SlidersAnalogRowsAndValueSpinner) {
    PlantHarness host;
    auto* w = new FrmProcesso(
        testTankWindow(), "US-99.htm", std::make_unique<TestTank>(host.clock),
        [](Controllo_Processo& m, QWidget* parent) -> PlantView* { return new TankView(m, parent); }, host);
    auto& tank = static_cast<TestTank&>(w->model());
    ASSERT_NE(w->slider(0), nullptr);
    EXPECT_EQ(w->sliderFrame(0)->title(), QString::fromUtf8("Velocit\u00E0"));
    EXPECT_EQ(w->slider(0)->value(), 8);
    EXPECT_EQ(w->slider(1)->value(), 5);
    EXPECT_EQ(w->slider(1)->maximum(), 6);
    EXPECT_EQ(tank.speed("ME_SpedS"), 200); // 5 is shown, not applied
    w->slider(1)->setValue(3);
    EXPECT_EQ(tank.speed("ME_SpedS"), 400);
    // Pressing a slider's thumb hands the shown positions over, though nothing moves.
    tank.setSpeed("ME_Speed", 1);
    w->slider(0)->setSliderDown(true);
    w->slider(0)->setSliderDown(false);
    EXPECT_EQ(tank.speed("ME_Speed"), 8);
    EXPECT_EQ(w->slider(2), nullptr);

    EXPECT_EQ(w->FGr()->item(3, 2)->background().color(), QColor(255, 255, 0));
    EXPECT_EQ(w->FGr()->item(4, 1)->background().color(), QColor(255, 0, 0));
    EXPECT_EQ(w->FGr()->item(1, 1)->background().color(), QColor(0, 255, 0));

    QSpinBox* upd = w->view()->valueSpinner("UpD");
    ASSERT_NE(upd, nullptr);
    upd->setValue(6);
    EXPECT_EQ(tank.value("UpD"), 6);
    EXPECT_FLOAT_EQ(host.cpu.Val_AI[2], 3.0f);
    delete w;
    EXPECT_EQ(host.unlinks, 1);
}

} // namespace
} // namespace brenvik

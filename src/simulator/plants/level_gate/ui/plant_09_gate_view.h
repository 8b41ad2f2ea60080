// Plant 09's drawing: the sliding gate between its posts, limit switch marks, safety edge,
// photocell, key selector, push buttons, remote control, lamps, beacon and contactor panel of
// Ctr_Canc; the gate stands where the model's position puts it.
#pragma once

#include "simulator/plants/framework/ui/plant_view.h"
#include "simulator/plants/level_gate/core/plant_09_gate.h"

namespace brenvik {

class GateView : public PlantView {
public:
    GateView(Ctr_Canc& model, QWidget* parent = nullptr);

protected:
    void paintPlant(QPainter& p) override;

private:
    Ctr_Canc& ca_;
};

// The view of frmCancello (the model must be a Ctr_Canc).
PlantView* makePlant09View(Controllo_Processo& model, QWidget* parent);

} // namespace brenvik

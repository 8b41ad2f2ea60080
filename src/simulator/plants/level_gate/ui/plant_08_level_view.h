// Plant 08's drawing: loading tank, pump, main tank, valves with their pipes, level switch markers,
// lamps, selectors and push buttons of Ctr_Level0; liquid heights come from the model's levels.
#pragma once

#include "simulator/plants/framework/ui/plant_view.h"
#include "simulator/plants/level_gate/core/plant_08_level.h"

namespace brenvik {

class LevelView : public PlantView {
public:
    LevelView(Ctr_Level0& model, QWidget* parent = nullptr);

protected:
    void paintPlant(QPainter& p) override;

private:
    Ctr_Level0& lv_;
};

// A solenoid valve symbol (two triangles tip to tip), flowing or not.
void paintValve(QPainter& p, const QRectF& r, bool open, bool flowing);

// The view of frmLivello (the model must be a Ctr_Level0).
PlantView* makePlant08View(Controllo_Processo& model, QWidget* parent);

} // namespace brenvik

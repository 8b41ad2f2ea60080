// Plant 12's drawing: the tank with its liquid and agitator, the two product lines with pumps
// and valves, the gravity drain and the steam line, the level code panel, the analog level,
// lamps, the automatic commands with the emergency mushroom, and the manual push buttons.
#pragma once

#include "simulator/plants/framework/ui/plant_view.h"
#include "simulator/plants/mixers/core/plant_12_mis2.h"

namespace brenvik {

class Misc2View : public PlantView {
public:
    explicit Misc2View(ctr_Mis2& model, QWidget* parent = nullptr);

protected:
    void paintPlant(QPainter& p) override;

private:
    ctr_Mis2& ml_;
};

// The view of frmMisc2 (the model must be the plant's own control).
PlantView* makePlant12View(Controllo_Processo& model, QWidget* parent);

} // namespace brenvik

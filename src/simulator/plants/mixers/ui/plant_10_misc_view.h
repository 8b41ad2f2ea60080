// Plant 10's drawing: the tank with its liquid, the two product lines with pumps and valves, the
// drain line, the steam line, the mixer, the level transducer with its code table, the
// thermostat with set-point spinner and thermometer, the analog values, lamps and commands.
#pragma once

#include "simulator/plants/framework/ui/plant_view.h"
#include "simulator/plants/mixers/core/plant_10_misc.h"

namespace brenvik {

class MiscelaView : public PlantView {
public:
    explicit MiscelaView(ctr_Misc& model, QWidget* parent = nullptr);

protected:
    void paintPlant(QPainter& p) override;

private:
    ctr_Misc& ml_;
};

// The view of frmMiscela (the model must be the plant's own control).
PlantView* makePlant10View(Controllo_Processo& model, QWidget* parent);

} // namespace brenvik

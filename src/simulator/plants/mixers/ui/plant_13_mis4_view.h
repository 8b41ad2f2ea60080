// Plant 13's drawing: the four product labels and valves on the suction network, the pump with
// its flow transducer and delivery line, the tank with its level micro-switches and mixer, the
// gravity drain, the analog level, the commands, the maintenance panel and the lamps.
#pragma once

#include "simulator/plants/framework/ui/plant_view.h"
#include "simulator/plants/mixers/core/plant_13_mis4.h"

namespace brenvik {

class Misc4View : public PlantView {
public:
    explicit Misc4View(ctr_Mis4& model, QWidget* parent = nullptr);

protected:
    void paintPlant(QPainter& p) override;

private:
    ctr_Mis4& ms_;
};

// The view of frmMisc4 (the model must be the plant's own control).
PlantView* makePlant13View(Controllo_Processo& model, QWidget* parent);

} // namespace brenvik

// Plant 13's drawing: the four product labels and valves on the suction network, the pump with
// its flow transducer and delivery line, the tank with its level micro-switches and mixer, the
// gravity drain, the analog level, the commands, the maintenance panel and the lamps.
#pragma once

#include "simulator/plants/framework/ui/frm_processo.h"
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

// Window parameters of frmMisc4 and the factory of its view (the model must be a ctr_Mis4).
PlantUi plant13Ui();

} // namespace brenvik

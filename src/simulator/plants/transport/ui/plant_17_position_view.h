// Plant 17's drawing: the ruler with the position needle and the set-point marker, the carriage on
// its lead screw, the DC motor and the amplifier with its MA, MI, AC LEDs and the control voltage,
// the overtravel switches, the jog buttons, the command panel with the spinners and the lamps of
// ctr_Assi.
#pragma once

#include "simulator/plants/framework/ui/plant_view.h"
#include "simulator/plants/transport/core/plant_17_position.h"

namespace brenvik {

class PositionView : public PlantView {
public:
    PositionView(ctr_Assi& model, QWidget* parent = nullptr);

protected:
    void paintPlant(QPainter& p) override;

private:
    ctr_Assi& ms_;
};

// The view of frmAssi (the model must be a ctr_Assi).
PlantView* makePlant17View(Controllo_Processo& model, QWidget* parent);

} // namespace brenvik

// Plant 14's drawing: the shaft with the cabin, the counterweight and their ropes, the hoist motor,
// the four landing panels, the cabin's push-button panel, the door view with the photocell and the
// load cell, the door drive, the maintenance selector and the signal lamps of ctr_Ascensore.
#pragma once

#include "simulator/plants/framework/ui/plant_view.h"
#include "simulator/plants/transport/core/plant_14_elevator.h"

namespace brenvik {

class ElevatorView : public PlantView {
public:
    ElevatorView(ctr_Ascensore& model, QWidget* parent = nullptr);

protected:
    void paintPlant(QPainter& p) override;

private:
    ctr_Ascensore& ms_;
};

// The view of frmAsc (the model must be a ctr_Ascensore).
PlantView* makePlant14View(Controllo_Processo& model, QWidget* parent);

} // namespace brenvik

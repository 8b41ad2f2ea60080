// Plant 11's drawing: the car park seen from above with its six bays, the entry and exit lanes with
// their sliding barriers, limit switches, photocells and traffic lights, both motor panels, the
// free-place display and the buttons "Nuovo Ingresso" and "Reset" of ctr_Garage.
#pragma once

#include "simulator/plants/framework/ui/plant_view.h"
#include "simulator/plants/transport/core/plant_11_garage.h"

namespace brenvik {

class GarageView : public PlantView {
public:
    GarageView(ctr_Garage& model, QWidget* parent = nullptr);

protected:
    void paintPlant(QPainter& p) override;

private:
    ctr_Garage& ga_;
};

// The view of frmGar (the model must be a ctr_Garage).
PlantView* makePlant11View(Controllo_Processo& model, QWidget* parent);

} // namespace brenvik

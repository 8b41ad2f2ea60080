// Plant 03's drawing: the star-delta board of plant 02 with the second motor M2 on KM4.
#pragma once

#include "simulator/plants/framework/ui/plant_view.h"
#include "simulator/plants/motor_starters/core/plant_03_st2.h"
#include "simulator/plants/motor_starters/ui/plant_02_st_view.h"

namespace brenvik {

class St2View : public StarDeltaView {
public:
    St2View(ST2& model, QWidget* parent = nullptr);

protected:
    void paintWiring(QPainter& p) override;
    void paintExtra(QPainter& p) override;

private:
    ST2& st2_;
};

// The view of frmSTC (the model must be a ST2).
PlantView* makePlant03View(Controllo_Processo& model, QWidget* parent);

} // namespace brenvik

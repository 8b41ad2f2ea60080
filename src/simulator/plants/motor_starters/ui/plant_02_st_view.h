// Plant 02's drawing: the star-delta board of the control ST.
#pragma once

#include "simulator/plants/motor_starters/core/plant_02_st.h"
#include "simulator/plants/motor_starters/ui/star_delta_board_view.h"

namespace brenvik {

class StView : public StarDeltaView {
public:
    StView(ST& model, QWidget* parent = nullptr);

protected:
    void paintWiring(QPainter& p) override;
};

// The view of frmSteTri (the model must be a ST).
PlantView* makePlant02View(Controllo_Processo& model, QWidget* parent);

} // namespace brenvik

// Plant 03's drawing: the star-delta board of plant 02 with the second motor M2 on KM4.
#pragma once

#include "simulator/plants/basics/core/plant_03_st2.h"
#include "simulator/plants/basics/ui/plant_02_st_view.h"
#include "simulator/plants/framework/ui/frm_processo.h"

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

// Window parameters of frmSTC and the factory of its view (the model must be a ST2).
PlantUi plant03Ui();

} // namespace brenvik

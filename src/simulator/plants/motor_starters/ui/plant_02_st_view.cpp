// Plant 02's drawing.
#include "simulator/plants/motor_starters/ui/plant_02_st_view.h"

#include <QPainter>

namespace brenvik {

namespace {

// The table is a function-local static, built on the first call and kept for the program's life,
// so the reference that StarDeltaView keeps in placement_ stays valid for every plant 02 view.
const StarDeltaView::Placement& stPlacement() {
    using paint::ButtonColor;
    // The design size is the drawing in twips over 15, giving 353 by 249 units. The contactor
    // entries must follow the board's contactor index, which is why KM3 sits between KM1 and KM2.
    static const StarDeltaView::Placement pl{
        QSizeF(5295.0 / 15, 3735.0 / 15),
        {{twips(4080, 150, 795, 1140), "Comandi "}, {twips(2640, 150, 915, 1170), "Segnalaz. "}},
        {twips(2580, 0, 2715, 1350)}, // clear of KM2's name
        {
            {"SB1", twips(4560, 330, 300, 270), ButtonColor::Grey, twips(4110, 360, 420, 210),
             twips(4920, 360, 330, 210), "I0.0"},
            {"SB2", twips(4560, 630, 300, 270), ButtonColor::Green, twips(4110, 660, 420, 210),
             twips(4920, 660, 330, 210), "I0.1"},
            {"SB3", twips(4560, 930, 300, 270), ButtonColor::Red, twips(4110, 960, 420, 210),
             twips(4920, 960, 330, 210), "I0.6"},
        },
        {
            {"HL1", twips(2700, 360, 225, 225), paint::kLampYellow, twips(2980, 360, 420, 225),
             twips(3600, 370, 330, 210), "Q0.6"},
            {"HL2", twips(2700, 600, 225, 225), paint::kLampBlue, twips(2980, 600, 420, 225),
             twips(3600, 610, 330, 210), "Q0.3"},
            {"HL3", twips(2700, 840, 225, 225), paint::kLampGreen, twips(2980, 840, 420, 225),
             twips(3600, 850, 330, 210), "Q0.4"},
            {"HL4", twips(2700, 1080, 225, 225), paint::kLampGreen, twips(2980, 1080, 420, 225),
             twips(3600, 1090, 330, 210), "Q0.5"},
        },
        {{"FR", twips(480, 2160, 600, 330), twips(1110, 2130, 300, 200), twips(1110, 2330, 390, 165),
          "I0.5"}},
        {
            {"KM1", twips(480, 1560, 600, 480), twips(60, 1620, 240, 150), twips(1140, 1560, 240, 390),
             "Q0.0", "I0.2"},
            {"KM3", twips(2040, 1560, 600, 480), twips(1620, 1620, 240, 150), twips(2700, 1560, 240, 390),
             "Q0.2", "I0.3"},
            {"KM2", twips(3480, 1560, 600, 480), twips(3120, 1620, 240, 150), twips(4140, 1560, 240, 390),
             "Q0.1", "I0.4"},
        },
        twips(480, 60, 600, 420),
        twips(480, 2580, 600, 600),
        twips(1140, 2760, 300, 300),
    };
    return pl;
}

} // namespace

StView::StView(ST& model, QWidget* parent) : StarDeltaView(model, stPlacement(), parent) {}

void StView::paintWiring(QPainter& p) {
    p.save();
    p.setPen(QPen(paint::kWire, 1.5));
    // Three phases from the supply through KM1 and FR into the motor.
    for (int i = 1; i <= 3; ++i) {
        // Pole i sits 150 twips right of KM1's left edge at 480, so i = 1, 2, 3 gives x = 42, 52,
        // 62 units; paintStarDeltaBridge taps these same wires for KM3's feed.
        const double x = (480 + 150 * i) / 15.0;
        p.drawLine(QPointF(x, 480 / 15.0), QPointF(x, 1560 / 15.0));
        // The segments leave KM1 (1560..2040 twips) and FR (2160..2490) to their own painters. The
        // last one runs to 2600, just inside the motor's top at 2580.
        p.drawLine(QPointF(x, 2040 / 15.0), QPointF(x, 2160 / 15.0));
        p.drawLine(QPointF(x, 2490 / 15.0), QPointF(x, 2600 / 15.0));
    }
    // motorRight 1080 is the motor's right edge (480 + 600), and the rails fall at (3060 + 90
    // i)/15 = 210, 216, 222 units, just under the motor.
    paintStarDeltaBridge(p, {1080, 3060, 90, 2040, 3480, 480, 1560, 2040, 1170, 1530});
    p.restore();
}

PlantView* makePlant02View(Controllo_Processo& model, QWidget* parent) {
    return new StView(static_cast<ST&>(model), parent);
}

} // namespace brenvik

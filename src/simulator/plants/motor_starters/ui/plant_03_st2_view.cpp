// Plant 03's drawing: placement of the two-motor board, its wiring and motor M2.
#include "simulator/plants/motor_starters/ui/plant_03_st2_view.h"

#include <QPainter>

namespace brenvik {

namespace {

// M2 lies under KM4 and FR2 at x 480 twips, where the left set of drops in paintWiring ends.
// StarDeltaView paints only M1, so paintExtra draws this motor.
const QRectF kMotorM2 = twips(480, 2700, 600, 600);

// Like plant 02's table, this is a function-local static so that placement_ stays valid. The
// contactor entries are in the board's index order: KM1, KM3, KM2, then KM4.
const StarDeltaView::Placement& st2Placement() {
    using paint::ButtonColor;
    // The design size is 6375/15 = 425 by 3855/15 = 257 units. The lamps form two groups of three,
    // HL1..HL3 in "Segn. M1" and HL4..HL6 in "Segn. M2".
    static const StarDeltaView::Placement pl{
        QSizeF(6375.0 / 15, 3855.0 / 15),
        {{twips(5100, 150, 795, 1275), "Comandi "},
         {twips(2520, 150, 795, 1005), "Segn. M1"},
         {twips(3780, 150, 795, 1005), "Segn. M2"}},
        {twips(5040, 0, 1275, 1455), twips(2460, 0, 2595, 1215)}, // both clear of KM2's name
        {
            {"SB1", twips(5580, 285, 300, 270), ButtonColor::Grey, twips(5130, 315, 420, 210),
             twips(5940, 315, 330, 210), "I0.0"},
            {"SB2", twips(5580, 570, 300, 270), ButtonColor::Green, twips(5130, 600, 420, 210),
             twips(5940, 600, 330, 210), "I0.1"},
            {"SB3", twips(5580, 855, 300, 270), ButtonColor::Green, twips(5130, 885, 420, 210),
             twips(5940, 885, 330, 210), "I0.3"},
            {"SB4", twips(5580, 1140, 300, 270), ButtonColor::Red, twips(5130, 1170, 420, 210),
             twips(5940, 1170, 330, 210), "I0.5"},
        },
        {
            {"HL1", twips(2580, 360, 225, 225), paint::kLampYellow, twips(2830, 360, 420, 225),
             twips(3360, 370, 360, 210), "Q1.0"},
            {"HL2", twips(2580, 600, 225, 225), paint::kLampBlue, twips(2830, 600, 420, 225),
             twips(3360, 610, 360, 210), "Q0.4"},
            {"HL3", twips(2580, 840, 225, 225), paint::kLampGreen, twips(2830, 840, 420, 225),
             twips(3360, 850, 360, 210), "Q0.5"},
            {"HL4", twips(3840, 360, 225, 225), paint::kLampYellow, twips(4090, 360, 420, 225),
             twips(4620, 370, 360, 210), "Q1.1"},
            {"HL5", twips(3840, 600, 225, 225), paint::kLampBlue, twips(4090, 600, 420, 225),
             twips(4620, 610, 360, 210), "Q0.6"},
            {"HL6", twips(3840, 840, 225, 225), paint::kLampGreen, twips(4090, 840, 420, 225),
             twips(4620, 850, 360, 210), "Q0.7"},
        },
        {
            {"FR1", twips(1860, 2280, 600, 330), twips(2490, 2250, 360, 200), twips(2490, 2450, 390, 165),
             "I1.0"},
            {"FR2", twips(480, 2280, 600, 330), twips(1110, 2250, 360, 200), twips(1110, 2450, 390, 165),
             "I1.1"},
        },
        {
            {"KM1", twips(1860, 1680, 600, 480), twips(1440, 1740, 240, 150), twips(2520, 1680, 240, 390),
             "Q0.0", "I0.2"},
            {"KM3", twips(3360, 1680, 600, 480), twips(2940, 1740, 240, 150), twips(4020, 1680, 240, 390),
             "Q0.2", "I0.6"},
            {"KM2", twips(4740, 1680, 600, 480), twips(4380, 1740, 240, 150), twips(5400, 1680, 240, 390),
             "Q0.1", "I0.7"},
            {"KM4", twips(480, 1680, 600, 480), twips(60, 1740, 240, 150), twips(1080, 1680, 240, 390),
             "Q0.3", "I0.4"},
        },
        QRectF(), // the supply is drawn as three rails by the wiring
        twips(1860, 2700, 600, 600),
        twips(2520, 2880, 300, 300),
    };
    return pl;
}

} // namespace

St2View::St2View(ST2& model, QWidget* parent) : StarDeltaView(model, st2Placement(), parent), st2_(model) {}

void St2View::paintWiring(QPainter& p) {
    p.save();
    p.setPen(QPen(paint::kWire, 1.5));
    // The smaller 7-point font is for the phase labels only; the restore() at the end returns the
    // painter's font and pen before the board's elements are painted.
    QFont f = p.font();
    f.setPointSizeF(7);
    p.setFont(f);
    const char* phases[3] = {"L1 ", "L2", "L3 "};
    for (int i = 1; i <= 3; ++i) {
        // Rails lie at (180 + 150 i)/15 = 22, 32, 42 units. Each runs from x 20, right of its
        // label at x 0, to x 160, past the last drop at (1860 + 450)/15 = 154.
        const double y = (180 + 150 * i) / 15.0;
        p.drawText(QPointF(0, y + 3), QString::fromLatin1(phases[i - 1]));
        p.drawLine(QPointF(300 / 15.0, y), QPointF(2400 / 15.0, y));
        // Drops into KM4 (M2) and KM1 (M1), through the relays into the motors.
        for (double left : {480.0, 1860.0}) {
            // Pole i of each motor drops at (left + 150 i)/15: 42, 52, 62 units for KM4 and 134,
            // 144, 154 for KM1.
            const double x = (left + 150 * i) / 15.0;
            p.drawLine(QPointF(x, y), QPointF(x, 1680 / 15.0));
            // The segments skip the contactor (1680..2160 twips) and relay (2280..2610) boxes. The
            // last ends at 2720, just inside the motor tops at 2700.
            p.drawLine(QPointF(x, 2160 / 15.0), QPointF(x, 2280 / 15.0));
            p.drawLine(QPointF(x, 2610 / 15.0), QPointF(x, 2720 / 15.0));
        }
    }
    // motorRight 2460 is M1's right edge (1860 + 600), and lineLeft 1860 makes KM3 take its feed
    // from KM1's drops. The rails at 230, 238, 246 units run under both motors.
    paintStarDeltaBridge(p, {2460, 3330, 120, 3360, 4740, 1860, 1680, 2160, 1290, 1650});
    p.restore();
}

void St2View::paintExtra(QPainter& p) {
    // M2 gets only a running picture from motorM2Running(); unlike M1, no star or delta symbol is
    // drawn for it.
    paint::motor(p, kMotorM2, st2_.motorM2Running());
    paint::motorName(p, kMotorM2, "M2");
}

PlantView* makePlant03View(Controllo_Processo& model, QWidget* parent) {
    // The model must be an ST2, and static_cast does not check this.
    return new St2View(static_cast<ST2&>(model), parent);
}

} // namespace brenvik

// Plant 09's drawing.
#include "simulator/plants/level_gate/ui/plant_09_gate_view.h"

#include "common/ui/twips.h"
#include "simulator/plants/parts/ui/part_painters.h"

#include <QPainter>

namespace brenvik {

namespace {

// The bright mark shows an end reported; kMarkOff is its dark counterpart.
const QColor kMarkOn(0, 255, 0); // end reported
const QColor kMarkOff(0, 128, 0);
const QColor kBrick(170, 80, 50);

// The three key labels "1", "0" and "2" double as the hot spots SA_1, SA_0 and SA_2; the knob
// itself has no hot spot.
const QRectF kKeyLabel[3] = {twips(0, 240, 210, 240), twips(330, 240, 210, 240), twips(570, 240, 210, 240)};
const QRectF kSB1 = twips(1320, 180, 270, 270);
const QRectF kSB3 = twips(1320, 660, 270, 270);
const QRectF kSB2 = twips(2220, 480, 255, 255);
const QRectF kMotor = twips(5040, 1680, 480, 480);
const QRectF kEdge = twips(1140, 1560, 135, 315);
// The beam runs from the transmitter's right edge at 1260 twips into the receiver at 3600; the
// line drawn later ends 1 unit short of its right edge.
const QRectF kBeam = twips(1260, 2880, 2355, 135);
const QRectF kRemote = twips(2160, 240, 375, 555);
const QRectF kTransmitter = twips(1020, 2820, 240, 255);
const QRectF kReceiver = twips(3600, 2820, 240, 255);

QPointF tp(double x, double y) { return {x / 15, y / 15}; }

// Brick rows are 6 units high, with vertical joints every 12 units, moved by 6 on odd rows to
// stagger them. The clip keeps joints inside r, and restore removes it again.
void bricks(QPainter& p, const QRectF& r) {
    p.save();
    p.setClipRect(r);
    p.fillRect(r, kBrick);
    p.setPen(QPen(QColor(230, 220, 210), 1));
    const double h = 6;
    int row = 0;
    for (double y = r.top(); y < r.bottom(); y += h, ++row) {
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
        for (double x = r.left() + (row % 2 ? 6 : 0); x < r.right(); x += 12)
            p.drawLine(QPointF(x, y), QPointF(x, y + h));
    }
    p.restore();
}

void mark(QPainter& p, const QRectF& r, bool bright) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(bright ? kMarkOn : kMarkOff);
    p.drawEllipse(r);
}

} // namespace

// The drawing is 6075 by 3135 twips, which makes 405 by 209 units; the width equals
// Ctr_Canc::kDrawingWidth, and the gate positions use it.
GateView::GateView(Ctr_Canc& model, QWidget* parent)
    : PlantView(model, QSizeF(6075.0 / 15, 3135.0 / 15), parent), ca_(model) {
    addHotSpot(kKeyLabel[0], "SA_1");
    addHotSpot(kKeyLabel[1], "SA_0");
    addHotSpot(kKeyLabel[2], "SA_2");
    addHotSpot(kSB1, "SB1");
    addHotSpot(kSB3, "SB3");
    addHotSpot(kSB2, "SB2", QString::fromUtf8("Telecomando"));
    addHotSpot(kMotor, "FR", QString::fromUtf8("Click Per simulare intervento Relè Termico"));
    addHotSpot(kEdge, "SQ3", QString::fromUtf8("Costa Pneumatica"));
    addHotSpot(kBeam, "B", QString::fromUtf8("Click per simulare intervento"));
    // Tooltips only: the remote control around SB2 and the two photocell heads.
    addHotSpot(kRemote, "", QString::fromUtf8("Telecomando"));
    addHotSpot(kTransmitter, "", QString::fromUtf8("Trasmettitore Fotocellula"));
    addHotSpot(kReceiver, "", QString::fromUtf8("Ricevitore Fotocellula"));
}

void GateView::paintPlant(QPainter& p) {
    using paint::addressLabel;
    using paint::label;
    p.setRenderHint(QPainter::Antialiasing);

    // Key selector, SB1 and SB3.
    paint::framedPanel(p, twips(30, 90, 2025, 1065), "Selet. a chiave");
    const char* keyText[3] = {"1", "0", "2"};
    for (int i = 0; i < 3; ++i)
        label(p, kKeyLabel[i], keyText[i], 8, true);
    {
        // The key's pointer is 0.45 of the knob's width (390 twips is 26 units, so 11.7 units
        // long): straight up for Zero, and 45 degrees to the upper left for One or upper right for
        // Two.
        const QRectF knob = twips(180, 480, 390, 390);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(200, 170, 60));
        p.drawEllipse(knob);
        const QPointF c = knob.center();
        const double s = knob.width() * 0.45;
        const auto key = ca_.keySelector();
        const QPointF tip = key == Ctr_Canc::KeySelector::One   ? c + QPointF(-s * 0.7, -s * 0.7)
                            : key == Ctr_Canc::KeySelector::Two ? c + QPointF(s * 0.7, -s * 0.7)
                                                                : c + QPointF(0, -s);
        p.setPen(QPen(QColor(60, 60, 60), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c, tip);
    }
    label(p, twips(600, 600, 300, 210), "SA", 7);
    addressLabel(p, twips(60, 900, 330, 195), "I0.7", true);
    addressLabel(p, twips(420, 900, 330, 195), "I1.0", true);
    paint::pushButton(p, kSB1, paint::ButtonColor::Green, ca_.buttonPressed("SB1"));
    paint::pushButton(p, kSB3, paint::ButtonColor::Grey, ca_.buttonPressed("SB3"));
    label(p, twips(1620, 150, 390, 180), "SB1", 7);
    addressLabel(p, twips(1620, 330, 360, 180), "I1.1", true);
    label(p, twips(1620, 630, 390, 180), "SB3", 7);
    addressLabel(p, twips(1620, 810, 360, 180), "I1.3", true);

    // Remote control with its LED.
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(50, 50, 60));
    p.drawRoundedRect(kRemote, 4, 4);
    // The remote's LED glows bright red only while SB2 is pressed.
    p.setBrush(ca_.buttonPressed("SB2") ? QColor(255, 40, 40) : QColor(90, 20, 20));
    p.drawEllipse(twips(2295, 300, 105, 105));
    paint::pushButton(p, kSB2, paint::ButtonColor::Grey, ca_.buttonPressed("SB2"));
    label(p, twips(2160, 840, 420, 180), "SB2", 7);
    addressLabel(p, twips(2190, 1020, 360, 180), "I1.2", true);

    // Lamps, movement lamp and beacon.
    paint::framedPanel(p, twips(2700, 90, 915, 1005), "Segnalaz.");
    const QColor colours[3] = {paint::kLampGreen, paint::kLampYellow, paint::kLampBlue};
    // Lamp n shows address Q0.(n+3), so HL1 to HL3 are Q0.4 to Q0.6.
    for (int n = 1; n <= 3; ++n) {
        const double y = 300 + 240 * (n - 1);
        paint::lamp(p, twips(2820, y, 210, 210), colours[n - 1], ca_.hl(n).lit());
        label(p, twips(3060, y, 420, 210), QStringLiteral("HL%1").arg(n), 7);
        addressLabel(p, twips(3660, y, 360, 195), QStringLiteral("Q0.%1").arg(n + 3), false);
    }
    const bool moving = ca_.movementLamp();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(moving ? QColor(255, 255, 128) : QColor(192, 192, 0));
    p.drawEllipse(twips(3720, 1080, 180, 180));
    label(p, twips(3945, 1005, 360, 150), "HL4", 7);
    addressLabel(p, twips(4080, 1170, 360, 165), "Q0.1", false);
    // While moving, the beacon at (296, 48) gets eight rays 45 degrees apart, running from 8 to 15
    // units out.
    if (moving) {
        p.setPen(QPen(QColor(255, 200, 0), 2));
        const QPointF c = tp(4440, 720);
        for (int a = 0; a < 8; ++a) {
            QTransform t;
            t.rotate(45.0 * a);
            p.drawLine(c + t.map(QPointF(8, 0)), c + t.map(QPointF(15, 0)));
        }
        p.setBrush(QColor(255, 220, 0));
        p.drawEllipse(c, 6, 6);
    }

    // Contactor panel: coil marks, contacts, motor with its relay contact.
    paint::framedPanel(p, twips(4080, 1500, 1575, 1215), "");
    const Contactor* kms[2] = {&ca_.km1(), &ca_.km2()};
    const char* kmNames[2] = {"KM1", "KM2"};
    const char* kmOut[2] = {"Q0.2", "Q0.3"};
    const char* kmIn[2] = {"I0.3", "I0.4"};
    // Each contactor in two columns inside the frame: coil mark, name and output address; its
    // auxiliary contact over its input address.
    for (int i = 0; i < 2; ++i) {
        const double y = 1560 + 540 * i;
        paint::coilMarker(p, twips(4170, y, 210, 90), kms[i]->coilRed());
        label(p, twips(4125, y + 120, 300, 150), kmNames[i], 6);
        addressLabel(p, twips(4125, y + 285, 330, 165), kmOut[i], false);
        paint::auxContact(p, twips(4590, y, 240, 315), kms[i]->auxClosed());
        addressLabel(p, twips(4560, y + 345, 300, 150), kmIn[i], true);
    }
    const auto motor = ca_.motorPicture();
    paint::motor(p, kMotor, motor == Ctr_Canc::MotorPicture::Running);
    // A tripped motor is drawn stopped, with a red ring 2 units outside its rectangle.
    if (motor == Ctr_Canc::MotorPicture::Tripped) {
        p.setPen(QPen(QColor(220, 0, 0), 3));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(kMotor.adjusted(-2, -2, 2, 2));
    }
    // The FR contact is drawn closed unless the thermal relay has tripped.
    paint::auxContact(p, twips(5280, 2250, 240, 270), !ca_.termicoIntervenuto());
    label(p, twips(4920, 2250, 330, 150), "FR", 6);
    addressLabel(p, twips(4935, 2430, 300, 150), "I0.5", true);

    // Walls, track, gate, posts.
    bricks(p, twips(60, 1500, 780, 1260));
    // The right wall is painted here and again after the gate, so the gate's part that reaches
    // into it disappears behind it.
    bricks(p, twips(4035, 1500, 45, 1260));
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(tp(1260, 2760), tp(3600, 2760));
    // The gate slides behind the walls; beyond them it is out of sight.
    p.save();
    // The clip ends at the right wall's outer edge (4080 twips), so no part of the gate is drawn
    // beyond it.
    p.setClipRect(twips(60, 1260, 4020, 1600));
    const double x = ca_.posizioneCancello();
    // The gate's left edge is the model's position in twips; at kMaxPosition 3750 its remaining
    // visible part, 3750 to 4080, lies under the right post and wall drawn after it.
    const QRectF gate = twips(x, 1500, Ctr_Canc::kGateWidth, 1260);
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(Qt::NoBrush);
    // The frame stops 4 units above the bottom, where the wheels sit.
    p.drawRect(gate.adjusted(0, 0, 0, -4));
    // Vertical bars 8 units apart, stopping 2 units short of the right edge.
    for (double bx = gate.left() + 8; bx < gate.right() - 2; bx += 8)
        p.drawLine(QPointF(bx, gate.top()), QPointF(bx, gate.bottom() - 4));
    p.setBrush(QColor(60, 60, 60));
    p.drawEllipse(QPointF(gate.left() + 10, gate.bottom() - 2), 3, 3);
    p.drawEllipse(QPointF(gate.right() - 10, gate.bottom() - 2), 3, 3);
    p.restore();
    bricks(p, twips(4035, 1500, 45, 1260));
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(160, 160, 160));
    // The posts are drawn after the gate and cover it; at the start position, 1260, the gate
    // reaches under the left post up to its right edge at 1275.
    p.drawRect(twips(840, 1260, 435, 1515));
    p.drawRect(twips(3600, 1260, 435, 1515));
    label(p, twips(1560, 1260, 1800, 210), "Chiude << >> Apre", 7, true);

    // Safety edge on the left post and the limit switches under the track.
    p.setPen(QPen(Qt::black, 1));
    // The safety edge turns bright red while pressed.
    p.setBrush(ca_.safetyEdgePressed() ? QColor(255, 0, 0) : QColor(255, 192, 192));
    p.drawRect(kEdge);
    addressLabel(p, twips(870, 1320, 330, 165), "I0.6", true);
    label(p, twips(840, 1920, 300, 165), "SQ3", 6);
    label(p, twips(870, 2160, 360, 165), "SQ2", 6);
    addressLabel(p, twips(870, 2400, 330, 165), "I0.2", true);
    mark(p, twips(960, 2620, 150, 120), ca_.closedMarkBright());
    addressLabel(p, twips(3660, 2160, 330, 165), "I0.0", true);
    label(p, twips(3660, 2400, 330, 165), "SQ1", 6);
    mark(p, twips(3750, 2620, 150, 120), ca_.openMarkBright());

    // Photocell: transmitter, receiver with its lamp, and the beam while supplied.
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(90, 90, 90));
    p.drawRect(kTransmitter);
    p.drawRect(kReceiver);
    // The receiver's lamp turns bright red while the beam is interrupted.
    p.setBrush(ca_.beamInterrupted() ? QColor(255, 60, 60) : QColor(100, 30, 30));
    p.drawEllipse(twips(3660, 2880, 120, 120));
    if (ca_.beamShown()) {
        // The beam is drawn only while supplied: dotted yellow when whole, grey when interrupted.
        p.setPen(QPen(ca_.beamInterrupted() ? QColor(128, 128, 128) : QColor(255, 255, 0), 2, Qt::DotLine));
        p.drawLine(QPointF(kBeam.left(), kBeam.center().y()), QPointF(kBeam.right() - 1, kBeam.center().y()));
    }
    label(p, twips(3870, 2805, 150, 150), "B", 6, true); // clear of the open gate's wheel
    addressLabel(p, twips(3870, 2970, 300, 150), "I0.1", true);
    label(p, twips(540, 2820, 420, 150), "VacB", 6);
    addressLabel(p, twips(585, 2970, 330, 150), "Q0.0", false);
}

// The static_cast is unchecked, so the model has to be a Ctr_Canc; a non-null parent deletes the
// widget with it, as Qt ownership does.
PlantView* makePlant09View(Controllo_Processo& model, QWidget* parent) {
    return new GateView(static_cast<Ctr_Canc&>(model), parent);
}

} // namespace brenvik

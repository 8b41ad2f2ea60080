// Plant 08's drawing.
#include "simulator/plants/level_gate/ui/plant_08_level_view.h"

#include "common/ui/twips.h"
#include "simulator/plants/parts/ui/part_painters.h"

#include <QPainter>

#include <algorithm>

namespace brenvik {

namespace {

// The liquid fill; the pipes carrying liquid use a darker blue of their own, set in pipe and
// paintValve.
const QColor kLiquid(128, 255, 255); // the liquid rectangles
const QColor kPipeEmpty(200, 200, 200);
const QColor kMarkerOn(255, 0, 0);  // switch reports "0"
const QColor kMarkerOff(128, 0, 0); // switch reports "1"
const QColor kBlueFrame(0, 0, 200);

// These rectangles serve both as hot spots in the constructor and as the places where paintPlant
// draws the parts, so a click lands on the part it is meant for.
const QRectF kPump = twips(1620, 180, 600, 600);
// Entry 0 is SA1 on the Comandi panel; entries 1 to 3 are SA2, SA3 and SA4, 600 twips apart on the
// manual panel, which indexes them as i + 1.
const QRectF kSelector[4] = {twips(5520, 1620, 360, 300), twips(2280, 2460, 360, 300),
                             twips(2880, 2460, 360, 300), twips(3480, 2460, 360, 300)};
const QRectF kSB1 = twips(5520, 2100, 270, 270);
const QRectF kSB2 = twips(4320, 2400, 270, 270);
const QRectF kSB3 = twips(4740, 2400, 270, 270);
const QRectF kComandi = twips(5340, 1470, 975, 1065);

// The line is drawn twice on the same points: first 6 px dark grey, then 4 px of liquid or empty
// colour, which leaves a 1 px outline on each side; the flat caps end both strokes at the given
// points, so a pipe stops at the valve it meets.
void pipe(QPainter& p, QPointF a, QPointF b, bool full) {
    p.setPen(QPen(QColor(80, 80, 80), 6, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(a, b);
    p.setPen(QPen(full ? QColor(40, 160, 255) : kPipeEmpty, 4, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(a, b);
}

// Converts twips to drawing units at 15 per unit, e.g. (1860, 2400) becomes (124, 160).
QPointF tp(double x, double y) { return {x / 15, y / 15}; }

// The red argument picks the bright brush kMarkerOn; otherwise the dark kMarkerOff is used.
void marker(QPainter& p, const QRectF& r, bool red) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(red ? kMarkerOn : kMarkerOff);
    p.drawEllipse(r);
}

} // namespace

// The brush goes by priority: flowing gives blue even when open is false, open without flow gives
// pink, and anything else gives grey.
void paintValve(QPainter& p, const QRectF& r, bool open, bool flowing) {
    // The caller's pen, brush and render hints come back on restore, so painting goes on unchanged
    // after the valve.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(flowing ? QColor(40, 160, 255) : open ? QColor(255, 200, 200) : QColor(230, 230, 230));
    const QPointF c = r.center();
    // Each triangle has one side on a vertical edge of r and its tip at the centre, so the two
    // tips meet in the middle.
    const QPointF left[3] = {r.topLeft(), c, r.bottomLeft()};
    const QPointF right[3] = {r.topRight(), c, r.bottomRight()};
    p.drawPolygon(left, 3);
    p.drawPolygon(right, 3);
    // The stem rises from the centre to 4 units above the top edge of r.
    p.drawLine(c, QPointF(c.x(), r.top() - 4));
    p.restore();
}

// The drawing is 6855 by 3375 twips, which makes 457 by 225 units; each hot spot's name is the
// element name passed on when that spot is used.
LevelView::LevelView(Ctr_Level0& model, QWidget* parent)
    : PlantView(model, QSizeF(6855.0 / 15, 3375.0 / 15), parent), lv_(model) {
    addHotSpot(kPump, "FR1", QString::fromUtf8("Click per intervento RT"));
    addHotSpot(kSelector[0], "SA1");
    addHotSpot(kSelector[1], "SA2", QString::fromUtf8("Carico Vasca"));
    addHotSpot(kSelector[2], "SA3", QString::fromUtf8("Scarico Serbatoio"));
    addHotSpot(kSelector[3], "SA4", QString::fromUtf8("Pompa P1"));
    addHotSpot(kSB1, "SB1");
    addHotSpot(kSB2, "SB2");
    addHotSpot(kSB3, "SB3");
    // Tooltip only: the panel around SA1 and SB1 keeps the tooltip it was drawn with.
    addHotSpot(kComandi, "", QString::fromUtf8("Distributore Aria"));
}

// Parts are painted in the order given, so anything drawn later covers what lies under it.
void LevelView::paintPlant(QPainter& p) {
    using paint::addressLabel;
    using paint::label;
    p.setRenderHint(QPainter::Antialiasing);

    // Liquids first, behind everything; they may rise above their vessels up to the top edge.
    const double hCarico = lv_.livelloCarico();
    // The rectangle runs up from the tank floor constant by the current level, both in twips; a
    // level of 0 gives an empty rectangle, and nothing clips it to the vessel's walls.
    p.fillRect(QRectF(tp(585, Ctr_Level0::kFondoVasca - hCarico), tp(1860, Ctr_Level0::kFondoVasca)),
               kLiquid);
    const double hMain = lv_.livelloPrincipale();
    p.fillRect(QRectF(tp(2580, Ctr_Level0::kFondoSerbatoio - hMain), tp(3915, Ctr_Level0::kFondoSerbatoio)),
               kLiquid);

    // Loading tank.
    p.setPen(QPen(Qt::black, 3));
    p.drawLine(tp(540, 1500), tp(540, 2400));
    p.drawLine(tp(1860, 1500), tp(1860, 2400));
    p.drawLine(tp(540, 2400), tp(1860, 2400));
    label(p, twips(600, 2430, 1260, 240), "Vasca di Carico");
    label(p, twips(30, 1500, 330, 210), "SL1", 7);
    addressLabel(p, twips(30, 1740, 330, 195), "I0.0", true);
    addressLabel(p, twips(30, 1980, 330, 195), "I0.1", true);
    label(p, twips(30, 2190, 330, 210), "SL2", 7);
    // Markers 1 and 2 belong to SL1 and SL2 of the loading tank; markers 3 to 5 belong to SL3 to
    // SL5 in the Level Control loop.
    marker(p, twips(360, 1620, 150, 120), lv_.markerRed(1));
    marker(p, twips(360, 2280, 150, 120), lv_.markerRed(2));

    // Inlet: pipe, valve YV1 with its mark, spray into the tank.
    const bool inlet = lv_.inletOpen();
    pipe(p, tp(0, 1200), tp(300, 1200), inlet);
    pipe(p, tp(600, 1200), tp(960, 1200), inlet);
    pipe(p, tp(960, 1200), tp(960, 1380), inlet);
    paintValve(p, twips(300, 1080, 300, 240), inlet, inlet);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(inlet ? QColor(255, 0, 0) : QColor(255, 255, 255));
    p.drawRect(twips(390, 780, 120, 150));
    label(p, twips(30, 660, 330, 180), "YV1", 7);
    addressLabel(p, twips(15, 855, 330, 195), "Q0.0", false); // clear of the valve and its mark
    // While the inlet is open, three dotted jets fan out from (960, 1400) to x = 780, 960 and 1140
    // at y = 1700.
    if (inlet) {
        p.setPen(QPen(QColor(40, 160, 255), 1.5, Qt::DotLine));
        for (int dx : {-90, 0, 90})
            p.drawLine(tp(960, 1400), tp(960 + dx * 2, 1500 + 200));
    }

    // Pump transfer pipes and the pump with its relay.
    const bool full = lv_.pumpPipesFull();
    pipe(p, tp(1290, 2300), tp(1290, 690), full);
    pipe(p, tp(1290, 690), tp(1650, 690), full);
    pipe(p, tp(2190, 450), tp(2760, 450), full);
    pipe(p, tp(2760, 450), tp(2760, 560), full);
    // A tripped pump is drawn stopped, with a red ring 2 units outside its rectangle and "RT"
    // above it.
    const auto pump = lv_.pumpPicture();
    paint::motor(p, kPump, pump == Ctr_Level0::PumpPicture::Running);
    if (pump == Ctr_Level0::PumpPicture::Tripped) {
        p.setPen(QPen(QColor(220, 0, 0), 3));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(kPump.adjusted(-2, -2, 2, 2));
        label(p, kPump.translated(0, -kPump.height() * 0.55), "RT", 7, true);
    }
    label(p, twips(1500, 960, 840, 210), "Pompa P1", 7);
    label(p, twips(1140, 60, 420, 180), "KM1", 7);
    addressLabel(p, twips(1170, 240, 330, 195), "Q0.1", false);
    label(p, twips(720, 120, 420, 210), "FR1", 7);
    addressLabel(p, twips(780, 360, 330, 195), "I0.2", true);

    // Main tank with drain valve YV2.
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(twips(2580, 480, 1335, 1455));
    label(p, twips(2580, 180, 1335, 240), "Sebatoio", 8, true);
    // The valve is drawn open in every drain state but Closed, while the pipes turn blue only in
    // Flowing.
    const auto drain = lv_.drainPicture();
    const bool flowing = drain == Ctr_Level0::DrainPicture::Flowing;
    pipe(p, tp(3915, 1860), tp(4080, 1860), flowing);
    pipe(p, tp(4380, 1860), tp(4620, 1860), flowing);
    pipe(p, tp(4620, 1860), tp(4620, 2080), flowing);
    paintValve(p, twips(4080, 1740, 300, 240), drain != Ctr_Level0::DrainPicture::Closed, flowing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(drain != Ctr_Level0::DrainPicture::Closed ? QColor(255, 0, 0) : QColor(255, 255, 255));
    p.drawRect(twips(4170, 1380, 120, 150));
    label(p, twips(4440, 1260, 360, 180), "YV2", 7);
    addressLabel(p, twips(4470, 1440, 330, 195), "Q0.2", false);

    // Level Control panel: SL3, SL4, SL5.
    paint::framedPanel(p, twips(4020, 90, 1215, 525), "Level Control");
    const char* names[3] = {"Min", "1/2", "Max"};
    const char* sl[3] = {"SL3", "SL4", "SL5"};
    const char* in[3] = {"I0.3", "I0.4", "I0.5"};
    // The three switches sit at x = 4080, 4470 and 4860 twips.
    for (int i = 0; i < 3; ++i) {
        const double x = 4080 + 390 * i;
        label(p, twips(x, 210, 330, 180), names[i], 6);
        marker(p, twips(x + 90, 420, 150, 120), lv_.markerRed(3 + i));
        addressLabel(p, twips(x, 660, 330, 180), in[i], true);
        label(p, twips(x, 840, 330, 180), sl[i], 7);
    }

    // Lamps.
    p.setPen(QPen(kBlueFrame, 1));
    p.setBrush(Qt::NoBrush);
    // Both inside the window and clear of "Info", which stands over the drawing's lower right.
    p.drawRect(twips(5280, 15, 1515, 2565));
    p.drawRect(twips(2070, 2070, 3000, 1095));
    paint::framedPanel(p, twips(5340, 150, 975, 1185), "Segnal.");
    const QColor colours[4] = {paint::kLampGreen, paint::kLampYellow, paint::kLampRed, paint::kLampBlue};
    // The lamps go down 240 twips apart; lamp n shows address Q0.(n+2), so HL1 is Q0.3 and HL4 is
    // Q0.6.
    for (int n = 1; n <= 4; ++n) {
        const double y = 360 + 240 * (n - 1);
        paint::lamp(p, twips(5460, y, 210, 210), colours[n - 1], lv_.hl(n).lit());
        label(p, twips(5700, y, 420, 210), QStringLiteral("HL%1").arg(n), 7);
        addressLabel(p, twips(6360, y, 360, 195), QStringLiteral("Q0.%1").arg(n + 2), false);
    }

    // Comandi: SA1 (M/A) and SB1.
    paint::framedPanel(p, kComandi, "Comandi");
    // The knob is drawn in position 1 only when the model reports 1 for SA1; any other value draws
    // the other position.
    paint::selector(p, kSelector[0], lv_.selector(1) == 1);
    label(p, twips(5370, 1620, 150, 180), "M", 6);
    label(p, twips(5910, 1620, 150, 180), "A", 6);
    label(p, twips(5400, 1935, 600, 150), "SA1", 6);
    paint::pushButton(p, kSB1, paint::ButtonColor::Red, lv_.buttonPressed("SB1"));
    label(p, twips(5820, 2160, 420, 180), "SB1", 6);
    addressLabel(p, twips(6360, 1680, 360, 195), "I0.6", true);
    addressLabel(p, twips(6360, 2100, 360, 195), "I0.7", true);

    // Manual and automatic controls.
    paint::framedPanel(p, twips(2100, 2190, 1920, 945), "Comandi Manuali");
    paint::framedPanel(p, twips(4050, 2190, 1005, 945), "Automatico");
    const char* manual[3] = {"SA2", "SA3", "SA4"};
    const char* manualIn[3] = {"I1.0", "I1.1", "I1.2"};
    for (int i = 0; i < 3; ++i) {
        const QRectF& r = kSelector[i + 1];
        paint::selector(p, r, lv_.selector(i + 2) == 1);
        // Positions 0 and 1 marked close to the knob, so that the "1" of one selector and the "0"
        // of the next do not read as "10".
        const double knobHalf = std::min(r.width(), r.height()) / 2;
        label(p, QRectF(r.center().x() - knobHalf - 7, r.top() - 3, 7, 9), "0", 6);
        label(p, QRectF(r.center().x() + knobHalf, r.top() - 3, 7, 9), "1", 6);
        label(p, QRectF(r.left() - 6, r.bottom() + 2, r.width() + 12, 10), manual[i], 6);
        addressLabel(p, twips(2280 + 600 * i, 2940, 360, 165), manualIn[i], true);
    }
    paint::pushButton(p, kSB2, paint::ButtonColor::Green, lv_.buttonPressed("SB2"));
    paint::pushButton(p, kSB3, paint::ButtonColor::Red, lv_.buttonPressed("SB3"));
    label(p, twips(4275, 2685, 360, 150), "Start", 6);
    label(p, twips(4695, 2685, 360, 150), "Stop", 6);
    // The addresses a pixel above the panels' bottom lines.
    addressLabel(p, twips(4275, 2940, 330, 165), "I1.4", true);
    addressLabel(p, twips(4695, 2940, 330, 165), "I1.3", true);
}

// The static_cast is unchecked, so the model has to be a Ctr_Level0. Under Qt's ownership, the new
// widget is deleted with a non-null parent.
PlantView* makePlant08View(Controllo_Processo& model, QWidget* parent) {
    return new LevelView(static_cast<Ctr_Level0&>(model), parent);
}

} // namespace brenvik

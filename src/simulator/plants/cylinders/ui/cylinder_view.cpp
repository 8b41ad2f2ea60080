// The cylinder plant view: groups, supply, distributor and panels drawn from the model's state at
// the places the plant's layout gives.
#include "simulator/plants/cylinders/ui/cylinder_view.h"

#include "common/ui/twips.h"
#include "simulator/plants/parts/core/control_blocks.h"
#include "simulator/plants/parts/ui/part_painters.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QSpinBox>

#include <algorithm>
#include <cmath>

namespace brenvik {

namespace {

const QColor kPressure{0, 255, 0}; // QBColor(10): pipe under pressure
const QColor kExhaust{255, 0, 0};  // QBColor(12): pipe exhausted or without air
const QColor kTitleBlue{0, 0, 255};
const QColor kFrame{0, 0, 128};
const QColor kBody{175, 180, 190};
const QColor kSteel{120, 125, 135};
const QColor kCoilLit{255, 230, 90};
const QColor kSetLit{90, 220, 90};
const QColor kResetLit{255, 140, 60};
const QColor kButtonFace{212, 208, 200};
// A pixel width, because pens are set after px has already converted the points from twips.
constexpr qreal kPipeWidth = 2;

// Sizes of the pictures, in twips.
const QSizeF kPiston{1110, 435};
// Width in twips of the piston head. paintGroup divides it by kTwipsPerPixel itself.
constexpr double kPistonHead = 120;
constexpr double kValveWidth = 1305;
constexpr double kValveHeight = 435;
constexpr double kDistributorHeight = 465;
constexpr double kLimitLamp = 240;
const QSizeF kCoilButton{435, 315};
const QSizeF kTag{375, 195};
// Where the three ports meet a valve box, as parts of its width: the + chamber, the supply, the -
// chamber.
constexpr double kPortPlus = 0.17;
// With the 390-twip box of bistableGroup, the + port lies 66 twips in from the box's left edge,
// the supply port about 187 twips in, and the - port about 308 twips in.
constexpr double kPortSupply = 0.48;
constexpr double kPortMinus = 0.79;

// The three px overloads turn twips into pixels. The point version divides by kTwipsPerPixel, and
// the rectangle versions go through twips().
QPointF px(const QPointF& t) { return t / kTwipsPerPixel; }
QRectF px(const QRectF& t) { return twips(t.x(), t.y(), t.width(), t.height()); }
QRectF px(const QPointF& at, const QSizeF& size) { return px(QRectF(at, size)); }

// k is 1-based. For k from 1 to 8 the address is byte 0 with bit k-1; for k of 9 and above it is
// byte 1 with bit k-9. So ('Q', 6) gives "Q0.5" and ('I', 9) gives "I1.0".
QString address(char area, int k) {
    return QStringLiteral("%1%2.%3").arg(QChar(area)).arg(k <= 8 ? 0 : 1).arg(k <= 8 ? k - 1 : k - 9);
}

QColor lampColour(LampColour c) {
    switch (c) {
    case LampColour::Blue:
        return paint::kLampBlue;
    case LampColour::Green:
        return paint::kLampGreen;
    case LampColour::Red:
        return paint::kLampRed;
    case LampColour::Yellow:
        return paint::kLampYellow;
    }
    // Reached only for a value outside the four listed cases. Such a lamp is painted red.
    return paint::kLampRed;
}

// A caption whose box is exactly as large as its text, top left at `at`.
void caption(QPainter& p, const QPointF& at, const QString& s, qreal pointSize, bool bold,
             const QColor& colour = Qt::black) {
    // The painter's state is saved and restored, so the font and pen set here do not reach later
    // drawing.
    p.save();
    QFont f = p.font();
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    p.setFont(f);
    // The metrics are taken for the painter's device, so the width measured here matches the text
    // that is actually drawn.
    const QFontMetricsF fm(f, p.device());
    p.setPen(colour);
    // The box is the text's advance, rounded up, plus one pixel, and the full line height wide, so
    // AlignCenter places the text's top left at `at`.
    p.drawText(QRectF(px(at), QSizeF(std::ceil(fm.horizontalAdvance(s)) + 1, std::ceil(fm.height()))),
               Qt::AlignCenter, s);
    p.restore();
}

void tag(QPainter& p, const QPointF& at, const QString& s, bool input) {
    paint::addressLabel(p, px(at, kTag), s, input);
}

// Every point is offset by origin, so a group's pipes can be kept relative to the group. A line
// with fewer than two points draws nothing.
void polyline(QPainter& p, const QPointF& origin, const TwipsPolyline& points, const QColor& colour) {
    if (points.size() < 2) return;
    p.setPen(QPen(colour, kPipeWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath path(px(origin + points.front()));
    for (std::size_t i = 1; i < points.size(); ++i)
        path.lineTo(px(origin + points[i]));
    p.drawPath(path);
}

void arrow(QPainter& p, QPointF from, QPointF to) {
    p.drawLine(from, to);
    const QPointF d = to - from;
    // The length is clamped to at least 1, so when from equals to the division below cannot divide
    // by zero.
    const qreal len = std::max(1.0, std::hypot(d.x(), d.y()));
    const QPointF u = d / len;
    const QPointF n(-u.y(), u.x());
    QPolygonF head;
    // The head is 5 pixels long and 5 pixels across, at the `to` end.
    head << to << to - u * 5 + n * 2.5 << to - u * 5 - n * 2.5;
    // Leaves the brush black. Every caller in this file draws its filled boxes before calling
    // arrow, or sets the brush again afterwards.
    p.setBrush(Qt::black);
    p.drawPolygon(head);
}

// A solenoid coil at the end of a valve: a box with a slanted winding, lit while energised.
void coil(QPainter& p, const QRectF& r, bool lit) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(lit ? kCoilLit : Qt::white);
    p.drawRect(r);
    // The winding is one diagonal line, kept 2 pixels inside the box.
    p.drawLine(r.bottomLeft() + QPointF(2, -2), r.topRight() + QPointF(-2, 2));
}

// The return spring of a monostable valve or of the distributor.
void spring(QPainter& p, const QRectF& r) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    QPainterPath z;
    const qreal y = r.center().y();
    z.moveTo(r.left(), y);
    // Four zigzag points sit at the quarter midpoints and alternate 4 pixels above and below the
    // centre line.
    for (int i = 0; i < 4; ++i)
        z.lineTo(r.left() + (i + 0.5) * r.width() / 4, y + (i % 2 ? 4 : -4));
    z.lineTo(r.right(), y);
    p.drawPath(z);
}

// A small command button with a coloured face while its coil is driven.
void coilButton(QPainter& p, const QRectF& r, const QColor& lit, bool on) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(on ? lit : kButtonFace);
    p.drawRoundedRect(r, 3, 3);
    p.setPen(QPen(on ? Qt::black : QColor(110, 110, 110), 1));
    // The inner outline is drawn black while the coil is driven and grey otherwise.
    p.drawRect(r.adjusted(6, 5, -6, -5));
}

// A flow regulator: a throttle with an adjusting arrow across it.
void regulator(QPainter& p, const QRectF& r) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    const QPointF c = r.center();
    // The radius is half the shorter side less 3 pixels. The ellipse is 0.6 of that radius wide,
    // to look like a throttle.
    const qreal d = std::min(r.width(), r.height()) / 2 - 3;
    p.drawEllipse(c, d * 0.6, d);
    arrow(p, c + QPointF(-d, d), c + QPointF(d, -d));
}

// The two boxes of a 5/2 valve, each with its two flows: the first sends the supply to the +
// chamber, the second to the - chamber; the other chamber goes to exhaust.
void valveBoxes(QPainter& p, const QRectF& first, const QRectF& second) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(first);
    p.drawRect(second);
    auto at = [](const QRectF& b, double part, bool top) {
        return QPointF(b.left() + part * b.width(), top ? b.top() : b.bottom());
    };
    // First box: the supply flows from the bottom up to the + port, and the - port drops to an
    // exhaust just to its right.
    arrow(p, at(first, kPortSupply, false), at(first, kPortPlus, true));
    arrow(p, at(first, kPortMinus, true), at(first, kPortMinus + 0.1, false));
    // Second box: the supply flows to the - port, and the + port drops to an exhaust just to its
    // left.
    arrow(p, at(second, kPortSupply, false), at(second, kPortMinus, true));
    arrow(p, at(second, kPortPlus, true), at(second, kPortPlus - 0.1, false));
}

void frame(QPainter& p, const FramePlace& f) {
    p.save();
    p.setBrush(Qt::NoBrush);
    // Plain and Dotted frames use a 1-pixel navy pen. Blue frames use a 2-pixel blue pen. The pen
    // width is passed to insideLine.
    switch (f.style) {
    case FrameStyle::Plain:
        p.setPen(QPen(kFrame, 1));
        break;
    case FrameStyle::Dotted:
        p.setPen(QPen(kFrame, 1, Qt::DotLine));
        break;
    case FrameStyle::Blue:
        p.setPen(QPen(kTitleBlue, 2));
        break;
    }
    p.drawRect(paint::insideLine(px(f.rect), p.pen().widthF()));
    p.restore();
}

} // namespace

CylinderView::CylinderView(CylinderPlant& plant, CylinderLayout layout, QWidget* parent)
    : PlantView(plant, layout.size / kTwipsPerPixel, parent), plant_(plant), layout_(std::move(layout)) {
    const CylinderGroupLayout& g = layout_.group;
    const bool mono = plant_.def().valves == ValveKind::Monostable;
    const QString tip = QString::fromUtf8(layout_.distributorTip);
    // The elements the mouse works first, then the places that only explain themselves.
    for (int i = 0; i < plant_.cylinderCount(); ++i) {
        // at() throws when the layout has fewer group origins than the plant has cylinders.
        const QPointF o = layout_.groups.at(static_cast<std::size_t>(i));
        const std::string n = std::to_string(i + 1);
        addHotSpot(px(o + g.coilButton[0], kCoilButton), n + "Y1", QString::fromUtf8(layout_.setTip));
        // A monostable valve has no reset coil, so no Y2 hot spot is added for it.
        if (!mono)
            addHotSpot(px(o + g.coilButton[1], kCoilButton), n + "Y2", QString::fromUtf8(layout_.resetTip));
        if (plant_.def().strokeSpinners) {
            for (int s = 0; s < 2; ++s) {
                // Each cylinder gets two spinners named by stroke: cylinder 0 gets UpDP0 and
                // UpDP1, cylinder 1 gets UpDP2 and UpDP3. Their range comes from CylinderPlant.
                QSpinBox* box =
                    addValueSpinner(px(g.spinner[s].translated(o)), "UpDP" + std::to_string(2 * i + s),
                                    CylinderPlant::kSpinnerMin, CylinderPlant::kSpinnerMax);
                box->setToolTip(QString::fromUtf8(layout_.spinnerTip));
            }
        }
    }
    addHotSpot(px(layout_.distributorButton, kCoilButton), "0Y1", tip);
    // SB1 to SB4 are always given hot spots at the four command places, whether or not the panel
    // table lists them.
    for (int j = 0; j < 4; ++j)
        addHotSpot(px(layout_.commands[static_cast<std::size_t>(j)].device), "SB" + std::to_string(j + 1));
    addHotSpot(px(layout_.emergency.device), "SB5", QStringLiteral("Emergenza Esterna"));
    addHotSpot(px(layout_.knob), "SA", QString::fromUtf8(layout_.selectorTip));

    // The first cylinder's travel sets the hot-spot width for every group, so the definition must
    // hold at least one cylinder. In plant 05 the travel is 1080 - 420 = 660 twips, so the area
    // spans 1110 + 660 = 1770 twips.
    const CylinderDef& first = plant_.def().cylinders.front();
    const double travel = first.max - first.min;
    for (const QPointF& o : layout_.groups) {
        const QRectF piston(o.x() + g.pistonLeft, o.y() + g.pistonTop, kPiston.width() + travel,
                            kPiston.height());
        addHotSpot(px(g.body.translated(o).united(piston)), "", QStringLiteral("Cilindro Doppio Effetto"));
        // The area covers the valve in both positions. In bistableGroup it starts at 240 and is
        // 630 - 240 + 1305 = 1695 twips wide.
        const QRectF valve(o.x() + g.valveResetLeft, o.y() + g.valveTop,
                           g.valveSetLeft - g.valveResetLeft + kValveWidth, kValveHeight);
        addHotSpot(px(valve), "", QStringLiteral("Valvola Distributrice 5/2"));
        if (plant_.def().strokeSpinners)
            for (const QRectF& r : g.regulator)
                addHotSpot(px(r.translated(o)), "", QString::fromUtf8(layout_.regulatorTip));
    }
    // Plants without an emergency frame get no tip area for it.
    if (!layout_.emergencyPanel.isEmpty())
        addHotSpot(px(layout_.emergencyPanel), "", QStringLiteral("Emergenza Esterna"));
    addHotSpot(px(layout_.selectorPanel), "", QStringLiteral("Distributore Aria"));
}

void CylinderView::paintPlant(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    // Frames are painted first, so the pipes and parts are drawn over them.
    for (const FramePlace& f : layout_.frames)
        frame(p, f);
    const bool air = plant_.supplyPressurised();
    // The supply lines are green while the model reports the supply under pressure, and red
    // otherwise.
    for (const TwipsPolyline& line : layout_.supply)
        polyline(p, {}, line, air ? kPressure : kExhaust);
    for (int i = 0; i < plant_.cylinderCount(); ++i)
        paintGroup(p, i);
    paintDistributor(p);
    paintCommands(p);
    paintLamps(p);
    paintEmergency(p);
    paintSelector(p);
}

void CylinderView::paintGroup(QPainter& p, int i) {
    const CylinderDef& def = plant_.def().cylinders.at(static_cast<std::size_t>(i));
    const CylinderGroupLayout& g = layout_.group;
    const QPointF o = layout_.groups.at(static_cast<std::size_t>(i));
    const std::string in = plant_.statoIngressi();

    if (!g.frame.isEmpty()) frame(p, {QRectF(o, g.frame)});
    caption(p, o + g.title, QString::fromLatin1(def.name), 9, true, kTitleBlue);

    // Limit indicators with their names and addresses.
    const QString lower = QString::fromLatin1(def.name).toLower();
    // Index 0 is the - limit, labelled with the lower-case name plus 0, such as a0; index 1 is the
    // + limit, such as a1. Each lamp is lit when the input string has a '1' at that limit's
    // number.
    const int limitChar[2] = {def.minusChar, def.plusChar};
    for (int e = 0; e < 2; ++e) {
        caption(p, o + g.limitCaption[e], lower + QString::number(e), 7, true);
        paint::lamp(p, px(o + g.limitLamp[e], QSizeF(kLimitLamp, kLimitLamp)), paint::kLampYellow,
                    charAt(in, limitChar[e]) == '1');
        tag(p, o + g.limitTag[e], address('I', limitChar[e]), true);
    }

    // Pipes from the valve's ports to the two chambers, with their flow regulators.
    polyline(p, o, g.plusPipe, plant_.plusChamberPressurised(i) ? kPressure : kExhaust);
    polyline(p, o, g.minusPipe, plant_.minusChamberPressurised(i) ? kPressure : kExhaust);
    if (plant_.def().strokeSpinners)
        for (const QRectF& r : g.regulator)
            regulator(p, px(r.translated(o)));

    // Barrel, piston and rod; the piston's place follows the model's position.
    const QRectF body = px(g.body.translated(o));
    // The piston moves away from pistonLeft by how far the model's position lies past the
    // cylinder's min. For plant 05's A at position 1080, that shift is 660 twips.
    const double left = o.x() + g.pistonLeft + (plant_.pistonPosition(i) - def.min);
    const QRectF piston = px(QRectF(left, o.y() + g.pistonTop, kPiston.width(), kPiston.height()));
    // The head takes the body's full height less 2 pixels at the top and 2 at the bottom.
    const QRectF head(piston.left(), body.top() + 2, kPistonHead / kTwipsPerPixel, body.height() - 4);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(kBody);
    p.drawRoundedRect(body, 3, 3);
    p.setBrush(Qt::NoBrush);
    // These are the two end caps of the barrel, each 3 pixels wide.
    p.drawRect(QRectF(body.left(), body.top(), 3, body.height()));
    p.drawRect(QRectF(body.right() - 3, body.top(), 3, body.height()));
    p.setBrush(kSteel);
    // The rod runs 6 pixels thick from the head's right edge to the piston's right edge.
    p.drawRect(QRectF(head.right(), piston.center().y() - 3, piston.right() - head.right(), 6));
    p.drawRect(head);

    // The 5/2 valve: the set box over the ports when set, the reset box otherwise.
    const bool set = plant_.valveSet(i);
    const bool mono = plant_.def().valves == ValveKind::Monostable;
    // The valve slides one box width between its two positions. In bistableGroup the box is 390
    // twips, so each end is (1305 - 780) / 2 = 262.5 twips. When reset, the second box spans 892.5
    // to 1282.5 and sits over the pipes at 960 and 1200. When set, the drawing shifts 390 twips so
    // that the first box takes that place.
    const double box = g.valveSetLeft - g.valveResetLeft;
    const double end = (kValveWidth - 2 * box) / 2;
    const double vl = o.x() + (set ? g.valveSetLeft : g.valveResetLeft);
    const double vt = o.y() + g.valveTop;
    // The coil and spring ends are inset 75 twips at the top and bottom of the valve.
    const QRectF leftEnd = px(QRectF(vl, vt + 75, end, kValveHeight - 150));
    const QRectF rightEnd = px(QRectF(vl + end + 2 * box, vt + 75, end, kValveHeight - 150));
    coil(p, leftEnd, plant_.setButtonLit(i));
    valveBoxes(p, px(QRectF(vl + end, vt, box, kValveHeight)),
               px(QRectF(vl + end + box, vt, box, kValveHeight)));
    if (mono)
        spring(p, rightEnd);
    else
        coil(p, rightEnd, plant_.resetButtonLit(i));
    caption(p, o + g.valveCaption, QString::number(i + 1) + "V1", 8, true, kTitleBlue);

    // Coil names, addresses and the manual buttons.
    auto coilAddress = [this](CylinderRoutine r, int index) {
        for (const OutputRoute& route : plant_.def().routes)
            if (route.routine == r && route.index == index) return address('Q', route.k);
        return QString();
    };
    const QString n = QString::number(i + 1);
    // A monostable valve shows only its set coil: one caption, one tag and one button.
    for (int c = 0; c < (mono ? 1 : 2); ++c) {
        const bool setCoil = c == 0;
        caption(p, o + g.coilCaption[c], n + (setCoil ? "Y1" : "Y2"), 7, true);
        tag(p, o + g.coilTag[c],
            coilAddress(setCoil ? CylinderRoutine::SetCoil : CylinderRoutine::ResetCoil, i), false);
        coilButton(p, px(o + g.coilButton[c], kCoilButton), setCoil ? kSetLit : kResetLit,
                   setCoil ? plant_.setButtonLit(i) : plant_.resetButtonLit(i));
    }
}

void CylinderView::paintDistributor(QPainter& p) {
    const CylinderLayout& l = layout_;
    frame(p, {l.distributorFrame});
    caption(p, l.distributorCaption, QStringLiteral("0V"), 9, true, kTitleBlue);

    // The air source feeds the distributor at all times.
    polyline(p, {}, l.feed, kPressure);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawEllipse(px(l.source), 5, 5);
    p.setBrush(Qt::black);
    p.drawEllipse(px(l.source), 1.5, 1.5);

    // Two boxes: air through to the valves when on, the valves' supply to exhaust when off.
    const bool on = plant_.airOn();
    // The distributor uses the same sliding scheme as a valve, moving one box width between off
    // and on.
    const double box = l.distributorOnLeft - l.distributorOffLeft;
    const double end = (l.distributorWidth - 2 * box) / 2;
    const double left = on ? l.distributorOnLeft : l.distributorOffLeft;
    const double top = l.distributorTop;
    coil(p, px(QRectF(left, top + 90, end, kDistributorHeight - 180)), plant_.distributorButtonLit());
    const QRectF open = px(QRectF(left + end, top, box, kDistributorHeight));
    const QRectF closed = px(QRectF(left + end + box, top, box, kDistributorHeight));
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(open);
    p.drawRect(closed);
    // The open box shows a straight arrow upward. The closed box shows a blocked stub with a cross
    // bar and an arrow down to the exhaust corner.
    arrow(p, QPointF(open.center().x(), open.bottom()), QPointF(open.center().x(), open.top()));
    p.drawLine(QPointF(closed.center().x() - 4, closed.bottom() - 6),
               QPointF(closed.center().x() + 4, closed.bottom() - 6));
    p.drawLine(QPointF(closed.center().x(), closed.bottom()),
               QPointF(closed.center().x(), closed.bottom() - 6));
    arrow(p, QPointF(closed.center().x(), closed.top()), QPointF(closed.right() - 4, closed.bottom() - 2));
    // A spring is always drawn on the right end, so the distributor falls back when its coil
    // drops.
    spring(p, px(QRectF(left + end + 2 * box, top + 90, end, kDistributorHeight - 180)));

    caption(p, l.coilCaption, QStringLiteral("0Y1"), 7, true);
    // A tag is drawn for every Air route; each plant table shown has exactly one.
    for (const OutputRoute& r : plant_.def().routes)
        if (r.routine == CylinderRoutine::Air) tag(p, l.coilTag, address('Q', r.k), false);
    coilButton(p, px(l.distributorButton, kCoilButton), kSetLit, plant_.distributorButtonLit());
}

void CylinderView::paintCommands(QPainter& p) {
    paint::framedPanel(p, px(layout_.commandsPanel), QStringLiteral("Comandi "));
    for (int j = 0; j < 4; ++j) {
        const std::string name = "SB" + std::to_string(j + 1);
        const DevicePlace& place = layout_.commands[static_cast<std::size_t>(j)];
        const PanelDef* d = nullptr;
        // The panel entry is found by name. If a name appears more than once, the last one wins,
        // and a name that is missing draws nothing.
        for (const PanelDef& e : plant_.def().panel)
            if (name == e.name) d = &e;
        if (!d) continue;
        caption(p, place.caption, QString::fromStdString(name), 7, true);
        if (place.tag) tag(p, *place.tag, address('I', d->k), true);
        // Normally closed buttons are drawn red. All other buttons are drawn green.
        paint::pushButton(p, px(place.device),
                          d->kind == PanelKind::PushNC ? paint::ButtonColor::Red : paint::ButtonColor::Green,
                          plant_.held(name));
    }
}

void CylinderView::paintLamps(QPainter& p) {
    const CylinderPlantDef& def = plant_.def();
    paint::framedPanel(p, px(layout_.lampsPanel), QString::fromLatin1(layout_.lampsTitle));
    // The loop stops at the shorter of the plant's lamp list and the layout's places, so an extra
    // entry on either side is not drawn.
    for (std::size_t j = 0; j < def.lamps.size() && j < layout_.lamps.size(); ++j) {
        const DevicePlace& place = layout_.lamps[j];
        paint::lamp(p, px(place.device), lampColour(def.lamps[j].colour),
                    plant_.lampLit(static_cast<int>(j)));
        caption(p, place.caption, QString::fromLatin1(def.lamps[j].name), 7, true);
        if (!place.tag) continue;
        // Each route that drives lamp j adds its own tag at the same place.
        for (const OutputRoute& r : def.routes)
            if (r.routine == CylinderRoutine::Lamp && r.index == static_cast<int>(j))
                tag(p, *place.tag, address('Q', r.k), false);
    }
}

void CylinderView::paintEmergency(QPainter& p) {
    const PanelDef* d = nullptr;
    // Uses the last Emergency entry in the panel. Without one, nothing in the emergency area is
    // drawn.
    for (const PanelDef& e : plant_.def().panel)
        if (e.kind == PanelKind::Emergency) d = &e;
    if (!d) return;
    if (!layout_.emergencyPanel.isEmpty()) paint::framedPanel(p, px(layout_.emergencyPanel), QString());
    const DevicePlace& place = layout_.emergency;
    caption(p, place.caption, QStringLiteral("SB5"), 7, true);
    if (place.tag) tag(p, *place.tag, address('I', d->k), true);
    // The normally closed contact shows the latch; the mushroom sinks only while it is held.
    const QRectF c = px(layout_.contact);
    const double x = c.center().x();
    // The pivot sits 70% of the way down the contact. The fixed top segment covers the upper 30%.
    const QPointF pivot(x, c.bottom() - c.height() * 0.3);
    p.save();
    p.setPen(QPen(Qt::black, 1.5));
    p.drawLine(QPointF(x, c.top()), QPointF(x, c.top() + c.height() * 0.3));
    p.drawLine(pivot, QPointF(x, c.bottom()));
    // When latched, the blade swings left by 45% of the contact's width and leaves a gap.
    // Otherwise it meets the top segment and the contact is closed.
    p.drawLine(pivot, plant_.emergencyLatched() ? QPointF(x - c.width() * 0.45, c.top() + c.height() * 0.35)
                                                : QPointF(x, c.top() + c.height() * 0.3));
    p.restore();
    paint::pushButton(p, px(place.device), paint::ButtonColor::Red, plant_.held(d->name));
}

void CylinderView::paintSelector(QPainter& p) {
    const PanelDef* d = nullptr;
    for (const PanelDef& e : plant_.def().panel)
        if (e.kind == PanelKind::Selector) d = &e;
    if (!d) return;
    paint::framedPanel(p, px(layout_.selectorPanel), QString());
    caption(p, layout_.off, QStringLiteral("OFF"), 6, false, kTitleBlue);
    caption(p, layout_.on, QStringLiteral("ON"), 6, false, kTitleBlue);
    caption(p, layout_.selectorCaption, QStringLiteral("SA"), 7, true);
    if (layout_.selectorTag) tag(p, *layout_.selectorTag, address('I', d->k), true);
    const QRectF knob = px(layout_.knob);
    p.save();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(60, 60, 60));
    p.drawEllipse(knob);
    p.translate(knob.center());
    // The pointer turns 45 degrees right when the selector is on and 45 degrees left when it is
    // off.
    p.rotate(plant_.selectorOn() ? 45 : -45);
    p.setBrush(Qt::white);
    const qreal r = knob.width() / 2;
    // After the translate, the pointer is drawn around the knob's centre: 5 pixels wide and 1.4
    // radii long, starting 2 pixels inside the rim.
    p.drawRoundedRect(QRectF(-2.5, -r + 2, 5, r * 1.4), 2, 2);
    p.restore();
}

// Every value is in twips, relative to the group's origin. The 390-twip gap between valveResetLeft
// and valveSetLeft is also the box width that paintGroup uses.
CylinderGroupLayout bistableGroup() {
    CylinderGroupLayout g;
    g.frame = {2235, 2115};
    g.title = {420, 120};
    g.body = {240, 360, 1035, 465};
    g.pistonTop = 375;
    g.pistonLeft = 360;
    g.limitLamp = {QPointF(1320, 240), QPointF(1980, 240)};
    g.limitCaption = {QPointF(1260, 45), QPointF(1920, 45)};
    g.limitTag = {QPointF(1320, 780), QPointF(1800, 780)};
    g.valveTop = 1140;
    g.valveResetLeft = 240;
    g.valveSetLeft = 630;
    g.valveCaption = {60, 1005};
    g.coilCaption = {QPointF(540, 1620), QPointF(1320, 1620)};
    g.coilTag = {QPointF(540, 1860), QPointF(1320, 1860)};
    g.coilButton = {QPointF(60, 1740), QPointF(1740, 1740)};
    g.supplyPort = 1080;
    // The pipes start at the valve top, 1140, at x 960 for the + chamber and x 1200 for the -
    // chamber, and end at the barrel's bottom edge, 825.
    g.plusPipe = {{960, 1140}, {960, 960}, {300, 960}, {300, 825}};
    g.minusPipe = {{1200, 1140}, {1200, 825}};
    return g;
}

// Copies the bistable layout and empties the second coil places with QPointF(). The view never
// reads those places for a monostable valve, because it draws and registers only the first coil.
CylinderGroupLayout monostableGroup() {
    CylinderGroupLayout g = bistableGroup();
    g.frame = {2235, 1995};
    g.pistonTop = 380;
    g.limitTag = {QPointF(1320, 720), QPointF(1830, 720)};
    g.coilCaption = {QPointF(540, 1575), QPointF()};
    g.coilTag = {QPointF(540, 1755), QPointF()};
    g.coilButton = {QPointF(60, 1620), QPointF()};
    return g;
}

// The regulators and spinners sit between the barrel and the valve. To make room, the valve moves
// down to 1860, and both pipes now start at that depth.
CylinderGroupLayout spinnerGroup() {
    CylinderGroupLayout g = bistableGroup();
    g.frame = {};        // the plant draws its own frames
    g.title = {180, 90}; // above the barrel, clear of the parts of the cylinder before it
    g.limitTag = {QPointF(1320, 720), QPointF(1830, 720)};
    g.regulator = {QRectF(120, 1020, 360, 360), QRectF(1020, 1020, 360, 360)};
    g.spinner = {QRectF(510, 1050, 480, 285), QRectF(1410, 1050, 480, 285)};
    g.valveTop = 1860;
    g.valveCaption = {60, 1650};
    g.coilCaption = {QPointF(540, 2400), QPointF(1620, 2400)};
    g.coilTag = {QPointF(540, 2595), QPointF(1620, 2595)};
    g.coilButton = {QPointF(60, 2400), QPointF(1140, 2400)};
    g.plusPipe = {{960, 1860}, {960, 1500}, {300, 1500}, {300, 825}};
    g.minusPipe = {{1200, 1860}, {1200, 825}};
    return g;
}

} // namespace brenvik

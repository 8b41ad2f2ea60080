// The cylinder plant view: groups, supply, distributor and panels drawn from the model's state.
#include "simulator/plants/cylinders/ui/cylinder_view.h"

#include "simulator/plants/parts/core/control_blocks.h"
#include "simulator/plants/parts/ui/part_painters.h"

#include <QPainterPath>

#include <algorithm>
#include <set>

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
constexpr qreal kPipeWidth = 2;

// Valve symbol: two boxes between two ends; it slides by one box, the ports stay.
constexpr qreal kEnd = 12;
constexpr qreal kBox = 26;
constexpr qreal kValveH = 22;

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
    return paint::kLampRed;
}

void pipe(QPainter& p, std::initializer_list<QPointF> points, bool pressurised) {
    p.setPen(
        QPen(pressurised ? kPressure : kExhaust, kPipeWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    bool first = true;
    for (const QPointF& pt : points) {
        if (first)
            path.moveTo(pt);
        else
            path.lineTo(pt);
        first = false;
    }
    p.drawPath(path);
}

void arrow(QPainter& p, QPointF from, QPointF to) {
    p.drawLine(from, to);
    const QPointF d = to - from;
    const qreal len = std::max(1.0, std::hypot(d.x(), d.y()));
    const QPointF u = d / len;
    const QPointF n(-u.y(), u.x());
    QPolygonF head;
    head << to << to - u * 5 + n * 2.5 << to - u * 5 - n * 2.5;
    p.setBrush(Qt::black);
    p.drawPolygon(head);
}

// A solenoid coil at the end of a valve: a box with a slanted winding, lit while energised.
void coil(QPainter& p, const QRectF& r, bool lit) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(lit ? kCoilLit : Qt::white);
    p.drawRect(r);
    p.drawLine(r.bottomLeft() + QPointF(2, -2), r.topRight() + QPointF(-2, 2));
}

// The return spring of a monostable valve.
void spring(QPainter& p, const QRectF& r) {
    p.setPen(QPen(Qt::black, 1));
    QPainterPath z;
    const qreal y = r.center().y();
    z.moveTo(r.left(), y);
    for (int i = 0; i < 4; ++i)
        z.lineTo(r.left() + (i + 0.5) * r.width() / 4, y + (i % 2 ? 5 : -5));
    z.lineTo(r.right(), y);
    p.drawPath(z);
}

// A small command button with a coloured face while its coil is driven.
void coilButton(QPainter& p, const QRectF& r, const QColor& lit, bool on) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(on ? lit : kButtonFace);
    p.drawRoundedRect(r, 3, 3);
    p.setPen(QPen(on ? Qt::black : QColor(110, 110, 110), 1));
    p.drawRect(r.adjusted(6, 6, -6, -6));
}

void title(QPainter& p, const QRectF& r, const QString& text) {
    p.save();
    p.setPen(kTitleBlue);
    paint::label(p, r, text, 9, true);
    p.restore();
}

} // namespace

CylinderView::CylinderView(CylinderPlant& plant, CylinderLayout layout, QWidget* parent)
    : PlantView(plant, layout.size, parent), plant_(plant), layout_(std::move(layout)) {
    const bool mono = plant_.def().valves == ValveKind::Monostable;
    const qreal e = plant_.def().strokeSpinners ? kSpinnerStrip : 0;
    for (int i = 0; i < plant_.cylinderCount(); ++i) {
        const QPointF o = layout_.groups.at(static_cast<std::size_t>(i));
        const QString n = QString::number(i + 1);
        const qreal yb = o.y() + 116 + e;
        spot(QRectF(o.x() + 8, yb, 29, 20), (n + "Y1").toStdString(), layout_.setTip);
        if (!mono) spot(QRectF(o.x() + 112, yb, 29, 20), (n + "Y2").toStdString(), layout_.resetTip);
        if (e > 0) {
            // The speed spinner of each stroke beside its flow regulator.
            for (int s = 0; s < 2; ++s)
                addValueSpinner(QRectF(o.x() + (s == 0 ? 24 : 84), o.y() + 65, 36, 18),
                                "UpDP" + std::to_string(2 * i + s), CylinderPlant::kSpinnerMin,
                                CylinderPlant::kSpinnerMax);
        }
    }
    const QPointF d = layout_.distributor;
    spot(QRectF(d.x() + 8, d.y() + 50, 29, 20), "0Y1", layout_.distributorTip);
    for (int j = 0; j < 4; ++j) {
        const std::string name = "SB" + std::to_string(j + 1);
        const QPointF c = layout_.commands + QPointF(8 + (j / 2) * 52, 18 + (j % 2) * 30);
        spot(QRectF(c.x() + 24, c.y(), 22, 22), name);
    }
    spot(QRectF(layout_.emergency.x() + 44, layout_.emergency.y() + 10, 26, 26), "SB5", "Emergenza Esterna");
    spot(QRectF(layout_.selector.x() + 26, layout_.selector.y() + 14, 28, 28), "SA", "Distributore Aria");
}

void CylinderView::spot(const QRectF& r, std::string element, const char* tip) {
    addHotSpot(r, element, tip ? QString::fromLatin1(tip) : QString());
    spots_.push_back({r, std::move(element)});
}

QRectF CylinderView::hotSpotRect(std::string_view element) const {
    for (const Spot& s : spots_)
        if (s.element == element) return s.rect;
    return {};
}

qreal CylinderView::groupHeight() const {
    return kGroupHeight + (plant_.def().strokeSpinners ? kSpinnerStrip : 0);
}

void CylinderView::paintPlant(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < plant_.cylinderCount(); ++i)
        paintGroup(p, i);
    paintSupply(p);
    paintDistributor(p);
    paintPanels(p);
}

void CylinderView::paintGroup(QPainter& p, int i) {
    const CylinderDef& def = plant_.def().cylinders.at(static_cast<std::size_t>(i));
    const QPointF o = layout_.groups.at(static_cast<std::size_t>(i));
    const qreal e = plant_.def().strokeSpinners ? kSpinnerStrip : 0;
    const QString lower = QString::fromLatin1(def.name).toLower();
    const std::string in = plant_.statoIngressi();
    auto at = [&o](qreal x, qreal y, qreal w, qreal h) { return QRectF(o.x() + x, o.y() + y, w, h); };
    auto pt = [&o](qreal x, qreal y) { return QPointF(o.x() + x, o.y() + y); };

    p.setPen(QPen(kFrame, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(at(0, 0, kGroupWidth, groupHeight()));
    title(p, at(4, 3, 16, 14), QString::fromLatin1(def.name));

    // Limit indicators with their names and addresses.
    const struct {
        int k;
        qreal x;
        const char* end;
    } limits[] = {{def.minusChar, 70, "0"}, {def.plusChar, 106, "1"}};
    for (const auto& l : limits) {
        paint::label(p, at(l.x, 3, 16, 12), lower + l.end, 7, true);
        paint::lamp(p, at(l.x + 18, 3, 12, 12), paint::kLampYellow, charAt(in, l.k) == '1');
        paint::addressLabel(p, at(l.x + 10, 18, 26, 11), address('I', l.k), true);
    }

    // Cylinder body, piston and rod; the piston's place follows the model's position.
    const float span = def.max - def.min;
    const qreal t = span > 0 ? std::clamp((plant_.pistonPosition(i) - def.min) / span, 0.0f, 1.0f) : 0.0;
    const QRectF body = at(10, 34, 70, 26);
    const qreal headX = body.left() + 2 + t * 44;
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(kSteel);
    p.drawRect(QRectF(headX + 8, body.top() + 10, 70, 6)); // rod
    p.setBrush(kBody);
    p.drawRoundedRect(body, 3, 3);
    p.setBrush(kSteel);
    p.drawRect(QRectF(headX, body.top() + 2, 8, body.height() - 4));
    p.drawRect(QRectF(headX + 8, body.top() + 10, body.right() - headX - 8, 6));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(body.left(), body.top(), 3, body.height()));
    p.drawRect(QRectF(body.right() - 3, body.top(), 3, body.height()));

    // Pipes from the valve's ports to the two chambers.
    const qreal yh = 68 + e, yv = 78 + e;
    pipe(p, {pt(60, yv), pt(60, yh), pt(16, yh), pt(16, 60)}, plant_.plusChamberPressurised(i));
    pipe(p, {pt(74, yv), pt(74, 60)}, plant_.minusChamberPressurised(i));

    // Flow regulators with the spinners of the two strokes.
    if (e > 0) {
        for (int s = 0; s < 2; ++s) {
            const qreal px = s == 0 ? 16 : 74;
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(Qt::white);
            p.drawEllipse(pt(px, 75), 5, 5);
            arrow(p, pt(px - 5, 80), pt(px + 5, 70));
        }
    }

    // The 5/2 valve: left box when set (air to the + chamber), right box when reset.
    const bool set = plant_.valveSet(i);
    const bool mono = plant_.def().valves == ValveKind::Monostable;
    const qreal left = o.x() + (set ? 42 : 16);
    const qreal top = o.y() + yv;
    coil(p, QRectF(left, top + 4, kEnd, kValveH - 8), plant_.setButtonLit(i));
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    const QRectF box1(left + kEnd, top, kBox, kValveH), box2(left + kEnd + kBox, top, kBox, kValveH);
    p.drawRect(box1);
    p.drawRect(box2);
    auto port = [&](const QRectF& b, qreal dx, bool topSide) {
        return QPointF(b.left() + dx, topSide ? b.top() : b.bottom());
    };
    arrow(p, port(box1, 13, false), port(box1, 6, true));
    arrow(p, port(box1, 20, true), port(box1, 22, false));
    arrow(p, port(box2, 13, false), port(box2, 20, true));
    arrow(p, port(box2, 6, true), port(box2, 4, false));
    const QRectF rightEnd(left + kEnd + 2 * kBox, top + 4, kEnd, kValveH - 8);
    if (mono)
        spring(p, rightEnd);
    else
        coil(p, rightEnd, plant_.resetButtonLit(i));

    // Coil names, addresses and the manual buttons.
    const QString n = QString::number(i + 1);
    const qreal yl = 102 + e, yb = 116 + e;
    auto coilAddress = [this](CylinderRoutine r, int index) {
        for (const OutputRoute& route : plant_.def().routes)
            if (route.routine == r && route.index == index) return address('Q', route.k);
        return QString();
    };
    paint::label(p, at(4, yl, 26, 12), n + "Y1", 7, true);
    paint::addressLabel(p, at(32, yl, 26, 11), coilAddress(CylinderRoutine::SetCoil, i), false);
    coilButton(p, at(8, yb, 29, 20), kSetLit, plant_.setButtonLit(i));
    if (!mono) {
        paint::label(p, at(90, yl, 26, 12), n + "Y2", 7, true);
        paint::addressLabel(p, at(118, yl, 26, 11), coilAddress(CylinderRoutine::ResetCoil, i), false);
        coilButton(p, at(112, yb, 29, 20), kResetLit, plant_.resetButtonLit(i));
    }
    p.save();
    p.setPen(kTitleBlue);
    paint::label(p, at(112, yh - 6, 36, 12), n + "V1", 8, true);
    p.restore();
}

void CylinderView::paintSupply(QPainter& p) {
    // One bus under each row of groups, fed by 0V under the last row; a spine at the left edge
    // joins the rows.
    const bool air = plant_.supplyPressurised();
    std::set<qreal> rows;
    for (const QPointF& g : layout_.groups)
        rows.insert(g.y());
    const qreal e = plant_.def().strokeSpinners ? kSpinnerStrip : 0;
    const qreal spineX = 3;
    const QPointF out(layout_.distributor.x() + 87, layout_.distributor.y() + 20);
    auto busY = [this](qreal rowTop) { return rowTop + groupHeight() + 4; };
    for (qreal rowTop : rows) {
        std::vector<qreal> xs;
        for (const QPointF& g : layout_.groups) {
            if (g.y() != rowTop) continue;
            const QPointF port(g.x() + 67, g.y() + 100 + e);
            pipe(p, {port, QPointF(port.x(), busY(rowTop))}, air);
            xs.push_back(port.x());
        }
        if (rowTop == *rows.rbegin()) xs.push_back(out.x());
        if (rows.size() > 1) xs.push_back(spineX);
        const auto [lo, hi] = std::minmax_element(xs.begin(), xs.end());
        pipe(p, {QPointF(*lo, busY(rowTop)), QPointF(*hi, busY(rowTop))}, air);
    }
    if (rows.size() > 1)
        pipe(p, {QPointF(spineX, busY(*rows.begin())), QPointF(spineX, busY(*rows.rbegin()))}, air);
    pipe(p, {out, QPointF(out.x(), busY(*rows.rbegin()))}, air);
}

void CylinderView::paintDistributor(QPainter& p) {
    const QPointF d = layout_.distributor;
    auto at = [&d](qreal x, qreal y, qreal w, qreal h) { return QRectF(d.x() + x, d.y() + y, w, h); };
    p.setPen(QPen(kFrame, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(at(0, 0, kGroupWidth, kDistributorHeight));
    title(p, at(40, 2, 24, 14), QStringLiteral("0V"));

    // The air source feeds the distributor at all times.
    p.setPen(QPen(kPressure, kPipeWidth));
    p.drawLine(QPointF(d.x() + 87, d.y() + 42), QPointF(d.x() + 87, d.y() + 58));
    p.drawLine(QPointF(d.x() + 87, d.y() + 58), QPointF(d.x() + 116, d.y() + 58));
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(d.x() + 122, d.y() + 58), 6, 6);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(d.x() + 122, d.y() + 58), 2, 2);

    // Two boxes: open (air through) when on, closed with the outlet to exhaust when off.
    const bool on = plant_.airOn();
    const qreal left = d.x() + (on ? 62 : 36);
    const qreal top = d.y() + 20;
    coil(p, QRectF(left, top + 4, kEnd, kValveH - 8), plant_.distributorButtonLit());
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    const QRectF open(left + kEnd, top, kBox, kValveH), closed(left + kEnd + kBox, top, kBox, kValveH);
    p.drawRect(open);
    p.drawRect(closed);
    arrow(p, QPointF(open.center().x(), open.bottom()), QPointF(open.center().x(), open.top()));
    p.drawLine(QPointF(closed.center().x() - 4, closed.bottom() - 6),
               QPointF(closed.center().x() + 4, closed.bottom() - 6));
    p.drawLine(QPointF(closed.center().x(), closed.bottom()),
               QPointF(closed.center().x(), closed.bottom() - 6));
    arrow(p, QPointF(closed.center().x(), closed.top()), QPointF(closed.center().x() + 8, closed.bottom()));
    spring(p, QRectF(left + kEnd + 2 * kBox, top + 4, kEnd, kValveH - 8));

    paint::label(p, at(4, 22, 26, 12), QStringLiteral("0Y1"), 7, true);
    for (const OutputRoute& r : plant_.def().routes)
        if (r.routine == CylinderRoutine::Air)
            paint::addressLabel(p, at(4, 36, 26, 11), address('Q', r.k), false);
    coilButton(p, at(8, 50, 29, 20), kSetLit, plant_.distributorButtonLit());
}

void CylinderView::paintPanels(QPainter& p) {
    const CylinderPlantDef& def = plant_.def();
    auto device = [&def](const char* name) -> const PanelDef* {
        for (const PanelDef& d : def.panel)
            if (std::string_view(d.name) == name) return &d;
        return nullptr;
    };

    // Push buttons SB1..SB4 in two columns.
    const QPointF cp = layout_.commands;
    paint::framedPanel(p, QRectF(cp, QSizeF(112, 80)), QStringLiteral("Comandi "));
    for (int j = 0; j < 4; ++j) {
        const std::string name = "SB" + std::to_string(j + 1);
        const PanelDef* d = device(name.c_str());
        if (!d) continue;
        const QPointF c = cp + QPointF(8 + (j / 2) * 52, 18 + (j % 2) * 30);
        paint::label(p, QRectF(c.x(), c.y(), 22, 12), QString::fromStdString(name), 7, true);
        paint::addressLabel(p, QRectF(c.x() - 2, c.y() + 12, 25, 11), address('I', d->k), true);
        paint::pushButton(p, QRectF(c.x() + 24, c.y(), 22, 22),
                          d->kind == PanelKind::PushNC ? paint::ButtonColor::Red : paint::ButtonColor::Green,
                          plant_.held(name));
    }

    // Lamps, three to a column.
    const int n = static_cast<int>(def.lamps.size());
    const int cols = (n + 2) / 3;
    const QPointF lp = layout_.lamps;
    paint::framedPanel(p, QRectF(lp, QSizeF(12 + cols * 58, 80)), QString::fromLatin1(layout_.lampsTitle));
    for (int j = 0; j < n; ++j) {
        const QPointF c = lp + QPointF(8 + (j / 3) * 58, 16 + (j % 3) * 20);
        paint::lamp(p, QRectF(c.x(), c.y(), 14, 14),
                    lampColour(def.lamps[static_cast<std::size_t>(j)].colour), plant_.lampLit(j));
        paint::label(p, QRectF(c.x() + 15, c.y() + 1, 20, 12),
                     QString::fromLatin1(def.lamps[static_cast<std::size_t>(j)].name), 6, true);
        for (const OutputRoute& r : def.routes)
            if (r.routine == CylinderRoutine::Lamp && r.index == j)
                paint::addressLabel(p, QRectF(c.x() + 35, c.y() + 2, 20, 10), address('Q', r.k), false);
    }

    // Emergency mushroom SB5 with its normally closed contact.
    if (const PanelDef* d = device("SB5")) {
        const QPointF ep = layout_.emergency;
        paint::framedPanel(p, QRectF(ep, QSizeF(80, 46)), QString());
        paint::label(p, QRectF(ep.x() + 4, ep.y() + 6, 24, 12), QStringLiteral("SB5"), 7, true);
        paint::addressLabel(p, QRectF(ep.x() + 4, ep.y() + 30, 25, 11), address('I', d->k), true);
        // Contact: closed while released, open while latched.
        const QPointF a(ep.x() + 30, ep.y() + 28), b(ep.x() + 40, ep.y() + 28);
        p.setPen(QPen(Qt::black, 1.5));
        p.drawLine(a - QPointF(4, 0), a);
        p.drawLine(b, b + QPointF(2, 0));
        p.drawLine(a, plant_.emergencyLatched() ? b + QPointF(0, -7) : b);
        paint::pushButton(p, QRectF(ep.x() + 44, ep.y() + 10, 26, 26), paint::ButtonColor::Red,
                          plant_.held("SB5") || plant_.emergencyLatched());
    }

    // Air selector SA: the pointer to "OFF" or "ON".
    if (const PanelDef* d = device("SA")) {
        const QPointF sp = layout_.selector;
        paint::framedPanel(p, QRectF(sp, QSizeF(80, 60)), QString());
        paint::label(p, QRectF(sp.x() + 2, sp.y() + 2, 24, 10), QStringLiteral("OFF"), 6);
        paint::label(p, QRectF(sp.x() + 54, sp.y() + 2, 24, 10), QStringLiteral("ON"), 6);
        paint::label(p, QRectF(sp.x() + 2, sp.y() + 22, 22, 12), QStringLiteral("SA"), 7, true);
        paint::addressLabel(p, QRectF(sp.x() + 2, sp.y() + 44, 25, 11), address('I', d->k), true);
        const QRectF knob(sp.x() + 26, sp.y() + 14, 28, 28);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(60, 60, 60));
        p.drawEllipse(knob);
        p.save();
        p.translate(knob.center());
        p.rotate(plant_.selectorOn() ? 45 : -45);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(-3, -13, 6, 20), 2, 2);
        p.restore();
    }
}

CylinderLayout threeCylinderLayout() {
    CylinderLayout layout;
    layout.size = {494, 272};
    layout.groups = {{6, 4}, {160, 4}, {314, 4}};
    layout.distributor = {6, 156};
    layout.selector = {160, 158};
    layout.emergency = {160, 222};
    layout.commands = {246, 158};
    layout.lamps = {362, 158};
    return layout;
}

} // namespace brenvik

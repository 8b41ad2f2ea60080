// QPainter drawings of the plant building blocks.
#include "simulator/plants/parts/ui/part_painters.h"

#include "common/ui/text_fit.h"

#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <optional>

namespace brenvik::paint {

namespace {
QColor buttonBase(ButtonColor c) {
    switch (c) {
    case ButtonColor::Green:
        return QColor(30, 170, 50);
    case ButtonColor::Red:
        return QColor(210, 30, 30);
    case ButtonColor::Grey:
        return QColor(150, 150, 150);
    }
    return Qt::gray;
}

void setFont(QPainter& p, qreal pointSize, bool bold) {
    QFont f = p.font();
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    p.setFont(f);
}

// How far the rotation arrows of a running motor stand off its rim.
constexpr qreal kArrowGap = 3;

// The whole-pixel baseline that sets glyphs reaching from `lo` to `hi` about it within [from, to],
// as near the middle as may be; nullopt when they do not fit.
std::optional<qreal> onPixels(qreal from, qreal to, qreal lo, qreal hi) {
    const qreal first = std::ceil(from - lo), last = std::floor(to - hi);
    if (first > last) return std::nullopt;
    return std::clamp(std::round((from + to - lo - hi) / 2), first, last);
}

// A lamp's face inside its place, inset by the width of its glow, so that the glow of a lit lamp
// stays within the place and no neighbour covers it.
QRectF lampFace(const QRectF& r) {
    const qreal halo = std::max<qreal>(1, std::min(r.width(), r.height()) * 0.12);
    return r.adjusted(halo, halo, -halo, -halo);
}

// The glow of a lit lamp: its colour half clear at the face's rim, fading out at the place's edge.
void glow(QPainter& p, const QRectF& r, const QRectF& face, const QColor& colour) {
    QRadialGradient g(r.center(), r.width() / 2);
    QColor halo = colour;
    halo.setAlpha(110);
    g.setColorAt(face.width() / r.width(), halo);
    g.setColorAt(1, Qt::transparent);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(r);
}

} // namespace

QRectF insideLine(const QRectF& r, qreal penWidth) {
    const qreal half = penWidth / 2;
    return r.adjusted(half, half, -half, -half);
}

void pushButton(QPainter& p, const QRectF& r, ButtonColor colour, bool pressed) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(70, 70, 70));
    p.drawRoundedRect(r, 3, 3);
    const qreal inset = pressed ? r.width() * 0.2 : r.width() * 0.12;
    const QRectF cap = r.adjusted(inset, inset, -inset, -inset);
    QColor base = buttonBase(colour);
    if (pressed) base = base.darker(150);
    QRadialGradient g(cap.center() - QPointF(cap.width() * 0.2, cap.height() * 0.2), cap.width() * 0.8);
    g.setColorAt(0, base.lighter(pressed ? 110 : 160));
    g.setColorAt(1, base);
    p.setBrush(g);
    p.drawEllipse(cap);
    p.restore();
}

void selector(QPainter& p, const QRectF& r, bool on) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(60, 60, 60));
    const double d = std::min(r.width(), r.height());
    const QRectF knob(r.center().x() - d / 2, r.center().y() - d / 2, d, d);
    p.drawEllipse(knob);
    p.setPen(QPen(QColor(250, 250, 250), 3, Qt::SolidLine, Qt::RoundCap));
    const QPointF c = knob.center();
    const double s = d * 0.35;
    p.drawLine(c, c + (on ? QPointF(s, -s) : QPointF(-s, -s)));
    p.restore();
}

void lamp(QPainter& p, const QRectF& r, const QColor& colour, bool lit) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF face = lampFace(r);
    if (lit) glow(p, r, face, colour);
    QColor shade = lit ? colour : QColor::fromHsv(colour.hsvHue(), colour.hsvSaturation() / 2, 90);
    QRadialGradient g(face.center() - QPointF(face.width() * 0.15, face.height() * 0.15), face.width() * 0.6);
    g.setColorAt(0, lit ? shade.lighter(170) : shade.lighter(120));
    g.setColorAt(1, shade);
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(g);
    p.drawEllipse(face);
    // The cross of an indicator lamp symbol.
    p.setPen(QPen(QColor(0, 0, 0, lit ? 60 : 140), 1));
    const qreal d = face.width() * 0.3535;
    p.drawLine(face.center() + QPointF(-d, -d), face.center() + QPointF(d, d));
    p.drawLine(face.center() + QPointF(-d, d), face.center() + QPointF(d, -d));
    p.restore();
}

void stateMark(QPainter& p, const QRectF& r, bool on) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF face = lampFace(r);
    if (on) glow(p, r, face, QColor(255, 0, 0));
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(on ? QColor(255, 0, 0) : QColor(255, 255, 255));
    p.drawEllipse(face);
    p.restore();
}

void contactor(QPainter& p, const QRectF& r, bool closed) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(closed ? QColor(255, 235, 200) : QColor(235, 235, 235));
    p.drawRect(r);
    const qreal step = r.width() / 4;
    QPen contactPen(closed ? QColor(200, 0, 0) : kWire, 2);
    for (int i = 1; i <= 3; ++i) {
        const qreal x = r.left() + step * i;
        p.setPen(QPen(kWire, 2));
        p.drawLine(QPointF(x, r.top()), QPointF(x, r.top() + r.height() * 0.3));
        p.drawLine(QPointF(x, r.bottom() - r.height() * 0.3), QPointF(x, r.bottom()));
        p.setPen(contactPen);
        const QPointF pivot(x, r.bottom() - r.height() * 0.3);
        const QPointF tip = closed ? QPointF(x, r.top() + r.height() * 0.3)
                                   : QPointF(x - step * 0.45, r.top() + r.height() * 0.36);
        p.drawLine(pivot, tip);
    }
    // Mechanical link between the poles.
    p.setPen(QPen(kWire, 1, Qt::DashLine));
    const qreal y = r.center().y();
    p.drawLine(QPointF(r.left() + step * 0.5, y), QPointF(r.right() - step * 0.3, y));
    p.restore();
}

void coilMarker(QPainter& p, const QRectF& r, bool red) {
    p.save();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(red ? QColor(255, 0, 0) : QColor(255, 255, 255));
    p.drawRect(r);
    p.restore();
}

void auxContact(QPainter& p, const QRectF& r, bool closed) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(closed ? QColor(255, 235, 200) : QColor(240, 240, 240));
    p.drawRect(r);
    const qreal x = r.center().x();
    p.setPen(QPen(kWire, 2));
    p.drawLine(QPointF(x, r.top()), QPointF(x, r.top() + r.height() * 0.3));
    p.drawLine(QPointF(x, r.bottom() - r.height() * 0.3), QPointF(x, r.bottom()));
    p.setPen(QPen(closed ? QColor(200, 0, 0) : kWire, 2));
    const QPointF pivot(x, r.bottom() - r.height() * 0.3);
    p.drawLine(pivot, closed ? QPointF(x, r.top() + r.height() * 0.3)
                             : QPointF(x - r.width() * 0.3, r.top() + r.height() * 0.36));
    p.restore();
}

void thermalRelay(QPainter& p, const QRectF& r, bool tripped) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(tripped ? QColor(255, 190, 190) : QColor(230, 230, 230));
    p.drawRect(r);
    const qreal step = r.width() / 4;
    p.setPen(QPen(kWire, 2));
    for (int i = 1; i <= 3; ++i) {
        const qreal x = r.left() + step * i;
        QPainterPath heater;
        heater.moveTo(x, r.top());
        heater.lineTo(x, r.top() + r.height() * 0.25);
        heater.lineTo(x + step * 0.3, r.top() + r.height() * 0.25);
        heater.lineTo(x + step * 0.3, r.bottom() - r.height() * 0.25);
        heater.lineTo(x, r.bottom() - r.height() * 0.25);
        heater.lineTo(x, r.bottom());
        p.setBrush(Qt::NoBrush);
        p.drawPath(heater);
    }
    if (tripped) {
        p.setPen(QPen(QColor(200, 0, 0), 3));
        p.drawLine(r.topLeft() + QPointF(3, 3), r.bottomRight() - QPointF(3, 3));
    }
    p.restore();
}

void motor(QPainter& p, const QRectF& r, bool running) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(r.center() - QPointF(r.width() * 0.2, r.height() * 0.2), r.width() * 0.7);
    const QColor base = running ? QColor(60, 190, 80) : QColor(170, 170, 170);
    g.setColorAt(0, base.lighter(150));
    g.setColorAt(1, base);
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(g);
    p.drawEllipse(r);
    // "M" over "3~", the two lines centred as one block; a smaller type in a small motor.
    p.setPen(Qt::black);
    int big = 9;
    int small = 7;
    setFont(p, big, true);
    qreal hM = QFontMetricsF(p.font()).height();
    setFont(p, small, false);
    qreal h3 = QFontMetricsF(p.font()).height();
    while (big > 5 && hM + h3 > r.height() * 0.85) {
        setFont(p, --big, true);
        hM = QFontMetricsF(p.font()).height();
        setFont(p, small = std::max(5, small - 1), false);
        h3 = QFontMetricsF(p.font()).height();
    }
    const qreal top = r.center().y() - (hM + h3) / 2 + 1;
    setFont(p, big, true);
    p.drawText(QRectF(r.left(), top, r.width(), hM), Qt::AlignCenter, "M");
    setFont(p, small, false);
    p.drawText(QRectF(r.left(), top + hM, r.width(), h3), Qt::AlignCenter, "3~");
    if (running) {
        // Rotation arrows close round the rim, clear of the captions beside the motor.
        p.setPen(QPen(QColor(0, 90, 0), 1.5));
        p.setBrush(Qt::NoBrush);
        const QRectF arc = r.adjusted(-kArrowGap, -kArrowGap, kArrowGap, kArrowGap);
        p.drawArc(arc, 30 * 16, 100 * 16);
        p.drawArc(arc, 210 * 16, 100 * 16);
    }
    p.restore();
}

void motorName(QPainter& p, const QRectF& motor, const QString& name) {
    label(p, QRectF(motor.left(), motor.bottom() + kArrowGap + 1, motor.width(), 12), name, 8, true);
}

void supply(QPainter& p, const QRectF& r) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    setFont(p, 7, false);
    // The terminals stand below the phase names, clear of their type.
    const qreal textHeight = QFontMetricsF(p.font()).height();
    const qreal terminal = r.top() + std::max(r.height() * 0.45, textHeight + 3);
    p.setPen(QPen(kWire, 2));
    const qreal step = r.width() / 4;
    for (int i = 1; i <= 3; ++i) {
        const qreal x = r.left() + step * i;
        p.drawLine(QPointF(x, terminal), QPointF(x, r.bottom()));
        p.setBrush(kWire);
        p.drawEllipse(QPointF(x, terminal), 2, 2);
    }
    p.setPen(Qt::black);
    p.drawText(QRectF(r.left(), r.top(), r.width(), textHeight), Qt::AlignCenter, "L1 L2 L3");
    p.restore();
}

QRectF fitType(QPainter& p, const QString& text, qreal pointSize, bool bold,
               const std::function<bool(const QRectF&)>& fits) {
    QRectF ink;
    fitPoints(
        pointSize,
        [&](double points) {
            setFont(p, points, bold);
            ink = QFontMetricsF(p.font()).tightBoundingRect(text);
            return fits(ink);
        },
        kSmallestType);
    return ink;
}

void addressLabel(QPainter& p, const QRectF& r, const QString& text, bool input) {
    p.save();
    // The box on whole pixels, its outline inside it; the type on whole pixels too, a blank pixel
    // between it and the outline on every side: a smaller size in a small box, and a box as wide
    // as its type where even the smallest does not fit.
    const qreal top = std::round(r.top()), bottom = std::round(r.bottom());
    const QRectF ink = fitType(p, text, 7, false, [&](const QRectF& glyphs) {
        return glyphs.width() + 4 <= r.width() &&
               onPixels(top + 2, bottom - 2, glyphs.top(), glyphs.bottom());
    });
    const qreal grow = std::max<qreal>(0, (ink.width() + 4 - r.width()) / 2);
    const QRectF box(QPointF(std::round(r.left() - grow), top),
                     QPointF(std::round(r.right() + grow), bottom));
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(input ? kInputLabel : kOutputLabel);
    p.drawRect(insideLine(box));
    // The glyphs themselves centred, whatever their side bearings.
    const qreal baseline = onPixels(top + 2, bottom - 2, ink.top(), ink.bottom())
                               .value_or(std::round(box.center().y() - ink.center().y()));
    p.drawText(QPointF(std::round(box.center().x() - ink.center().x()), baseline), text);
    p.restore();
}

void label(QPainter& p, const QRectF& r, const QString& text, int pointSize, bool bold) {
    p.save();
    setFont(p, pointSize, bold);
    p.setPen(Qt::black);
    p.drawText(r, Qt::AlignCenter, text);
    p.restore();
}

void framedPanel(QPainter& p, const QRectF& r, const QString& title) {
    p.save();
    p.setPen(QPen(QColor(110, 110, 110), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(insideLine(r));
    if (!title.isEmpty()) {
        // The frame line runs kTitleStub before the title and at least kTitleEnd after it; the
        // glyphs stand kTitleRoom clear of it on either side, and a trailing blank widens the gap
        // on the right as it does in a caption. A smaller type where the frame is narrow.
        constexpr qreal kTitleStub = 6, kTitleRoom = 3, kTitleEnd = 2;
        const qreal gapLeft = std::round(r.left() + kTitleStub);
        qreal extent = 0; // from the first glyph's left edge to the title's end, blanks included
        const QRectF ink = fitType(p, title, 8, true, [&](const QRectF& glyphs) {
            extent =
                std::max(QFontMetricsF(p.font()).horizontalAdvance(title), glyphs.right()) - glyphs.left();
            return gapLeft + kTitleRoom + extent + kTitleRoom + kTitleEnd <= r.right();
        });
        const qreal x = gapLeft + kTitleRoom - ink.left();
        const qreal gapRight = std::min(gapLeft + kTitleRoom + extent + kTitleRoom, r.right() - kTitleEnd);
        const qreal height = QFontMetricsF(p.font()).height();
        const QRectF gap(QPointF(gapLeft, r.top() - height / 2), QPointF(gapRight, r.top() + height / 2));
        // The background a pixel beyond the type up and down, so that no glyph meets the frame
        // line.
        p.fillRect(gap.adjusted(0, -1, 0, 1), p.background());
        p.setPen(Qt::black);
        p.drawText(QRectF(x, gap.top(), extent + ink.left(), gap.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   title);
    }
    p.restore();
}

} // namespace brenvik::paint

// Drawing helpers of the transport plant views.
#include "simulator/plants/transport/ui/transport_paint.h"

#include "simulator/plants/parts/ui/part_painters.h"

#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace brenvik::transport {

// n & 15 maps any int onto the 16 entries; for example 17 gives 1 and 28 gives 12, red.
QColor vbColour(int n) {
    static const QColor colours[16] = {{0, 0, 0},       {0, 0, 128},   {0, 128, 0},   {0, 128, 128},
                                       {128, 0, 0},     {128, 0, 128}, {128, 128, 0}, {192, 192, 192},
                                       {128, 128, 128}, {0, 0, 255},   {0, 255, 0},   {0, 255, 255},
                                       {255, 0, 0},     {255, 0, 255}, {255, 255, 0}, {255, 255, 255}};
    return colours[n & 15];
}

// Draws the shape twice with the same outline: first in the fill colour, then with the black hatch
// brush over it. save and restore leave the caller's pen and brush as they were.
void hatched(QPainter& p, const QRectF& r, const QColor& fill, Qt::BrushStyle hatch, bool ellipse) {
    p.save();
    p.setPen(QPen(Qt::black, 0.7));
    // The outline on r's outermost pixels, so that a wall on the drawing's edge shows whole.
    const QRectF in = paint::insideLine(r);
    p.setBrush(fill);
    // The conditional operator picks either draw call, so one path serves both shapes.
    ellipse ? p.drawEllipse(in) : p.drawRect(in);
    p.setBrush(QBrush(Qt::black, hatch));
    ellipse ? p.drawEllipse(in) : p.drawRect(in);
    p.restore();
}

// save and restore keep the caller's pen, brush and font.
void display(QPainter& p, const QRectF& r, const QString& text, const QColor& background, bool bold,
             int pointSize) {
    p.save();
    p.setPen(QPen(Qt::black, 0.8));
    p.setBrush(background);
    p.drawRect(r);
    // The value a blank pixel inside the outline all round, in a smaller type where it is too wide:
    // its glyphs are fitted and centred alike, whatever room the font keeps above and below them.
    const QRectF ink = paint::fitType(p, text, pointSize, bold, [&](const QRectF& glyphs) {
        // Accepts glyph bounds that leave at least 2 blank pixels on each side within r.
        return glyphs.width() + 4 <= r.width() && glyphs.height() + 4 <= r.height();
    });
    // Shifts the text origin so that the measured ink's centre lands on r's centre, rounded to
    // whole pixels. For example, r's centre x = 50 and ink centre x = 12.4 give an origin x of 38.
    p.drawText(
        QPointF(std::round(r.center().x() - ink.center().x()), std::round(r.center().y() - ink.center().y())),
        text);
    p.restore();
}

// The halves match upperHalf and lowerHalf, the same rectangles the views register as "+" and "-"
// hot spots.
void spinner(QPainter& p, const QRectF& r) {
    p.save();
    p.setPen(QPen(Qt::black, 0.6));
    p.setBrush(QColor(212, 208, 200));
    p.drawRect(upperHalf(r));
    p.drawRect(lowerHalf(r));
    arrow(p, upperHalf(r), Qt::UpArrow, Qt::black);
    arrow(p, lowerHalf(r), Qt::DownArrow, Qt::black);
    p.restore();
}

// The body is inset 18% of r's width on each side and 4% of its height at top and bottom.
void car(QPainter& p, const QRectF& r, const QColor& body) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF b = r.adjusted(r.width() * 0.18, r.height() * 0.04, -r.width() * 0.18, -r.height() * 0.04);
    p.setPen(QPen(Qt::black, 0.8));
    p.setBrush(Qt::black); // wheels
    const double ww = b.width() * 0.16, wh = b.height() * 0.2;
    // Wheels are drawn before the body, so the body hides their inner part and only the outer part
    // shows, 60% of a wheel width on the left and 40% on the right beyond the body.
    for (double y : {b.top() + b.height() * 0.12, b.bottom() - b.height() * 0.32})
        for (double x : {b.left() - ww * 0.6, b.right() - ww * 0.4})
            p.drawRoundedRect(QRectF(x, y, ww, wh), 1, 1);
    p.setBrush(body);
    // Corner radius is 30% of the body's width, which rounds the nose and tail.
    p.drawRoundedRect(b, b.width() * 0.3, b.width() * 0.3);
    p.setBrush(QColor(170, 210, 240)); // windscreen and rear window
    p.drawRoundedRect(
        QRectF(b.left() + b.width() * 0.15, b.top() + b.height() * 0.22, b.width() * 0.7, b.height() * 0.16),
        1.5, 1.5);
    p.drawRoundedRect(QRectF(b.left() + b.width() * 0.18, b.bottom() - b.height() * 0.27, b.width() * 0.64,
                             b.height() * 0.12),
                      1.5, 1.5);
    p.restore();
}

// save and restore leave the caller's render hints, pen and brush as they were.
void led(QPainter& p, const QRectF& r, bool on) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 0.6));
    p.setBrush(on ? QColor(255, 0, 0) : QColor(128, 0, 0));
    p.drawEllipse(r);
    p.restore();
}

// A raised face has white top and left edges and dark bottom and right edges. Pressed swaps the
// two and moves the caption 1 pixel right and down.
void commandButton(QPainter& p, const QRectF& r, const QString& caption, bool enabled, bool pressed) {
    p.save();
    const QRectF in = paint::insideLine(r);
    p.setPen(QPen(pressed ? QColor(64, 64, 64) : QColor(255, 255, 255), 1));
    p.setBrush(QColor(212, 208, 200));
    p.drawRect(in);
    p.setPen(QPen(pressed ? QColor(255, 255, 255) : QColor(64, 64, 64), 1));
    p.drawLine(in.bottomLeft(), in.bottomRight());
    p.drawLine(in.topRight(), in.bottomRight());
    QFont f = p.font();
    f.setPointSizeF(7);
    p.setFont(f);
    p.setPen(enabled ? Qt::black : QColor(128, 128, 128));
    // The caption is centred in r itself, not in the inset rectangle.
    p.drawText(r.translated(pressed ? 1 : 0, pressed ? 1 : 0), Qt::AlignCenter, caption);
    p.restore();
}

// The half-size s is 32% of r's shorter side: a 15 × 15 rectangle gives s = 4.8. The tip lies s
// from the centre and the base 0.6 s on the other side.
void arrow(QPainter& p, const QRectF& r, Qt::ArrowType direction, const QColor& colour) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = r.center();
    const double s = std::min(r.width(), r.height()) * 0.32;
    QPolygonF tri;
    switch (direction) {
    case Qt::UpArrow:
        tri << QPointF(c.x(), c.y() - s) << QPointF(c.x() - s, c.y() + s * 0.6)
            << QPointF(c.x() + s, c.y() + s * 0.6);
        break;
    case Qt::DownArrow:
        tri << QPointF(c.x(), c.y() + s) << QPointF(c.x() - s, c.y() - s * 0.6)
            << QPointF(c.x() + s, c.y() - s * 0.6);
        break;
    case Qt::LeftArrow:
        tri << QPointF(c.x() - s, c.y()) << QPointF(c.x() + s * 0.6, c.y() - s)
            << QPointF(c.x() + s * 0.6, c.y() + s);
        break;
    // Any other ArrowType, RightArrow included, draws a right-pointing arrow.
    default:
        tri << QPointF(c.x() + s, c.y()) << QPointF(c.x() - s * 0.6, c.y() - s)
            << QPointF(c.x() - s * 0.6, c.y() + s);
        break;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(tri);
    p.restore();
}

} // namespace brenvik::transport

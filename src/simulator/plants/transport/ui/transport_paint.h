// Drawing helpers shared by the car park, elevator and position-control views: twips geometry,
// hatched shapes, value displays, spinners and the car picture.
#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace brenvik::transport {

// Design coordinates: one unit per pixel, fifteen twips each.
inline QRectF tw(double x, double y, double w, double h) { return {x / 15, y / 15, w / 15, h / 15}; }
inline QPointF tp(double x, double y) { return {x / 15, y / 15}; }

// The standard 16-colour palette by number.
QColor vbColour(int n);

// A filled rectangle (or ellipse) with a hatch over its fill colour and a black outline inside r.
void hatched(QPainter& p, const QRectF& r, const QColor& fill, Qt::BrushStyle hatch, bool ellipse = false);
// A bordered display: the glyphs of `text` centred on `background`, in a smaller type where they
// would come nearer the outline than a blank pixel.
void display(QPainter& p, const QRectF& r, const QString& text, const QColor& background, bool bold = false,
             int pointSize = 7);
// The up/down arrows of a spinner, upper half and lower half of r.
void spinner(QPainter& p, const QRectF& r);
inline QRectF upperHalf(const QRectF& r) { return {r.x(), r.y(), r.width(), r.height() / 2}; }
inline QRectF lowerHalf(const QRectF& r) { return {r.x(), r.center().y(), r.width(), r.height() / 2}; }
// A car seen from above in r, nose up.
void car(QPainter& p, const QRectF& r, const QColor& body);
// A small LED: bright red when on, dark red when off.
void led(QPainter& p, const QRectF& r, bool on);
// A flat button face with its caption, greyed when disabled and sunk when pressed; its edges inside
// r.
void commandButton(QPainter& p, const QRectF& r, const QString& caption, bool enabled = true,
                   bool pressed = false);
// An arrow (up, down, left or right) centred in r.
void arrow(QPainter& p, const QRectF& r, Qt::ArrowType direction, const QColor& colour);

} // namespace brenvik::transport

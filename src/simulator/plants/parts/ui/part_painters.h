// QPainter drawings of the plant building blocks: push buttons, lamps, contactors with coil marker
// and auxiliary contact, thermal relay, motor, supply, address labels and framed panels. Each
// draws into a rectangle of the caller's design coordinates.
#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <functional>

namespace brenvik::paint {

enum class ButtonColor { Green, Red, Grey };

// Named colours shared by the plant drawings.
inline const QColor kInputLabel{0, 255, 0};      // address labels of inputs
inline const QColor kOutputLabel{128, 255, 255}; // address labels of outputs
inline const QColor kLampGreen{40, 220, 60};
inline const QColor kLampBlue{50, 120, 255};
inline const QColor kLampYellow{255, 220, 0};
inline const QColor kLampRed{240, 30, 30};
inline const QColor kWire{60, 60, 60};

// A round push button in a square bezel; pressed it sinks and darkens.
void pushButton(QPainter& p, const QRectF& r, ButtonColor colour, bool pressed);
// A two-position selector: a knob with its pointer to the left (off) or to the right (on).
void selector(QPainter& p, const QRectF& r, bool on);
// A signal lamp: full colour with a glow when lit, a dim shade of the same colour when dark. The
// glow stays within r; the lamp itself stands inset by its width.
void lamp(QPainter& p, const QRectF& r, const QColor& colour, bool lit);
// A round state mark (a valve's): red with a glow while on, white otherwise; inset like a lamp.
void stateMark(QPainter& p, const QRectF& r, bool on);
// A three-pole contactor: open contacts (de-energised) or closed (energised).
void contactor(QPainter& p, const QRectF& r, bool closed);
// The coil marker: small rectangle, red while energised, white otherwise.
void coilMarker(QPainter& p, const QRectF& r, bool red);
// A normally open auxiliary contact, drawn open or closed.
void auxContact(QPainter& p, const QRectF& r, bool closed);
// The thermal overload relay: three heater symbols; tripped shows a red latch.
void thermalRelay(QPainter& p, const QRectF& r, bool tripped);
// A three-phase motor: circle with "M 3~"; running shows green with rotation arrows.
void motor(QPainter& p, const QRectF& r, bool running);
// The motor's name under the motor drawn in r, clear of its rotation arrows.
void motorName(QPainter& p, const QRectF& motor, const QString& name);
// The rectangle a line `penWidth` wide traces to run inside r, on its outermost pixels, so that a
// frame on the drawing's edge shows whole.
QRectF insideLine(const QRectF& r, qreal penWidth = 1);
// The three-phase supply bar with "L1 L2 L3"; returns nothing, wires leave from the bottom.
void supply(QPainter& p, const QRectF& r);
// The smallest type a drawing fits its texts to, below the windows' own: the address boxes of
// the plants are smaller than a line of window text, and still read at a glance.
inline constexpr qreal kSmallestType = 5;
// Sets the painter's font to `pointSize` points, shrunk as a window's text is (fitPoints) down to
// kSmallestType until `fits` accepts the tight box of the glyphs of `text` (about the text's
// origin); returns that box.
QRectF fitType(QPainter& p, const QString& text, qreal pointSize, bool bold,
               const std::function<bool(const QRectF&)>& fits);
// An address label ("I0.1", "Q0.0") on the input or output background colour, on whole pixels with
// its outline inside, a blank pixel between its type and the outline on every side: a smaller type
// in a small box, and the box widened about its centre where even the smallest is too wide.
void addressLabel(QPainter& p, const QRectF& r, const QString& text, bool input);
// Plain text, centred in r.
void label(QPainter& p, const QRectF& r, const QString& text, int pointSize = 8, bool bold = false);
// A framed group with its title on the top edge, the title's glyphs three pixels clear of the line
// on either side (in a smaller type where the frame is narrow); the line runs inside r.
void framedPanel(QPainter& p, const QRectF& r, const QString& title);

} // namespace brenvik::paint

// QPainter drawings shared by the three mixer views: pipes full or empty, tanks with their
// liquid, valves with their state marks, pumps, the mixer with its hatch, pulse and level lamps,
// selectors, the emergency mushroom, value boxes and the thermometer. Design units are pixels of
// fifteen twips each.
#pragma once

#include "simulator/plants/mixers/core/mixer_control.h"

#include <QPainter>
#include <QRectF>
#include <QString>

#include <optional>

namespace brenvik::mixpaint {

// A rectangle given in twips, in design units.
inline QRectF tw(double x, double y, double w, double h) { return {x / 15, y / 15, w / 15, h / 15}; }
inline QPointF tp(double x, double y) { return {x / 15, y / 15}; }

inline const QColor kLiquid{0, 192, 192};     // the mixture in the tank (&H00C0C000&)
inline const QColor kPipeLiquid{0, 255, 255}; // liquid in a full pipe
inline const QColor kSteam{190, 190, 215};
inline const QColor kLevelLit{255, 0, 0};
inline const QColor kLevelDark{128, 64, 0};
inline const QColor kLevelDesign{128, 0, 0};
inline const QColor kMixer{0, 0, 192};

// A pipe run from a to b through the given points: black walls, white inside or liquid.
void pipe(QPainter& p, std::initializer_list<QPointF> points, bool full, const QColor& content = kPipeLiquid);
// The tank outline in twips with its liquid standing on `baseTwips`, `heightTwips` high (it may
// rise above the outline).
void tank(QPainter& p, const QRectF& outlineTwips, double baseTwips, double heightTwips);
// A solenoid valve: closed grey, open pale, flowing with liquid (steam: grey-white). With its state
// mark standing just over it, the valve's stem runs up to the mark, which stands for its solenoid.
void valve(QPainter& p, const QRectF& r, MixerControl::ValvePicture picture, bool steam = false,
           const std::optional<QRectF>& markAbove = std::nullopt);
// The round state mark above a valve: red while energised, white otherwise.
void valveMark(QPainter& p, const QRectF& r, bool open);
// A pump motor: stopped, running (green) or with its thermal relay tripped (red ring).
void motor(QPainter& p, const QRectF& r, MixerControl::MotorPicture picture);
// The mixer blades in an oval; the hatch leans one way or the other by the animation phase.
void mixer(QPainter& p, const QRectF& r, bool phase, double shaftBottom);
// The falling jet of liquid (or steam) below a point.
void jet(QPainter& p, const QPointF& top, double length, const QColor& colour = kPipeLiquid);
// The pulse lamp of a flow transducer.
void pulseLamp(QPainter& p, const QRectF& r, bool on);
// A small level indicator shape in one of the three level colours.
void levelMark(QPainter& p, const QRectF& r, const QColor& colour);
// The emergency mushroom: sunk while held; its contact symbol beside it shows the latch.
void mushroom(QPainter& p, const QRectF& r, bool held);
void contactSymbol(QPainter& p, const QRectF& r, bool closed);
// A white box with a single border and centred text (litre counts, volts).
void valueBox(QPainter& p, const QRectF& r, const QString& text, bool bold = false);
// The colour of lamp i ("Min", "1/2", "Max") of a level transducer showing `code` (none yet:
// the colours of the design).
QColor levelLampColour(const std::optional<int>& code, int i);
// The transducer's code as two digits ("01").
QString levelCodeText(const std::optional<int>& code);
// The table of the transducer's codes, its upper left corner at (x, y) in twips.
void codeTable(QPainter& p, double x, double y, const QString& head1, const QString& head2);
// Small text centred in r, broken into lines where it does not fit.
void wrappedLabel(QPainter& p, const QRectF& r, const QString& text);
// A thermometer whose column follows `degrees` (0 to 100 fill the scale, more overflows it).
void thermometer(QPainter& p, const QRectF& r, double degrees);

} // namespace brenvik::mixpaint

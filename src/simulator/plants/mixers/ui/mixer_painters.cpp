// The mixer drawings.
#include "simulator/plants/mixers/ui/mixer_painters.h"

#include "simulator/plants/parts/ui/part_painters.h"

#include <QPainterPath>

#include <algorithm>
#include <vector>

namespace brenvik::mixpaint {

using Picture = MixerControl::ValvePicture;

// The 4-wide inner stroke over the 7-wide black one leaves a black wall about 1.5 wide on each
// side; an empty pipe is white inside.
void pipe(QPainter& p, std::initializer_list<QPointF> points, bool full, const QColor& content) {
    const std::vector<QPointF> pts(points);
    p.save();
    // Antialiasing is off only between save and restore, so later drawing keeps the caller's hint.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, 7, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPolyline(pts.data(), static_cast<int>(pts.size()));
    p.setPen(QPen(full ? content : QColor(255, 255, 255), 4, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPolyline(pts.data(), static_cast<int>(pts.size()));
    p.restore();
}

void tank(QPainter& p, const QRectF& outlineTwips, double baseTwips, double heightTwips) {
    const QRectF outline =
        tw(outlineTwips.x(), outlineTwips.y(), outlineTwips.width(), outlineTwips.height());
    // A height of zero or less draws no liquid. The top is clamped at 0, so a tall level cannot
    // reach past the coordinate origin.
    if (heightTwips > 0) {
        const double top = std::max(baseTwips - heightTwips, 0.0);
        p.fillRect(QRectF(tp(outlineTwips.x(), top), tp(outlineTwips.right(), baseTwips)), kLiquid);
    }
    // The outline is drawn after the liquid so it stays on top.
    p.save();
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(outline);
    p.restore();
}

void valve(QPainter& p, const QRectF& r, Picture picture, bool steam,
           const std::optional<QRectF>& markAbove) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    // Flowing uses the steam colour when steam is set and the pipe liquid otherwise; an open idle
    // valve is pink and a closed one grey.
    const QColor fill = picture == Picture::Flowing    ? (steam ? kSteam : kPipeLiquid)
                        : picture == Picture::OpenIdle ? QColor(255, 210, 210)
                                                       : QColor(170, 170, 170);
    p.setBrush(fill);
    const QPointF c = r.center();
    const QPointF left[3] = {r.topLeft(), c, r.bottomLeft()};
    const QPointF right[3] = {r.topRight(), c, r.bottomRight()};
    // Two triangles meeting at the centre form the valve body.
    p.drawPolygon(left, 3);
    p.drawPolygon(right, 3);
    if (markAbove) {
        // Up to a pixel under the mark's round, clear of its glow.
        p.drawLine(c, QPointF(c.x(), markAbove->bottom() + 1.5));
    } else {
        // Without a mark, the stem rises 0.4 of the body height and an actuator box 0.4 wide spans
        // 0.7 to 0.4 heights above the top. For a body 20 high, the box runs from 14 to 8 above
        // it.
        p.drawLine(c, QPointF(c.x(), r.top() - r.height() * 0.4));
        p.drawRect(
            QRectF(c.x() - r.width() * 0.2, r.top() - r.height() * 0.7, r.width() * 0.4, r.height() * 0.3));
    }
    p.restore();
}

void valveMark(QPainter& p, const QRectF& r, bool open) { paint::stateMark(p, r, open); }

void motor(QPainter& p, const QRectF& r, MixerControl::MotorPicture picture) {
    paint::motor(p, r, picture == MixerControl::MotorPicture::Running);
    // Tripped draws the motor as stopped, plus a red ring 2 units outside its rectangle.
    if (picture != MixerControl::MotorPicture::Tripped) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(220, 0, 0), 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(r.adjusted(-2, -2, 2, 2));
    p.restore();
}

void mixer(QPainter& p, const QRectF& r, bool phase, double shaftBottom) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kMixer, 3));
    p.drawLine(QPointF(r.center().x(), r.center().y()), QPointF(r.center().x(), shaftBottom));
    p.setPen(QPen(kMixer, 1));
    // Flipping phase swaps the hatch direction of the disc.
    p.setBrush(QBrush(kMixer, phase ? Qt::FDiagPattern : Qt::BDiagPattern));
    p.drawEllipse(r);
    p.setPen(QPen(kMixer, 2));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.bottomLeft(), r.topRight());
    p.restore();
}

void jet(QPainter& p, const QPointF& top, double length, const QColor& colour) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour.darker(120), 1.5, Qt::DashLine));
    // Three dashed lines fan out from top, ending 6 units left, straight below and 6 units right
    // at the given length.
    for (double dx : {-4.0, 0.0, 4.0})
        p.drawLine(top, top + QPointF(dx * 1.5, length));
    p.restore();
}

void pulseLamp(QPainter& p, const QRectF& r, bool on) { paint::lamp(p, r, QColor(255, 0, 0), on); }

void levelMark(QPainter& p, const QRectF& r, const QColor& colour) {
    p.save();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(colour);
    p.drawRect(r);
    p.restore();
}

void mushroom(QPainter& p, const QRectF& r, bool held) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(255, 220, 0));
    p.drawRect(r);
    // A held cap is inset 22% of the width instead of 10% and drawn darker, so it looks smaller.
    const double inset = held ? r.width() * 0.22 : r.width() * 0.1;
    p.setBrush(held ? QColor(150, 0, 0) : QColor(220, 0, 0));
    p.drawEllipse(r.adjusted(inset, inset, -inset, -inset));
    p.restore();
}

void contactSymbol(QPainter& p, const QRectF& r, bool closed) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    const double x = r.center().x();
    p.drawLine(QPointF(x, r.top()), QPointF(x, r.top() + r.height() * 0.3));
    p.drawLine(QPointF(x, r.bottom() - r.height() * 0.3), QPointF(x, r.bottom()));
    const QPointF pivot(x, r.bottom() - r.height() * 0.3);
    // When closed, the blade joins the two stubs; when open, it leans left by 45% of the width.
    p.drawLine(pivot, closed ? QPointF(x, r.top() + r.height() * 0.3)
                             : QPointF(x - r.width() * 0.45, r.top() + r.height() * 0.35));
    p.restore();
}

void valueBox(QPainter& p, const QRectF& r, const QString& text, bool bold) {
    p.save();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(r);
    paint::label(p, r, text, 7, bold);
    p.restore();
}

QColor levelLampColour(const std::optional<int>& code, int i) {
    // With no code, lamp 0 shows lit and the others keep their design colour.
    if (!code) return i == 0 ? kLevelLit : kLevelDesign;
    // Codes 0, 2 and 3 light lamps 0, 1 and 2; code 1, or any other value, leaves all three dark.
    const int lit = *code == 0 ? 0 : *code == 2 ? 1 : *code == 3 ? 2 : -1;
    return lit == i ? kLevelLit : kLevelDark;
}

QString levelCodeText(const std::optional<int>& code) {
    const int c = code.value_or(0);
    // The high bit comes first: 2 gives "10", and no code gives "00".
    return QStringLiteral("%1%2").arg((c >> 1) & 1).arg(c & 1);
}

void codeTable(QPainter& p, double x, double y, const QString& head1, const QString& head2) {
    // The box is 1395 by 1575 twips. Columns sit 450 twips apart, headings at y+60 and the five
    // rows every 240 twips from y+300, so the last row ends at y+1470, inside the box.
    const QRectF t = tw(x, y, 1395, 1575);
    p.save();
    p.fillRect(t, QColor(255, 255, 225));
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(t);
    // The first column has no heading; its cells hold the level names.
    const QString head[3] = {QString(), head1, head2};
    const char* rows[5][3] = {
        {"Min", "0", "0"}, {"------", "0", "1"}, {"1/2", "1", "0"}, {"----", "1", "0"}, {"Max", "1", "1"}};
    for (int c = 0; c < 3; ++c)
        paint::label(p, tw(x + 60 + 450 * c, y + 60, 420, 210), head[c], 6, true);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c)
            paint::label(p, tw(x + 60 + 450 * c, y + 300 + 240 * r, 420, 210), rows[r][c], 6);
    p.restore();
}

void wrappedLabel(QPainter& p, const QRectF& r, const QString& text) {
    p.save();
    QFont f = p.font();
    f.setPointSizeF(6);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, text);
    p.restore();
}

void thermometer(QPainter& p, const QRectF& r, double degrees) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double bulb = r.width();
    // The bulb's diameter is the width. The tube is 0.4 of it wide, centred, and ends 0.8 of it
    // above the bottom, so it overlaps the bulb by 0.2.
    const QRectF tube(r.center().x() - bulb * 0.2, r.top(), bulb * 0.4, r.height() - bulb * 0.8);
    const QRectF ball(r.left(), r.bottom() - bulb, bulb, bulb);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(255, 255, 255));
    p.drawRoundedRect(tube, 2, 2);
    p.setBrush(QColor(220, 0, 0));
    p.drawEllipse(ball);
    // Degrees are clamped to 0..100 as a share of the tube, so 50 fills half. The fill runs 0.3
    // bulb below the tube to merge with the red ball.
    const double share = std::clamp(degrees / 100.0, 0.0, 1.0);
    const double top = tube.bottom() - tube.height() * share;
    p.fillRect(QRectF(tube.left() + 1, top, tube.width() - 2, tube.bottom() - top + bulb * 0.3),
               QColor(220, 0, 0));
    p.restore();
}

} // namespace brenvik::mixpaint

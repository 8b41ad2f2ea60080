// Toolbar pictograms painted with QPainter on a 16-unit grid.
#include "common/ui/pictograms.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>

namespace brenvik {

namespace {

// One palette for every pictogram.
const QColor kOutline(48, 48, 56);
// Colours are shared by the helpers below; kOutline strokes every outlined shape.
const QColor kPaper(252, 252, 248);
const QColor kFolder(238, 196, 74);
const QColor kBlue(58, 110, 190);
const QColor kGreen(46, 150, 70);
const QColor kRed(200, 48, 44);
const QColor kGrey(150, 154, 160);
const QColor kViolet(112, 84, 170);

// Sets the stroke and fill for the next filled shape. The 1.1 width with round caps and joins
// keeps corners soft at 16 pixels.
void outlined(QPainter& p, const QColor& fill) {
    p.setPen(QPen(kOutline, 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
}

// A sheet with its top-right corner folded in. The outline cuts the corner from (9.5, 1.5) to
// (12.5, 4.5). The polyline then draws the fold's two inner edges.
void page(QPainter& p) {
    outlined(p, kPaper);
    QPainterPath path;
    path.moveTo(3.5, 1.5);
    path.lineTo(9.5, 1.5);
    path.lineTo(12.5, 4.5);
    path.lineTo(12.5, 14.5);
    path.lineTo(3.5, 14.5);
    path.closeSubpath();
    p.drawPath(path);
    p.drawPolyline(QPolygonF({QPointF(9.5, 1.5), QPointF(9.5, 4.5), QPointF(12.5, 4.5)}));
}

void textLines(QPainter& p, double from, double to, int lines) {
    p.setPen(QPen(kGrey, 1));
    for (int i = 0; i < lines; ++i)
        p.drawLine(QPointF(5.5, from + 2 * i), QPointF(to, from + 2 * i));
}

// A filled triangle whose tip is at `tip` and which points along `angleDeg`. Screen y grows
// downward, so 90 points down. The base sits 3.2 units behind the tip and is 4.4 units wide. For
// example, the Load arrow at (8, 7) with 90 has base corners near (10.2, 3.8) and (5.8, 3.8).
void arrowHead(QPainter& p, QPointF tip, double angleDeg, const QColor& colour) {
    const double a = angleDeg * M_PI / 180;
    const QPointF back(std::cos(a) * -3.2, std::sin(a) * -3.2);
    const QPointF side(std::sin(a) * 2.2, -std::cos(a) * 2.2);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({tip, tip + back + side, tip + back - side}));
}

// drawArc takes sixteenths of a degree, counted counter-clockwise from three o'clock, so 120
// becomes 1920. Flat caps stop the stroke exactly at the arc's ends.
void arc(QPainter& p, const QRectF& r, double startDeg, double spanDeg, const QColor& colour, double width) {
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(r, static_cast<int>(startDeg * 16), static_cast<int>(spanDeg * 16));
}

// A bold character centred in `r`.
void glyph(QPainter& p, const QRectF& r, const QString& text, int pixelSize, const QColor& colour) {
    QFont f;
    f.setPixelSize(pixelSize);
    f.setBold(true);
    p.setFont(f);
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, text);
}

// Every coordinate is on the 16-unit grid; render has already scaled the painter to the pixmap.
// Half-unit positions put 1-unit strokes on pixel centres at 16 pixels.
void paintPictogram(QPainter& p, Pictogram kind) {
    switch (kind) {
    case Pictogram::New:
        page(p);
        p.setPen(QPen(kGreen, 1.6));
        p.drawLine(QPointF(8, 8), QPointF(8, 12));
        p.drawLine(QPointF(6, 10), QPointF(10, 10));
        break;
    case Pictogram::Open: {
        // The back of the folder, with its tab, is drawn first in a darker shade. The open front
        // flap then overlaps its lower part.
        outlined(p, kFolder.darker(115));
        p.drawPolygon(QPolygonF({QPointF(1.5, 3.5), QPointF(6, 3.5), QPointF(7.5, 5), QPointF(13.5, 5),
                                 QPointF(13.5, 13.5), QPointF(1.5, 13.5)}));
        outlined(p, kFolder);
        p.drawPolygon(
            QPolygonF({QPointF(3.5, 7.5), QPointF(15, 7.5), QPointF(13.5, 13.5), QPointF(1.5, 13.5)}));
        break;
    }
    case Pictogram::Edit:
        page(p);
        textLines(p, 6.5, 10.5, 2);
        // The pencil is drawn in its own frame, centred at (10.5, 9.5) and turned 45° clockwise.
        // Its body runs from -6 to 3, its red end from -7.5 to -6 and its point from 3 to 5.5.
        // restore() puts back the untransformed painter.
        p.save();
        p.translate(10.5, 9.5);
        p.rotate(45);
        outlined(p, kFolder);
        p.drawRect(QRectF(-1.5, -6, 3, 9));
        outlined(p, kRed);
        p.drawRect(QRectF(-1.5, -7.5, 3, 1.5));
        outlined(p, kPaper);
        p.drawPolygon(QPolygonF({QPointF(-1.5, 3), QPointF(1.5, 3), QPointF(0, 5.5)}));
        p.restore();
        break;
    case Pictogram::Save:
        outlined(p, kBlue);
        p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1.5, 1.5);
        outlined(p, kPaper);
        // The shutter strip at the top and the label at the bottom, both on the blue case.
        p.drawRect(QRectF(4, 1.5, 8, 5));
        outlined(p, kGrey);
        p.drawRect(QRectF(4.5, 9.5, 7, 5));
        break;
    case Pictogram::Compile:
        page(p);
        textLines(p, 5.5, 9.5, 2);
        p.setPen(QPen(kGreen, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(5.5, 10.5), QPointF(7.5, 12.5), QPointF(11.5, 8)}));
        break;
    case Pictogram::Load:
        outlined(p, QColor(70, 72, 80));
        p.drawRect(QRectF(4.5, 7.5, 7, 7));
        p.setPen(QPen(kOutline, 1));
        for (int i = 0; i < 3; ++i) {
            const double y = 9 + 2 * i;
            p.drawLine(QPointF(2.5, y), QPointF(4.5, y));
            p.drawLine(QPointF(11.5, y), QPointF(13.5, y));
        }
        p.setPen(QPen(kGreen, 2));
        p.drawLine(QPointF(8, 0.5), QPointF(8, 4));
        // The shaft ends at y 4. The head's tip is at y 7, on the chip's top edge, and its base is
        // at y 3.8, so it covers the shaft's end.
        arrowHead(p, QPointF(8, 7), 90, kGreen);
        break;
    case Pictogram::Print:
        outlined(p, kPaper);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        outlined(p, kGrey);
        p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1, 1);
        outlined(p, kPaper);
        p.drawRect(QRectF(4.5, 10.5, 7, 4));
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        // The printer's indicator light on the right of its body.
        p.drawEllipse(QPointF(12.5, 8.5), 0.8, 0.8);
        break;
    case Pictogram::Centre:
        outlined(p, kPaper);
        p.drawRect(QRectF(1.5, 2.5, 13, 11));
        outlined(p, kBlue);
        p.drawRect(QRectF(1.5, 2.5, 13, 2.5));
        p.setPen(QPen(kRed, 1.4));
        p.drawLine(QPointF(8, 7), QPointF(8, 12));
        p.drawLine(QPointF(5.5, 9.5), QPointF(10.5, 9.5));
        break;
    case Pictogram::Info:
        outlined(p, kBlue);
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(8, 4.8), 1.1, 1.1);
        p.drawRect(QRectF(7, 7, 2, 5.5));
        break;
    case Pictogram::Quit:
        outlined(p, kRed);
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        // The arc runs from 120° through 300° to 60°. This leaves a 60° gap centred on the top,
        // where the vertical stroke stands.
        arc(p, QRectF(4.5, 4.5, 7, 7), 120, 300, Qt::white, 1.6);
        p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 3.5), QPointF(8, 8));
        break;
    case Pictogram::Run:
        outlined(p, kGreen);
        p.drawPolygon(QPolygonF({QPointF(3.5, 2), QPointF(13.5, 8), QPointF(3.5, 14)}));
        break;
    case Pictogram::Stop:
        outlined(p, kRed);
        p.drawRoundedRect(QRectF(2.5, 2.5, 11, 11), 1.5, 1.5);
        break;
    case Pictogram::Step:
        outlined(p, kViolet);
        p.drawPolygon(QPolygonF({QPointF(2.5, 3), QPointF(10, 8), QPointF(2.5, 13)}));
        p.drawRect(QRectF(11, 3, 2.5, 10));
        break;
    case Pictogram::Cycle:
        // The arc starts at 100° and spans 290°, ending at 30°. The head near its upper end points
        // left.
        arc(p, QRectF(2.5, 2.5, 11, 11), 100, 290, kViolet, 2.2);
        arrowHead(p, QPointF(6.2, 3.6), 180, kViolet);
        glyph(p, QRectF(4, 4.5, 8, 7), QStringLiteral("1"), 7, kViolet);
        break;
    case Pictogram::Continuous:
        // Two 140° arcs (20°–160° and 200°–340°) leave gaps around 0° and 180°. Their heads point
        // in opposite directions, at 100° and 280°.
        arc(p, QRectF(2.5, 2.5, 11, 11), 20, 140, kViolet, 2.2);
        arc(p, QRectF(2.5, 2.5, 11, 11), 200, 140, kViolet, 2.2);
        arrowHead(p, QPointF(3.4, 6.2), 100, kViolet);
        arrowHead(p, QPointF(12.6, 9.8), 280, kViolet);
        break;
    case Pictogram::Settings: {
        outlined(p, kGrey);
        QPainterPath gear;
        // Eight 2.6-unit teeth, centred 5.2 units from (8, 8) every 45°, overlap a disc of radius
        // 5. simplified() merges them into one outline, so only the outer edge is stroked.
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            const QPointF c(8 + std::cos(a) * 5.2, 8 + std::sin(a) * 5.2);
            gear.addRect(QRectF(c.x() - 1.3, c.y() - 1.3, 2.6, 2.6));
        }
        gear.addEllipse(QPointF(8, 8), 5, 5);
        p.drawPath(gear.simplified());
        outlined(p, kPaper);
        p.drawEllipse(QPointF(8, 8), 1.8, 1.8);
        break;
    }
    case Pictogram::InstructionSet:
        outlined(p, kBlue);
        p.drawRoundedRect(QRectF(2.5, 1.5, 11, 13), 1, 1);
        outlined(p, kPaper);
        // The pages are inset from the blue cover's left side, leaving a 2-unit spine. The "?" is
        // centred on the pages.
        p.drawRect(QRectF(4.5, 1.5, 9, 11));
        glyph(p, QRectF(4.5, 1.5, 9, 11), QStringLiteral("?"), 9, kBlue);
        break;
    case Pictogram::ElementState:
        outlined(p, QColor(40, 44, 52));
        p.drawRoundedRect(QRectF(1.5, 2.5, 13, 10), 1, 1);
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen.lighter(140));
        p.drawRect(QRectF(3.5, 8, 2, 3));
        p.drawRect(QRectF(7, 5, 2, 6));
        p.drawRect(QRectF(10.5, 6.5, 2, 4.5));
        outlined(p, kGrey);
        p.drawRect(QRectF(5.5, 12.5, 5, 2));
        break;
    case Pictogram::Simulator:
        outlined(p, QColor(214, 216, 220));
        p.drawRoundedRect(QRectF(0.5, 2.5, 15, 11), 1, 1);
        p.setPen(Qt::NoPen);
        // Four columns 3 units apart, at x 3.5, 6.5, 9.5 and 12.5. The green row is at y 5.5 and
        // the red row at y 10.5.
        for (int i = 0; i < 4; ++i) {
            p.setBrush(kGreen);
            p.drawEllipse(QPointF(3.5 + 3 * i, 5.5), 1.1, 1.1);
            p.setBrush(kRed);
            p.drawEllipse(QPointF(3.5 + 3 * i, 10.5), 1.1, 1.1);
        }
        break;
    case Pictogram::LadderEditor:
        p.setPen(QPen(kOutline, 1.6, Qt::SolidLine, Qt::FlatCap));
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(1, 1), QPointF(1, 15));
        p.drawLine(QPointF(15, 1), QPointF(15, 15));
        p.setPen(QPen(kOutline, 1.1));
        // The rung is broken where the contact's two bars (x 4.5 and 6.5) and the coil (x 9.5 to
        // 13.5) stand.
        p.drawLine(QPointF(1, 8), QPointF(4.5, 8));
        p.drawLine(QPointF(6.5, 8), QPointF(9.5, 8));
        p.drawLine(QPointF(13.5, 8), QPointF(15, 8));
        p.setPen(QPen(kBlue, 1.6));
        p.drawLine(QPointF(4.5, 4.5), QPointF(4.5, 11.5));
        p.drawLine(QPointF(6.5, 4.5), QPointF(6.5, 11.5));
        // The coil is two facing 120° arcs of one 4 × 6 ellipse: its left side (120°–240°) and its
        // right side (-60°–60°).
        arc(p, QRectF(9.5, 5, 4, 6), 120, 120, kGreen, 1.6);
        arc(p, QRectF(9.5, 5, 4, 6), -60, 120, kGreen, 1.6);
        break;
    }
}

// The pixmap is cleared to transparent first, so the shapes' surroundings stay see-through.
// Scaling by size / 16 maps the grid onto the pixmap. At 24 pixels the factor is 1.5, so the point
// (1.5, 1.5) falls at (2.25, 2.25).
QPixmap render(Pictogram kind, int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(size / 16.0, size / 16.0);
    paintPictogram(p, kind);
    return pm;
}

} // namespace

// The icon holds pixmaps at 16, 24 and 32 pixels, each painted at its own size, so QIcon picks the
// closest one instead of stretching a single image.
QIcon pictogram(Pictogram kind) {
    QIcon icon;
    for (int size : {16, 24, 32})
        icon.addPixmap(render(kind, size));
    return icon;
}

} // namespace brenvik

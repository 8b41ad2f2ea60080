// Painting and mouse handling of the panel views.
#include "simulator/cpu/ui/panel_widgets.h"

#include "common/ui/text_fit.h"
#include "common/ui/text_qt.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace brenvik {

namespace {

// Left edges in twips of LEDs .0 to .7 of an input row; ledCenter adds half of kLedSize to reach
// each centre.
constexpr int kInputLedLeft[8] = {190, 420, 630, 840, 1050, 1260, 1480, 1690};
constexpr int kOutputLedLeft[8] = {260, 460, 690, 900, 1100, 1320, 1530, 1740};
constexpr int kLedSize = 240;
// The smallest type of a row's caption, which stands in a narrower gap than a window's text.
constexpr double kSmallestCaptionPoints = 5;
// Left edges in twips of switches .0 to .7; each switch is 150 twips wide and 300 high (see
// switchRect).
constexpr int kSwitchLeft[8] = {225, 450, 675, 885, 1110, 1320, 1530, 1725};

// Any value outside the three named colours falls through to plain red.
QColor ledColor(LedColor c) {
    switch (c) {
    case LedColor::Green:
        return QColor(40, 230, 60);
    case LedColor::Yellow:
        return QColor(255, 230, 40);
    case LedColor::Red:
        return QColor(240, 40, 30);
    }
    return Qt::red;
}

// Only the four listed indices have their own colour; every other index gives light grey.
QColor systemColor(int n) {
    switch (n) {
    case 0x04:
        return QColor(0xF0, 0xF0, 0xF0); // menu
    case 0x0F:
        return QColor(0xF0, 0xF0, 0xF0); // button face
    case 0x12:
        return QColor(0, 0, 0); // button text
    case 0x18:
        return QColor(0xFF, 0xFF, 0xE1); // tooltip background
    default:
        return QColor(0xC0, 0xC0, 0xC0);
    }
}

} // namespace

// With the top bit set, the low byte picks a system colour; otherwise the bytes are blue, green,
// red from high to low, so 0x0000FF gives QColor(255, 0, 0) and 0xFF0000 gives QColor(0, 0, 255).
QColor oleColor(std::uint32_t c) {
    if (c & 0x80000000u) return systemColor(static_cast<int>(c & 0xFF));
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// ---- LED row ----

LedRowView::LedRowView(LedRow& row, Layout layout, QWidget* parent)
    : QWidget(parent), row_(row), layout_(layout) {
    // An input row is 1995 by 450 twips, an output row 1995 by 480; the input row's extra room
    // above holds the labels, which sit over its LEDs.
    setFixedSize(tw(1995), tw(layout == Layout::Input ? 450 : 480));
    setAttribute(Qt::WA_TranslucentBackground);
    // An output that changes at every scan asks for one repaint, not one per scan.
    row_.onDisplay = [this] {
        // paintPending_ is cleared at the start of paintEvent, so changes that come while a
        // repaint is queued fold into it, and a change after painting has begun queues the next
        // one.
        if (paintPending_) return;
        paintPending_ = true;
        update();
    };
}

QPoint LedRowView::ledCenter(int k) const {
    // k must be 0..7, the index into the tables; input rows sit 180 twips lower, leaving the label
    // band above them. For input LED 0 the centre is at 190 + 120 = 310 twips across and 180 + 120
    // = 300 twips down.
    const int left = layout_ == Layout::Input ? kInputLedLeft[k] : kOutputLedLeft[k];
    const int top = layout_ == Layout::Input ? 180 : 0;
    return {tw(left + kLedSize / 2), tw(top + kLedSize / 2)};
}

void LedRowView::paintEvent(QPaintEvent*) {
    paintPending_ = false;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int r = tw(kLedSize) / 2;
    QFont small = font();
    small.setPointSizeF(6.5);
    p.setFont(small);
    // Input labels have their baseline 2 pixels above the LEDs' top; output labels go below the
    // LED, one pixel past the ascent of the small font.
    const int labelY = layout_ == Layout::Input ? tw(180) - 2 : tw(kLedSize) + p.fontMetrics().ascent() + 1;
    for (int k = 0; k < 8; ++k) {
        const QPoint c = ledCenter(k);
        p.setPen(QColor(200, 200, 200));
        const QString label = QStringLiteral(".%1").arg(k);
        p.drawText(c.x() - p.fontMetrics().horizontalAdvance(label) / 2, labelY, label);
        // the dark LED of the background
        p.setPen(QPen(QColor(20, 20, 20), 1));
        p.setBrush(QColor(60, 60, 60));
        // The dark LED is drawn for every position, so an unlit LED shows this and a lit one is
        // painted over it.
        p.drawEllipse(c, r - 2, r - 2);
        if (!row_.lit(k)) continue;
        const QColor col = ledColor(row_.ledColor());
        // Eight short rays at 45° steps, from just inside the rim to 2 pixels outside it.
        if (row_.ledRays()) {
            p.setPen(QPen(col.lighter(130), 1));
            for (int a = 0; a < 8; ++a) {
                const double ang = a * M_PI / 4;
                p.drawLine(QPointF(c.x() + std::cos(ang) * (r - 1), c.y() + std::sin(ang) * (r - 1)),
                           QPointF(c.x() + std::cos(ang) * (r + 2), c.y() + std::sin(ang) * (r + 2)));
            }
        }
        // The gradient's centre is moved 2 pixels up and left, which puts the highlight toward the
        // top-left of the lit LED.
        QRadialGradient g(c - QPoint(2, 2), r);
        g.setColorAt(0, col.lighter(170));
        g.setColorAt(1, col);
        p.setPen(QPen(col.darker(160), 1));
        p.setBrush(g);
        p.drawEllipse(c, r - 2, r - 2);
    }
    // The caption is drawn last, over anything else in its box, using the size captionFont worked
    // out for its width.
    p.setFont(captionFont());
    p.setPen(oleColor(row_.ForeColor()));
    p.drawText(captionRect(), Qt::AlignHCenter | Qt::AlignVCenter, fromBytes(row_.Caption()));
}

QRect LedRowView::captionRect() const {
    // The last LED of the row to the left reaches 10 twips into an input row.
    const int gapLeft = tw(layout_ == Layout::Input ? 10 : 0) + 1;
    // The box ends one pixel before the left edge of LED 0: at 190 twips in an input row and 260
    // twips in an output row, so an input caption gets about 180 twips of width and an output
    // caption about 260.
    const int gapRight = ledCenter(0).x() - tw(kLedSize) / 2 - 1;
    // The caption box starts where the LEDs start (180 twips down for input, 0 for output) and is
    // 255 twips high.
    return {gapLeft, layout_ == Layout::Input ? tw(180) : 0, gapRight - gapLeft, tw(255)};
}

QFont LedRowView::captionFont() const {
    const QString caption = fromBytes(row_.Caption());
    // fitPoints gets 8.25 points as the starting size, the fit test below and
    // kSmallestCaptionPoints as the floor.
    QFont cap("MS Serif");
    cap.setBold(true);
    // A smaller type where the gap is narrow.
    fitPoints(
        8.25,
        [&](double points) {
            // The test sets cap's size itself, so the font returned carries the size from the last
            // test fitPoints runs.
            cap.setPointSizeF(points);
            return QFontMetrics(cap).horizontalAdvance(caption) <= captionRect().width();
        },
        kSmallestCaptionPoints);
    return cap;
}

// ---- Switch row ----

SwitchRowView::SwitchRowView(SwitchRow& row, QWidget* parent) : QWidget(parent), row_(row) {
    setFixedSize(tw(1875), tw(555));
    setCursor(Qt::PointingHandCursor);
    row_.onDisplay = [this] { update(); };
}

QRect SwitchRowView::switchRect(int k) const { return {tw(kSwitchLeft[k]), 0, tw(150), tw(300)}; }

int SwitchRowView::switchAt(QPoint p) const {
    for (int k = 0; k < 8; ++k)
        if (switchRect(k).adjusted(-1, 0, 1, 0).contains(p)) return k;
    return -1;
}

void SwitchRowView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), oleColor(row_.BackColor()));
    QFont capFont("MS Sans Serif");
    capFont.setPointSizeF(8.25);
    capFont.setBold(true);
    p.setFont(capFont);
    p.setPen(QColor(0, 0, 255));
    p.drawText(QRect(0, tw(60), tw(195) + 2, tw(255)), Qt::AlignLeft | Qt::AlignVCenter,
               fromBytes(row_.Caption()));
    QFont small = font();
    small.setPointSizeF(6.5);
    for (int k = 0; k < 8; ++k) {
        const QRect r = switchRect(k);
        const bool on = row_.on(k);
        const bool pressed = row_.pressed() == k;
        p.setPen(QColor(60, 60, 60));
        p.setBrush(on ? QColor(220, 30, 30) : QColor(90, 90, 90));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        // The white knob is one third of the switch's height: at the top when on, at the bottom
        // when off, and in the middle third while held, whatever the on state.
        const int kh = r.height() / 3;
        const int ky = pressed ? r.top() + kh : on ? r.top() + 1 : r.bottom() - kh;
        p.setBrush(QColor(235, 235, 235));
        p.drawRect(QRect(r.left() + 1, ky, r.width() - 3, kh - 1));
        p.setFont(small);
        p.setPen(oleColor(row_.ForeColor()));
        // The label box under the switch is 4 pixels wider on each side than the switch, so the
        // ".k" text is not clipped by the narrow switch.
        p.drawText(QRect(r.left() - 4, tw(300), r.width() + 8, tw(255)), Qt::AlignHCenter | Qt::AlignTop,
                   QStringLiteral(".%1").arg(k));
    }
}

void SwitchRowView::mousePressEvent(QMouseEvent* e) {
    // held_ keeps the switch the press landed on, so the release goes to that same switch even if
    // the mouse has moved off it; a press outside every switch stores -1.
    held_ = switchAt(e->position().toPoint());
    if (held_ >= 0) row_.press(held_);
}

void SwitchRowView::mouseReleaseEvent(QMouseEvent*) {
    // A release with no switch held does nothing.
    if (held_ >= 0) row_.release(held_);
    held_ = -1;
}

// ---- Thumbwheel ----

ThumbwheelView::ThumbwheelView(Thumbwheel& wheel, QWidget* parent) : QWidget(parent), wheel_(wheel) {
    setFixedSize(tw(1995), tw(555));
    wheel_.onDisplay = [this] { update(); };
}

QRect ThumbwheelView::spinnerRect(int digit, bool up) const {
    // The tens spinner sits at 840 twips and the units spinner at 1500, so each lies over the
    // right end of its 435-twip digit box (420..855 and 1080..1515) and is drawn after it.
    const QRect whole(tw(digit == 0 ? 840 : 1500), tw(60), tw(240), tw(375));
    const int half = whole.height() / 2;
    // With an odd height the extra pixel goes to the lower (down) half.
    return up ? QRect(whole.left(), whole.top(), whole.width(), half)
              : QRect(whole.left(), whole.top() + half, whole.width(), whole.height() - half);
}

void ThumbwheelView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), oleColor(wheel_.BackColor()));
    p.setPen(QColor(80, 80, 80));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRect(tw(300), tw(15), tw(1575), tw(495)), 6, 6);
    QFont capFont = font();
    capFont.setBold(true);
    p.setFont(capFont);
    p.setPen(oleColor(wheel_.ForeColor()));
    p.drawText(QRect(tw(60), tw(60), tw(300), tw(375)), Qt::AlignLeft | Qt::AlignVCenter,
               fromBytes(wheel_.Caption()));
    QFont digitFont("Courier New");
    digitFont.setPointSizeF(14.25);
    digitFont.setBold(true);
    // The tens digit goes in the left box and the units digit in the right box.
    const int digits[2] = {wheel_.tens(), wheel_.units()};
    const int lefts[2] = {420, 1080};
    for (int d = 0; d < 2; ++d) {
        const QRect r(tw(lefts[d]), tw(60), tw(435), tw(375));
        p.setPen(Qt::black);
        p.setBrush(oleColor(0x80000018));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setFont(digitFont);
        p.drawText(r, Qt::AlignCenter, QString::number(digits[d]));
        for (bool up : {true, false}) {
            const QRect s = spinnerRect(d, up);
            p.setBrush(QColor(0xE0, 0xE0, 0xE0));
            p.setPen(QColor(100, 100, 100));
            p.drawRect(s.adjusted(0, 0, -1, -1));
            QPainterPath arrow;
            const QPointF c = QRectF(s).center();
            // Each arrow is a triangle twice h wide and h high, h being a quarter of the spinner's
            // height; the up arrow points up and the down arrow points down.
            const double h = s.height() / 4.0;
            if (up) {
                arrow.moveTo(c.x() - h, c.y() + h / 2);
                arrow.lineTo(c.x() + h, c.y() + h / 2);
                arrow.lineTo(c.x(), c.y() - h / 2);
            } else {
                arrow.moveTo(c.x() - h, c.y() - h / 2);
                arrow.lineTo(c.x() + h, c.y() - h / 2);
                arrow.lineTo(c.x(), c.y() + h / 2);
            }
            arrow.closeSubpath();
            p.fillPath(arrow, Qt::black);
        }
    }
}

void ThumbwheelView::mousePressEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    // Only the first spinner that contains the point counts, so one press moves one digit by one
    // step.
    for (int d = 0; d < 2; ++d)
        for (bool up : {true, false})
            if (spinnerRect(d, up).contains(pos)) {
                if (d == 0)
                    wheel_.stepTens(up ? +1 : -1);
                else
                    wheel_.stepUnits(up ? +1 : -1);
                return;
            }
}

// ---- Front flap ----

FrontFlapView::FrontFlapView(FrontFlap& flap, QWidget* parent) : QWidget(parent), flap_(flap) {
    // Only resized, not fixed: place() later moves the flap along the model's top, and its
    // 770-twip height may reach past the switch area.
    resize(tw(3990), tw(770));
    flap_.onDisplay = [this] { place(); };
    // Called here as well, so the flap starts at the model's position, tooltip and cursor before
    // the model first reports a change.
    place();
}

void FrontFlapView::setProhibited(bool on) {
    prohibited_ = on;
    update();
}

void FrontFlapView::place() {
    // The flap starts 10 twips left of its parent's edge; its vertical position is the model's
    // top, in twips.
    move(tw(-10), tw(flap_.top()));
    setToolTip(fromBytes(flap_.toolTip()));
    setCursor(flap_.enabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

void FrontFlapView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(120, 125, 135));
    g.setColorAt(1, QColor(80, 84, 92));
    p.setPen(QColor(40, 40, 40));
    p.setBrush(g);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    // the handle along the lower edge (what stays in view when the flap is open)
    const QRect handle(width() / 2 - tw(400), height() - tw(100), tw(800), tw(60));
    p.setBrush(QColor(50, 50, 55));
    p.drawRoundedRect(handle, 2, 2);
    if (prohibited_) {
        // The sign sits near the flap's lower edge, 480 twips down in a flap 770 high.
        const QRect sign(tw(1860), tw(480), tw(240), tw(240)); // imgN
        p.setPen(QPen(QColor(220, 0, 0), 2));
        p.setBrush(Qt::white);
        p.drawEllipse(sign);
        p.drawLine(sign.topLeft() + QPoint(3, 3), sign.bottomRight() - QPoint(3, 3));
    }
}

// Each press is handed to the model whether or not flap_.enabled() holds; enabled() only changes
// the cursor here.
void FrontFlapView::mousePressEvent(QMouseEvent*) { flap_.click(); }

// ---- RUN/STOP lamps ----

RunLampView::RunLampView(QWidget* parent) : QWidget(parent) { setFixedSize(tw(600), tw(420)); }

void RunLampView::setRunning(bool on) {
    running_ = on;
    update();
}

void RunLampView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = font();
    f.setPointSizeF(6.5);
    f.setBold(true);
    p.setFont(f);
    const struct {
        const char* text;
        bool lit;
        QColor colour;
        int y;
    } lamps[2] = {{"RUN", running_, QColor(40, 230, 60), tw(40)},
                  {"STOP", !running_, QColor(240, 190, 0), tw(180)}};
    for (const auto& l : lamps) {
        const QRect r(0, l.y, tw(120), tw(120));
        p.setPen(QColor(20, 20, 20));
        p.setBrush(l.lit ? l.colour : l.colour.darker(350));
        p.drawEllipse(r);
        p.setPen(QColor(220, 220, 220));
        // Each label starts 3 pixels right of its lamp, and its box is 3 pixels taller above and
        // below so the text is not cut off at the lamp's height.
        p.drawText(QRect(r.right() + 3, r.top() - 3, tw(450), r.height() + 6),
                   Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(l.text));
    }
}

} // namespace brenvik

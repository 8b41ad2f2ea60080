// The shared painting of the star-delta boards.
#include "simulator/plants/motor_starters/ui/star_delta_board_view.h"

#include "simulator/plants/parts/ui/part_painters.h"

#include <QPainter>

namespace brenvik {

namespace {
constexpr const char* kForceTip = "DClick per forzare cambiamento di Stato";
constexpr const char* kRelayTip = "Click per simulare intervento";
// The pen colour for each placement's blueFrames.
const QColor kBlueFrame(0, 0, 200);
} // namespace

// Hot spots are registered once, from the placement. Buttons get no tip, relays get the click tip,
// and each contactor's box gets the double-click tip; lamps get no hot spot here.
StarDeltaView::StarDeltaView(StarDeltaControl& model, const Placement& placement, QWidget* parent)
    : PlantView(model, placement.design, parent), board_(model), placement_(placement) {
    for (const auto& b : placement.buttons)
        addHotSpot(b.rect, b.element);
    for (const auto& r : placement.relays)
        addHotSpot(r.rect, r.element, QString::fromUtf8(kRelayTip));
    for (const auto& k : placement.contactors)
        addHotSpot(k.contactor, k.element, QString::fromUtf8(kForceTip));
}

void paintStarDeltaSymbol(QPainter& p, const QRectF& r, StarDeltaMotor m) {
    // A stopped motor leaves the symbol box empty.
    if (m == StarDeltaMotor::Stopped) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 90, 0), 2));
    const QRectF s = r.adjusted(2, 2, -2, -2);
    // The box is inset by 2. Star is a Y of three lines from the centre to the top middle and the
    // two bottom corners; delta is the triangle through those same three points.
    if (m == StarDeltaMotor::Star) {
        const QPointF c = s.center();
        p.drawLine(c, QPointF(c.x(), s.top()));
        p.drawLine(c, s.bottomLeft());
        p.drawLine(c, s.bottomRight());
    } else {
        const QPointF pts[3] = {QPointF(s.center().x(), s.top()), s.bottomRight(), s.bottomLeft()};
        p.drawPolygon(pts, 3);
    }
    p.restore();
}

void paintStarDeltaBridge(QPainter& p, const StarDeltaBridge& b) {
    for (int i = 1; i <= 3; ++i) {
        // Rail i is at (railTop + railPitch i)/15; with plant 02's 3060 and 90 that gives 210,
        // 216, 222 units.
        const double y = (b.railTop + b.railPitch * i) / 15.0;
        const double xKm3 = (b.km3Left + 150 * i) / 15.0;
        const double xKm2 = (b.km2Left + 150 * i) / 15.0;
        p.drawLine(QPointF(b.motorRight / 15.0, y), QPointF(xKm2, y));
        p.drawLine(QPointF(xKm3, y), QPointF(xKm3, b.contactorBottom / 15.0));
        p.drawLine(QPointF(xKm2, y), QPointF(xKm2, b.contactorBottom / 15.0));
        p.drawLine(QPointF(xKm3, b.contactorTop / 15.0), QPointF(xKm3, b.feedY / 15.0));
        // KM3's pole i is fed from line wire i % 3 + 1, so poles 1, 2, 3 take line wires 2, 3, 1.
        const double xLine = (b.lineLeft + 150 * (i % 3 + 1)) / 15.0;
        // The three feed lines are offset 3 units apart below feedY so they don't overlap; with
        // plant 02's 1170 they lie at 81, 84, 87 units. The vertical from KM3's top reaches up to
        // 78 and so crosses each of them.
        p.drawLine(QPointF(xKm3, b.feedY / 15.0 + i * 3), QPointF(xLine, b.feedY / 15.0 + i * 3));
        // KM2's poles rise only to starY, where the line after the loop joins pole 1 to pole 3
        // (km2Left + 150 to + 450) into the star point.
        p.drawLine(QPointF(xKm2, b.contactorTop / 15.0), QPointF(xKm2, b.starY / 15.0));
    }
    p.drawLine(QPointF((b.km2Left + 150) / 15.0, b.starY / 15.0),
               QPointF((b.km2Left + 450) / 15.0, b.starY / 15.0));
}

// The paint order decides what covers what. Wiring goes first, then frames, panels, supply and the
// elements, with M1 and paintExtra last, so every element and its name patch lie over the wires.
void StarDeltaView::paintPlant(QPainter& p) {
    paintWiring(p);
    for (const QRectF& f : placement_.blueFrames) {
        p.setPen(QPen(kBlueFrame, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(paint::insideLine(f));
    }
    for (const auto& panel : placement_.panels)
        paint::framedPanel(p, panel.rect, panel.title);
    // Plant 03 passes a null rectangle here, so no supply picture is drawn.
    if (!placement_.supply.isNull()) paint::supply(p, placement_.supply);

    for (const auto& b : placement_.buttons) {
        // Buttons, lamps and relays are looked up by name and may be missing from the board; a
        // null model is drawn at rest (unpressed, unlit, not tripped).
        const PushButton* model = board_.button(b.element);
        paint::pushButton(p, b.rect, b.colour, model && model->pressed());
        paint::label(p, b.labelRect, QString::fromLatin1(b.element));
        paint::addressLabel(p, b.addressRect, b.address, true);
    }
    for (const auto& l : placement_.lamps) {
        const Lamp* model = board_.lamp(l.element);
        paint::lamp(p, l.rect, l.colour, model && model->lit());
        paint::label(p, l.labelRect, QString::fromLatin1(l.element));
        paint::addressLabel(p, l.addressRect, l.address, false);
    }
    for (const auto& r : placement_.relays) {
        const ThermalRelay* model = board_.relay(r.element);
        paint::thermalRelay(p, r.rect, model && model->tripped());
        paint::label(p, r.labelRect, QString::fromLatin1(r.element));
        paint::addressLabel(p, r.addressRect, r.address, true);
    }
    for (std::size_t i = 0; i < placement_.contactors.size(); ++i) {
        const auto& k = placement_.contactors[i];
        // Contactors are taken by position rather than by name, so the placement's order must
        // match the board's index.
        const Contactor& c = board_.contactor(static_cast<int>(i));
        paint::contactor(p, k.contactor, c.showsClosed());
        // The name sits on the wires running into the contactor, between the feed above it and the
        // star point on the contactor's top: a patch of background keeps it legible.
        const QRectF name(k.contactor.left(), k.contactor.top() - 15, k.contactor.width(), 11);
        // The patch is 24 units wide around the name's centre and one unit shorter than the
        // 11-unit name line at top and bottom, so it hides the wires only behind the text.
        p.fillRect(QRectF(name.center().x() - 12, name.top() + 1, 24, name.height() - 2), background());
        paint::label(p, name, QString::fromLatin1(k.element), 7, true);
        paint::coilMarker(p, k.coil, c.coilRed());
        paint::addressLabel(p, QRectF(k.coil.left() - 4, k.coil.bottom() + 2, 26, 11), k.output, false);
        // Dashed link from the coil marker to the auxiliary contact.
        p.setPen(QPen(paint::kWire, 1, Qt::DashLine));
        // The dashed link runs at the coil's mid height, from the coil's right edge to the
        // auxiliary contact's left edge.
        p.drawLine(QPointF(k.coil.right(), k.coil.center().y()), QPointF(k.aux.left(), k.coil.center().y()));
        paint::auxContact(p, k.aux, c.auxClosed());
        // Under the contact, a pixel clear of the contactor on its left and the relay below.
        paint::addressLabel(p, QRectF(k.aux.left() + 2, k.aux.bottom() + 2, 26, 11), k.input, true);
    }
    // M1 shows as running in both star and delta; the symbol beside it tells which.
    paint::motor(p, placement_.motorM1, board_.motorM1() != StarDeltaMotor::Stopped);
    paint::motorName(p, placement_.motorM1, "M1");
    paintStarDeltaSymbol(p, placement_.symbolM1, board_.motorM1());
    paintExtra(p);
}

} // namespace brenvik

// Plant 02's drawing and the shared painting of the star-delta boards.
#include "simulator/plants/basics/ui/plant_02_st_view.h"

#include <QPainter>

namespace brenvik {

namespace {
constexpr const char* kForceTip = "DClick per forzare cambiamento di Stato";
constexpr const char* kRelayTip = "Click per simulare intervento";
const QColor kBlueFrame(0, 0, 200);
} // namespace

// Every button, relay and contactor gets a hot spot under the element name that
// StarDeltaControl::gesture compares. Only relays and contactors carry a hint, and the contactor's
// hot spot covers its body.
StarDeltaView::StarDeltaView(StarDeltaControl& model, const Placement& placement, QWidget* parent)
    : PlantView(model, placement.design, parent), board_(model), placement_(placement) {
    for (const auto& b : placement.buttons)
        addHotSpot(b.rect, b.element);
    for (const auto& r : placement.relays)
        addHotSpot(r.rect, r.element, QString::fromUtf8(kRelayTip));
    for (const auto& k : placement.contactors)
        addHotSpot(k.contactor, k.element, QString::fromUtf8(kForceTip));
}

// Nothing is drawn for Stopped. Star draws three strokes from the centre to the top middle and
// both bottom corners. Delta draws a triangle with its apex at the top middle. save and restore
// keep the pen and antialiasing from reaching later drawing.
void paintStarDeltaSymbol(QPainter& p, const QRectF& r, StarDeltaMotor m) {
    if (m == StarDeltaMotor::Stopped) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 90, 0), 2));
    const QRectF s = r.adjusted(2, 2, -2, -2);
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

// All bridge values are twips, divided by 15 here. Pole i sits 150 twips further right for each i,
// so pole 1 is at left + 150 and pole 3 at left + 450.
void paintStarDeltaBridge(QPainter& p, const StarDeltaBridge& b) {
    for (int i = 1; i <= 3; ++i) {
        const double y = (b.railTop + b.railPitch * i) / 15.0;
        const double xKm3 = (b.km3Left + 150 * i) / 15.0;
        const double xKm2 = (b.km2Left + 150 * i) / 15.0;
        p.drawLine(QPointF(b.motorRight / 15.0, y), QPointF(xKm2, y));
        p.drawLine(QPointF(xKm3, y), QPointF(xKm3, b.contactorBottom / 15.0));
        p.drawLine(QPointF(xKm2, y), QPointF(xKm2, b.contactorBottom / 15.0));
        p.drawLine(QPointF(xKm3, b.contactorTop / 15.0), QPointF(xKm3, b.feedY / 15.0));
        // Line wires are shifted by one: pole 1 joins wire 2, pole 2 joins wire 3 and pole 3 joins
        // wire 1. Each feed runs i * 2 pixels lower so the three horizontals do not overlap.
        const double xLine = (b.lineLeft + 150 * (i % 3 + 1)) / 15.0;
        p.drawLine(QPointF(xKm3, b.feedY / 15.0 + i * 2), QPointF(xLine, b.feedY / 15.0 + i * 2));
        p.drawLine(QPointF(xKm2, b.contactorTop / 15.0), QPointF(xKm2, b.starY / 15.0));
    }
    // One bar at starY joins KM2's three poles.
    p.drawLine(QPointF((b.km2Left + 150) / 15.0, b.starY / 15.0),
               QPointF((b.km2Left + 450) / 15.0, b.starY / 15.0));
}

void StarDeltaView::paintPlant(QPainter& p) {
    // Drawing order sets overlap: the wiring goes first so every later part is painted over it,
    // and paintExtra goes last.
    paintWiring(p);
    for (const QRectF& f : placement_.blueFrames) {
        p.setPen(QPen(kBlueFrame, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(f);
    }
    for (const auto& panel : placement_.panels)
        paint::framedPanel(p, panel.rect, panel.title);
    // The supply is drawn only when its rectangle is set.
    if (!placement_.supply.isNull()) paint::supply(p, placement_.supply);

    for (const auto& b : placement_.buttons) {
        const PushButton* model = board_.button(b.element);
        // An element name the board does not know is drawn released, and lamps and relays likewise
        // unlit and not tripped.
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
        // Contactors are matched by index, not by name, so the placement must list them in the
        // wiring's order; for ST both use KM1, KM3, KM2.
        const Contactor& c = board_.contactor(static_cast<int>(i));
        paint::contactor(p, k.contactor, c.showsClosed());
        // The name sits on the wires running into the contactor: a patch of background keeps it legible.
        const QRectF name(k.contactor.left(), k.contactor.top() - 12, k.contactor.width(), 12);
        // The patch is 24 pixels wide, centred on the name and one pixel inside the 12-pixel band
        // above the contactor.
        p.fillRect(QRectF(name.center().x() - 12, name.top() + 1, 24, name.height() - 2), background());
        paint::label(p, name, QString::fromLatin1(k.element), 7, true);
        paint::coilMarker(p, k.coil, c.coilRed());
        paint::addressLabel(p, QRectF(k.coil.left() - 4, k.coil.bottom() + 2, 26, 11), k.output, false);
        // Dashed link from the coil marker to the auxiliary contact.
        p.setPen(QPen(paint::kWire, 1, Qt::DashLine));
        p.drawLine(QPointF(k.coil.right(), k.coil.center().y()), QPointF(k.aux.left(), k.coil.center().y()));
        paint::auxContact(p, k.aux, c.auxClosed());
        paint::addressLabel(p, QRectF(k.aux.center().x() - 13, k.aux.bottom() + 2, 26, 11), k.input, true);
    }
    // The motor is shown running in both Star and Delta.
    paint::motor(p, placement_.motorM1, board_.motorM1() != StarDeltaMotor::Stopped);
    paint::label(
        p, QRectF(placement_.motorM1.left(), placement_.motorM1.bottom(), placement_.motorM1.width(), 12),
        "M1", 8, true);
    paintStarDeltaSymbol(p, placement_.symbolM1, board_.motorM1());
    paintExtra(p);
}

namespace {

const StarDeltaView::Placement& stPlacement() {
    using paint::ButtonColor;
    // The design size is 5295 by 3735 twips, which gives 353 by 249 pixels.
    static const StarDeltaView::Placement pl{
        QSizeF(5295.0 / 15, 3735.0 / 15),
        {{twips(4080, 150, 795, 1170), "Comandi "}, {twips(2640, 150, 915, 1200), "Segnalaz. "}},
        {twips(2580, 0, 2715, 1395)},
        {
            {"SB1", twips(4560, 330, 300, 270), ButtonColor::Grey, twips(4110, 360, 420, 210),
             twips(4920, 360, 360, 210), "I0.0"},
            {"SB2", twips(4560, 630, 300, 270), ButtonColor::Green, twips(4110, 660, 420, 210),
             twips(4920, 660, 360, 210), "I0.1"},
            {"SB3", twips(4560, 930, 300, 270), ButtonColor::Red, twips(4110, 960, 420, 210),
             twips(4920, 960, 360, 210), "I0.6"},
        },
        {
            {"HL1", twips(2700, 360, 225, 225), paint::kLampYellow, twips(2980, 360, 420, 225),
             twips(3420, 370, 360, 210), "Q0.6"},
            {"HL2", twips(2700, 600, 225, 225), paint::kLampBlue, twips(2980, 600, 420, 225),
             twips(3420, 610, 360, 210), "Q0.3"},
            {"HL3", twips(2700, 840, 225, 225), paint::kLampGreen, twips(2980, 840, 420, 225),
             twips(3420, 850, 360, 210), "Q0.4"},
            {"HL4", twips(2700, 1080, 225, 225), paint::kLampGreen, twips(2980, 1080, 420, 225),
             twips(3420, 1090, 360, 210), "Q0.5"},
        },
        {{"FR", twips(480, 2160, 600, 330), twips(1110, 2160, 300, 165), twips(1110, 2330, 390, 165),
          "I0.5"}},
        {
            {"KM1", twips(480, 1560, 600, 480), twips(60, 1620, 240, 150), twips(1140, 1560, 240, 390),
             "Q0.0", "I0.2"},
            {"KM3", twips(2040, 1560, 600, 480), twips(1620, 1620, 240, 150), twips(2700, 1560, 240, 390),
             "Q0.2", "I0.3"},
            {"KM2", twips(3480, 1560, 600, 480), twips(3120, 1620, 240, 150), twips(4140, 1560, 240, 390),
             "Q0.1", "I0.4"},
        },
        twips(480, 60, 600, 420),
        twips(480, 2580, 600, 600),
        twips(1140, 2760, 300, 300),
    };
    return pl;
}

} // namespace

StView::StView(ST& model, QWidget* parent) : StarDeltaView(model, stPlacement(), parent) {}

void StView::paintWiring(QPainter& p) {
    p.save();
    p.setPen(QPen(paint::kWire, 1.5));
    // Three phases from the supply through KM1 and FR into the motor.
    for (int i = 1; i <= 3; ++i) {
        // For poles 1 to 3, x is 42, 52 and 62 pixels. The three segments join the supply bottom
        // (480) to KM1's top (1560), KM1's bottom (2040) to FR's top (2160), and FR's bottom
        // (2490) to just below the motor's top (2580).
        const double x = (480 + 150 * i) / 15.0;
        p.drawLine(QPointF(x, 480 / 15.0), QPointF(x, 1560 / 15.0));
        p.drawLine(QPointF(x, 2040 / 15.0), QPointF(x, 2160 / 15.0));
        p.drawLine(QPointF(x, 2490 / 15.0), QPointF(x, 2600 / 15.0));
    }
    // The bridge values are twips for this board's layout.
    paintStarDeltaBridge(p, {1080, 3060, 90, 2040, 3480, 480, 1560, 2040, 1400, 1470});
    p.restore();
}

PlantView* makePlant02View(Controllo_Processo& model, QWidget* parent) {
    // static_cast does no check, so the model passed in must really be an ST.
    return new StView(static_cast<ST&>(model), parent);
}

} // namespace brenvik

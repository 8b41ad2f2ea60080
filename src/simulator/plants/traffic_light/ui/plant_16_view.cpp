// Plant 16 view: a road with a zebra crossing, the vehicle light (red, yellow, green), the
// pedestrian light (standing red figure, walking green figure), the corner marks "SV" and "SP",
// and the panel "Chiamata Pedoni" with the call buttons SB2 (left) and SB1 (right).
#include "simulator/plants/traffic_light/ui/plant_16_view.h"

#include "simulator/plants/framework/ui/plant_view.h"
#include "simulator/plants/parts/ui/part_painters.h"
#include "simulator/plants/traffic_light/core/plant_16_semaf1.h"

#include <QPainterPath>

#include <cmath>

namespace brenvik {

namespace {

// Laid out to the window's closed client area (440 x 166): the strip below the road holds the
// window's check box and buttons.
const QRectF kRoad{0, 70, 290, 56};
const QRectF kCrossing{120, 70, 60, 56};
const QRectF kVehicleHousing{70, 2, 28, 64};
const QRectF kPedestrianHousing{204, 12, 28, 52};
const QRectF kPanel{302, 16, 130, 110};
const QRectF kSb2{318, 44, 34, 34};
const QRectF kSb1{382, 44, 34, 34};
const QColor kRoadGrey{110, 110, 115};
const QColor kHousing{70, 70, 70};
const QColor kPedRed{240, 30, 30};
const QColor kPedGreen{30, 210, 70};

// A standing figure (red lamp) or a walking one (green lamp) drawn on a round lamp face.
void pedestrianLamp(QPainter& p, const QRectF& r, const QColor& colour, bool lit, bool walking) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QColor face = lit ? QColor(25, 25, 25) : QColor(45, 45, 45);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(face);
    p.drawEllipse(r);
    const QColor figure = lit ? colour : QColor::fromHsv(colour.hsvHue(), colour.hsvSaturation() / 2, 80);
    p.setPen(QPen(figure, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(figure);
    const QPointF c = r.center();
    const qreal u = r.width() / 10;
    p.drawEllipse(QPointF(c.x(), c.y() - 3 * u), u * 0.9, u * 0.9);
    p.drawLine(QPointF(c.x(), c.y() - 2 * u), QPointF(c.x(), c.y() + u));
    if (walking) {
        p.drawLine(QPointF(c.x(), c.y() - u), QPointF(c.x() + 2 * u, c.y() + 0.2 * u));
        p.drawLine(QPointF(c.x(), c.y() - u), QPointF(c.x() - 2 * u, c.y() - 0.2 * u));
        p.drawLine(QPointF(c.x(), c.y() + u), QPointF(c.x() + 2 * u, c.y() + 3.5 * u));
        p.drawLine(QPointF(c.x(), c.y() + u), QPointF(c.x() - 1.6 * u, c.y() + 3.5 * u));
    } else {
        p.drawLine(QPointF(c.x(), c.y() - u), QPointF(c.x() + 1.2 * u, c.y() + 1.2 * u));
        p.drawLine(QPointF(c.x(), c.y() - u), QPointF(c.x() - 1.2 * u, c.y() + 1.2 * u));
        p.drawLine(QPointF(c.x(), c.y() + u), QPointF(c.x() + 0.8 * u, c.y() + 3.5 * u));
        p.drawLine(QPointF(c.x(), c.y() + u), QPointF(c.x() - 0.8 * u, c.y() + 3.5 * u));
    }
    p.restore();
}

void cornerMark(QPainter& p, const QPointF& centre, const QColor& colour, const QString& text) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    constexpr qreal kRadius = 9;
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(colour);
    p.drawEllipse(centre, kRadius, kRadius);
    // The letters a blank pixel inside the ring, allowing half a pixel for placing them on whole
    // pixels.
    const QRectF ink = paint::fitType(p, text, 6, true, [&](const QRectF& glyphs) {
        return std::hypot(glyphs.width() / 2 + 1.5, glyphs.height() / 2 + 1.5) <= kRadius - 0.5;
    });
    p.setPen(Qt::black);
    p.drawText(QPointF(std::round(centre.x() - ink.center().x()), std::round(centre.y() - ink.center().y())),
               text);
    p.restore();
}

class Plant16View : public PlantView {
public:
    Plant16View(ctr_Semaf1& s, QWidget* parent) : PlantView(s, QSizeF(440, 166), parent), s_(s) {
        addHotSpot(kSb2, "SB2");
        addHotSpot(kSb1, "SB1");
    }

private:
    void paintPlant(QPainter& p) override {
        // Road with kerbs and the zebra crossing (seven white stripes).
        p.fillRect(kRoad, kRoadGrey);
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(kRoad.topLeft(), kRoad.topRight());
        p.drawLine(kRoad.bottomLeft(), kRoad.bottomRight());
        p.setPen(QPen(QColor(240, 240, 240), 1, Qt::DashLine));
        p.drawLine(QPointF(kRoad.left(), kRoad.center().y()),
                   QPointF(kCrossing.left() - 6, kRoad.center().y()));
        p.drawLine(QPointF(kCrossing.right() + 6, kRoad.center().y()),
                   QPointF(kRoad.right(), kRoad.center().y()));
        const qreal stripe = kCrossing.height() / 14;
        for (int i = 0; i < 7; ++i)
            p.fillRect(
                QRectF(kCrossing.left(), kCrossing.top() + stripe * (2 * i + 0.5), kCrossing.width(), stripe),
                Qt::white);

        // Vehicle light: HL1 red, HL2 yellow, HL3 green.
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(kHousing);
        p.drawRoundedRect(kVehicleHousing, 4, 4);
        p.fillRect(QRectF(kVehicleHousing.center().x() - 2, kVehicleHousing.bottom(), 4,
                          kRoad.top() - kVehicleHousing.bottom()),
                   kHousing);
        const QColor vehicle[3] = {paint::kLampRed, paint::kLampYellow, paint::kLampGreen};
        for (int i = 0; i < 3; ++i) {
            const QRectF lamp(kVehicleHousing.left() + 5, kVehicleHousing.top() + 3 + i * 20, 18, 18);
            paint::lamp(p, lamp, vehicle[i], s_.hl(i + 1).lit());
            paint::label(p, QRectF(kVehicleHousing.left() - 34, lamp.top() + 1, 30, 16),
                         QStringLiteral("HL%1").arg(i + 1), 7, true);
        }

        // Pedestrian light: HL4 red standing figure, HL5 green walking figure.
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(kHousing);
        p.drawRoundedRect(kPedestrianHousing, 4, 4);
        for (int i = 0; i < 2; ++i) {
            const QRectF lamp(kPedestrianHousing.left() + 3, kPedestrianHousing.top() + 3 + i * 24.5, 22, 22);
            pedestrianLamp(p, lamp, i == 0 ? kPedRed : kPedGreen, s_.hl(4 + i).lit(), i == 1);
            paint::label(p, QRectF(kPedestrianHousing.right() + 4, lamp.top() + 3, 30, 16),
                         QStringLiteral("HL%1").arg(4 + i), 7, true);
        }

        cornerMark(p, QPointF(kCrossing.left() - 10, kRoad.top() - 12), QColor(255, 220, 0),
                   QStringLiteral("SV"));
        cornerMark(p, QPointF(kCrossing.right() + 10, kRoad.bottom() + 12), QColor(0, 200, 255),
                   QStringLiteral("SP"));

        // Call buttons.
        paint::framedPanel(p, kPanel, QStringLiteral("Chiamata Pedoni"));
        const struct {
            const QRectF& r;
            const PushButton& button;
            const char* name;
            const char* address;
        } buttons[] = {{kSb2, s_.sb2(), "SB2", "I0.0"}, {kSb1, s_.sb1(), "SB1", "I0.1"}};
        for (const auto& b : buttons) {
            paint::pushButton(p, b.r, paint::ButtonColor::Red, b.button.pressed());
            paint::label(p, QRectF(b.r.left() - 4, b.r.bottom() + 2, b.r.width() + 8, 14), b.name, 8, true);
            paint::addressLabel(p, QRectF(b.r.left() + 2, b.r.bottom() + 18, 30, 14), b.address, true);
        }
    }

    ctr_Semaf1& s_;
};

} // namespace

PlantView* makePlant16View(Controllo_Processo& model, QWidget* parent) {
    return new Plant16View(static_cast<ctr_Semaf1&>(model), parent);
}

} // namespace brenvik

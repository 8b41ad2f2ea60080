// Plant 01 view: supply feeding KM1 (first and third phase crossed) and KM2 (straight), the
// thermal relay and the motor, the auxiliary contacts, the lamp panel "Segnalazioni " and the
// button panel "Comandi ".
#include "simulator/plants/motor_starters/ui/plant_01_view.h"

#include "common/ui/text_qt.h"
#include "simulator/plants/framework/ui/plant_view.h"
#include "simulator/plants/motor_starters/core/plant_01_inv.h"
#include "simulator/plants/motor_starters/ui/control_panel.h"
#include "simulator/plants/parts/ui/part_painters.h"

namespace brenvik {

namespace {

const QRectF kSupply{40, 2, 130, 24};
const QRectF kKm1{20, 62, 64, 36};
const QRectF kKm2{126, 62, 64, 36};
const QRectF kRelay{73, 128, 64, 26};
const QRectF kMotor{81, 170, 48, 44};
const QRectF kAux1{212, 40, 20, 34};
const QRectF kAux2{212, 130, 20, 34};
const QRectF kLampPanel{262, 10, 120, 220};
const QRectF kButtonPanel{392, 10, 120, 220};
constexpr qreal kLampTop = 30;
constexpr qreal kLampStep = 40;
constexpr qreal kButtonTop = 34;
constexpr qreal kButtonStep = 50;
// Both contactors join on the relay's phases just under them, so that only the relay's three
// wires run on down, clear of the contactors' coils and addresses.
constexpr qreal kJoinY = 103;

qreal phaseX(const QRectF& r, int i) { return r.left() + r.width() / 4 * i; }

class Plant01View : public PlantView {
public:
    Plant01View(INV& inv, QWidget* parent) : PlantView(inv, QSizeF(520, 240), parent), inv_(inv) {
        const QString force = QStringLiteral("D.Click per forzare cambiamento di stato");
        addHotSpot(kKm1, "KM1", force);
        addHotSpot(kKm2, "KM2", force);
        addHotSpot(kRelay, "FR", QStringLiteral("Click per simulare intervento"));
        const char* buttons[] = {"SB2", "SB1", "SB3", "SB4"};
        for (int i = 0; i < 4; ++i)
            addHotSpot(buttonRect(i), buttons[i]);
    }

private:
    static QRectF lampRect(int i) {
        return {kLampPanel.left() + 12, kLampPanel.top() + kLampTop + kLampStep * i - 12, 24, 24};
    }
    static QRectF buttonRect(int i) {
        return {kButtonPanel.left() + 12, kButtonPanel.top() + kButtonTop + kButtonStep * i - 14, 28, 28};
    }

    void paintContactor(QPainter& p, const QRectF& r, const Contactor& k, const char* name,
                        const char* address) {
        paint::contactor(p, r, k.showsClosed());
        // The name plate sits over the wires that drop into the contactor, below the bus lines.
        const QRectF plate(r.center().x() - 15, r.top() - 14, 30, 13);
        p.fillRect(plate, background());
        paint::label(p, plate, name, 8, true);
        // Coil and address under the contactor, below the line where both contactors join.
        const QRectF coil(r.right() - 14, kJoinY + 6, 12, 10);
        paint::coilMarker(p, coil, k.coilRed());
        paint::addressLabel(p, QRectF(coil.left() - 32, coil.top() - 2, 28, 14), address, false);
    }

    void paintPlant(QPainter& p) override {
        paint::supply(p, kSupply);
        p.setPen(QPen(paint::kWire, 2));
        const qreal busY[3] = {32, 38, 44};
        for (int i = 1; i <= 3; ++i) {
            // Supply phase i down to its bus line, then to both contactors (KM1 with 1 and 3
            // crossed).
            p.drawLine(QPointF(phaseX(kSupply, i), kSupply.bottom()),
                       QPointF(phaseX(kSupply, i), busY[i - 1]));
            p.drawLine(QPointF(phaseX(kKm1, 1), busY[i - 1]), QPointF(phaseX(kKm2, 3), busY[i - 1]));
            const int crossed = 4 - i;
            p.drawLine(QPointF(phaseX(kKm1, crossed), busY[i - 1]),
                       QPointF(phaseX(kKm1, crossed), kKm1.top()));
            p.drawLine(QPointF(phaseX(kKm2, i), busY[i - 1]), QPointF(phaseX(kKm2, i), kKm2.top()));
            // Both contactors join on the relay's phases.
            const qreal joinY = kJoinY;
            p.drawLine(QPointF(phaseX(kKm1, i), kKm1.bottom()), QPointF(phaseX(kKm1, i), joinY));
            p.drawLine(QPointF(phaseX(kKm2, i), kKm2.bottom()), QPointF(phaseX(kKm2, i), joinY));
            p.drawLine(QPointF(phaseX(kKm1, i), joinY), QPointF(phaseX(kKm2, i), joinY));
            p.drawLine(QPointF(phaseX(kRelay, i), joinY), QPointF(phaseX(kRelay, i), kRelay.top()));
            p.drawLine(QPointF(phaseX(kRelay, i), kRelay.bottom()),
                       QPointF(kMotor.center().x() + (i - 2) * 10, kMotor.top() + 4));
        }
        paintContactor(p, kKm1, inv_.km1(), "KM1", "Q0.0");
        paintContactor(p, kKm2, inv_.km2(), "KM2", "Q0.1");
        paint::thermalRelay(p, kRelay, inv_.fr().tripped());
        paint::label(p, QRectF(kRelay.left() - 24, kRelay.top(), 22, kRelay.height()), QStringLiteral("FR"),
                     8, true);
        paint::addressLabel(p, QRectF(kRelay.right() + 4, kRelay.top() + 6, 28, 14), QStringLiteral("I0.5"),
                            true);
        paint::motor(p, kMotor, inv_.motorRunning());
        paint::label(p, QRectF(kMotor.right() + 4, kMotor.center().y() - 8, 50, 16),
                     fromBytes(inv_.caption()), 9, true);

        const struct {
            const QRectF& r;
            const Contactor& k;
            const char* name;
            const char* address;
        } aux[] = {{kAux1, inv_.km1(), "KM1", "I0.0"}, {kAux2, inv_.km2(), "KM2", "I0.4"}};
        for (const auto& a : aux) {
            paint::auxContact(p, a.r, a.k.auxClosed());
            paint::label(p, QRectF(a.r.left() - 8, a.r.top() - 15, 36, 14), a.name, 8, true);
            paint::addressLabel(p, QRectF(a.r.left() - 4, a.r.bottom() + 3, 28, 14), a.address, true);
        }

        // Lamps, top to bottom HL1 .. HL5.
        paintLampPanel(p, kLampPanel, QStringLiteral("Segnalazioni "),
                       {{inv_.hl(1).lit(), paint::kLampYellow, "HL1", "Q0.5"},
                        {inv_.hl(2).lit(), paint::kLampBlue, "HL2", "Q0.2"},
                        {inv_.hl(3).lit(), paint::kLampGreen, "HL3", "Q0.3"},
                        {inv_.hl(4).lit(), paint::kLampGreen, "HL4", "Q0.4"},
                        {inv_.hl(5).lit(), paint::kLampRed, "HL5", "Q0.6"}},
                       lampRect, {QRectF(4, 4, 30, 16), QRectF(40, 5, 30, 14)});

        // Buttons, top to bottom SB2 (forward), SB1 (stop), SB3 (reverse), SB4 (emergency).
        paintButtonPanel(p, kButtonPanel, QStringLiteral("Comandi "),
                         {{inv_.sb2().pressed(), paint::ButtonColor::Green, "SB2", "I0.2"},
                          {inv_.sb1().pressed(), paint::ButtonColor::Grey, "SB1", "I0.1"},
                          {inv_.sb3().pressed(), paint::ButtonColor::Green, "SB3", "I0.3"},
                          {inv_.sb4().pressed(), paint::ButtonColor::Red, "SB4", "I0.6"}},
                         buttonRect, {QRectF(4, -1, 36, 16), QRectF(40, 6, 30, 14)});
    }

    INV& inv_;
};

} // namespace

PlantView* makePlant01View(Controllo_Processo& model, QWidget* parent) {
    return new Plant01View(static_cast<INV&>(model), parent);
}

} // namespace brenvik

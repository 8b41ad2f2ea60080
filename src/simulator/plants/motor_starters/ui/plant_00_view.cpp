// Plant 00 view: supply, line contactor, thermal relay and motor on the left, auxiliary contact,
// then the lamp panel "Segnalaz. " and the button panel "Comandi ".
#include "simulator/plants/motor_starters/ui/plant_00_view.h"

#include "common/ui/text_qt.h"
#include "simulator/plants/framework/ui/plant_view.h"
#include "simulator/plants/motor_starters/core/plant_00_km.h"
#include "simulator/plants/motor_starters/ui/control_panel.h"
#include "simulator/plants/parts/ui/part_painters.h"

namespace brenvik {

namespace {

// The power circuit a few pixels off the left edge, clear of the names "KM" and "FR" beside it.
const QRectF kSupply{24, 4, 72, 26};
// The contactor, relay and supply share the same left edge and width, so the three phase wires
// drop straight between them. The pieces stack downward: supply 4..30, contactor 40..80, relay
// 92..122, motor 132..182.
const QRectF kContactor{24, 40, 72, 40};
// The coil marker sits right of the contactor, at x 104, with its address Q0.0 drawn under it.
const QRectF kCoil{104, 54, 12, 12};
const QRectF kRelay{24, 92, 72, 30};
const QRectF kMotor{32, 132, 56, 50};
// The auxiliary contact stands between the power circuit and the lamp panel, which starts at x
// 200.
const QRectF kAux{160, 52, 22, 40};
const QRectF kLampPanel{200, 12, 110, 180};
const QRectF kButtonPanel{320, 12, 110, 180};
// Row centres lie kRowTop + kRowStep*i below a panel's top, at 32, 84 and 136, so the third row
// centres at 148 in the view and its element still fits inside the 180-high panels.
constexpr qreal kRowTop = 32;
constexpr qreal kRowStep = 52;

class Plant00View : public PlantView {
public:
    // The view keeps a reference to the model, which must outlive it. Button hot spots are added
    // in the drawing order SB2, SB1, SB3, so the hot spot over row i carries the name of the
    // button painted there; this list and the painted list must change together.
    Plant00View(KM& km, QWidget* parent) : PlantView(km, QSizeF(440, 205), parent), km_(km) {
        addHotSpot(kContactor, "KM", QStringLiteral("DbClick per forzare apertura"));
        addHotSpot(kRelay, "FR", QStringLiteral("Click per simulare intervento"));
        const char* buttons[] = {"SB2", "SB1", "SB3"};
        for (int i = 0; i < 3; ++i)
            addHotSpot(buttonRect(i), buttons[i]);
    }

private:
    // This returns a 28-square centred on the row's centre, so row 0 of the lamp panel is (214,
    // 30, 28, 28); buttonRect does the same with a 30-square, hence its 15.
    static QRectF lampRect(int i) {
        return {kLampPanel.left() + 14, kLampPanel.top() + kRowTop + kRowStep * i - 14, 28, 28};
    }
    static QRectF buttonRect(int i) {
        return {kButtonPanel.left() + 12, kButtonPanel.top() + kRowTop + kRowStep * i - 15, 30, 30};
    }

    void paintPlant(QPainter& p) override {
        // Power circuit: supply, contactor, relay, motor.
        paint::supply(p, kSupply);
        p.setPen(QPen(paint::kWire, 2));
        for (int i = 1; i <= 3; ++i) {
            // The phase wires run at the quarter points of the 72-wide supply, x 42, 60 and 78.
            // The last segment bends toward the motor centre at x 60 and ends at 48, 60 and 72.
            const qreal x = kSupply.left() + kSupply.width() / 4 * i;
            p.drawLine(QPointF(x, kSupply.bottom()), QPointF(x, kContactor.top()));
            p.drawLine(QPointF(x, kContactor.bottom()), QPointF(x, kRelay.top()));
            p.drawLine(QPointF(x, kRelay.bottom()),
                       QPointF(kMotor.center().x() + (i - 2) * 12, kMotor.top() + 4));
        }
        paint::contactor(p, kContactor, km_.km().showsClosed());
        // The names KM and FR go in the 20-pixel strip left of the power circuit.
        paint::label(p, QRectF(0, kContactor.top(), 20, kContactor.height()), QStringLiteral("KM"), 8, true);
        paint::coilMarker(p, kCoil, km_.km().coilRed());
        paint::addressLabel(p, QRectF(kCoil.left() - 6, kCoil.bottom() + 3, 28, 14), QStringLiteral("Q0.0"),
                            false);
        paint::thermalRelay(p, kRelay, km_.fr().tripped());
        paint::label(p, QRectF(0, kRelay.top(), 20, kRelay.height()), QStringLiteral("FR"), 8, true);
        paint::addressLabel(p, QRectF(kRelay.right() + 6, kRelay.top() + 8, 28, 14), QStringLiteral("I0.3"),
                            true);
        paint::motor(p, kMotor, km_.motorRunning());
        paint::label(p, QRectF(kMotor.right() + 4, kMotor.center().y() - 8, 50, 16), fromBytes(km_.caption()),
                     9, true);

        // Auxiliary contact of KM.
        paint::auxContact(p, kAux, km_.km().auxClosed());
        paint::label(p, QRectF(kAux.left() - 6, kAux.top() - 18, 34, 16), QStringLiteral("KMa"), 8, true);
        paint::addressLabel(p, QRectF(kAux.left() - 3, kAux.bottom() + 4, 28, 14), QStringLiteral("I0.2"),
                            true);

        // Lamps, top to bottom HL1 (yellow, Q0.3), HL2 (blue, Q0.1), HL3 (green, Q0.2).
        paintLampPanel(p, kLampPanel, QStringLiteral("Segnalaz. "),
                       {{km_.hl1().lit(), paint::kLampYellow, "HL1", "Q0.3"},
                        {km_.hl2().lit(), paint::kLampBlue, "HL2", "Q0.1"},
                        {km_.hl3().lit(), paint::kLampGreen, "HL3", "Q0.2"}},
                       lampRect, {QRectF(4, -2, 34, 16), QRectF(6, 15, 30, 14)});

        // Buttons, top to bottom SB2 (start, I0.1), SB1 (stop, I0.0), SB3 (emergency, I0.4).
        paintButtonPanel(p, kButtonPanel, QStringLiteral("Comandi "),
                         {{km_.sb2().pressed(), paint::ButtonColor::Green, "SB2", "I0.1"},
                          {km_.sb1().pressed(), paint::ButtonColor::Grey, "SB1", "I0.0"},
                          {km_.sb3().pressed(), paint::ButtonColor::Red, "SB3", "I0.4"}},
                         buttonRect, {QRectF(6, -1, 40, 16), QRectF(10, 16, 30, 14)});
    }

    KM& km_;
};

} // namespace

// The model must really be a KM, because static_cast does not check it.
PlantView* makePlant00View(Controllo_Processo& model, QWidget* parent) {
    return new Plant00View(static_cast<KM&>(model), parent);
}

} // namespace brenvik

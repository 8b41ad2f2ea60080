// Plant 13's drawing.
#include "simulator/plants/mixers/ui/plant_13_mis4_view.h"

#include "simulator/plants/mixers/ui/mixer_painters.h"
#include "simulator/plants/parts/ui/part_painters.h"

namespace brenvik {

using namespace mixpaint;
using paint::addressLabel;
using paint::label;

namespace {

// kMotor[0] is M1 beside pump P1. kMotor[1] is M2 under the tank, driving the mixer. Each is also
// its FR hot spot.
const QRectF kMotor[2] = {tw(1500, 120, 480, 420), tw(2700, 2760, 480, 420)};
const QRectF kSB1 = tw(3780, 360, 270, 270);
const QRectF kSB2 = tw(4260, 360, 270, 270);
// Selector and mushroom two pixels higher than their row, clear of their names over the panel's
// edge.
const QRectF kSelector = tw(3780, 870, 360, 300);
const QRectF kMushroom = tw(4620, 870, 300, 300);
const QRectF kSB3 = tw(3780, 1620, 270, 270);
// Product k's line centre: k = 0 gives 780 and k = 3 gives 2760 twips.
double lineY(int k) { return 780 + 660 * k; } // centre of product k's suction line
// The box spans 120 twips above to 135 twips below lineY(k). It is drawn as the product's letter
// and is also its hot spot.
QRectF productLabel(int k) { return tw(60, 660 + 660 * k, 195, 255); }

// Lamps in output order: HL0, HL1, HL2, HL6, HL3, HL4, HL5, HL7, HL8.
struct LampPlace {
    const char* name;
    QColor colour;
    // Upper left corner of the lamp, in twips.
    double x, y;
};
// The array index is the lampLit() index, so index 3 is HL6, not HL3.
const LampPlace kLamps[9] = {
    {"HL0", paint::kLampRed, 4260, 1560},    {"HL1", paint::kLampRed, 4260, 1800},
    {"HL2", paint::kLampGreen, 3720, 2280},  {"HL6", paint::kLampBlue, 4440, 2280},
    {"HL3", paint::kLampGreen, 3720, 2475},  {"HL4", paint::kLampGreen, 3720, 2670},
    {"HL5", paint::kLampGreen, 4440, 2475},  {"HL7", paint::kLampYellow, 4440, 2670},
    {"HL8", paint::kLampYellow, 3720, 2865},
};

} // namespace

Misc4View::Misc4View(ctr_Mis4& model, QWidget* parent)
    : PlantView(model, QSizeF(5235.0 / 15, 3915.0 / 15), parent), ms_(model) {
    const QString trip = QString::fromUtf8("Click per simulare intervento Termico");
    addHotSpot(kMotor[0], "FR1", trip);
    addHotSpot(kMotor[1], "FR2", trip);
    const QString missing = QString::fromUtf8("Click per simulare mancanza prodotto");
    for (int k = 0; k < 4; ++k)
        addHotSpot(productLabel(k), std::string(1, static_cast<char>('A' + k)), missing);
    addHotSpot(kSB1, "SB1");
    addHotSpot(kSB2, "SB2");
    addHotSpot(kSB3, "SB3");
    addHotSpot(kSelector, "SA");
    addHotSpot(kMushroom, "SB4", QString::fromUtf8("Emergenza Esterna"));
}

void Misc4View::paintPlant(QPainter& p) {
    // Tank, liquid, mixer and the level micro-switches.
    tank(p, QRectF(2280, 960, 1335, 1755), ctr_Mis4::kLiquidBase, ms_.tank().height());
    // The shaft bottom is 2760/15 = 184 pixels, the top of kMotor[1].
    mixer(p, tw(2400, 2280, 1095, 375), ms_.mixerPhase(), 2760.0 / 15);
    motor(p, kMotor[1], ms_.motorPicture(1));
    label(p, tw(3240, 2760, 360, 150), "M2", 6, true);
    label(p, tw(3240, 2940, 360, 150), "KM2", 6);
    label(p, tw(3000, 3240, 300, 150), "FR2", 6);
    // Closed while M2's relay has not tripped.
    contactSymbol(p, tw(3180, 2880, 165, 315), !ms_.relayTripped(1));
    // Mark tops from SL0 at the bottom (2580) up to SL4 (1080).
    const double markTop[5] = {2580, 2220, 1860, 1500, 1080};
    const std::string in = ms_.statoIngressi();
    // One-based positions in statoIngressi(): SL0 reads character 7, SL1 character 2, and so on.
    // The string needs at least seven characters while switchesShown() holds.
    const int switchChar[5] = {7, 2, 3, 4, 5};
    for (int n = 0; n < 5; ++n) {
        // Before the switches are shown, SL0 is lit and the rest use the design colour.
        // Afterwards, a switch is lit when its character is '0' and dark otherwise.
        const QColor colour = !ms_.switchesShown() ? (n == 0 ? kLevelLit : kLevelDesign)
                              : in[static_cast<std::size_t>(switchChar[n] - 1)] == '0' ? kLevelLit
                                                                                       : kLevelDark;
        levelMark(p, tw(2100, markTop[n], 255, 75), colour);
        label(p, tw(1680, markTop[n] - 60, 390, 180), QStringLiteral("SL%1").arg(n), 5);
    }
    wrappedLabel(p, tw(60, 3300, 1395, 435), QString::fromUtf8("Capacità Max Serbatoio 160 litri"));

    // Suction network: each product's line, then the shared collector and connector on top.
    const SuctionPipes s = ms_.suction();
    for (int k = 0; k < 4; ++k) {
        const double y = lineY(k);
        // Two segments, one on each side of the valve, which spans 540 to 900.
        pipe(p, {tp(255, y), tp(540, y)}, s.line[static_cast<std::size_t>(k)]);
        pipe(p, {tp(900, y), tp(1140, y)}, s.line[static_cast<std::size_t>(k)]);
        const QRectF mark = tw(660, y - 480, 200, 200);
        valve(p, tw(540, y - 120, 360, 240), ms_.valvePicture(k), false, mark);
        valveMark(p, mark, ms_.valveOpen(k));
        label(p, tw(360, y - 480, 300, 180), QStringLiteral("YV%1").arg(k + 1), 5);
        const QRectF lr = productLabel(k);
        p.fillRect(lr, ms_.labelHeld(k) ? QColor(255, 0, 0) : QColor(255, 255, 225));
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(paint::insideLine(lr)); // whole at the window's left edge
        label(p, lr, QString(QChar('A' + k)), 7, true);
    }
    for (int j = 0; j < 3; ++j)
        pipe(p, {tp(1140, lineY(j + 1)), tp(1140, lineY(j))}, s.collector[static_cast<std::size_t>(j)]);
    // The top line at 780 continues to the pump's left edge at 1560.
    pipe(p, {tp(1140, lineY(0)), tp(1560, lineY(0))}, s.toPump);

    // Pump P1 with motor M1, the flow transducer and the delivery line into the tank.
    p.save();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(255, 255, 0));
    // The circle's centre at y = 780 lies on lineY(0), where the suction enters.
    p.drawEllipse(tw(1560, 600, 360, 360));
    p.restore();
    label(p, tw(1560, 600, 360, 360), "P1", 7, true);
    motor(p, kMotor[0], ms_.motorPicture(0));
    label(p, tw(1080, 0, 420, 150), "KM1 M1", 5);
    label(p, tw(1020, 360, 240, 150), "FR1", 5);
    contactSymbol(p, tw(1260, 180, 165, 315), !ms_.relayTripped(0));
    const bool delivery = ms_.deliveryFull();
    // Leaves the pump's right edge at 780, climbs to 480, crosses to 2880 and ends at 940, just
    // above the tank top at 960.
    pipe(p, {tp(1920, 780), tp(2160, 780), tp(2160, 480), tp(2880, 480), tp(2880, 940)}, delivery);
    if (delivery) jet(p, tp(2880, 960), 21); // down to the litres' box
    valueBox(p, tw(2700, 1320, 435, 255), QString::number(ms_.tank().litres()));
    // The flow transducer's box on the delivery line, its pulse lamp in it.
    label(p, tw(2400, 120, 360, 150), "BF", 5);
    p.save();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(212, 208, 200));
    // A grey box with a 30-twip margin around the pulse lamp drawn next.
    p.drawRect(paint::insideLine(tw(2430, 270, 300, 300)));
    p.restore();
    pulseLamp(p, tw(2460, 300, 240, 240), ms_.fillLine().pulse);
    valueBox(p, tw(2820, 150, 435, 255), QString::number(ms_.fillLine().delivered)); // over the line

    // Gravity drain through YV5.
    const bool drain = ms_.drainFull();
    // The drain leaves the tank bottom at 960 + 1755 = 2715 and runs left toward YV5.
    pipe(p, {tp(2400, 2715), tp(2400, 3060), tp(2100, 3060)}, drain);
    pipe(p, {tp(1620, 3060), tp(300, 3060)}, drain);
    // No mark is passed, since YV5's mark is drawn below the valve rather than over it, so no stem
    // is drawn.
    valve(p, tw(1680, 2940, 360, 240), ms_.drainPicture());
    // Valve index 4 is YV5, after the four product valves 0..3.
    valveMark(p, tw(1740, 3420, 200, 200), ms_.valveOpen(4));
    label(p, tw(1980, 3300, 780, 150), "Scarico YV5", 5);

    // Analog level.
    paint::framedPanel(p, tw(3660, 3120, 1515, 420), "");
    label(p, tw(3690, 3180, 240, 255), "AI", 6, true);
    valueBox(p, tw(3960, 3180, 600, 255), QString::fromStdString(ms_.analogText()));
    label(p, tw(4620, 3180, 480, 255), "Volt", 6);

    // Commands, maintenance and lamps.
    paint::framedPanel(p, tw(3660, 150, 1515, 1170), "Comandi");
    paint::pushButton(p, kSB1, paint::ButtonColor::Green, ms_.buttonPressed(0));
    paint::pushButton(p, kSB2, paint::ButtonColor::Red, ms_.buttonPressed(1));
    label(p, tw(3720, 660, 420, 150), "SB1", 5);
    label(p, tw(4200, 660, 420, 150), "SB2", 5);
    paint::selector(p, kSelector, ms_.selectorOn());
    label(p, tw(3660, 765, 300, 120), "OFF", 4);
    label(p, tw(3990, 765, 300, 120), "ON", 4);
    label(p, tw(3780, 1170, 360, 150), "SA", 5);
    mushroom(p, kMushroom, ms_.mushroomHeld());
    // Closed while the emergency is not latched.
    contactSymbol(p, tw(4980, 870, 120, 300), !ms_.emergencyLatched());
    label(p, tw(4560, 1170, 420, 150), "SB4", 5);
    paint::framedPanel(p, tw(3660, 1440, 1515, 600), "Manutenzione");
    paint::pushButton(p, kSB3, paint::ButtonColor::Grey, ms_.buttonPressed(2));
    label(p, tw(3720, 1905, 360, 120), "SB3", 5);
    paint::framedPanel(p, tw(3660, 2160, 1515, 930), "Segnalazioni");
    for (int i = 0; i < 9; ++i) {
        const LampPlace& l = kLamps[i];
        paint::lamp(p, tw(l.x, l.y, 180, 180), l.colour, ms_.lampLit(i));
        label(p, tw(l.x + 210, l.y, 330, 180), l.name, 5);
    }
}

PlantView* makePlant13View(Controllo_Processo& model, QWidget* parent) {
    // The cast is unchecked: a model that is not a ctr_Mis4 gives undefined behaviour.
    return new Misc4View(static_cast<ctr_Mis4&>(model), parent);
}

} // namespace brenvik

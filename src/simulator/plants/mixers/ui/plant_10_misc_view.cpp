// Plant 10's drawing.
#include "simulator/plants/mixers/ui/plant_10_misc_view.h"

#include "simulator/plants/mixers/ui/mixer_painters.h"
#include "simulator/plants/parts/ui/part_painters.h"

namespace brenvik {

using namespace mixpaint;
using paint::addressLabel;
using paint::label;

namespace {

const QRectF kMotor[4] = {tw(1200, 360, 480, 420), tw(3120, 360, 480, 420), tw(3780, 2280, 480, 420),
                          tw(2160, 3120, 420, 480)};
// SA1 at the top of the command column, then the four manual selectors, 600 twips apart from 1440.
constexpr double kManualTop = 1440;
constexpr double kManualStep = 600;
const QRectF kSelector[5] = {tw(4920, 120, 420, 360), tw(4980, kManualTop + 120, 420, 300),
                             tw(4980, kManualTop + kManualStep + 120, 420, 300),
                             tw(4980, kManualTop + 2 * kManualStep + 120, 420, 300),
                             tw(4980, kManualTop + 3 * kManualStep + 120, 420, 300)};
const QRectF kSB1 = tw(5820, 360, 300, 300);
const QRectF kSB2 = tw(5820, 780, 300, 300);
const QRectF kTransducer = tw(1800, 0, 1215, 735);
const QColor kHlColour[8] = {paint::kLampGreen,  paint::kLampGreen,  paint::kLampBlue,   paint::kLampRed,
                             paint::kLampYellow, paint::kLampYellow, paint::kLampYellow, paint::kLampYellow};

} // namespace

MiscelaView::MiscelaView(ctr_Misc& model, QWidget* parent)
    : PlantView(model, QSizeF(6150.0 / 15, 4995.0 / 15), parent), ml_(model) {
    const QString trip = QString::fromUtf8("Click per simulare intervento Relè Termico");
    for (int i = 0; i < 4; ++i)
        addHotSpot(kMotor[i], "FR" + std::to_string(i + 1), trip);
    for (int i = 0; i < 5; ++i)
        addHotSpot(kSelector[i], "SA" + std::to_string(i + 1));
    addHotSpot(kSB1, "SB1");
    addHotSpot(kSB2, "SB2");
    addHotSpot(kTransducer, "BL", QString::fromUtf8("Click per visualizzare tabella di stoto I"));
    addValueSpinner(tw(600, 2280, 660, 270), "UpDown1", MixTemperature::kSetPointMin,
                    MixTemperature::kSetPointMax);
    addHotSpot(tw(4860, 60, 1260, 1080), "", QString::fromUtf8("Distributore Aria"));
}

void MiscelaView::paintPlant(QPainter& p) {
    // Tank and liquid (the liquid behind everything else).
    tank(p, QRectF(1740, 1260, 1335, 1755), ctr_Misc::kLiquidBase, ml_.tank().height());
    valueBox(p, tw(2220, 1680, 435, 255), QString::number(ml_.tank().litres()));
    // On one line under the tank's left half, over M4's input address.
    label(p, tw(0, 3120, 2130, 180), QString::fromUtf8("Capacità Max Serbatoio 160 litri"), 6);

    // Product lines: from the supply through the valve and the pump down into the tank.
    for (int line = 0; line < 2; ++line) {
        const bool full = ml_.lineFull(line);
        const bool left = line == 0;
        const double x0 = left ? 0 : 4680;    // supply end
        const double xv = left ? 720 : 3600;  // valve
        const double xp = left ? 1200 : 3120; // pump
        const double xt = left ? 1860 : 2940; // into the tank
        pipe(p, {tp(x0, 960), tp(left ? xv : xv + 360, 960)}, full);
        pipe(p, {tp(left ? xv + 360 : xv, 960), tp(xp + 240, 960), tp(xp + 240, 780)}, full);
        // Out of the pump's lower side, under the level transducer's panel, down into the tank.
        pipe(p, {tp(left ? xp + 390 : xp + 90, 810), tp(xt, 810), tp(xt, 1240)}, full);
        valve(p, tw(xv, 840, 360, 240), ml_.valvePicture(line));
        valveMark(p, tw(left ? 840 : 3720, 1320, 255, 255), ml_.valveOpen(line));
        motor(p, kMotor[line], ml_.motorPicture(line));
        if (full) jet(p, tp(xt, 1260), 40);
        const QString n = QString::number(line + 1);
        // Relay and contactor labels beside the pump, clear of its caption.
        const double side = left ? xp - 480 : xp + 660;
        // YV1 beside its mark, clear of the thermostat below; YV2 under its mark.
        const double yvX = left ? xv + 390 : xv;
        const double yvY = left ? 1320 : 1605;
        label(p, tw(yvX, yvY, 480, 150), "YV" + n, 6);
        addressLabel(p, tw(yvX, yvY + 165, 330, 165), left ? "Q0.5" : "Q0.6", false);
        label(p, tw(xp - 120, 120, 720, 180), "KM" + n + " M" + n + " P" + n, 6);
        addressLabel(p, tw(side, 60, 330, 180), left ? "Q0.0" : "Q0.1", false);
        label(p, tw(side, 300, 360, 180), "FR" + n, 6);
        addressLabel(p, tw(side, 465, 330, 180), left ? "I0.2" : "I0.3", true); // over the valve's head
        // Flow transducer: pulse lamp and litres delivered.
        const double xl = line == 0 ? 240 : 4320;
        label(p, tw(xl - 60, 240, 420, 180), "BF" + n, 6);
        addressLabel(p, tw(xl - 30, 420, 330, 180), line == 0 ? "I0.0" : "I0.1", true);
        pulseLamp(p, tw(xl, 660, 240, 240), ml_.fillLine(line).pulse);
        valueBox(p, tw(line == 0 ? 120 : 4260, 1260, 435, 255),
                 QString::number(ml_.fillLine(line).delivered));
    }
    label(p, tw(0, 1080, 720, 180), "Prodotto 1", 6);
    label(p, tw(3960, 1080, 720, 180), "Prodotto 2", 6);

    // Drain: tank bottom, YV3, pump P3, out.
    const bool drain = ml_.drainFull();
    pipe(p, {tp(3075, 2820), tp(3240, 2820)}, drain);
    pipe(p, {tp(3600, 2820), tp(4020, 2820), tp(4020, 2700)}, drain);
    pipe(p, {tp(4260, 2490), tp(4740, 2490), tp(4740, 2940)}, drain);
    const QRectF yv3Mark = tw(3360, 2400, 255, 255);
    valve(p, tw(3240, 2700, 360, 240), ml_.valvePicture(2), false, yv3Mark);
    valveMark(p, yv3Mark, ml_.valveOpen(2));
    motor(p, kMotor[2], ml_.motorPicture(2));
    label(p, tw(3660, 2085, 720, 150), "KM3 M3 P3", 6); // clear of the running motor's arrows
    addressLabel(p, tw(4380, 1920, 330, 150), "Q0.2", false);
    label(p, tw(4320, 2580, 300, 150), "FR3", 6);
    addressLabel(p, tw(4260, 2760, 330, 150), "I0.6", true);
    // Off the tank's right wall.
    label(p, tw(3135, 2100, 270, 150), "YV3", 6);
    addressLabel(p, tw(3120, 2250, 330, 150), "Q0.7", false);

    // Steam: YV4 into the tank bottom.
    const bool steam = ml_.steamOn();
    pipe(p, {tp(4740, 3180), tp(3600, 3180)}, steam, kSteam);
    pipe(p, {tp(3240, 3180), tp(2700, 3180), tp(2700, 3015)}, steam, kSteam);
    valve(p, tw(3240, 3060, 360, 240),
          steam ? MixerControl::ValvePicture::Flowing : MixerControl::ValvePicture::Closed, true);
    valveMark(p, tw(3360, 3390, 200, 200), steam); // its glow clear of the frame's title below
    if (steam) jet(p, tp(2700, 2990), -20, kSteam.darker(130));
    // Clear of the frame of the manual commands on the right.
    label(p, tw(3600, 3330, 780, 150), "YV4 Vapore", 6);
    addressLabel(p, tw(4410, 3330, 330, 150), "Q0.3", false);

    // Mixer on its shaft, motor M4 below the tank.
    mixer(p, tw(1860, 2580, 1095, 375), ml_.mixerPhase(), 3120.0 / 15);
    motor(p, kMotor[3], ml_.motorPicture(3));
    // Under the steam pipe that runs beside the motor into the tank.
    label(p, tw(2640, 3270, 600, 150), "KM4 M4", 6);
    addressLabel(p, tw(2640, 3435, 330, 150), "Q0.4", false); // clear of the frame's title below
    addressLabel(p, tw(1740, 3360, 330, 150), "I1.0", true);

    // Level transducer with its code and, while held, its code table.
    paint::framedPanel(p, kTransducer, "");
    valueBox(p, tw(1860, 60, 360, 225), levelCodeText(ml_.levelCodeShown()));
    const char* names[3] = {"Min", "1/2", "Max"};
    for (int i = 0; i < 3; ++i) {
        label(p, tw(2265 + 240 * i, 30, 240, 150), names[i], 5);
        levelMark(p, tw(2295 + 240 * i, 210, 180, 120), levelLampColour(ml_.levelCodeShown(), i));
    }
    addressLabel(p, tw(2220, 420, 330, 150), "I0.4", true);
    addressLabel(p, tw(2610, 420, 330, 150), "I0.5", true);

    // Thermostat.
    paint::framedPanel(p, tw(420, 1800, 1035, 1275), "Termostato ");
    label(p, tw(480, 2070, 900, 150), "Set Point:", 6);
    valueBox(p, tw(740, 2700, 435, 255), QString::fromStdString(plainNumber(ml_.temperature().shown())),
             true);
    label(p, tw(1180, 2700, 240, 255), QString::fromUtf8("°C"), 6);
    paint::lamp(p, tw(495, 2700, 210, 210), QColor(255, 0, 0), ml_.thermostatClosed());
    label(p, tw(60, 2520, 300, 180), "BT", 6);
    addressLabel(p, tw(60, 2760, 330, 180), "I0.7", true);
    thermometer(p, tw(1500, 1500, 180, 1380), ml_.temperature().shown());

    // Analog values.
    paint::framedPanel(p, tw(2340, 3720, 1860, 1020), "Segnali Analogici");
    const char* rows[3][2] = {{"AIW0", "Livello"}, {"AIW2", "Temper."}, {"AIW4", "Set Temp."}};
    for (int i = 0; i < 3; ++i) {
        const double y = 3960 + 240 * i;
        label(p, tw(2400, y, 480, 210), rows[i][0], 6);
        label(p, tw(2880, y, 660, 210), rows[i][1], 6);
        valueBox(p, tw(3600, y, 480, 210), QString::fromStdString(ml_.analogText(i)));
    }

    // Lamps.
    paint::framedPanel(p, tw(420, 3720, 1860, 1230), "Segnalazioni");
    // Two columns, each lamp with its name and address, inside the frame.
    for (int i = 0; i < 8; ++i) {
        const double x = 420 + (i < 4 ? 60 : 960);
        const double y = 3720 + 240 * (1 + i % 4);
        paint::lamp(p, tw(x, y, 210, 210), kHlColour[i], ml_.lampLit(i));
        label(p, tw(x + 225, y, 300, 210), QStringLiteral("HL%1").arg(i + 1), 6);
        addressLabel(p, tw(x + 525, y + 15, 330, 180), QStringLiteral("Q1.%1").arg(i), false);
    }

    // Commands: SA1 with the automatic start and stop, then the manual selectors.
    paint::framedPanel(p, tw(4860, 60, 1260, 1080), "");
    paint::selector(p, kSelector[0], ml_.selectorOn(0));
    label(p, tw(4860, 480, 240, 150), "M", 6);
    label(p, tw(5160, 480, 240, 150), "A", 6);
    label(p, tw(4860, 660, 540, 150), "SA1", 6);
    addressLabel(p, tw(4950, 840, 330, 150), "I1.1", true);
    paint::pushButton(p, kSB1, paint::ButtonColor::Green, ml_.buttonPressed(0));
    paint::pushButton(p, kSB2, paint::ButtonColor::Red, ml_.buttonPressed(1));
    label(p, tw(5400, 360, 420, 150), "SB1", 6);
    label(p, tw(5400, 780, 420, 150), "SB2", 6);
    addressLabel(p, tw(5460, 540, 330, 150), "I1.2", true);
    addressLabel(p, tw(5460, 960, 330, 150), "I1.3", true);
    paint::framedPanel(p, tw(4860, kManualTop - 120, 1260, 4 * kManualStep + 120), "Comandi Man.");
    const char* manual[4] = {"Carico P1", "Carico P2", "Scarico", "Agit.-Vapore"};
    for (int i = 1; i < 5; ++i) {
        const double base = kManualTop + kManualStep * (i - 1);
        paint::selector(p, kSelector[i], ml_.selectorOn(i));
        label(p, tw(4920, base, 300, 120), "OFF", 5);
        label(p, tw(5160, base, 300, 120), "ON", 5);
        label(p, tw(5400, base + 130, 660, 150), QStringLiteral("SA%1").arg(i + 1), 6);
        addressLabel(p, tw(5430, base + 285, 330, 150), QStringLiteral("I1.%1").arg(i + 3), true);
        label(p, tw(4860, base + 450, 1260, 120), manual[i - 1], 5);
    }

    // The transducer's code table on top of everything while the mouse is held on it.
    if (ml_.codeTableShown()) codeTable(p, 1740, 420, "I0.4", "I0.5");
}

PlantView* makePlant10View(Controllo_Processo& model, QWidget* parent) {
    return new MiscelaView(static_cast<ctr_Misc&>(model), parent);
}

} // namespace brenvik

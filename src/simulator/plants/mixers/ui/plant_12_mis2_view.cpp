// Plant 12's drawing.
#include "simulator/plants/mixers/ui/plant_12_mis2_view.h"

#include "simulator/plants/mixers/ui/mixer_painters.h"
#include "simulator/plants/parts/ui/part_painters.h"

namespace brenvik {

using namespace mixpaint;
using paint::addressLabel;
using paint::label;

namespace {

using Picture = MixerControl::ValvePicture;
using Motor = MixerControl::MotorPicture;

const QRectF kPump[2] = {tw(1260, 120, 480, 420), tw(2820, 120, 480, 420)};
// The same rectangle frames the level code panel and is the "BL" hot spot, so a click anywhere on
// the panel reaches the model.
const QRectF kLevelPanel = tw(60, 1320, 1275, 735);
// Shared by the "LIV" hot spot and the tank's litres box, so the clickable area always matches the
// drawn box.
const QRectF kLitres = tw(2100, 1320, 435, 255);
// Each of these rectangles is used both for a hot spot in the constructor and for its drawing in
// paintPlant, so moving one moves both together.
const QRectF kMushroom = tw(3540, 1440, 300, 300);
const QRectF kSelector = tw(3060, 1920, 360, 300);
const QRectF kSB11 = tw(3660, 1980, 270, 270);
const QRectF kSB10 = tw(4140, 1980, 270, 270);
// SB2..SB9: left column SB2, SB4, SB6, SB8; right column SB3, SB5, SB7, SB9.
QRectF manualButton(int n) { // n = 2..9
    // Two buttons per row: n = 2 or 3 gives row 0, and n = 8 or 9 gives row 3.
    const int row = (n - 2) / 2;
    // Odd n goes to the right column. For n = 7 this gives row 2 on the right, at (5700, 2280)
    // twips.
    const bool right = (n % 2) == 1;
    // Rows are 300 twips apart for 240-twip buttons, leaving a 60-twip gap. An n outside 2..9
    // falls outside the four rows.
    return tw(right ? 5700 : 4980, 1680 + 300 * row, 240, 240);
}
// Indexed by lamp i, which is labelled HL(i+1) and lit by ml_.lampLit(i).
const QColor kHlColour[8] = {paint::kLampGreen,  paint::kLampGreen, paint::kLampGreen, paint::kLampGreen,
                             paint::kLampYellow, paint::kLampBlue,  paint::kLampBlue,  paint::kLampRed};

} // namespace

Misc2View::Misc2View(ctr_Mis2& model, QWidget* parent)
    : PlantView(model, QSizeF(6135.0 / 15, 3375.0 / 15), parent), ml_(model) {
    addHotSpot(kMushroom, "SB1", QString::fromUtf8("Emergenza Esterna"));
    addHotSpot(kSelector, "SA");
    addHotSpot(kSB11, "SB11");
    addHotSpot(kSB10, "SB10");
    // Registers SB2..SB9 at the same rectangles the manual-button loop in paintPlant draws.
    for (int n = 2; n <= 9; ++n)
        addHotSpot(manualButton(n), "SB" + std::to_string(n));
    addHotSpot(kLevelPanel, "BL", QString::fromUtf8("Click per visualizzare tabella di stoto I"));
    addHotSpot(kLitres, "LIV");
    // The whole automatic-command frame is registered with an empty name after the four controls
    // it encloses, so it overlaps the mushroom, the selector, SB11 and SB10.
    addHotSpot(tw(3000, 1320, 1575, 1095), "", QString::fromUtf8("Distributore Aria"));
}

void Misc2View::paintPlant(QPainter& p) {
    // The outline is passed in twips, not through tw(), because tank() takes twips. The liquid is
    // drawn first so that everything else lies over it.
    tank(p, QRectF(1620, 1020, 1335, 1755), ctr_Mis2::kLiquidBase, ml_.tank().height());
    // The shaft bottom is 2820/15 = 188 pixels, the top edge of the M3 motor drawn next.
    mixer(p, tw(1740, 2340, 1095, 375), ml_.mixerPhase(), 2820.0 / 15);
    // Only the running or stopped picture is chosen here, from mixerOn().
    motor(p, tw(2040, 2820, 480, 420), ml_.mixerOn() ? Motor::Running : Motor::Stopped);
    label(p, tw(1620, 2880, 360, 150), "M3", 6, true);
    label(p, tw(1620, 3060, 360, 150), "KM3", 6);

    for (int line = 0; line < 2; ++line) {
        const bool full = ml_.lineFull(line);
        const bool left = line == 0;
        const double x0 = left ? 0 : 4560;
        const double xv = left ? 720 : 3360;
        const double xp = left ? 1260 : 2820;
        const double xt = left ? 1740 : 2400;
        pipe(p, {tp(x0, 660), tp(left ? xv : xv + 360, 660)}, full);
        pipe(p, {tp(left ? xv + 360 : xv, 660), tp(xp + 240, 660), tp(xp + 240, 540)}, full);
        // The delivery line leaves the pump at y = 330, from x = 1740 on the left or 2820 on the
        // right. It turns at xt and ends at 1000, just above the tank top at 1020.
        pipe(p, {tp(left ? xp + 480 : xp, 330), tp(xt, 330), tp(xt, 1000)}, full);
        // The same mark is passed to valve() so the valve's stem reaches it.
        const QRectF mark = tw(left ? 840 : 3480, 240, 255, 255);
        valve(p, tw(xv, 540, 360, 240), ml_.valvePicture(line), false, mark);
        valveMark(p, mark, ml_.valveOpen(line));
        motor(p, kPump[line], ml_.pumpOn(line) ? Motor::Running : Motor::Stopped);
        // The jet starts at the tank's top edge, 1020 twips.
        if (full) jet(p, tp(xt, 1020), 17); // down to the litres' box
        const QString n = QString::number(line + 1);
        label(p, tw(xv - 120, 840, 600, 150), "Prodotto " + n, 5);
        label(p, tw(left ? 660 : 3300, 0, 600, 180), "KM" + n + " M" + n + " P" + n, 5);
        // Each valve's name on the far side of its mark from the pump, each transducer's name on
        // the outer side of its pulse lamp.
        label(p, tw(left ? 495 : 3780, 240, 300, 150), "YV" + n, 6);
        // Above the product line, its glow clear of the pipe.
        pulseLamp(p, tw(left ? 300 : 4020, 360, 240, 240), ml_.fillLine(line).pulse);
        label(p, tw(left ? 0 : 4260, 360, 300, 150), "BF" + n, 6);
        valueBox(p, tw(left ? 180 : 3960, 1020, 435, 255), QString::number(ml_.fillLine(line).delivered));
    }

    // The litres in the tank over the inflowing jets.
    valueBox(p, kLitres, QString::number(ml_.tank().litres()));

    // Gravity drain through YV3 and the steam line through YV4.
    const bool drain = ml_.drainFull();
    // The drain starts at the tank bottom (1020 + 1755 = 2775), drops to 2940 and runs to the
    // valve's left edge at 3420.
    pipe(p, {tp(2520, 2775), tp(2520, 2940), tp(3420, 2940)}, drain);
    // Resumes at the valve's right edge, 3420 + 360 = 3780.
    pipe(p, {tp(3780, 2940), tp(4500, 2940)}, drain);
    const QRectF yv3Mark = tw(3540, 2520, 255, 255);
    // The drain valve's picture comes from drainPicture(), while its mark follows valveOpen(2).
    valve(p, tw(3420, 2820, 360, 240), ml_.drainPicture(), false, yv3Mark);
    valveMark(p, yv3Mark, ml_.valveOpen(2));
    label(p, tw(3840, 3060, 720, 150), "YV3 Scarico", 6);
    const bool steam = ml_.steamOn();
    pipe(p, {tp(180, 2940), tp(1020, 2940)}, steam, kSteam);
    pipe(p, {tp(1380, 2940), tp(1500, 2940), tp(1500, 2760)}, steam, kSteam);
    const QRectF yv4Mark = tw(1140, 2520, 255, 255);
    // The steam valve is drawn only as flowing or closed, from steamOn(), never as merely open.
    valve(p, tw(1020, 2820, 360, 240), steam ? Picture::Flowing : Picture::Closed, true, yv4Mark);
    valveMark(p, yv4Mark, steam);
    // The negative length draws the steam jet the other way from the falling product jets.
    if (steam) jet(p, tp(1680, 2700), -25, QColor(150, 150, 150));
    label(p, tw(180, 2700, 720, 150), "YV4 Vapore", 6);

    // Level code panel and the analog level.
    paint::framedPanel(p, kLevelPanel, "");
    // Read once, so the code box and all three lamps show the same value within one paint.
    const std::optional<int> code = ml_.levelCodeShown();
    valueBox(p, tw(120, 1380, 360, 225), levelCodeText(code));
    label(p, tw(540, 1380, 360, 150), "BL1", 5);
    label(p, tw(900, 1380, 360, 150), "BL2", 5);
    const char* names[3] = {"Min", "1/2", "Max"};
    for (int i = 0; i < 3; ++i) {
        // Lamp columns are 390 twips apart, starting at 120.
        label(p, tw(120 + 390 * i, 1650, 360, 150), names[i], 5);
        levelMark(p, tw(210 + 390 * i, 1830, 180, 120), levelLampColour(code, i));
    }
    paint::framedPanel(p, tw(60, 2040, 1275, 375), "");
    label(p, tw(90, 2100, 240, 255), "AI", 6, true);
    valueBox(p, tw(360, 2100, 540, 255), QString::fromStdString(ml_.analogText()));
    label(p, tw(930, 2100, 360, 255), "Volt", 6);

    // Lamps.
    paint::framedPanel(p, tw(4620, 150, 1515, 1245), "Segnalazioni");
    for (int i = 0; i < 8; ++i) {
        const double x = i < 4 ? 4680 : 5400;
        // Four rows 255 twips apart. For i = 5: x = 5400, y = 330 + 255 = 585.
        const double y = 330 + 255 * (i % 4);
        paint::lamp(p, tw(x, y, 210, 210), kHlColour[i], ml_.lampLit(i));
        label(p, tw(x + 240, y, 420, 210), QStringLiteral("HL%1").arg(i + 1), 6);
    }

    // Automatic commands: emergency, selector, start and stop.
    paint::framedPanel(p, tw(3000, 1320, 1575, 1095), "");
    paint::framedPanel(p, tw(3060, 1380, 900, 420), "");
    label(p, tw(3090, 1440, 300, 150), "SB1", 6);
    // The contact is drawn closed while the emergency is not latched.
    contactSymbol(p, tw(3360, 1440, 120, 300), !ml_.emergencyLatched());
    mushroom(p, kMushroom, ml_.mushroomHeld());
    paint::selector(p, kSelector, ml_.selectorOn());
    label(p, tw(3000, 1800, 150, 150), "M", 5);
    label(p, tw(3330, 1800, 150, 150), "A", 5);
    label(p, tw(3060, 2220, 360, 150), "SA", 5);
    paint::pushButton(p, kSB11, paint::ButtonColor::Green, ml_.buttonPressed(0));
    paint::pushButton(p, kSB10, paint::ButtonColor::Red, ml_.buttonPressed(1));
    label(p, tw(3600, 2250, 420, 150), "SB11", 5);
    label(p, tw(4080, 2250, 420, 150), "SB10", 5);

    // Manual push buttons.
    paint::framedPanel(p, tw(4620, 1440, 1515, 1515), "Comandi Manuali");
    for (int n = 2; n <= 9; ++n) {
        const QRectF r = manualButton(n);
        // Even n (left column) is green and odd n (right column) is red.
        paint::pushButton(p, r, n % 2 == 0 ? paint::ButtonColor::Green : paint::ButtonColor::Red,
                          ml_.buttonPressed(n));
        // The name is 20 pixels wide and ends 2 pixels left of its button.
        label(p, QRectF(r.left() - 22, r.top(), 20, r.height()), QStringLiteral("SB%1").arg(n), 5);
    }

    // What the mouse shows while held: the capacity caption, the level code table.
    if (ml_.capacityShown()) {
        // The caption is painted last with its own pale fill, so it covers the tank and jets under
        // it.
        const QRectF r = tw(1560, 1920, 1395, 435);
        p.fillRect(r, QColor(255, 255, 225));
        label(p, r, QString::fromUtf8("Capacità Max Serbatoio 160 litri"), 6);
    }
    // Drawn after everything else so the table lies on top.
    if (ml_.codeTableShown()) codeTable(p, 1560, 1140, "TL1", "TL2");
}

PlantView* makePlant12View(Controllo_Processo& model, QWidget* parent) {
    // The cast is unchecked: a model that is not a ctr_Mis2 gives undefined behaviour.
    return new Misc2View(static_cast<ctr_Mis2&>(model), parent);
}

} // namespace brenvik

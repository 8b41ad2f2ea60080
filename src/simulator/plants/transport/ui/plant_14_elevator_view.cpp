// Plant 14's drawing.
#include "simulator/plants/transport/ui/plant_14_elevator_view.h"

#include "simulator/plants/parts/ui/part_painters.h"
#include "simulator/plants/transport/ui/transport_paint.h"

#include <QPainter>

namespace brenvik {

using transport::tw;
using transport::vbColour;

namespace {

// kBright and kDark are the lit and unlit fills of the door switch bars SQ5 and SQ6, drawn last in
// the door view.
const QColor kBright(0, 255, 0);
const QColor kDark(0, 128, 0);
// Marks the active line of the SA1 legend and, on the cabin panel, the numeral of the floor where
// the cabin stands.
const QColor kRed(255, 0, 0);
// In twips, like every coordinate here. The door view's rectangles, the photocell hot spot and the
// load spinner are all offset from this corner, so moving it moves the pictures and their click
// areas together.
constexpr double kDoorX = 3240, kDoorY = 2820; // the door view's corner

// Landing panels from the top: third floor (k = 3) at 960 down to the ground floor at 4560.
constexpr double kLandingTop[4] = {4560, 3360, 2160, 960}; // by floor k
// Indexed by floor k like kLandingTop. The same string is the hot-spot key in the constructor and
// the key paintPlant passes to buttonPressed, so the two uses must stay equal.
const char* const kLandingButton[4] = {"SB1", "SB2", "SB3", "SB4"};
// Cabin panel rows: Stop, then third floor down to the ground floor.
const char* const kCabinButton[5] = {"SB9", "SB8", "SB7", "SB6", "SB5"}; // imgPC(0..4)
// Indexed like kCabinButton: i = 0..3 are the floors T, 1, 2, 3 and i = 4 is Stop. A floor row's
// index is therefore its floor number, which paintPlant relies on when it calls atFloor(i).
const char* const kCabinLabel[5] = {"T", "1", "2", "3", "Stop"};
// Offsets below the panel's top at 960, with the smaller offset higher up. Stop (i = 4, 300) is
// the top row and T (i = 0, 1500) the bottom one; for example, T's button sits at y = 960 + 1500 =
// 2460 twips, which is 164 pixels.
constexpr double kCabinRowTop[5] = {1500, 1200, 900, 600, 300};

// tw divides by 15, so the selector is 4800 / 15 = 320 pixels from the left and 480 / 15 = 32
// pixels square. The constructor's hot spot and paintPlant's dial share this rectangle.
const QRectF kSelector = tw(4800, 1080, 480, 480);
// kSu and kGiu both serve as the hot spot and as the jog button's face, so the click area and the
// picture coincide.
const QRectF kSu = tw(1620, 60, 495, 255);
const QRectF kGiu = tw(1620, 360, 495, 255);
const QRectF kOpen = tw(5160, 1980, 495, 315);  // cmdOpen: closes the doors
const QRectF kClose = tw(5160, 2340, 495, 315); // cmdClose: opens them
// The bottom 435 twips of kOpening (both end at kDoorY + 1515), where the dotted beam at kDoorY +
// 1260 is drawn.
const QRectF kPhotocell = tw(kDoorX + 660, kDoorY + 1080, 1095, 435);
// Split by upperHalf and lowerHalf into the "UpD1+" and "UpD1-" hot spots, the same halves on
// which spinner() draws the up and down arrows.
const QRectF kLoadSpinner = tw(kDoorX + 300, kDoorY + 600, 240, 300);
// The door opening: the leaves slide into the walls on either side, where the load cell, the
// photocell lamp, the call indicator and the door switches stand.
const QRectF kOpening = tw(kDoorX + 660, kDoorY + 180, 1095, 1335);

// The button sits 300 twips below its panel's top, under the lamp at top + 30. For example, k = 3
// gives tw(1320, 1260, 255, 255).
QRectF landingButton(int k) { return tw(1320, kLandingTop[k] + 300, 255, 255); }
// Row i of the cabin panel, with the same top as that row's label and lamp in paintPlant.
QRectF cabinButton(int i) { return tw(3600, 960 + kCabinRowTop[i], 255, 255); }

// A flat, always enabled button with no caption. While pressed it is drawn sunk and its arrow is
// green.
void jog(QPainter& p, const QRectF& r, Qt::ArrowType a, bool pressed) {
    transport::commandButton(p, r, "", true, pressed);
    transport::arrow(p, r, a, pressed ? QColor(0, 160, 0) : Qt::black);
}

} // namespace

// The drawing is 5835 × 5535 twips, i.e. 389 × 369 pixels. Hot-spot keys are the strings
// paintPlant later passes to buttonPressed and jogPressed.
ElevatorView::ElevatorView(ctr_Ascensore& model, QWidget* parent)
    : PlantView(model, QSizeF(5835.0 / 15, 5535.0 / 15), parent), ms_(model) {
    // One call button per landing, floors 0..3.
    for (int k = 0; k < 4; ++k)
        addHotSpot(landingButton(k), kLandingButton[k]);
    for (int i = 0; i < 5; ++i)
        addHotSpot(cabinButton(i), kCabinButton[i]);
    addHotSpot(kSelector, "SA1");
    addHotSpot(kSu, "cmdSu", QString::fromUtf8("Salita"));
    addHotSpot(kGiu, "cmdGiu", QString::fromUtf8("Discesa"));
    addHotSpot(kOpen, "cmdOpen", QString::fromUtf8("Chiudi Porte"));
    addHotSpot(kClose, "cmdClose", QString::fromUtf8("Apri Porte"));
    addHotSpot(kPhotocell, "B1", QString::fromUtf8("Click Per simulare intevento Fotocellula"));
    // The spinner's upper half raises the load and its lower half lowers it, keyed "UpD1+" and
    // "UpD1-".
    addHotSpot(transport::upperHalf(kLoadSpinner), "UpD1+");
    addHotSpot(transport::lowerHalf(kLoadSpinner), "UpD1-");
}

// Painted back to front: each later shape covers the earlier ones, so the order of the sections
// below matters where they overlap.
void ElevatorView::paintPlant(QPainter& p) {
    using paint::label;
    p.setRenderHint(QPainter::Antialiasing);

    // Building, shaft and floor lines.
    p.fillRect(tw(150, 780, 1050, 4755), QColor(235, 230, 215));
    // The shaft sits 30 twips inside the building on each side.
    p.fillRect(tw(180, 780, 990, 4755), QColor(200, 200, 205));
    p.setPen(QPen(Qt::black, 1.2));
    for (double y : {1800.0, 3000.0, 4200.0, 5400.0})
        p.drawLine(transport::tp(180, y), transport::tp(1140, y));

    // Hoist: motor, direction arrows, ropes, cabin and counterweight.
    paint::motor(p, tw(300, 240, 480, 480), ms_.motorRunning());
    // Each direction arrow is drawn only while the model reports it.
    if (ms_.upArrow()) transport::arrow(p, tw(860, 300, 240, 240), Qt::UpArrow, QColor(0, 160, 0));
    if (ms_.downArrow()) transport::arrow(p, tw(840, 420, 240, 240), Qt::DownArrow, QColor(0, 160, 0));
    p.setPen(QPen(Qt::black, 1));
    // The rope runs from the shaft's top at 780 to the cabin's top, so it lengthens as cabinTop
    // grows and the cabin goes down.
    p.drawLine(transport::tp(900, 780), transport::tp(900, ms_.cabinTop()));
    p.drawLine(transport::tp(360, 780), transport::tp(360, ms_.counterweightTop()));
    p.setBrush(QColor(170, 170, 190));
    // The cabin, 810 twips tall, hangs from cabinTop. The counterweight below hangs from its own
    // top.
    p.drawRect(tw(660, ms_.cabinTop(), 510, 810));
    p.setBrush(QColor(90, 90, 90));
    p.drawRect(tw(210, ms_.counterweightTop(), 300, 480));

    // Motor panel with the hoist jog buttons.
    paint::framedPanel(p, tw(1200, 0, 975, 675), "");
    // KM1 and KM2 stand at the same heights as kSu (60) and kGiu (360).
    label(p, tw(1230, 60, 390, 255), "KM1", 6);
    label(p, tw(1230, 360, 390, 255), "KM2", 6);
    jog(p, kSu, Qt::UpArrow, ms_.jogPressed("cmdSu"));
    jog(p, kGiu, Qt::DownArrow, ms_.jogPressed("cmdGiu"));

    // Landing panels: lamp, call button, floor switch.
    for (int k = 0; k < 4; ++k) {
        // k = 0 is the ground floor at 4560, the lowest panel.
        const double top = kLandingTop[k];
        paint::framedPanel(p, tw(1260, top, 795, 855), "");
        // Landing lamps use lamp numbers 1..4. The cabin lamps use 5..8 and the signal lamps 9 and
        // 10.
        paint::lamp(p, tw(1320, top + 30, 240, 240), paint::kLampYellow, ms_.lampLit(k + 1));
        paint::pushButton(p, landingButton(k), paint::ButtonColor::Grey,
                          ms_.buttonPressed(kLandingButton[k]));
        p.setPen(QPen(Qt::black, 0.6));
        // Floor switch SQk+1 is vbColour 12, red, when the cabin is at floor k, and 8, grey,
        // otherwise.
        p.setBrush(vbColour(ms_.atFloor(k) ? 12 : 8));
        p.drawRect(tw(1320, top + 660, 195, 75));
        label(p, tw(1600, top + 30, 420, 240), QString("HL%1").arg(k + 1), 5);
        label(p, tw(1600, top + 300, 420, 255), kLandingButton[k], 5);
        label(p, tw(1600, top + 600, 420, 195), QString("SQ%1").arg(k + 1), 5);
    }

    // Position display, legend and selector.
    label(p, tw(2400, 60, 540, 195), "AIW2", 6, true);
    transport::display(p, tw(2940, 60, 435, 195), QString::fromStdString(ms_.positionText()), Qt::white);
    const bool m = ms_.manutenzione();
    p.setPen(Qt::black);
    label(p, tw(3480, 0, 2235, 300), "Selettore SA1", 6, true);
    QFont legend = p.font();
    legend.setPointSizeF(5.5);
    p.setFont(legend);
    // vbColour(0) is black.
    p.setPen(m ? vbColour(0) : kRed);
    p.drawText(tw(3540, 300, 2200, 300), Qt::AlignLeft | Qt::AlignVCenter, "1    Ascensore in Funzione");
    p.setPen(m ? kRed : vbColour(0));
    p.drawText(tw(3540, 600, 2200, 300), Qt::AlignLeft | Qt::AlignVCenter, "2    Ascensore in Manutenz.");
    paint::framedPanel(p, tw(4740, 960, 1035, 615), ""); // its right edge on the window's
    p.setPen(QPen(Qt::black, 0.8));
    p.setBrush(QColor(60, 60, 60));
    p.drawEllipse(kSelector);
    p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap));
    const QPointF c = kSelector.center();
    // The pointer runs 9 pixels up from the centre, to the right in maintenance and to the left
    // otherwise.
    p.drawLine(c, c + (m ? QPointF(9, -9) : QPointF(-9, -9)));
    paint::lamp(p, tw(5400, 1020, 240, 240), paint::kLampRed, m);
    label(p, tw(5340, 1280, 360, 240), "SA1", 5);

    // Cabin panel.
    paint::framedPanel(p, tw(3240, 960, 1455, 1815), "Cabina");
    for (int i = 0; i < 5; ++i) {
        const double y = 960 + kCabinRowTop[i];
        // Only the Stop row (i = 4) is red.
        paint::pushButton(p, cabinButton(i), i == 4 ? paint::ButtonColor::Red : paint::ButtonColor::Grey,
                          ms_.buttonPressed(kCabinButton[i]));
        label(p, tw(3255, y, 330, 255), kCabinLabel[i], 5, true); // "Stop" clear of its button
        if (i < 4) {
            // Lamp number 8 - i: T → 8, 1 → 7, 2 → 6, 3 → 5.
            paint::lamp(p, tw(4080, y, 240, 240), paint::kLampYellow, ms_.lampLit(8 - i));
            // The floor numeral to the right of the lamp, red on the cabin's current floor.
            p.setPen(ms_.atFloor(i) ? kRed : vbColour(0));
            p.drawText(tw(4360, y, 300, 240), Qt::AlignCenter, kCabinLabel[i]);
        }
    }

    // Door drive.
    paint::framedPanel(p, tw(4740, 1680, 1035, 1095), "Porte Cabina ");
    label(p, tw(4780, 1980, 380, 315), "KM3", 5);
    label(p, tw(4780, 2340, 380, 315), "KM4", 5);
    // cmdOpen is drawn with a right arrow and cmdClose with a left arrow.
    jog(p, kOpen, Qt::RightArrow, ms_.jogPressed("cmdOpen"));
    jog(p, kClose, Qt::LeftArrow, ms_.jogPressed("cmdClose"));

    // Door view: floor indicators, leaves, photocell, call indicator, load cell, door switches.
    // As wide as its contents need, so that the window shows its right edge.
    const QRectF view = tw(kDoorX, kDoorY, 2475, 1750);
    // The view's frame is drawn before the indicators and the leaves so that they lie on top of
    // it.
    p.setPen(QPen(Qt::black, 0.8));
    p.setBrush(QColor(245, 240, 225));
    p.drawRect(view);
    // The floor indicators a pixel inside the view's top edge.
    for (int k = 0; k < 4; ++k)
        paint::lamp(p, tw(kDoorX + 900 + 120 * k, kDoorY + 30, 120, 120), paint::kLampGreen, ms_.atFloor(k));
    // save and restore confine the clip set below to the leaves and the beam. The lamps and labels
    // drawn after restore are not clipped.
    p.save();
    p.fillRect(kOpening, QColor(225, 220, 205));
    // The clip keeps the opening's columns over the view's full height. The part of a leaf that
    // slides sideways out of the opening is hidden, as if gone into the wall.
    p.setClipRect(QRectF(kOpening.left(), view.top(), kOpening.width(), view.height()));
    p.setPen(QPen(Qt::black, 0.8));
    p.setBrush(QColor(150, 160, 175));
    // Each leaf is 555 twips wide, placed at its model offset from kDoorX.
    p.drawRect(tw(kDoorX + ms_.leftLeaf(), kDoorY + 180, 555, 1335));
    p.drawRect(tw(kDoorX + ms_.rightLeaf(), kDoorY + 180, 555, 1335));
    // While B1 is pressed the beam turns from black to vbColour 14, yellow, and the red B1 lamp
    // lights.
    const bool beam = ms_.buttonPressed("B1");
    p.setPen(QPen(beam ? vbColour(14) : vbColour(0), 1.2, Qt::DotLine));
    p.drawLine(transport::tp(kDoorX + 720, kDoorY + 1260), transport::tp(kDoorX + 1680, kDoorY + 1260));
    // Drops the clip and the pens set since save.
    p.restore();
    paint::lamp(p, tw(kDoorX + 120, kDoorY + 1140, 240, 240), paint::kLampRed, beam);
    label(p, tw(kDoorX + 120, kDoorY + 1380, 240, 180), "B1", 5);
    // The call indicator sits to the right of the opening.
    paint::lamp(p, tw(kDoorX + 1800, kDoorY + 720, 240, 240), paint::kLampYellow, ms_.callIndicator());
    label(p, tw(kDoorX + 20, kDoorY + 200, 620, 200), "Cella di Carico", 4);
    // The value a little short of its spinner's arrows.
    transport::display(p, tw(kDoorX + 60, kDoorY + 600, 210, 255), QString::number(ms_.carico()), Qt::white);
    transport::spinner(p, kLoadSpinner);
    p.setPen(QPen(Qt::black, 0.6));
    // SQ5 lights when the character at index 4 of statoIngressi is '1'.
    p.setBrush(ms_.statoIngressi()[4] == '1' ? kBright : kDark);
    p.drawRect(tw(kDoorX + 1080, kDoorY + 1620, 255, 75));
    // SQ6 lights only when the doors are Open.
    p.setBrush(ms_.doors() == ctr_Ascensore::Doors::Open ? kBright : kDark);
    p.drawRect(tw(kDoorX + 1800, kDoorY + 1320, 255, 75));
    label(p, tw(kDoorX + 1380, kDoorY + 1560, 300, 180), "SQ5", 5);
    label(p, tw(kDoorX + 2100, kDoorY + 1260, 300, 180), "SQ6", 5);

    // Signal lamps.
    paint::framedPanel(p, tw(3240, 4620, 1335, 555), "");
    // Signal lamps 9 (Over Ch.) and 10 (Allarme).
    paint::lamp(p, tw(3300, 4660, 220, 220), paint::kLampRed, ms_.lampLit(9));
    paint::lamp(p, tw(3300, 4900, 220, 220), paint::kLampRed, ms_.lampLit(10));
    label(p, tw(3600, 4660, 900, 220), "Over Ch.", 5);
    label(p, tw(3600, 4900, 900, 220), "Allarme", 5);
}

// static_cast does no check, so the caller must pass a ctr_Ascensore.
PlantView* makePlant14View(Controllo_Processo& model, QWidget* parent) {
    return new ElevatorView(static_cast<ctr_Ascensore&>(model), parent);
}

} // namespace brenvik

// Plant 11's drawing.
#include "simulator/plants/transport/ui/plant_11_garage_view.h"

#include "simulator/plants/parts/ui/part_painters.h"
#include "simulator/plants/transport/ui/transport_paint.h"

#include <QPainter>

namespace brenvik {

using transport::tw;
using transport::vbColour;

namespace {

// Grey is the idle stall and wall fill, teal marks a stall holding a car, and kBar is the
// barriers' hatch.
const QColor kGrey(128, 128, 128);
const QColor kTeal(0, 192, 192);
const QColor kBar(128, 128, 255);
const QColor kSwitchOn(255, 0, 0);  // actuated
const QColor kSwitchOff(0, 128, 0); // released
const QColor kYellowOn(255, 255, 0);
const QColor kYellowOff(192, 192, 0);
// Body colours: index 0 is the entering car and 1..6 the car parked in bays 1..6. The leaving car
// takes its colour from postoUscita % 7, which stays within the table.
const QColor kCarBodies[7] = {{200, 40, 40},  {40, 90, 200}, {230, 160, 20}, {40, 150, 60},
                              {130, 60, 160}, {90, 90, 90},  {220, 220, 220}};

// Dotted bay outlines in twips: three in the upper row and three in the lower.
const QRectF kBayFrames[6] = {tw(240, 1140, 795, 1035), tw(1080, 1140, 795, 1035), tw(1920, 1140, 795, 1035),
                              tw(2700, 3120, 795, 975), tw(3540, 3120, 795, 975),  tw(4380, 3120, 795, 975)};
const QRectF kWalls[6] = {tw(0, 1080, 135, 3075),    tw(5220, 960, 135, 3195), tw(0, 960, 3615, 135),
                          tw(1800, 4140, 3555, 135), tw(4560, 960, 675, 135),  tw(0, 4140, 735, 135)};
const QRectF kMotorM1 = tw(2160, 4500, 480, 480);
const QRectF kMotorM2 = tw(2820, 240, 480, 480);
const QRectF kSB1 = tw(660, 4560, 255, 255);
const QRectF kSB2 = tw(3300, 1680, 255, 255);
const QRectF kCashDesk = tw(2820, 1620, 795, 675);
const QRectF kCmdIng = tw(1500, 5400, 1395, 375);
const QRectF kCmdReset = tw(2940, 5400, 675, 375);

// Cars are 720-twip squares. The bay hot spots use the same rectangle, so a click lands on the car
// drawn there.
QRectF carRect(double left, double top) { return tw(left, top, 720, 720); }

// Red when actuated, green when released. Callers pass actuated for an input reading '0'.
void limitSwitch(QPainter& p, const QRectF& r, bool actuated) {
    p.setPen(QPen(Qt::black, 0.6));
    p.setBrush(actuated ? kSwitchOn : kSwitchOff);
    p.drawEllipse(r);
}

void yellowLamp(QPainter& p, const QRectF& r, bool on) {
    p.setPen(QPen(Qt::black, 0.6));
    p.setBrush(on ? kYellowOn : kYellowOff);
    p.drawEllipse(r);
}

void coil(QPainter& p, const QRectF& r, bool on, const QString& name) {
    p.setPen(QPen(Qt::black, 0.6));
    // Red fill while energised, white otherwise, with the name written small inside.
    p.setBrush(on ? QColor(255, 0, 0) : Qt::white);
    p.drawEllipse(r);
    paint::label(p, r, name, 5, true);
}

void motorPicture(QPainter& p, const QRectF& r, ctr_Garage::MotorPicture m, const QString& name) {
    // Green when running, red when tripped, teal for any other picture.
    const QColor c = m == ctr_Garage::MotorPicture::Running   ? QColor(0, 200, 0)
                     : m == ctr_Garage::MotorPicture::Tripped ? QColor(230, 0, 0)
                                                              : QColor(0, 160, 160);
    p.setPen(QPen(Qt::black, 0.8));
    p.setBrush(c);
    p.drawEllipse(r);
    paint::label(p, r, name, 7, true);
}

// Emitter at tx and receiver at rx, both 240-twip squares at height y. The dotted beam runs from
// the emitter's right edge to the receiver's left edge at mid height, y + 120.
void photocell(QPainter& p, double tx, double rx, double y, bool interrupted) {
    p.setPen(QPen(Qt::black, 0.6));
    p.setBrush(QColor(60, 60, 60));
    p.drawRect(tw(tx, y, 240, 240));
    p.drawRect(tw(rx, y, 240, 240));
    // The beam changes colour when interrupted is true.
    p.setPen(QPen(interrupted ? vbColour(1) : vbColour(14), 1.5, Qt::DotLine));
    p.drawLine(transport::tp(tx + 240, y + 120), transport::tp(rx, y + 120));
}

void trafficLight(QPainter& p, const QRectF& panel, double redTop, bool green, bool red) {
    p.setPen(QPen(Qt::black, 0.6));
    p.setBrush(QColor(50, 50, 50));
    p.drawRoundedRect(panel, 2, 2);
    // The panel's corner multiplied by 15 returns to the units handed to tw, the same factor the
    // view size divides by. Both lamps sit 60 in from the left, the green one 40 below the panel
    // top and the red one redTop below it.
    const double x = panel.left() * 15 + 60, y = panel.top() * 15;
    paint::lamp(p, tw(x, y + 40, 255, 255), paint::kLampGreen, green);
    paint::lamp(p, tw(x, y + redTop, 255, 255), paint::kLampRed, red);
}

} // namespace

GarageView::GarageView(ctr_Garage& model, QWidget* parent)
    : PlantView(model, QSizeF(5415.0 / 15, 5775.0 / 15), parent), ga_(model) {
    // One hot spot per bay, named "P1".."P6"; 'P' + std::to_string(b) builds a std::string.
    for (int b = 1; b <= ctr_Garage::kBays; ++b)
        addHotSpot(carRect(ctr_Garage::bayLeft(b), ctr_Garage::bayTop(b)), 'P' + std::to_string(b),
                   QString::fromUtf8("Click per Uscire"));
    addHotSpot(kSB1, "SB1");
    addHotSpot(kSB2, "SB2");
    const QString relay = QString::fromUtf8("Click Per simulare intervento Relè Termico");
    // Both motor pictures share the thermal-relay hint and report as FR1 and FR2.
    addHotSpot(kMotorM1, "FR1", relay);
    addHotSpot(kMotorM2, "FR2", relay);
    addHotSpot(kCmdIng, "cmdIng");
    addHotSpot(kCmdReset, "cmdReset");
    const QString tx = QString::fromUtf8("Trasmettitore Fotocellula");
    const QString rx = QString::fromUtf8("Ricevitore Fotocellula");
    // Photocell hot spots get an empty element name and only describe the emitter or receiver
    // under them.
    addHotSpot(tw(240, 3360, 240, 240), "", tx);
    addHotSpot(tw(1800, 3360, 240, 240), "", rx);
    addHotSpot(tw(3360, 300, 240, 240), "", tx);
    addHotSpot(tw(4680, 300, 240, 240), "", rx);
}

void GarageView::paintPlant(QPainter& p) {
    using paint::addressLabel;
    using paint::label;
    p.setRenderHint(QPainter::Antialiasing);
    const std::string in = ga_.statoIngressi();
    // input(k) reads the k-th character of the input string, one-based, and is true for '1'. For
    // example, input(2) is I0.1 and input(10) is I1.1.
    auto input = [&](int k) { return in[static_cast<std::size_t>(k - 1)] == '1'; };

    // Floor, walls and bays.
    p.fillRect(tw(135, 1095, 5085, 3045), QColor(225, 225, 220));
    // The font is set inside the loop while each bay's number is drawn red and bold at its frame's
    // top left.
    for (int b = 0; b < 6; ++b) {
        p.setPen(QPen(Qt::black, 0.8, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(kBayFrames[b]);
        p.setPen(QColor(255, 0, 0));
        QFont f = p.font();
        f.setPointSizeF(9);
        f.setBold(true);
        p.setFont(f);
        p.drawText(kBayFrames[b].adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, QString::number(b + 1));
    }

    // Stalls at the entry and at the exit, with their presence indicators.
    transport::hatched(p, tw(1020, 4500, 675, 735), ga_.entryStallTeal() ? kTeal : kGrey,
                       Qt::DiagCrossPattern);
    transport::hatched(p, tw(3660, 1500, 675, 735), ga_.exitStallTeal() ? kTeal : kGrey,
                       Qt::DiagCrossPattern);
    // The presence lamps follow SQ1 (input 2) and SQ4 (input 10).
    paint::lamp(p, tw(1860, 4500, 240, 240), paint::kLampYellow, input(2));
    paint::lamp(p, tw(4620, 1500, 240, 240), paint::kLampYellow, input(10));
    label(p, tw(1860, 4740, 300, 180), "SQ1", 5);
    label(p, tw(4620, 1740, 300, 180), "SQ4", 5);

    // Cars: the parked ones, the entering and the leaving car.
    for (int b = 1; b <= ctr_Garage::kBays; ++b)
        if (ga_.bayCarVisible(b))
            transport::car(p, carRect(ctr_Garage::bayLeft(b), ctr_Garage::bayTop(b)), kCarBodies[b]);
    // The entering car always uses body colour 0.
    if (ga_.enteringCarVisible())
        transport::car(p, carRect(ga_.enteringCarLeft(), ga_.enteringCarTop()), kCarBodies[0]);
    if (ga_.leavingCarVisible())
        transport::car(p, carRect(ga_.leavingCarLeft(), ga_.leavingCarTop()),
                       kCarBodies[ga_.postoUscita() % 7]);
    // The walls and the cash desk stand over a car that passes them.
    for (const QRectF& w : kWalls)
        transport::hatched(p, w, kGrey, Qt::DiagCrossPattern);
    // Filling the cash desk with the background after the cars hides a leaving car beneath it
    // until the car passes.
    p.fillRect(kCashDesk, background());

    // Barriers with their limit switches, photocells, traffic lights and yellow lamps.
    transport::hatched(p, tw(ga_.entryBarLeft(), 4260, 1875, 75), kBar, Qt::BDiagPattern);
    // Both barriers are 1875-twip bars whose left edge comes from the model as they open and
    // close.
    transport::hatched(p, tw(ga_.exitBarLeft(), 900, 1875, 75), kBar, Qt::BDiagPattern);
    // The four barrier switches draw actuated when their input reads '0'. Inputs 3 and 4 are the
    // entry's SQ2 and SQ3; 11 and 12 are the exit's SQ5 and SQ6.
    limitSwitch(p, tw(300, 4200, 315, 135), !input(3));
    limitSwitch(p, tw(3720, 4260, 315, 135), !input(4));
    limitSwitch(p, tw(4860, 900, 315, 135), !input(11));
    limitSwitch(p, tw(1380, 840, 315, 135), !input(12));
    // Each switch's name off the walls it stands on: SQ2 under it, SQ3 on its right, SQ5 under
    // the wall, SQ6 on its left.
    label(p, tw(300, 4350, 315, 150), "SQ2", 5);
    label(p, tw(4050, 4290, 315, 150), "SQ3", 5);
    label(p, tw(4860, 1110, 315, 150), "SQ5", 5);
    label(p, tw(1050, 810, 315, 150), "SQ6", 5);
    // Photocells B1 and B2 read inputs 5 and 13, and the yellow lamp beside each follows the same
    // input.
    photocell(p, 240, 1800, 3360, input(5));
    photocell(p, 3360, 4680, 300, input(13));
    paint::lamp(p, tw(2040, 3360, 240, 240), paint::kLampYellow, input(5));
    paint::lamp(p, tw(4920, 300, 240, 240), paint::kLampYellow, input(13));
    label(p, tw(2280, 3360, 240, 240), "B1", 5);
    label(p, tw(5160, 300, 240, 240), "B2", 5);
    // Lamps 1 and 2 are the entry light's green and red, 3 and 4 the exit's. The red lamp sits 300
    // or 320 twips down its panel.
    trafficLight(p, tw(1800, 3645, 375, 615), 300, ga_.lampLit(1), ga_.lampLit(2));
    trafficLight(p, tw(3240, 1000, 375, 615), 320, ga_.lampLit(3), ga_.lampLit(4));
    // Lamps 5 and 6 are the yellow HL5 and HL6.
    yellowLamp(p, tw(180, 3780, 195, 195), ga_.lampLit(5));
    yellowLamp(p, tw(4500, 1140, 195, 195), ga_.lampLit(6));
    label(p, tw(380, 3780, 300, 195), "HL5", 5);
    label(p, tw(4200, 1140, 300, 195), "HL6", 5);

    // Motor panels: M1 at the entry (KM1 opens, KM2 closes), M2 at the exit (KM3 opens, KM4
    // closes).
    p.setPen(QPen(Qt::black, 0.6));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(tw(2220, 4500, 2595, 675));
    p.drawRect(tw(660, 60, 2655, 675));
    // Each motor's colour comes from the model's picture for that motor.
    motorPicture(p, kMotorM1, ga_.motorPicture(1), "M1");
    motorPicture(p, kMotorM2, ga_.motorPicture(2), "M2");
    // Each contactor shows its coil, with its auxiliary contact drawn beside it.
    coil(p, tw(2700, 4620, 435, 255), ga_.km(1).coilRed(), "KM1");
    paint::auxContact(p, tw(3240, 4560, 240, 240), ga_.km(1).auxClosed());
    coil(p, tw(3480, 4620, 435, 255), ga_.km(2).coilRed(), "KM2");
    paint::auxContact(p, tw(4020, 4560, 240, 240), ga_.km(2).auxClosed());
    // The thermal relay contacts draw closed unless the relay is tripped.
    paint::auxContact(p, tw(4560, 4560, 240, 240), !ga_.thermalTripped(1));
    label(p, tw(4500, 4860, 360, 180), "FR1", 5);
    paint::auxContact(p, tw(700, 120, 240, 240), !ga_.thermalTripped(2));
    label(p, tw(690, 390, 300, 150), "FR2", 5);
    coil(p, tw(1260, 180, 435, 255), ga_.km(3).coilRed(), "KM3");
    paint::auxContact(p, tw(1800, 120, 240, 240), ga_.km(3).auxClosed());
    coil(p, tw(2100, 180, 435, 255), ga_.km(4).coilRed(), "KM4");
    paint::auxContact(p, tw(2640, 120, 240, 240), ga_.km(4).auxClosed());

    // Entry panel with SB1 and the display, pay station with SB2.
    paint::framedPanel(p, tw(0, 4500, 975, 1035), "");
    paint::pushButton(p, kSB1, paint::ButtonColor::Green, ga_.buttonPressed(1));
    label(p, tw(60, 4560, 540, 255), "SB1", 6);
    const bool full = ga_.occupato();
    // The display reads OCCUPATO when the garage is full and LIBERO otherwise.
    transport::display(p, tw(60, 4980, 855, 195), full ? "OCCUPATO" : "LIBERO",
                       transport::vbColour(full ? 12 : 10), false, 5);
    label(p, tw(60, 5220, 480, 255), "Posti:", 6);
    // The free-space count is shown beside "Posti:".
    transport::display(p, tw(540, 5220, 375, 255), QString::number(ga_.postiLiberi()), Qt::white, true);
    // Its name inside the frame's corner, clear of SB2 beside it and of the exit's red lamp over
    // the frame's top line.
    paint::framedPanel(p, kCashDesk, "");
    label(p, tw(2865, 1650, 420, 150), "Cassa ", 6, true);
    paint::pushButton(p, kSB2, paint::ButtonColor::Green, ga_.buttonPressed(2));
    label(p, tw(2880, 1980, 360, 240), "SB2", 6);

    // Addresses of the inputs and outputs beside their devices, each a pixel clear of the walls,
    // the panels' edges and the devices round it.
    addressLabel(p, tw(60, 4800, 300, 150), "I0.0", true);
    addressLabel(p, tw(1800, 4920, 300, 150), "I0.1", true);
    addressLabel(p, tw(405, 3960, 300, 150), "I0.2", true);
    addressLabel(p, tw(4380, 4305, 300, 150), "I0.3", true);
    addressLabel(p, tw(2280, 3180, 300, 150), "I0.4", true);
    addressLabel(p, tw(3195, 4905, 300, 150), "I0.5", true);
    addressLabel(p, tw(4020, 4860, 300, 150), "I0.6", true);
    addressLabel(p, tw(4860, 4620, 300, 150), "I0.7", true);
    addressLabel(p, tw(3285, 2100, 300, 150), "I1.0", true);
    addressLabel(p, tw(4890, 1560, 300, 150), "I1.1", true);
    addressLabel(p, tw(4860, 1290, 300, 150), "I1.2", true);
    addressLabel(p, tw(720, 780, 300, 150), "I1.3", true);
    addressLabel(p, tw(4950, 570, 300, 150), "I1.4", true);
    addressLabel(p, tw(2490, 420, 300, 150), "I1.5", true); // clear of M2 and the panel's edge
    addressLabel(p, tw(1770, 390, 300, 150), "I1.6", true);
    addressLabel(p, tw(690, 555, 300, 150), "I1.7", true);
    addressLabel(p, tw(2700, 4905, 330, 150), "Q0.0", false);
    addressLabel(p, tw(3540, 4905, 330, 150), "Q0.1", false);
    addressLabel(p, tw(2215, 3660, 330, 150), "Q0.2", false);
    addressLabel(p, tw(2215, 3960, 330, 150), "Q0.3", false);
    addressLabel(p, tw(2865, 1125, 330, 150), "Q0.4", false);
    addressLabel(p, tw(2865, 1335, 330, 150), "Q0.5", false);
    addressLabel(p, tw(2115, 460, 330, 150), "Q0.6", false);
    addressLabel(p, tw(1260, 460, 330, 150), "Q0.7", false);
    addressLabel(p, tw(705, 3795, 330, 150), "Q1.0", false);
    addressLabel(p, tw(3840, 1170, 330, 150), "Q1.1", false);

    // The plant's own buttons.
    transport::commandButton(p, kCmdIng, "Nuovo Ingresso", ga_.nuovoIngressoEnabled());
    transport::commandButton(p, kCmdReset, "Reset");
}

PlantView* makePlant11View(Controllo_Processo& model, QWidget* parent) {
    // The model must be a ctr_Garage, because static_cast checks nothing at run time.
    return new GarageView(static_cast<ctr_Garage&>(model), parent);
}

} // namespace brenvik

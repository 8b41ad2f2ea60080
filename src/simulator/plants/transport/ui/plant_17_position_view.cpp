// Plant 17's drawing.
#include "simulator/plants/transport/ui/plant_17_position_view.h"

#include "simulator/plants/parts/ui/part_painters.h"
#include "simulator/plants/transport/ui/transport_paint.h"

#include <QPainter>

namespace brenvik {

using transport::tw;

namespace {

// Lit and unlit fills of the overtravel switch actuators.
const QColor kBright(0, 255, 0);
const QColor kDark(0, 128, 0);
// Fills both the ruler and the patches behind its numerals.
const QColor kRuler(250, 245, 215);
// The origin of the "Comandi" panel. The start, stop, manual, selector and spinner rectangles
// below are offsets from it, as are their hot spots.
constexpr double kPanelX = 2160, kPanelY = 2040; // panel "Comandi"

// The SQ1 and SQ2 click areas cover each switch's actuator, roller and label.
const QRectF kSq1Area = tw(780, 1860, 855, 255);
const QRectF kSq2Area = tw(7200, 1680, 615, 435);
const QRectF kJogForward = tw(240, 2940, 435, 315);
const QRectF kJogBackward = tw(240, 3300, 435, 315);
// Each of these rectangles serves as both the hot spot and the drawn button.
const QRectF kStart = tw(kPanelX + 180, kPanelY + 360, 255, 255);
const QRectF kStop = tw(kPanelX + 900, kPanelY + 360, 255, 255);
const QRectF kForward = tw(kPanelX + 2340, kPanelY + 240, 255, 255);
const QRectF kBackward = tw(kPanelX + 2340, kPanelY + 540, 255, 255);
const QRectF kSelector = tw(kPanelX + 2100, kPanelY + 960, 480, 480);
// The Isteresi spinner (keys UpD2±) sits above the Set Point spinner (keys UpD1±).
const QRectF kIstSpinner = tw(kPanelX + 1260, kPanelY + 900, 240, 255);
const QRectF kRifSpinner = tw(kPanelX + 1260, kPanelY + 1260, 240, 255);

// Draws the actuator bar in the lit or unlit green, then a white roller over it.
void switchActuator(QPainter& p, const QRectF& actuator, const QRectF& roller, bool actuated) {
    p.setPen(QPen(Qt::black, 0.6));
    p.setBrush(actuated ? kBright : kDark);
    p.drawRect(actuator);
    p.setBrush(Qt::white);
    p.drawRect(roller);
}

// A numeral of the ruler's scale, centred in r on a patch of the ruler's colour.
void numeral(QPainter& p, const QRectF& r, const QString& text) {
    // The patch is measured in the same 5-point type that label uses. It is 2 pixels wider and
    // taller than the text and centred on r, so it covers the needle only where the numeral
    // stands.
    QFont f = p.font();
    f.setPointSizeF(5);
    const QFontMetricsF fm(f);
    const QSizeF patch(fm.horizontalAdvance(text) + 2, fm.height() + 2);
    p.fillRect(QRectF(r.center() - QPointF(patch.width() / 2, patch.height() / 2), patch), kRuler);
    paint::label(p, r, text, 5);
}

// A 915 × 315-twip frame at x = 1200 with the LED on the left and the name on the right. The
// callers step top by 360 twips.
void ledPanel(QPainter& p, double top, const QString& name, bool on) {
    paint::framedPanel(p, tw(1200, top, 915, 315), "");
    transport::led(p, tw(1260, top + 60, 195, 195), on);
    paint::label(p, tw(1620, top + 60, 420, 195), name, 6, true);
}

} // namespace

// The drawing is 7995 × 3735 twips, i.e. 533 × 249 pixels.
PositionView::PositionView(ctr_Assi& model, QWidget* parent)
    : PlantView(model, QSizeF(7995.0 / 15, 3735.0 / 15), parent), ms_(model) {
    // Both overtravel switches share this tooltip.
    const QString trip = QString::fromUtf8("Click per simulare intervento");
    addHotSpot(kSq1Area, "SQ1", trip);
    addHotSpot(kSq2Area, "SQ2", trip);
    addHotSpot(kJogForward, "cmdV1", QString::fromUtf8("Carrello Avanti"));
    addHotSpot(kJogBackward, "cmdV2", QString::fromUtf8("Carrello indietro"));
    addHotSpot(kStart, "SB3");
    addHotSpot(kStop, "SB4");
    addHotSpot(kForward, "SB1");
    addHotSpot(kBackward, "SB2");
    addHotSpot(kSelector, "SA");
    // The Isteresi spinner is UpD2 and the Set Point spinner is UpD1.
    addHotSpot(transport::upperHalf(kIstSpinner), "UpD2+");
    addHotSpot(transport::lowerHalf(kIstSpinner), "UpD2-");
    addHotSpot(transport::upperHalf(kRifSpinner), "UpD1+");
    addHotSpot(transport::lowerHalf(kRifSpinner), "UpD1-");
}

void PositionView::paintPlant(QPainter& p) {
    using paint::label;
    p.setRenderHint(QPainter::Antialiasing);

    // Ruler 0..10 with its ticks, the needle and the set-point marker. The numerals stand on
    // patches of the ruler's colour: the needle passes behind them.
    p.setPen(QPen(Qt::black, 0.8));
    p.setBrush(kRuler);
    p.drawRect(tw(1320, 120, 6255, 675));
    // 21 ticks, one every half volt from 0 to 10 V. Even v, a whole volt, gets the long tick down
    // to 420; odd v a short one to 300.
    for (int v = 0; v <= 20; ++v) {
        const double x = ctr_Assi::kZero + v * ctr_Assi::kTwipsPerVolt / 2;
        p.drawLine(transport::tp(x, 120), transport::tp(x, v % 2 ? 300 : 420));
    }
    p.setPen(QPen(Qt::black, 0.8));
    p.setBrush(Qt::NoBrush);
    // The needle is drawn before the numerals, so their patches hide it as it passes.
    p.drawRect(tw(ms_.position(), 180, 75, 615));
    // Each numeral's 300-twip box is centred on its whole-volt tick by the -150.
    for (int v = 0; v <= 10; ++v)
        numeral(p, tw(ctr_Assi::kZero + v * ctr_Assi::kTwipsPerVolt - 150, 420, 300, 240),
                QString::number(v));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 0, 0));
    // The red set-point marker is a 135-twip notch on the ruler's top edge.
    p.drawRect(tw(ms_.setPointMarkerLeft(), 0, 75, 135));

    // Position display.
    paint::framedPanel(p, tw(60, 120, 1095, 675), "");
    label(p, tw(60, 140, 1095, 180), "Trasduttore Pos.", 5);
    transport::display(p, tw(120, 420, 555, 315), QString::fromStdString(ms_.etPos()), QColor(0, 255, 0),
                       true);
    label(p, tw(720, 480, 400, 195), "AIW0", 5, true);

    // Lead screw, carriage, motor and amplifier.
    transport::hatched(p, tw(960, 1260, 6735, 195), QColor(200, 200, 200),
                       ms_.screwHatchUp() ? Qt::BDiagPattern : Qt::FDiagPattern, true);
    // The carriage, drawn over the hatched lead screw.
    p.setPen(QPen(Qt::black, 0.8));
    p.setBrush(QColor(0, 0, 255));
    p.drawRect(tw(ms_.carriageLeft(), 780, 315, 1095));
    p.setBrush(QColor(128, 128, 128));
    p.drawEllipse(tw(60, 1080, 915, 555));
    p.setPen(QColor(255, 255, 0));
    QFont small = p.font();
    small.setPointSizeF(6);
    p.setFont(small);
    p.drawText(tw(60, 1080, 915, 555), Qt::AlignCenter, "DC Motor");
    p.setPen(QPen(Qt::black, 3));
    // A thick link from the motor's bottom at 1620 down to the amplifier's top at 2220.
    p.drawLine(transport::tp(420, 2220), transport::tp(420, 1620));
    p.setPen(QPen(Qt::black, 0.8));
    // The amplifier turns green when acOn, the same flag as the AC LED.
    p.setBrush(ms_.acOn() ? QColor(0, 255, 0) : QColor(192, 192, 255));
    p.drawEllipse(tw(60, 2220, 795, 1455));
    label(p, tw(60, 2400, 795, 400), "AP", 9, true);

    // Overtravel switches.
    switchActuator(p, tw(1140, 1920, 375, 135), tw(1140, 1800, 135, 135), ms_.switchActuated(1));
    // SQ2's roller stands on the right end of its actuator; SQ1's is on the left.
    switchActuator(p, tw(7320, 1860, 375, 135), tw(7560, 1740, 135, 135), ms_.switchActuated(2));
    label(p, tw(700, 1900, 375, 180), "SQ1", 5);
    label(p, tw(7320, 2010, 375, 180), "SQ2", 5);

    // LEDs of the amplifier's signals and the control voltage.
    ledPanel(p, 2220, "MA", ms_.maOn());
    // The LED panels step 360 twips: MA 2220, MI 2580, AC 2940.
    ledPanel(p, 2580, "MI", ms_.miOn());
    ledPanel(p, 2940, "AC", ms_.acOn());
    paint::framedPanel(p, tw(1200, 3300, 915, 375), "");
    transport::display(p, tw(1260, 3360, 495, 255), QString::fromStdString(ms_.etVc()), Qt::white);
    label(p, tw(1800, 3360, 300, 255), "VC", 6, true);
    // Wires from the amplifier's right side to the three LED panels.
    p.setPen(QPen(Qt::black, 0.8));
    for (double y : {2400.0, 2700.0, 3060.0})
        p.drawLine(transport::tp(840, y), transport::tp(1200, y));
    // A thicker dark red wire to the VC display at 3480.
    p.setPen(QPen(QColor(128, 0, 0), 1.6));
    p.drawLine(transport::tp(840, 3480), transport::tp(1200, 3480));

    // Jog buttons.
    transport::commandButton(p, kJogForward, "", true, ms_.jogPressed(1));
    // The arrow turns red while its jog button is held.
    transport::arrow(p, kJogForward, Qt::RightArrow, ms_.jogPressed(1) ? QColor(255, 0, 0) : Qt::black);
    transport::commandButton(p, kJogBackward, "", true, ms_.jogPressed(2));
    transport::arrow(p, kJogBackward, Qt::LeftArrow, ms_.jogPressed(2) ? QColor(255, 0, 0) : Qt::black);

    // Command panel: start, stop, manual buttons, selector, hysteresis and set point.
    paint::framedPanel(p, tw(kPanelX, kPanelY, 2715, 1635), "Comandi");
    paint::pushButton(p, kStart, paint::ButtonColor::Grey, ms_.buttonPressed("SB3"));
    label(p, tw(kPanelX + 480, kPanelY + 360, 300, 255), "SB3", 5);
    paint::pushButton(p, kStop, paint::ButtonColor::Red, ms_.buttonPressed("SB4"));
    label(p, tw(kPanelX + 1200, kPanelY + 360, 300, 255), "SB4", 5);
    // Blue discs inset 5 pixels mark SB1 and SB2 as the manual buttons.
    const QColor blue(40, 80, 220);
    paint::pushButton(p, kForward, paint::ButtonColor::Grey, ms_.buttonPressed("SB1"));
    paint::pushButton(p, kBackward, paint::ButtonColor::Grey, ms_.buttonPressed("SB2"));
    p.setPen(Qt::NoPen);
    p.setBrush(blue);
    p.drawEllipse(kForward.adjusted(5, 5, -5, -5));
    p.drawEllipse(kBackward.adjusted(5, 5, -5, -5));
    label(p, tw(kPanelX + 1980, kPanelY + 240, 360, 255), "SB1", 5);
    label(p, tw(kPanelX + 1980, kPanelY + 540, 360, 255), "SB2", 5);
    p.setPen(QPen(Qt::black, 0.6));
    // A double rule that separates the buttons from the spinners.
    p.drawLine(transport::tp(kPanelX + 60, kPanelY + 780), transport::tp(kPanelX + 1500, kPanelY + 780));
    p.drawLine(transport::tp(kPanelX + 60, kPanelY + 790), transport::tp(kPanelX + 1500, kPanelY + 790));
    p.setBrush(QColor(60, 60, 60));
    p.drawEllipse(kSelector);
    p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap));
    const QPointF c = kSelector.center();
    // With selectorM the pointer turns up-right, towards the M label; otherwise up-left, towards
    // A.
    p.drawLine(c, c + (ms_.selectorM() ? QPointF(9, -9) : QPointF(-9, -9)));
    label(p, tw(kPanelX + 2040, kPanelY + 780, 180, 180), "A", 5, true);
    label(p, tw(kPanelX + 2460, kPanelY + 780, 180, 180), "M", 5, true);
    label(p, tw(kPanelX + 2220, kPanelY + 1440, 300, 180), "SA", 5);
    label(p, tw(kPanelX + 60, kPanelY + 900, 660, 255), "Isteresi :", 5);
    // Each value a little short of its spinner's arrows.
    transport::display(p, tw(kPanelX + 720, kPanelY + 900, 510, 255), QString::fromStdString(ms_.etIst()),
                       QColor(0, 255, 255));
    transport::spinner(p, kIstSpinner);
    label(p, tw(kPanelX + 1500, kPanelY + 900, 400, 255), "AIW4", 5, true);
    label(p, tw(kPanelX + 60, kPanelY + 1260, 780, 255), "Set Point :", 5);
    transport::display(p, tw(kPanelX + 840, kPanelY + 1260, 390, 255), QString::fromStdString(ms_.etRif()),
                       QColor(0, 255, 255));
    transport::spinner(p, kRifSpinner);
    label(p, tw(kPanelX + 1500, kPanelY + 1260, 400, 255), "AIW2", 5, true);

    // Signal lamps.
    paint::framedPanel(p, tw(4920, 2040, 1515, 1215), "Segnalazioni");
    // Indexed by n - 1: HL1 red, HL2 to HL5 green, HL6 blue.
    const QColor lampColour[6] = {paint::kLampRed,   paint::kLampGreen, paint::kLampGreen,
                                  paint::kLampGreen, paint::kLampGreen, paint::kLampBlue};
    for (int n = 1; n <= 6; ++n) {
        // Odd n goes in the left column (+120) and even n in the right (+780). The row is (n + 1)
        // / 2, so n = 1, 2 give y = 2340, n = 3, 4 give 2640 and n = 5, 6 give 2940.
        const double x = 4920 + (n % 2 ? 120 : 780), y = 2040 + 300 * ((n + 1) / 2);
        paint::lamp(p, tw(x, y, 240, 240), lampColour[n - 1], ms_.lampLit(n));
        label(p, tw(x + 300, y, 360, 240), QString("HL%1").arg(n), 5);
    }
}

// static_cast does no check, so the caller must pass a ctr_Assi.
PlantView* makePlant17View(Controllo_Processo& model, QWidget* parent) {
    return new PositionView(static_cast<ctr_Assi&>(model), parent);
}

} // namespace brenvik

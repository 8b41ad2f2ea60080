// Cylinder plant views: every plant paints offscreen while it moves, and the mouse on the manual
// coil buttons, the panel and the stroke spinners reaches the model.
#include "simulator/plants/cylinders/core/plant_04_pist1.h"
#include "simulator/plants/cylinders/core/plant_05_cicloq.h"
#include "simulator/plants/cylinders/core/plant_06_pist3.h"
#include "simulator/plants/cylinders/core/plant_07_pist4.h"
#include "simulator/plants/cylinders/core/plant_15_pist32.h"
#include "simulator/plants/cylinders/ui/plant_04_view.h"
#include "simulator/plants/cylinders/ui/plant_05_view.h"
#include "simulator/plants/cylinders/ui/plant_06_view.h"
#include "simulator/plants/cylinders/ui/plant_07_view.h"
#include "simulator/plants/cylinders/ui/plant_15_view.h"

#include "common/ui/twips.h"
#include "simulator/plants/cylinders/ui/cylinder_view.h"

#include "common/core/virtual_clock.h"
#include "simulator/plants/framework/ui/plant_view.h"

#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QSpinBox>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

#include <memory>

namespace brenvik {
namespace {

// One row per plant: the factory of its model, the factory of its view, an output string that puts
// the piston in motion, and the function that gives the window's parameters (size, control
// rectangles, sliders).
struct ViewCase {
    const char* name;
    std::unique_ptr<CylinderPlant> (*make)(TimerService&);
    PlantView* (*makeView)(Controllo_Processo&, QWidget*);
    const char* outputs; // air on, first valve set
    ProcessoParams (*window)();
};

// Returns the concrete plant as a CylinderPlant, so that one table can hold all five plants.
template <class P> std::unique_ptr<CylinderPlant> make(TimerService& t) { return std::make_unique<P>(t); }

const ViewCase kViews[] = {
    {"04", &make<Pist_1>, &makePlant04View, "1100000000000000", &plant04Window},
    {"05", &make<CicloQ>, &makePlant05View, "1101000000000000", &plant05Window},
    {"06", &make<Pist_3>, &makePlant06View, "1100010000000000", &plant06Window},
    {"07", &make<Pist_4>, &makePlant07View, "1000001010000000", &plant07Window},
    {"15", &make<ctr_Pist_32>, &makePlant15View, "1101000000000000", &plant15Window},
};

// A plant with its view at the view's own size.
struct Shown {
    // The clock is declared first so it is built before the plant that takes it as its
    // TimerService and destroyed after it. The view, built last from the plant, is the first to
    // go.
    VirtualClock clock;
    std::unique_ptr<CylinderPlant> plant;
    std::unique_ptr<PlantView> v;

    // The view has no parent and is sized to its own size hint, so render() and the element
    // centres used by the mouse events work on real geometry.
    explicit Shown(const ViewCase& c) : plant(c.make(clock)), v(c.makeView(*plant, nullptr)) {
        v->resize(v->sizeHint());
    }
    // This cast relies on every view made from kViews being a CylinderView; it is not checked.
    const CylinderLayout& layout() const { return static_cast<CylinderView&>(*v).layout(); }
};

TEST(CylinderView, EveryPlantPaintsWhileItsPistonsMoveAndAnswersTheMouse) {
    for (const ViewCase& c : kViews) {
        SCOPED_TRACE(c.name);
        Shown shown(c);
        auto& [clock, plant, v] = shown;
        plant->setStatoUscite(c.outputs);
        // This is 400 ms: 10 ticks at 40 ms, or 5 at plant 07's 80 ms. Both are well short of the
        // 34-tick stroke, so the render catches pistons between their ends.
        clock.advanceMs(400);
        QImage img(v->size(), QImage::Format_ARGB32);
        v->render(&img);
        // These are optional screenshots at double size. The size is put back afterwards because
        // the mouse positions below are taken from the normal layout.
        if (const char* dir = std::getenv("BRENVIK_SHOTS")) {
            v->resize(v->sizeHint() * 2);
            QImage big(v->size(), QImage::Format_ARGB32);
            v->render(&big);
            big.save(QString::fromLocal8Bit(dir) + "/plant_" + c.name + ".png");
            v->resize(v->sizeHint());
        }

        // Uses the last cylinder's set button, for example "3Y1" on plant 06 with its three
        // cylinders.
        const int cyl = plant->cylinderCount() - 1;
        const std::string set = std::to_string(cyl + 1) + "Y1";
        QTest::mousePress(v.get(), Qt::LeftButton, {}, v->elementCentre(set));
        EXPECT_TRUE(plant->valveSet(cyl));
        EXPECT_TRUE(plant->setButtonLit(cyl));
        QTest::mouseRelease(v.get(), Qt::LeftButton, {}, v->elementCentre(set));
        EXPECT_FALSE(plant->setButtonLit(cyl));
        QTest::mouseClick(v.get(), Qt::LeftButton, {}, v->elementCentre("SA"));
        EXPECT_TRUE(plant->selectorOn());
        QTest::mouseClick(v.get(), Qt::LeftButton, {}, v->elementCentre("SB5"));
        EXPECT_TRUE(plant->emergencyLatched());
        QTest::mousePress(v.get(), Qt::LeftButton, {}, v->elementCentre("SB1"));
        EXPECT_TRUE(plant->held("SB1"));
        QTest::mouseRelease(v.get(), Qt::LeftButton, {}, v->elementCentre("SB1"));
        // As in the model, releasing the distributor button while the output is held at "1" leaves
        // the air off.
        QTest::mousePress(v.get(), Qt::LeftButton, {}, v->elementCentre("0Y1"));
        EXPECT_TRUE(plant->airOn());
        QTest::mouseRelease(v.get(), Qt::LeftButton, {}, v->elementCentre("0Y1"));
        EXPECT_FALSE(plant->airOn());
        // Only plants with stroke spinners have UpDP widgets. Setting a widget's value reaches the
        // model's strokeSpinner at once.
        if (plant->def().strokeSpinners) {
            QSpinBox* spinner = v->valueSpinner("UpDP1");
            ASSERT_NE(spinner, nullptr);
            spinner->setValue(4);
            EXPECT_EQ(plant->strokeSpinner(1), 4);
        }
        // Paints again with the buttons, the selector and the latched mushroom in their new
        // states.
        v->render(&img);
    }
}

TEST(CylinderView, EachDrawingFillsItsWindowsClientAreaAndLeavesTheControlsPlacesEmpty) {
    for (const ViewCase& c : kViews) {
        SCOPED_TRACE(c.name);
        Shown shown(c);
        auto& [clock, plant, v] = shown;
        // The closed window's height holds its caption and border besides the client area.
        const int clientHeight = c.window().closedHeightTwips - 375;
        const ProcessoParams params = c.window();
        // tw() turns the window's twips into pixels, so the size hint must match the client area
        // exactly.
        EXPECT_EQ(v->sizeHint(), QSize(tw(params.layout.clientWidthTwips), tw(clientHeight)));
        // Everything that moves or lights stands where it is widest: pistons out, valves set, lamps
        // lit.
        plant->setStatoUscite(std::string(kStatoLength, '1'));
        for (int i = 0; i < plant->cylinderCount(); ++i)
            plant->gesture(std::to_string(i + 1) + "Y1", Gesture::Press);
        clock.advanceMs(5000);
        QImage img(v->size(), QImage::Format_ARGB32);
        v->render(&img);
        // Pixels inside the rectangles kept for the command buttons, the IO check box and the
        // first slider must keep this background colour.
        const QColor background(212, 208, 200);
        for (const TwipsRect& place :
             {params.layout.cmdSch, params.layout.cmdEnd, params.layout.chkIO, params.sliders[0].frame}) {
            // toAlignedRect rounds outwards, so partly covered edge pixels are checked too. ASSERT
            // stops at the first wrong pixel instead of reporting thousands.
            const QRect r = twips(place.left, place.top, place.width, place.height).toAlignedRect();
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    ASSERT_EQ(img.pixelColor(x, y), background) << x << "," << y;
        }
    }
}

// The tooltip the view shows for the mouse resting at a point of its design (in twips).
QString toolTipAt(PlantView& v, const QPointF& at) {
    // Hides any earlier tooltip, so that isVisible() below reflects only this event.
    QToolTip::hideText();
    // Converts the design point from twips to widget pixels.
    const QPoint pos = (at / kTwipsPerPixel).toPoint();
    QHelpEvent e(QEvent::ToolTip, pos, v.mapToGlobal(pos));
    QApplication::sendEvent(&v, &e);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

TEST(CylinderView, PistonsValvesSpinnersAndRegulatorsNameThemselvesInTheirTooltips) {
    for (const ViewCase& c : kViews) {
        SCOPED_TRACE(c.name);
        Shown shown(c);
        auto& [clock, plant, v] = shown;
        // Unlike the render-only tests, this one shows the view before sending it tooltip events.
        v->show();
        const CylinderLayout& l = shown.layout();
        const CylinderGroupLayout& g = l.group;
        // Each entry is the origin of one cylinder group; the shared group geometry is relative to
        // it.
        for (const QPointF& o : l.groups) {
            EXPECT_EQ(toolTipAt(*v, o + g.body.center()), QStringLiteral("Cilindro Doppio Effetto"));
            // A fixed offset from the valve's reset-side left edge and its top, the same in every
            // group.
            const QPointF valve(g.valveResetLeft + 650, g.valveTop + 215);
            EXPECT_EQ(toolTipAt(*v, o + valve), QStringLiteral("Valvola Distributrice 5/2"));
            if (!plant->def().strokeSpinners) continue;
            for (const QRectF& r : g.regulator)
                EXPECT_EQ(toolTipAt(*v, o + r.center()), QStringLiteral("Regolatore Pressione"));
        }
        if (plant->def().strokeSpinners) {
            // Plant 04 names its spinners for the piston's speed, plant 05 for the regulator.
            const QString spinner = std::string_view(c.name) == "04" ? QString::fromUtf8("Velocità Pistone")
                                                                     : QStringLiteral("Regolatore Pressione");
            // There are two spinners per cylinder. Plant 05, with two cylinders, has UpDP0 to
            // UpDP3.
            for (int k = 0; k < 2 * plant->cylinderCount(); ++k)
                EXPECT_EQ(v->valueSpinner("UpDP" + std::to_string(k))->toolTip(), spinner);
        }
    }
    // Leaves no tooltip open for later tests.
    QToolTip::hideText();
}

TEST(CylinderView, TheMushroomSinksOnlyWhileHeldAndItsContactShowsTheLatch) {
    for (const ViewCase& c : kViews) {
        SCOPED_TRACE(c.name);
        Shown shown(c);
        auto& [clock, plant, v] = shown;
        const CylinderLayout& l = shown.layout();
        // Renders the whole view and crops the region, widened by one pixel on each side to
        // include the edges of the drawing.
        auto shot = [&v](const QRectF& twipsRect) {
            QImage img(v->size(), QImage::Format_ARGB32);
            v->render(&img);
            const QRectF r = twips(twipsRect.x(), twipsRect.y(), twipsRect.width(), twipsRect.height());
            return img.copy(r.toAlignedRect().adjusted(-1, -1, 1, 1));
        };
        const QRectF mushroom = l.emergency.device;
        const QImage restMushroom = shot(mushroom);
        const QImage restContact = shot(l.contact);
        const QPoint at = v->elementCentre("SB5");

        // While the mushroom is held, only its own picture changes. The contact keeps its rest
        // look, because the latch comes only with the release.
        QTest::mousePress(v.get(), Qt::LeftButton, {}, at);
        EXPECT_FALSE(shot(mushroom) == restMushroom);
        EXPECT_TRUE(shot(l.contact) == restContact);
        // After the release the mushroom is drawn back up, and only the contact shows the latch.
        QTest::mouseRelease(v.get(), Qt::LeftButton, {}, at);
        ASSERT_TRUE(plant->emergencyLatched());
        EXPECT_TRUE(shot(mushroom) == restMushroom);
        EXPECT_FALSE(shot(l.contact) == restContact);

        // A second click clears the latch, and the contact returns to its rest picture.
        QTest::mouseClick(v.get(), Qt::LeftButton, {}, at);
        EXPECT_FALSE(plant->emergencyLatched());
        EXPECT_TRUE(shot(l.contact) == restContact);
    }
}

} // namespace
} // namespace brenvik

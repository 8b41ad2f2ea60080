// Plant 07 view: four cylinder groups in two rows, the distributor under them, buttons, mushroom,
// selector and lamps in two blue frames on the right; the window's slider frame, I/O check box,
// "Info" and "Chiudi" over the empty bottom right.
#include "simulator/plants/cylinders/ui/plant_07_view.h"

#include "simulator/plants/cylinders/ui/cylinder_view.h"

namespace brenvik {

PlantView* makePlant07View(Controllo_Processo& model, QWidget* parent) {
    CylinderLayout l;
    l.size = {6165, 5580};
    l.group = bistableGroup();
    l.groups = {{120, 0}, {2340, 0}, {120, 2220}, {2340, 2220}};
    l.frames = {{{4620, 60, 1515, 3015}, FrameStyle::Blue}, {{4620, 3180, 1515, 1155}, FrameStyle::Blue}};

    l.distributorFrame = {120, 4440, 1995, 1095};
    l.distributorCaption = {780, 4470};
    l.coilCaption = {180, 4860};
    l.distributorButton = {180, 5100};
    l.coilTag = {660, 5235}; // clear of the distributor at rest
    l.distributorTop = 4740;
    l.distributorOffLeft = 600;
    l.distributorOnLeft = 880;
    l.supply = {{{1200, 1575}, {1200, 2160}}, {{60, 2160}, {3420, 2160}},   {{3420, 1575}, {3420, 2160}},
                {{1200, 4740}, {1200, 4380}}, {{1200, 3795}, {1200, 4380}}, {{3420, 3795}, {3420, 4380}},
                {{60, 4380}, {60, 2160}},     {{60, 4380}, {3420, 4380}}};
    l.feed = {{1200, 5205}, {1200, 5340}, {1815, 5340}};
    l.source = {1890, 5340};

    l.commandsPanel = {4680, 180, 975, 1695};
    for (int j = 0; j < 4; ++j) {
        const double top = 420 + 360 * j;
        l.commands[static_cast<std::size_t>(j)] = {
            {4800, top + 45}, {5220, top, 330, 330}, QPointF(5700, top + 60)};
    }
    l.emergencyPanel = {4680, 1920, 975, 435};
    l.emergency = {{4740, 2010}, {5310, 2040, 300, 300}, QPointF(5700, 2040)};
    l.contact = {5100, 1980, 150, 360};

    l.selectorPanel = {4680, 2400, 975, 615};
    l.knob = {4890, 2580, 390, 390};
    l.off = {4755, 2430};
    l.on = {5250, 2430};
    l.selectorCaption = {5700, 2460};
    l.selectorTag = QPointF(5700, 2700);

    l.lampsPanel = {5160, 3300, 855, 975};
    l.lampsTitle = "Segnalaz. ";
    for (int j = 0; j < 3; ++j) {
        const double top = 3540 + 240 * j;
        l.lamps.push_back({{5520, top + 15}, {5220, top, 210, 210}, QPointF(4680, top)});
    }
    return new CylinderView(static_cast<CylinderPlant&>(model), std::move(l), parent);
}

} // namespace brenvik

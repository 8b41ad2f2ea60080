// Plant 06 view: three cylinder groups across the top; the distributor with the selector, the
// buttons and the lamps in a row below; the emergency panel at the top right, over the window's
// "Info", "Chiudi" and I/O check box.
#include "simulator/plants/cylinders/ui/plant_06_view.h"

#include "simulator/plants/cylinders/ui/cylinder_view.h"

namespace brenvik {

namespace {

// SB1 and SB3 in the first row, SB2 and SB4 in the second: caption, address under it, button.
DevicePlace commandCell(double x, double y) { return {{x, y}, {x + 420, y, 330, 330}, QPointF(x, y + 195)}; }

// A lamp with its name and address on its right.
DevicePlace lampCell(double x, double y) {
    return {{x + 210, y + 15}, {x, y, 195, 195}, QPointF(x + 555, y)};
}

} // namespace

PlantView* makePlant06View(Controllo_Processo& model, QWidget* parent) {
    CylinderLayout l;
    l.size = {7770, 3405};
    l.group = bistableGroup();
    l.group.pistonTop = 380;
    l.groups = {{0, 0}, {2220, 0}, {4440, 0}};

    l.distributorFrame = {0, 2220, 3300, 1170};
    l.distributorCaption = {540, 2265};
    l.coilCaption = {60, 2640};
    l.distributorButton = {60, 2880};
    l.coilTag = {540, 3060};
    l.distributorTop = 2520;
    l.distributorOffLeft = 480;
    l.distributorOnLeft = 750;
    l.supply = {{{1080, 2520}, {1080, 2160}},
                {{1080, 2160}, {5520, 2160}},
                {{1080, 1575}, {1080, 2160}},
                {{3300, 1575}, {3300, 2160}},
                {{5520, 1575}, {5520, 2160}}};
    l.feed = {{1080, 2985}, {1080, 3165}, {1455, 3165}};
    l.source = {1530, 3165};

    l.selectorPanel = {2040, 2280, 1200, 1050};
    l.knob = {2400, 2550, 390, 390};
    l.off = {2100, 2310};
    l.on = {2880, 2310};
    l.selectorCaption = {1785, 2640};
    l.selectorTag = QPointF(2100, 3060);

    l.commandsPanel = {3360, 2280, 2220, 1095};
    l.commands = {commandCell(3450, 2520), commandCell(3450, 2940), commandCell(4560, 2520),
                  commandCell(4560, 2940)};

    l.lampsPanel = {5700, 2280, 2055, 1095};
    for (int j = 0; j < 6; ++j)
        l.lamps.push_back(lampCell(j < 3 ? 5745 : 6705, 2520 + 270 * (j % 3)));

    l.emergencyPanel = {6780, 60, 975, 840};
    l.emergency = {{6840, 120}, {7380, 150, 330, 330}, QPointF(6840, 600)};
    l.contact = {7200, 120, 150, 360};
    return new CylinderView(static_cast<CylinderPlant&>(model), std::move(l), parent);
}

} // namespace brenvik

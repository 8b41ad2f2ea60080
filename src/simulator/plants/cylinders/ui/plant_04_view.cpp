// Plant 04 view: the cylinder with its regulators and stroke spinners, the valve and the
// distributor on the left; lamps, buttons, mushroom and selector in a frame on the right. The
// window's I/O check box, "Info" and "Chiudi" stand in the strip left free at the bottom.
#include "simulator/plants/cylinders/ui/plant_04_view.h"

#include "simulator/plants/cylinders/ui/cylinder_view.h"

namespace brenvik {

PlantView* makePlant04View(Controllo_Processo& model, QWidget* parent) {
    CylinderLayout l;
    l.size = {4410, 4200};
    l.group = spinnerGroup();
    l.groups = {{180, 0}};
    l.frames = {{{120, 0, 2415, 1560}}, {{120, 1620, 2415, 1200}}, {{2640, 0, 1710, 3705}, FrameStyle::Blue}};

    l.distributorFrame = {120, 2880, 2055, 855};
    l.distributorCaption = {780, 2925};
    l.distributorButton = {180, 2940};
    l.coilCaption = {180, 3285};
    l.coilTag = {180, 3465};
    l.distributorTop = 3150;
    l.distributorOffLeft = 720;
    l.distributorOnLeft = 990;
    l.supply = {{{1350, 3150}, {1350, 2850}, {1260, 2850}, {1260, 2295}}};
    l.feed = {{1350, 3615}, {1350, 3660}, {2025, 3660}};
    l.source = {2100, 3660};

    l.lampsPanel = {2700, 150, 1590, 645};
    l.lampsTitle = "Segnalaz. ";
    for (int j = 0; j < 2; ++j) {
        const double top = 300 + 240 * j;
        l.lamps.push_back({{3015, top + 15}, {2775, top, 210, 210}, QPointF(3390, top)});
    }

    // SB1 and SB3 in the first row, SB2 and SB4 in the second: caption, address under it, button.
    l.commandsPanel = {2700, 900, 1590, 1170};
    auto cell = [](double x, double y) {
        return DevicePlace{{x, y}, {x + 420, y + 45, 300, 300}, QPointF(x, y + 195)};
    };
    l.commands = {cell(2760, 1140), cell(2760, 1560), cell(3510, 1140), cell(3510, 1560)};

    l.emergencyPanel = {2700, 2130, 1590, 660};
    l.emergency = {{2760, 2220}, {3510, 2205, 360, 360}, QPointF(2760, 2430)};
    l.contact = {3225, 2220, 150, 360};

    l.selectorPanel = {2700, 2880, 1590, 795};
    l.knob = {3420, 3075, 390, 390};
    l.off = {3300, 2910};
    l.on = {3720, 2910};
    l.selectorCaption = {2760, 3060};
    l.selectorTag = QPointF(2760, 3300);
    l.selectorTip = "ON/OFF Aria";

    l.setTip = "Set Manuale";
    l.resetTip = "Reset Manuale";
    l.spinnerTip = "Velocità Pistone";
    l.regulatorTip = "Regolatore Pressione";
    return new CylinderView(static_cast<CylinderPlant&>(model), std::move(l), parent);
}

} // namespace brenvik

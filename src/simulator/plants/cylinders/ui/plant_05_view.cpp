// Plant 05 view: the two cylinders with their regulators and stroke spinners, the two valves in
// their frames, the distributor with the selector below them; the emergency mushroom, the lamps
// and the buttons in a blue frame on the right. The window's I/O check box, "Info" and "Chiudi"
// stand in the strip left free at the bottom.
#include "simulator/plants/cylinders/ui/plant_05_view.h"

#include "simulator/plants/cylinders/ui/cylinder_view.h"

namespace brenvik {

PlantView* makePlant05View(Controllo_Processo& model, QWidget* parent) {
    CylinderLayout l;
    l.size = {5550, 4200};
    l.group = spinnerGroup();
    l.groups = {{0, 0}, {2070, 0}};
    l.frames = {{{0, 0, 4320, 1560}, FrameStyle::Dotted},
                {{0, 1620, 2055, 1200}},
                {{2100, 1620, 1995, 1200}},
                {{4380, 0, 1155, 3705}, FrameStyle::Blue}};

    l.distributorFrame = {0, 2880, 3315, 855};
    l.distributorCaption = {2655, 2925};
    l.distributorButton = {1410, 2940};
    l.coilCaption = {1410, 3285};
    l.coilTag = {1395, 3465}; // clear of the distributor's coil
    l.distributorTop = 3150;
    l.distributorOffLeft = 1800;
    l.distributorOnLeft = 2070;
    l.supply = {{{1080, 2295}, {1080, 2850}},
                {{3150, 2295}, {3150, 2850}},
                {{1080, 2850}, {3150, 2850}},
                {{2430, 3150}, {2430, 2850}}};
    l.feed = {{2430, 3615}, {2430, 3660}, {3105, 3660}};
    l.source = {3180, 3660};

    l.selectorPanel = {60, 2940, 900, 735};
    l.knob = {315, 3150, 390, 390};
    l.off = {105, 2970}; // clear of the panel's top line
    l.on = {690, 2970};
    l.selectorCaption = {1005, 3000};
    l.selectorTag = QPointF(1005, 3225); // clear of the distributor's button

    l.emergencyPanel = {4440, 60, 1035, 630};
    l.emergency = {{4500, 120}, {5130, 120, 330, 330}, QPointF(4500, 420)};
    l.contact = {4935, 120, 150, 360};

    l.lampsPanel = {4440, 780, 1035, 780};
    l.lampsTitle = "Segnalaz. ";
    for (int j = 0; j < 2; ++j) {
        const double top = 1020 + 270 * j;
        l.lamps.push_back({{4725, top + 15}, {4500, top, 210, 210}, QPointF(5070, top)});
    }

    l.commandsPanel = {4440, 1650, 1035, 2010};
    for (int j = 0; j < 4; ++j) {
        const double top = 1890 + 420 * j;
        l.commands[static_cast<std::size_t>(j)] = {
            {4500, top}, {4920, top + 30, 330, 330}, QPointF(4500, top + 195)};
    }

    l.setTip = "Set Valvola";
    l.resetTip = "Reset Valvola";
    l.distributorTip = "Apri Distributore";
    l.spinnerTip = "Regolatore Pressione";
    l.regulatorTip = "Regolatore Pressione";
    return new CylinderView(static_cast<CylinderPlant&>(model), std::move(l), parent);
}

} // namespace brenvik

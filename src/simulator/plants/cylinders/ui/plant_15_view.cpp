// Plant 15 view: the three cylinder groups with their monostable valves across the top; the
// distributor, the selector panel with the emergency button, the buttons and the lamps below; the
// window's I/O check box, "Info" and "Chiudi" at the right under cylinder C.
#include "simulator/plants/cylinders/ui/plant_15_view.h"

#include "simulator/plants/cylinders/ui/cylinder_view.h"

namespace brenvik {

PlantView* makePlant15View(Controllo_Processo& model, QWidget* parent) {
    CylinderLayout l;
    l.size = {6675, 3225};
    l.group = monostableGroup();
    l.groups = {{0, 0}, {2220, 0}, {4440, 0}};

    l.distributorFrame = {0, 2100, 1755, 1095};
    l.distributorCaption = {540, 2145};
    l.coilCaption = {60, 2520};
    l.distributorButton = {60, 2760};
    l.coilTag = {540, 2895}; // clear of the distributor at rest
    l.distributorTop = 2400;
    l.distributorOffLeft = 480;
    l.distributorOnLeft = 750;
    l.supply = {{{1080, 2400}, {1080, 2040}},
                {{1080, 2040}, {5520, 2040}},
                {{1080, 1575}, {1080, 2040}},
                {{3300, 1575}, {3300, 2040}},
                {{5520, 1575}, {5520, 2040}}};
    l.feed = {{1080, 2865}, {1080, 3000}, {1440, 3000}};
    l.source = {1515, 3000};

    // The selector panel holds the emergency button and its contact too.
    l.selectorPanel = {1860, 2100, 855, 1095};
    l.knob = {1920, 2310, 390, 390};
    l.off = {1905, 2145};
    l.on = {2220, 2145};
    l.selectorCaption = {2340, 2400};
    l.emergency = {{2355, 2820}, {2070, 2820, 270, 270}, std::nullopt};
    l.contact = {1890, 2760, 150, 360};

    l.commandsPanel = {2760, 2175, 1395, 1020};
    l.commands = {DevicePlace{{2820, 2415}, {3165, 2400, 300, 300}, std::nullopt},
                  DevicePlace{{2820, 2775}, {3165, 2760, 300, 300}, std::nullopt},
                  DevicePlace{{3480, 2415}, {3825, 2400, 300, 300}, std::nullopt},
                  DevicePlace{{3480, 2775}, {3825, 2760, 300, 300}, std::nullopt}};

    l.lampsPanel = {4200, 2175, 1515, 1020};
    for (int j = 0; j < 6; ++j) {
        const double x = j < 3 ? 4260 : 4980;
        const double y = 2400 + 240 * (j % 3);
        l.lamps.push_back({{x + 270, y + 15}, {x, y, 225, 225}, std::nullopt});
    }
    return new CylinderView(static_cast<CylinderPlant&>(model), std::move(l), parent);
}

} // namespace brenvik

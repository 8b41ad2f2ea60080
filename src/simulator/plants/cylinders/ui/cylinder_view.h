// The painted view of every cylinder plant: cylinder groups (cylinder with its piston and rod,
// limit indicators, 5/2 valve with coils, pipes in pressure or exhaust colours, manual coil buttons
// and, where the plant has them, the flow regulators with the per-stroke speed spinners), the
// distributor 0V with the air supply, and the panels of push buttons, lamps, emergency mushroom and
// air selector. One painter; each plant gives where every part stands, in twips, as data.
#pragma once

#include "simulator/plants/cylinders/core/cylinder_plant.h"
#include "simulator/plants/framework/ui/plant_view.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <array>
#include <optional>
#include <vector>

namespace brenvik {

// All geometry below is in twips (15 to the design pixel), as the plant descriptions give it.
using TwipsPolyline = std::vector<QPointF>;

// One cylinder group, relative to the group's origin; index 0 of a pair is the - end, the set coil
// or the extend stroke, index 1 the + end, the reset coil or the retract stroke.
struct CylinderGroupLayout {
    QSizeF frame;  // the group box; empty where the plant draws its own frames
    QPointF title; // "A", "B" ...
    QRectF body;   // the barrel
    double pistonTop = 0;
    double pistonLeft = 0; // Left of the piston picture at the - end
    std::array<QPointF, 2> limitLamp;
    std::array<QPointF, 2> limitCaption;
    std::array<QPointF, 2> limitTag;
    double valveTop = 0;
    double valveResetLeft = 0; // the reset (or spring) position; the set position is one box right
    double valveSetLeft = 0;
    QPointF valveCaption;
    std::array<QPointF, 2> coilCaption;
    std::array<QPointF, 2> coilTag;
    std::array<QPointF, 2> coilButton;
    double supplyPort = 0;           // x of the valve's supply port, at its bottom
    TwipsPolyline plusPipe;          // from the valve's port to the cylinder's rear end
    TwipsPolyline minusPipe;         // from the valve's port to the cylinder's rod end
    std::array<QRectF, 2> regulator; // flow regulators, spinner plants only
    std::array<QRectF, 2> spinner;
};

// A push button of the panel "Comandi ", or a lamp of the signal panel.
struct DevicePlace {
    QPointF caption;
    QRectF device;
    std::optional<QPointF> tag; // its address label, where the plant shows one
};

enum class FrameStyle { Plain, Dotted, Blue };

struct FramePlace {
    QRectF rect;
    FrameStyle style = FrameStyle::Plain;
};

// Where a plant's parts stand.
struct CylinderLayout {
    QSizeF size; // the closed window's client area
    CylinderGroupLayout group;
    std::vector<QPointF> groups;    // origin of each cylinder group, in cylinder order
    std::vector<FramePlace> frames; // frames the plant draws besides the group boxes

    QRectF distributorFrame;
    QPointF distributorCaption; // "0V"
    QPointF coilCaption;        // "0Y1"
    QPointF coilTag;
    QPointF distributorButton;
    double distributorTop = 0;
    double distributorOffLeft = 0; // the on position is one box right
    double distributorOnLeft = 0;
    double distributorWidth = 990;
    std::vector<TwipsPolyline> supply; // from the distributor's outlet to every valve
    TwipsPolyline feed;                // from the air source to the distributor, always under pressure
    QPointF source;                    // centre of the air source

    QRectF commandsPanel;
    std::array<DevicePlace, 4> commands; // SB1..SB4
    QRectF lampsPanel;
    const char* lampsTitle = "Segnalazioni";
    std::vector<DevicePlace> lamps; // HL1..

    QRectF emergencyPanel; // tooltip "Emergenza Esterna"; empty when SB5 stands in another panel
    DevicePlace emergency; // caption "SB5", the mushroom and its address
    QRectF contact;        // the mushroom's contact symbol

    QRectF selectorPanel; // tooltip "Distributore Aria"
    QRectF knob;
    QPointF off;
    QPointF on;
    QPointF selectorCaption; // "SA"
    std::optional<QPointF> selectorTag;
    const char* selectorTip = "Distributore Aria";

    const char* setTip = "Apri Valvola";
    const char* resetTip = "Chiudi Valvola";
    const char* distributorTip = "Apri Valvola";
    const char* spinnerTip = "";
    const char* regulatorTip = "";
};

class CylinderView : public PlantView {
public:
    CylinderView(CylinderPlant& plant, CylinderLayout layout, QWidget* parent);

    const CylinderLayout& layout() const { return layout_; }

protected:
    void paintPlant(QPainter& p) override;

private:
    void paintGroup(QPainter& p, int i);
    void paintDistributor(QPainter& p);
    void paintCommands(QPainter& p);
    void paintLamps(QPainter& p);
    void paintEmergency(QPainter& p);
    void paintSelector(QPainter& p);

    CylinderPlant& plant_;
    CylinderLayout layout_;
};

// The cylinder groups of plants 06 and 07 (bistable valves, buttons under the coils) and of plant
// 15 (monostable valves), relative to their group boxes; and of plants 04 and 05 (stroke spinners).
CylinderGroupLayout bistableGroup();
CylinderGroupLayout monostableGroup();
CylinderGroupLayout spinnerGroup();

} // namespace brenvik

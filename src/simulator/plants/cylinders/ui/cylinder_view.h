// The painted view of every cylinder plant: cylinder groups (cylinder with its piston and rod, limit
// indicators, 5/2 valve with coils, pipes in pressure or exhaust colours, manual coil buttons and,
// where the plant has them, the per-stroke speed spinners), the distributor 0V with the air supply,
// and the panels of push buttons, lamps, emergency mushroom and air selector. Each plant gives only
// where its groups and panels stand.
#pragma once

#include "simulator/plants/cylinders/core/cylinder_plant.h"
#include "simulator/plants/framework/ui/plant_view.h"

#include <QPointF>
#include <QSizeF>

#include <vector>

namespace brenvik {

// Where a plant's parts stand, in the view's design pixels (15 twips each).
struct CylinderLayout {
    QSizeF size;
    std::vector<QPointF> groups; // top-left of each cylinder group, in cylinder order
    QPointF distributor;         // the distributor group 0V
    QPointF commands;            // panel "Comandi " with SB1..SB4, two columns
    QPointF lamps;               // panel "Segnalazioni", three lamps per column
    QPointF emergency;           // the mushroom SB5 with its contact
    QPointF selector;            // the air selector SA
    const char* lampsTitle = "Segnalazioni";
    const char* setTip = "Apri Valvola";
    const char* resetTip = "Chiudi Valvola";
    const char* distributorTip = "Apri Valvola";
};

class CylinderView : public PlantView {
public:
    // Size of one cylinder group; the spinner strip adds kSpinnerStrip.
    static constexpr qreal kGroupWidth = 150;
    static constexpr qreal kGroupHeight = 140;
    static constexpr qreal kSpinnerStrip = 26;
    static constexpr qreal kDistributorWidth = 130;
    static constexpr qreal kDistributorHeight = 76;

    CylinderView(CylinderPlant& plant, CylinderLayout layout, QWidget* parent);

    // Design rectangle of the named element's hot spot (for tests): coil buttons "nYm" and panel
    // devices; empty when there is none.
    QRectF hotSpotRect(std::string_view element) const;

protected:
    void paintPlant(QPainter& p) override;

private:
    struct Spot {
        QRectF rect;
        std::string element;
    };
    qreal groupHeight() const;
    void spot(const QRectF& r, std::string element, const char* tip = nullptr);
    void paintGroup(QPainter& p, int i);
    void paintSupply(QPainter& p);
    void paintDistributor(QPainter& p);
    void paintPanels(QPainter& p);

    CylinderPlant& plant_;
    CylinderLayout layout_;
    std::vector<Spot> spots_;
};

// Three groups across the top and the distributor and panels in a row below (plants 06 and 15).
CylinderLayout threeCylinderLayout();

} // namespace brenvik

// The painted star-delta board: StarDeltaView draws contactors, buttons, relays, lamps and motor M1
// of a StarDeltaControl from its placement table, with the bridge and the star/delta symbol.
#pragma once

#include "common/ui/twips.h"
#include "simulator/plants/framework/ui/plant_view.h"
#include "simulator/plants/motor_starters/core/star_delta_board.h"
#include "simulator/plants/parts/ui/part_painters.h"

#include <QString>

#include <vector>

namespace brenvik {

class StarDeltaView : public PlantView {
public:
    // Where every element of a board sits (design units) and what its labels say.
    struct Placement {
        struct Button {
            const char* element;
            QRectF rect;
            paint::ButtonColor colour;
            QRectF labelRect;
            QRectF addressRect;
            QString address;
        };
        struct Lamp {
            const char* element;
            QRectF rect;
            QColor colour;
            QRectF labelRect;
            QRectF addressRect;
            QString address;
        };
        struct Relay {
            const char* element;
            QRectF rect;
            QRectF labelRect;
            QRectF addressRect;
            QString address;
        };
        struct Km {
            const char* element;
            QRectF contactor, coil, aux;
            QString output, input;
        };
        struct Panel {
            QRectF rect;
            QString title;
        };
        QSizeF design;
        std::vector<Panel> panels;
        std::vector<QRectF> blueFrames;
        std::vector<Button> buttons;
        std::vector<Lamp> lamps;
        std::vector<Relay> relays;
        std::vector<Km> contactors; // by KM_Stato index
        QRectF supply;
        QRectF motorM1, symbolM1;
    };

    StarDeltaView(StarDeltaControl& model, const Placement& placement, QWidget* parent = nullptr);

protected:
    void paintPlant(QPainter& p) override;
    // The power wiring between supply, contactors, relays and motors; drawn first.
    virtual void paintWiring(QPainter& p) = 0;
    // Anything a board adds on top (plant 03: motor M2).
    virtual void paintExtra(QPainter&) {}

    StarDeltaControl& board_;
    const Placement& placement_;
};

// Where the delta (KM3) and star (KM2) bridge of motor M1 runs, in twips of the drawing.
struct StarDeltaBridge {
    double motorRight;      // the windings' second ends leave here
    double railTop;         // y of the first of the three rails (one pitch below this)
    double railPitch;       // distance between the rails
    double km3Left;         // left edge of KM3, fed from the line under KM1
    double km2Left;         // left edge of KM2, whose poles short into the star point
    double lineLeft;        // left edge of KM1, where KM3 takes its feed
    double contactorTop;    // top edge of KM3 and KM2
    double contactorBottom; // bottom edge of KM3 and KM2
    double feedY;           // y of the feed from the line into KM3 (three lines 3 px apart)
    double starY;           // y of the star point just above KM2, under its name
};

// Draws the bridge: three rails from the motor to KM3 and KM2, KM3's feed from the line and
// KM2's star point, with the painter's current pen.
void paintStarDeltaBridge(QPainter& p, const StarDeltaBridge& b);

// Draws the star (Y) or delta (triangle) symbol beside a running motor.
void paintStarDeltaSymbol(QPainter& p, const QRectF& r, StarDeltaMotor m);

} // namespace brenvik

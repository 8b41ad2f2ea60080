// The framed lamp and button columns of the motor-control plants: each element drawn in its
// row's rectangle with its name and address beside it.
#pragma once

#include "simulator/plants/parts/ui/part_painters.h"

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <functional>
#include <initializer_list>

namespace brenvik {

struct PanelLamp {
    bool lit;
    QColor colour;
    const char* name;
    const char* address; // an output
};

struct PanelButton {
    bool pressed;
    paint::ButtonColor colour;
    const char* name;
    const char* address; // an input
};

// Where the name and the address stand: rectangles relative to the element's top right corner.
struct PanelCaptions {
    QRectF name;
    QRectF address;
};

// Frames `panel` with `title`, then draws element i in rowRect(i), top to bottom.
void paintLampPanel(QPainter& p, const QRectF& panel, const QString& title,
                    std::initializer_list<PanelLamp> lamps, const std::function<QRectF(int)>& rowRect,
                    const PanelCaptions& at);
void paintButtonPanel(QPainter& p, const QRectF& panel, const QString& title,
                      std::initializer_list<PanelButton> buttons, const std::function<QRectF(int)>& rowRect,
                      const PanelCaptions& at);

} // namespace brenvik

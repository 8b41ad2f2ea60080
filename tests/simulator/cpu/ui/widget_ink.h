// Where a drawing leaves ink: the pixels that differ from the background, as the window shows
// them, so a test can ask that a text stands clear of the edges that would cut it.
#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>

#include <cstdlib>

namespace brenvik {

// The bounding box of the pixels of `image` inside `area` that differ from `background` by more
// than anti-aliasing noise; an empty rectangle when there are none.
inline QRect inkRect(const QImage& image, const QRect& area, const QColor& background) {
    QRect ink;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const int diff = std::abs(c.red() - background.red()) + std::abs(c.green() - background.green()) +
                             std::abs(c.blue() - background.blue());
            if (diff > 48) ink |= QRect(x, y, 1, 1);
        }
    return ink;
}

// The ink a widget shows inside its contents rectangle, over its own background colour.
inline QRect contentsInk(QWidget* w) {
    return inkRect(w->grab().toImage(), w->contentsRect(), w->palette().color(w->backgroundRole()));
}

} // namespace brenvik

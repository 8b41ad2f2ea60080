// Twips, the unit of the stored window geometry (1440 to the inch), on a screen of 96 dots per
// inch: fifteen twips to the pixel.
#pragma once

#include <QRectF>

namespace brenvik {

inline constexpr int kTwipsPerPixel = 15;

// Twips to whole pixels, rounded to the nearest.
constexpr int tw(int twips) { return (twips >= 0 ? twips + 7 : twips - 7) / kTwipsPerPixel; }

// A rectangle in twips as design coordinates of a painted view (one unit per pixel).
inline QRectF twips(double x, double y, double w, double h) {
    return {x / kTwipsPerPixel, y / kTwipsPerPixel, w / kTwipsPerPixel, h / kTwipsPerPixel};
}

} // namespace brenvik

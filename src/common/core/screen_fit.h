// Where a window stands on a screen: the place asked for when the screen holds it there, else the
// nearest place that holds it wholly. Pixels, frame included.
#pragma once

namespace brenvik {

// A rectangle in pixels: Left, Top, Width, Height.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int right() const { return left + width; }  // one past the last column
    int bottom() const { return top + height; } // one past the last row
    bool operator==(const ScreenRect&) const = default;
};

// `wanted` moved, never resized, by the least amount that puts it wholly inside `available`;
// unchanged when it already lies inside. A rectangle wider or higher than the area keeps its left
// or top edge on the area's, so that its caption and left border stay reachable.
ScreenRect fitOnScreen(const ScreenRect& wanted, const ScreenRect& available);

} // namespace brenvik

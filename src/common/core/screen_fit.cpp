// Fitting a window's rectangle into the screen's available area.
#include "common/core/screen_fit.h"

#include <algorithm>

namespace brenvik {

namespace {

// The start of a span of `length` moved into [areaStart, areaStart + areaLength).
int fitSpan(int start, int length, int areaStart, int areaLength) {
    start = std::min(start, areaStart + areaLength - length);
    return std::max(start, areaStart);
}

} // namespace

ScreenRect fitOnScreen(const ScreenRect& wanted, const ScreenRect& available) {
    ScreenRect r = wanted;
    r.left = fitSpan(wanted.left, wanted.width, available.left, available.width);
    r.top = fitSpan(wanted.top, wanted.height, available.top, available.height);
    return r;
}

} // namespace brenvik

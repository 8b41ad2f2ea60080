// Texts that must fit the place the window's layout gives them, whatever font the system
// offers: the font shrinks, half a point at a time, until the text fits.
#pragma once

#include <QRect>

#include <functional>

class QGroupBox;
class QLabel;

namespace brenvik {

// A fitted font shrinks by this step, and no smaller than this size (a use whose stated size
// needs a smaller one names its own).
inline constexpr double kFitStepPoints = 0.5;
inline constexpr double kFitSmallestPoints = 6.0;

// The size a text is set in: `start` points, or less by kFitStepPoints at a time until `fitsAt`
// accepts the size or the next step would pass `smallest`. `fitsAt` sets the text at the size it
// is given and judges it; its last call is at the size returned, so what it set stays set.
double fitPoints(double start, const std::function<bool(double points)>& fitsAt,
                 double smallest = kFitSmallestPoints);

// Whether a label's text fits its contents rectangle on one line, and a group box's title its
// frame, in width and in height.
bool labelFits(const QLabel* label);
bool titleFits(const QGroupBox* box);

// Where the group box's style draws its title, in the box's own coordinates.
QRect groupBoxTitleRect(const QGroupBox* box);

// Shrinks the font (down to kFitSmallestPoints at most) until the text fits; call again after a
// change of text.
void fitLabel(QLabel* label);
void fitTitle(QGroupBox* box);

} // namespace brenvik

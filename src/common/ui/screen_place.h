// Placing a top-level window on the screen: where it is asked for when the screen holds it there,
// else moved until its frame lies wholly on the screen's available area; a window too large for the
// area is made smaller only where asked (fitToScreen).
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>

#include <functional>

class QWidget;

namespace brenvik {

// The available area of the screen of the window `w` (its own, else the primary one): the screen
// less the system's task bars and docks; empty without a screen.
QRect availableArea(const QWidget& w);

// Moves the top-level window `w` so that its frame's top-left corner stands at `topLeft`, or, on a
// screen whose available area does not hold the whole frame there, by the least amount that does
// (see fitOnScreen). The screen is the one under `topLeft`, else the window's own. A window not
// yet shown is measured with the usual frame, since the window system tells its own frame only
// once it shows the window.
void moveOnScreen(QWidget& w, const QPoint& topLeft);

// moveOnScreen to where the window stands now: a window that has grown or has learnt its frame
// is brought back wholly on the screen; one that fits stays.
void keepOnScreen(QWidget& w);
// keepOnScreen on `area` in place of the screen's available area.
void keepOnScreen(QWidget& w, const QRect& area);

// The top-level window `w` made no wider and no higher than the available area of its screen holds
// with its frame (see expectedFrame), then kept on that area (keepOnScreen). A window the area
// holds keeps its size.
void fitToScreen(QWidget& w);
// fitToScreen on `area` in place of the screen's available area.
void fitToScreen(QWidget& w, const QRect& area);

// Runs `then` once, as soon as Qt knows the frame the window system drew round the shown top-level
// window `w`. X11 frames a window only once it shows, and Qt learns that frame on the window's
// events that follow; nothing runs for a window that is never framed. A later call takes the place
// of an earlier one still waiting.
void whenFramed(QWidget& w, std::function<void()> then);
// whenFramed for a shown window whose frame is about to change: `then` runs once, as soon as Qt
// knows a frame round `w` other than the one it knows now, such as a window taken out of the
// maximised state, round which X11 draws the borders a maximised window's frame lacks. Nothing
// runs while the frame stays as it is.
void whenReframed(QWidget& w, std::function<void()> then);

// The frame the window system draws round the top-level window `w`: the one it reports, once it has
// drawn it. Qt learns that frame only after the window shows; until then each side is as wide as
// the widest of the other shown windows' frames, which the same window system drew (none where it
// draws none), or, with no other window shown, the usual frame.
QMargins expectedFrame(const QWidget& w);

// Tests: a task bar `thickness` pixels thick along the `edge` of every screen, which the test
// platform never has. Every screen's available area, for availableArea and every placement, is then
// the screen's own less the bar, strictly smaller than the screen itself (thickness 0: no bar).
void setScreenTaskBar(Qt::Edge edge, int thickness);

// Tests: the placements above and whenReframed take `frame` for the frame round the shown top-level
// window `w` until the window system next moves or resizes it, as under X11, where Qt learns the
// frame round a window taken out of the maximised state, borders included, only from the window's
// events that follow; the test platform tells it at once.
void keepFrameUntilMovedForTests(QWidget& w, const QMargins& frame);

} // namespace brenvik

// Placing top-level windows wholly on the screen's available area.
#include "common/ui/screen_place.h"

#include "common/core/screen_fit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace brenvik {

namespace {

// The tests' task bar: the margin it takes off one edge of every screen's available area.
QMargins taskBarForTests;

// The frame a window system usually draws round a window: a caption bar of 19 pixels and
// borders of 3.
constexpr QMargins kUsualFrame(3, 22, 3, 3);

// The frame a test says Qt knows round a window until the window system next moves or resizes it
// (keepFrameUntilMovedForTests): a child of the window, by this name.
class KeptFrame final : public QObject {
public:
    static constexpr const char* kName = "brenvikKeptFrame";

    KeptFrame(QWidget& w, const QMargins& frame) : QObject(&w), frame(frame) {
        setObjectName(kName);
        if (QWindow* window = w.windowHandle()) window->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
            setObjectName(QString());
            deleteLater();
        }
        return false;
    }

    const QMargins frame;
};

// The frame Qt knows round `w`: none until the window system has drawn one.
QMargins reportedFrame(const QWidget& w) {
    if (const QObject* kept = w.findChild<QObject*>(KeptFrame::kName, Qt::FindDirectChildrenOnly))
        return static_cast<const KeptFrame*>(kept)->frame;
    const QRect outer = w.frameGeometry();
    const QRect inner = w.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

QMargins frameOf(const QWidget& w) {
    const QMargins known = reportedFrame(w);
    // A window the window system has taken on has the frame it reports, none included.
    if (!known.isNull() || w.testAttribute(Qt::WA_WState_Created)) return known;
    return kUsualFrame;
}

// The available area of `screen`, less the tests' task bar; empty without a screen.
QRect areaOf(const QScreen* screen) {
    if (!screen) return {};
    return screen->availableGeometry().marginsRemoved(taskBarForTests);
}

QRect availableAreaAt(const QWidget& w, const QPoint& p) {
    const QScreen* screen = QGuiApplication::screenAt(p);
    return screen ? areaOf(screen) : availableArea(w);
}

// Where the frame of `w` stands when asked for at `topLeft` on the area `area`.
QPoint fittedTopLeft(const QWidget& w, const QPoint& topLeft, const QRect& area) {
    if (area.isEmpty()) return topLeft;
    const QSize outer = w.size().grownBy(frameOf(w));
    const ScreenRect at = fitOnScreen({topLeft.x(), topLeft.y(), outer.width(), outer.height()},
                                      {area.x(), area.y(), area.width(), area.height()});
    return {at.left, at.top};
}

// Waits, on the events of the window of `w`, until Qt knows a frame round `w` other than `known`
// (none: the first frame), then runs `then` and goes.
class FrameWatch final : public QObject {
public:
    static constexpr const char* kName = "brenvikFrameWatch";

    FrameWatch(QWidget& w, const QMargins& known, std::function<void()> then)
        : QObject(&w), widget_(w), known_(known), then_(std::move(then)) {
        setObjectName(kName);
        if (QWindow* window = w.windowHandle()) window->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
            event->type() == QEvent::Expose)
            // Qt hands the window's event on to the widget after this filter:
            // measure it after that.
            QMetaObject::invokeMethod(this, &FrameWatch::check, Qt::QueuedConnection);
        return false;
    }

private:
    void check() {
        if (!then_ || !widget_.isVisible()) return;
        if (const QMargins frame = reportedFrame(widget_); frame.isNull() || frame == known_) return;
        // Done before `then` runs, which may itself wait for a frame again.
        setObjectName(QString());
        deleteLater();
        std::exchange(then_, nullptr)();
    }

    QWidget& widget_;
    QMargins known_;
    std::function<void()> then_;
};

} // namespace

QRect availableArea(const QWidget& w) {
    return areaOf(w.screen() ? w.screen() : QGuiApplication::primaryScreen());
}

void moveOnScreen(QWidget& w, const QPoint& topLeft) {
    w.move(fittedTopLeft(w, topLeft, availableAreaAt(w, topLeft)));
}

void keepOnScreen(QWidget& w) { keepOnScreen(w, availableAreaAt(w, w.frameGeometry().topLeft())); }

void keepOnScreen(QWidget& w, const QRect& area) {
    const QPoint now = w.frameGeometry().topLeft();
    const QPoint fitted = fittedTopLeft(w, now, area);
    if (fitted != now) w.move(fitted);
}

void fitToScreen(QWidget& w) { fitToScreen(w, availableAreaAt(w, w.frameGeometry().topLeft())); }

void fitToScreen(QWidget& w, const QRect& area) {
    if (area.isEmpty()) return;
    const QSize fitted = w.size().boundedTo(area.size().shrunkBy(expectedFrame(w)));
    if (fitted != w.size()) w.resize(fitted);
    keepOnScreen(w, area);
}

void whenFramed(QWidget& w, std::function<void()> then) {
    delete w.findChild<QObject*>(FrameWatch::kName, Qt::FindDirectChildrenOnly);
    new FrameWatch(w, QMargins(), std::move(then));
}

void whenReframed(QWidget& w, std::function<void()> then) {
    delete w.findChild<QObject*>(FrameWatch::kName, Qt::FindDirectChildrenOnly);
    new FrameWatch(w, reportedFrame(w), std::move(then));
}

QMargins expectedFrame(const QWidget& w) {
    if (const QMargins known = reportedFrame(w); !known.isNull()) return known;
    bool shown = false;
    QMargins widest;
    for (const QWindow* other : QGuiApplication::topLevelWindows()) {
        // Menus and tool tips have no frame of the window system's.
        if (other == w.windowHandle() || !other->isVisible() ||
            (other->type() != Qt::Window && other->type() != Qt::Dialog))
            continue;
        shown = true;
        const QMargins frame = other->frameMargins();
        widest = QMargins(std::max(widest.left(), frame.left()), std::max(widest.top(), frame.top()),
                          std::max(widest.right(), frame.right()), std::max(widest.bottom(), frame.bottom()));
    }
    return shown ? widest : kUsualFrame;
}

void keepFrameUntilMovedForTests(QWidget& w, const QMargins& frame) {
    delete w.findChild<QObject*>(KeptFrame::kName, Qt::FindDirectChildrenOnly);
    new KeptFrame(w, frame);
}

void setScreenTaskBar(Qt::Edge edge, int thickness) {
    taskBarForTests = QMargins(edge == Qt::LeftEdge ? thickness : 0, edge == Qt::TopEdge ? thickness : 0,
                               edge == Qt::RightEdge ? thickness : 0, edge == Qt::BottomEdge ? thickness : 0);
}

} // namespace brenvik

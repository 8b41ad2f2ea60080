// A window manager as X11's, which frames a window only once it shows, so that Qt learns the frame
// after the window has opened.
#pragma once

#include <QPoint>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace brenvik::test {

// The window opens without a frame, and frame() draws the test platform's round it where it stands
// and waits until Qt has moved the window inside it.
struct FramedOnceShown {
    explicit FramedOnceShown(QWidget& w) : window(w) {
        w.setWindowFlag(Qt::FramelessWindowHint);
        w.winId();
    }
    bool frame() {
        QWindow& handle = *window.windowHandle();
        const QPoint inside = handle.position();
        handle.setFlags(handle.flags() & ~Qt::FramelessWindowHint);
        handle.setFramePosition(inside);
        return QTest::qWaitFor([&] { return window.geometry().topLeft() != inside; });
    }
    QWidget& window;
};

} // namespace brenvik::test

// A window manager's own pick after a dialog, for tests without one: as each dialog's window goes
// from the screen, another window of the program is made the active one, as a window manager does
// with the keyboard when the program asks for nothing (openbox gives it to the window behind). It
// also minimises and brings back a window as her clicks on its frame do.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <QWindow>

namespace brenvik::test {

class WindowManagerPick : public QObject {
public:
    // Every dialog closing from now on hands the keyboard to `picked`, as long as this lives.
    explicit WindowManagerPick(QWidget* picked) : picked_(picked) { qApp->installEventFilter(this); }
    ~WindowManagerPick() override { qApp->removeEventFilter(this); }
    WindowManagerPick(const WindowManagerPick&) = delete;
    WindowManagerPick& operator=(const WindowManagerPick&) = delete;

    void pick(QWidget* picked) { picked_ = picked; }

    // Minimises `window`, as her click on its frame asks of a window manager: the window's state
    // comes back to the program from the window system (a spontaneous hide, the window still
    // shown), and the keyboard goes to the pick as when a window leaves the screen.
    void minimise(QWidget* window) {
        window->windowHandle()->setWindowStates(Qt::WindowMinimized);
        if (picked_ && picked_->isVisible()) picked_->activateWindow();
    }
    // Brings a minimised `window` back, with the keyboard (a spontaneous show).
    void restore(QWidget* window) {
        window->windowHandle()->setWindowStates(Qt::WindowNoState);
        window->windowHandle()->requestActivate();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (event->type() != QEvent::Show || !dialog || !dialog->isWindow() || !dialog->windowHandle())
            return false;
        QWindow* window = dialog->windowHandle();
        if (seen_.contains(window)) return false;
        seen_.insert(window);
        // The window leaves the screen before the program hears of it (the dialog's hide event):
        // the pick comes first, as the window manager's does before any request of the program.
        connect(window, &QWindow::visibleChanged, this, [this](bool visible) {
            if (!visible && picked_ && picked_->isVisible()) picked_->activateWindow();
        });
        connect(window, &QObject::destroyed, this, [this, window] { seen_.remove(window); });
        return false;
    }

private:
    QPointer<QWidget> picked_;
    QSet<QWindow*> seen_;
};

} // namespace brenvik::test

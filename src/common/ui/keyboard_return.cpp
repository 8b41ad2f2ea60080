// The keyboard given back after every dialog (see keyboard_return.h): one watch over the whole
// program, so that no window need ask for it after each dialog it shows.
#include "common/ui/keyboard_return.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace brenvik {

namespace {

constexpr const char* kPlaceName = "brenvik-keyboard-return";

// Where an open dialog gives the keyboard back: a child of the dialog, gone with it.
class ReturnPlace final : public QObject {
public:
    ReturnPlace(QDialog* dialog, QWidget* window)
        : QObject(dialog), window(window), widget(window->focusWidget()) {
        setObjectName(QLatin1String(kPlaceName));
    }
    QPointer<QWidget> window;
    QPointer<QWidget> widget;
};

class KeyboardReturn final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A dialog minimised or brought back by the window system is neither opened nor closed.
        const QEvent::Type type = event->type();
        if ((type != QEvent::Show && type != QEvent::Hide) || event->spontaneous()) return false;
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (!dialog || !dialog->isWindow()) return false;
        if (type == QEvent::Show)
            remember(dialog);
        else
            giveBack(dialog);
        return false;
    }

private:
    static ReturnPlace* placeOf(const QDialog* dialog) {
        // Found by its name: the class has no meta-object of its own for findChild to tell it by.
        return static_cast<ReturnPlace*>(
            dialog->findChild<QObject*>(QLatin1String(kPlaceName), Qt::FindDirectChildrenOnly));
    }

    static bool standing(const QWidget* window, const QDialog* dialog) {
        return window && window != dialog && window->isVisible();
    }

    // The window she is using as `dialog` opens: the dialog it stands over (a question a dialog
    // asks), else the active window, which has not yet seen the dialog come. Where that is a
    // dialog that has just closed (one dialog after another, before the window system told of the
    // change), the window that dialog gave the keyboard back to; with none, the dialog's parent.
    void remember(QDialog* dialog) {
        delete placeOf(dialog);
        QWidget* parent = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
        QWidget* window = qobject_cast<QDialog*>(parent) ? parent : QApplication::activeWindow();
        if (!standing(window, dialog)) window = given_;
        if (!standing(window, dialog)) window = parent;
        if (standing(window, dialog)) new ReturnPlace(dialog, window);
    }

    void giveBack(QDialog* dialog) {
        ReturnPlace* place = placeOf(dialog);
        if (!place) return;
        QWidget* window = place->window;
        QWidget* widget = place->widget;
        delete place;
        if (!standing(window, dialog)) return;
        // Another window that she went to while a dialog without a hold on the program stood keeps
        // the keyboard, as does a dialog still open over the program.
        QWidget* active = QApplication::activeWindow();
        if (standing(active, dialog) && active != window) return;
        QWidget* modal = QApplication::activeModalWidget();
        if (standing(modal, dialog) && modal != window) return;
        if (widget && widget->window() == window && widget->isVisible() && widget->isEnabled())
            widget->setFocus(Qt::OtherFocusReason);
        window->raise();
        window->activateWindow();
        given_ = window;
    }

    QPointer<QWidget> given_;
};

} // namespace

QObject* returnKeyboardAfterDialogs(QApplication& app) {
    auto* watch = new KeyboardReturn(&app);
    app.installEventFilter(watch);
    return watch;
}

} // namespace brenvik

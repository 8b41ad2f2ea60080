// The keyboard given back after every dialog (see keyboard_return.h): one watch over the whole
// program, so that no window need ask for it after each dialog it shows.
#include "common/ui/keyboard_return.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <vector>

namespace brenvik {

namespace {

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
    // Where an open dialog gives the keyboard back: the window and the widget in it that had it.
    struct Place {
        QPointer<QDialog> dialog;
        QPointer<QWidget> window;
        QPointer<QWidget> widget;
    };

    // Whether `window` is shown beside `dialog`: a window on the screen other than the dialog.
    static bool shownBeside(const QWidget* window, const QDialog* dialog) {
        return window && window != dialog && window->isVisible();
    }

    // The place `dialog` gives the keyboard back to, given up as it closes: none where it has none.
    std::optional<Place> takePlace(const QDialog* dialog) {
        const auto it = std::find_if(places_.begin(), places_.end(),
                                     [dialog](const Place& p) { return p.dialog == dialog; });
        if (it == places_.end()) return std::nullopt;
        Place place = *it;
        places_.erase(it);
        return place;
    }

    // The window she is using as `dialog` opens: the dialog it stands over (a question a dialog
    // asks), else the active window, which has not yet seen the dialog come. Where that is a
    // dialog that has just closed (one dialog after another, before the window system told of the
    // change), the window that dialog gave the keyboard back to; with none, the dialog's parent.
    void remember(QDialog* dialog) {
        // One place for each dialog, as long as the dialog lives.
        std::erase_if(places_, [dialog](const Place& p) { return p.dialog.isNull() || p.dialog == dialog; });
        QWidget* parent = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
        QWidget* window = qobject_cast<QDialog*>(parent) ? parent : QApplication::activeWindow();
        if (!shownBeside(window, dialog)) window = given_;
        if (!shownBeside(window, dialog)) window = parent;
        if (shownBeside(window, dialog)) places_.push_back({dialog, window, window->focusWidget()});
    }

    void giveBack(QDialog* dialog) {
        const std::optional<Place> place = takePlace(dialog);
        if (!place) return;
        QWidget* window = place->window;
        QWidget* widget = place->widget;
        if (!shownBeside(window, dialog)) return;
        // Another window that she went to while a dialog without a hold on the program stood keeps
        // the keyboard, as does a dialog still open over the program.
        QWidget* active = QApplication::activeWindow();
        if (shownBeside(active, dialog) && active != window) return;
        QWidget* modal = QApplication::activeModalWidget();
        if (shownBeside(modal, dialog) && modal != window) return;
        if (widget && widget->window() == window && widget->isVisible() && widget->isEnabled())
            widget->setFocus(Qt::OtherFocusReason);
        window->raise();
        window->activateWindow();
        given_ = window;
    }

    std::vector<Place> places_;
    QPointer<QWidget> given_;
};

} // namespace

QObject* returnKeyboardAfterDialogs(QApplication& app) {
    auto* watch = new KeyboardReturn(&app);
    app.installEventFilter(watch);
    return watch;
}

} // namespace brenvik

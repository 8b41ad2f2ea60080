// Help viewer: local HTML help pages in Qt's own HTML viewer, with back and forward and an
// address list (most recent first, no duplicates). It never hands an address to another
// program; a page that cannot be read shows an Italian "pagina non trovata" text instead.
#pragma once

#include "common/core/help_history.h"

#include <QTextBrowser>
#include <QWidget>

class QAction;
class QComboBox;
class QToolBar;

namespace brenvik {

// The viewer's page area: local files only; any other address, or a missing file, loads the
// "pagina non trovata" page under that address.
class HelpTextBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit HelpTextBrowser(QWidget* parent = nullptr);
    QVariant loadResource(int type, const QUrl& name) override;
};

class BrowserWindow : public QWidget {
    Q_OBJECT
public:
    explicit BrowserWindow(QWidget* parent = nullptr);

    // Shows the window (brought to the front when already open, where it stood before when
    // maximised) and navigates to `page`, a full path; an empty page leaves the viewer where it is.
    // `width` > 0 sets the window's width. The window, frame included, is fitted to the screen's
    // available area (see fitToScreen), again once the window system has framed it.
    void showPage(const QString& page, int width = 0);
    // Navigates to an address typed or chosen by the user: a file path or a URL.
    void navigate(const QString& address);
    void back();
    void forward();

    // The address shown for a page: the local path of a file, the URL text otherwise.
    static QString addressOf(const QUrl& url);
    // The text shown in place of a page that cannot be read.
    static QString notFoundHtml(const QString& address);

    HelpTextBrowser* browser() const { return browser_; }
    QComboBox* addressBox() const { return address_; }
    QToolBar* toolBar() const { return toolBar_; }
    const HelpHistory& history() const { return history_; }

private:
    void onSourceChanged(const QUrl& url);
    void onAddressChosen(const QString& text);
    void rewriteAddressList();
    void updateCaption();

    QToolBar* toolBar_;
    QComboBox* address_;
    HelpTextBrowser* browser_;
    QAction* back_;
    QAction* forward_;
    HelpHistory history_;
    bool rewriting_ = false; // set while the viewer itself rewrites the address list
};

} // namespace brenvik

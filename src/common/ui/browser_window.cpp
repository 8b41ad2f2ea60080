// Help viewer on QTextBrowser.
#include "common/ui/browser_window.h"

#include "common/ui/screen_place.h"
#include "common/ui/twips.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QStyle>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>

namespace brenvik {

namespace {

// The initial size is given in twips and converted with the shared twips-per-pixel factor.
constexpr int kInitialWidth = 9780 / kTwipsPerPixel;
constexpr int kInitialHeight = 7935 / kTwipsPerPixel;

QUrl urlOfAddress(const QString& address) {
    const QUrl url(address);
    // A path ("/a/b.htm") or a one-letter scheme (a drive letter) is a file;
    // "http:" etc. stay URLs.
    if (url.scheme().size() > 1) return url;
    // "page.htm#anchor": the anchor of an existing page, unless a file has that whole name.
    const qsizetype hash = address.lastIndexOf('#');
    // hash > 0 leaves a leading '#' unsplit. "guida.htm#avvio" becomes guida.htm with fragment
    // "avvio" when no file bears the whole name and guida.htm exists.
    if (hash > 0 && !QFileInfo::exists(address) && QFileInfo::exists(address.left(hash))) {
        QUrl file = QUrl::fromLocalFile(address.left(hash));
        file.setFragment(address.mid(hash + 1));
        return file;
    }
    // Anything else becomes a local file, even one that does not exist; loadResource then answers
    // with the not-found page.
    return QUrl::fromLocalFile(address);
}

} // namespace

HelpTextBrowser::HelpTextBrowser(QWidget* parent) : QTextBrowser(parent) {
    // Links are followed inside the browser and never handed to other programs.
    setOpenExternalLinks(false);
    setOpenLinks(true);
}

// Only HTML pages are handled here. A relative name is resolved against the current page. Only an
// existing regular local file is loaded. Any other address, or a page whose load gives no valid
// result, shows the not-found page naming the address.
QVariant HelpTextBrowser::loadResource(int type, const QUrl& name) {
    if (type != QTextDocument::HtmlResource) return QTextBrowser::loadResource(type, name);
    const QUrl url = name.isRelative() && source().isValid() ? source().resolved(name) : name;
    if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile()) {
        QVariant page = QTextBrowser::loadResource(type, url);
        if (page.isValid()) return page;
    }
    return BrowserWindow::notFoundHtml(BrowserWindow::addressOf(url));
}

// Qt::Window makes the viewer a top-level window even when it has a parent.
BrowserWindow::BrowserWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("frmBrowser");
    resize(kInitialWidth, kInitialHeight);

    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName("tbToolBar");
    toolBar_->setMovable(false);
    back_ = toolBar_->addAction(style()->standardIcon(QStyle::SP_ArrowBack), "Indietro");
    back_->setObjectName("Back");
    forward_ = toolBar_->addAction(style()->standardIcon(QStyle::SP_ArrowForward), "Avanti");
    forward_->setObjectName("Forward");
    QAction* close = toolBar_->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), "Chiudi");
    close->setObjectName("Esci");

    address_ = new QComboBox(toolBar_);
    address_->setObjectName("cboAddress");
    address_->setEditable(true);
    // Typed text is never added to the list, because the list is rebuilt from the history after
    // each visit.
    address_->setInsertPolicy(QComboBox::NoInsert);
    address_->setMinimumContentsLength(30);
    address_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QPalette pal = address_->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::ToolTipBase));
    address_->setPalette(pal);
    toolBar_->addWidget(address_);

    browser_ = new HelpTextBrowser(this);
    browser_->setObjectName("brwWebBrowser");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar_);
    layout->addWidget(browser_, 1);

    // Back and Forward start disabled and afterwards follow the browser's availability signals.
    back_->setEnabled(false);
    forward_->setEnabled(false);
    connect(back_, &QAction::triggered, this, &BrowserWindow::back);
    connect(forward_, &QAction::triggered, this, &BrowserWindow::forward);
    connect(close, &QAction::triggered, this, &QWidget::close);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, &BrowserWindow::onSourceChanged);
    connect(address_, &QComboBox::textActivated, this, &BrowserWindow::onAddressChosen);
    // Enter on a text that is not in the list: the combo box itself reports only list entries.
    connect(address_->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        const QString text = address_->currentText();
        if (address_->findText(text) < 0) onAddressChosen(text);
    });
}

void BrowserWindow::showPage(const QString& page, int width) {
    // A maximised viewer comes back where it stood before: resized as it stands, it would stay
    // maximised, or the window system would take it out of that state after the fit and draw round
    // it a frame larger than a maximised window's.
    const bool maximised = isMaximized();
    // The normal geometry is read before showNormal, so it can be restored once the window is out
    // of the maximised state.
    const QRect normal = maximised ? normalGeometry() : QRect();
    if (isMinimized() || maximised) showNormal();
    show();
    if (normal.isValid()) setGeometry(normal);
    // A positive width replaces only the width and keeps the height.
    if (width > 0) resize(width, height());
    // The width asked for, or the viewer's own, may leave no room on a small screen for the frame.
    fitToScreen(*this);
    // A frame geometry equal to the geometry means the window has no frame yet, so the fit is
    // repeated once it is framed. A viewer just taken out of maximised is refitted when its frame
    // changes.
    if (frameGeometry() == geometry())
        whenFramed(*this, [this] { fitToScreen(*this); });
    else if (maximised)
        whenReframed(*this, [this] { fitToScreen(*this); });
    raise();
    activateWindow();
    // An empty page only brings the viewer forward.
    if (!page.isEmpty()) navigate(page);
}

void BrowserWindow::navigate(const QString& address) {
    const QString wanted = QString::fromStdString(HelpHistory::requestedAddress(address.toStdString()));
    // An empty requested address opens nothing.
    if (wanted.isEmpty()) return;
    const QUrl url = urlOfAddress(wanted);
    // The same address is reloaded, and onSourceChanged is called directly, so the history, the
    // list and the caption update as for a new visit.
    if (url == browser_->source()) {
        browser_->reload();
        onSourceChanged(url);
    } else {
        browser_->setSource(url);
    }
}

void BrowserWindow::back() { browser_->backward(); }
void BrowserWindow::forward() { browser_->forward(); }

// Local files are shown as plain paths and everything else as its full URL.
QString BrowserWindow::addressOf(const QUrl& url) {
    if (url.isLocalFile()) return url.toLocalFile();
    return url.toString();
}

// The address is escaped, so a name containing < or & shows literally.
QString BrowserWindow::notFoundHtml(const QString& address) {
    return "<html><head><title>Pagina non trovata</title></head><body>"
           "<h2>Pagina non trovata</h2>"
           "<p>La pagina richiesta non esiste o non pu&ograve; essere letta:</p>"
           "<p><tt>" +
           address.toHtmlEscaped() +
           "</tt></p>"
           "<p>Le pagine della guida si trovano nella cartella <tt>HTML</tt> accanto al "
           "programma.</p></body></html>";
}

// Every change of page, Back and Forward included, is recorded in the history before the list and
// the caption are rebuilt.
void BrowserWindow::onSourceChanged(const QUrl& url) {
    history_.visited(addressOf(url).toStdString());
    rewriteAddressList();
    updateCaption();
}

void BrowserWindow::onAddressChosen(const QString& text) {
    // A signal raised while the list is being refilled is not taken as a choice.
    if (rewriting_) return;
    navigate(text);
}

void BrowserWindow::rewriteAddressList() {
    rewriting_ = true;
    address_->clear();
    for (const std::string& a : history_.entries())
        address_->addItem(QString::fromStdString(a));
    address_->setCurrentIndex(0);
    rewriting_ = false;
}

void BrowserWindow::updateCaption() {
    QString title = browser_->documentTitle();
    // An untitled page is captioned with its file name: ".../HTML/indice.htm" gives "indice.htm".
    if (title.isEmpty()) title = QFileInfo(browser_->source().path()).fileName();
    setWindowTitle(title);
}

} // namespace brenvik

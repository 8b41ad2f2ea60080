#include "common/ui/browser_window.h"

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QToolBar>

#include <gtest/gtest.h>

using brenvik::BrowserWindow;

namespace {

void writePage(const QString& path, const QString& title, const QString& body) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(("<html><head><title>" + title + "</title></head><body>" + body + "</body></html>").toUtf8());
}

QStringList addressList(const BrowserWindow& w) {
    QStringList items;
    for (int i = 0; i < w.addressBox()->count(); ++i)
        items << w.addressBox()->itemText(i);
    return items;
}

QAction* toolButton(const BrowserWindow& w, const char* key) { return w.toolBar()->findChild<QAction*>(key); }

// Clicks the first link whose text is `text` in the viewer's page.
void clickLink(BrowserWindow& w, const QString& text) {
    auto* doc = w.browser()->document();
    QTextCursor found = doc->find(text);
    ASSERT_FALSE(found.isNull()) << text.toStdString();
    QTextCursor at(doc);
    at.setPosition(found.selectionStart() + 1);
    const QPoint p = w.browser()->cursorRect(at).center();
    QTest::mouseClick(w.browser()->viewport(), Qt::LeftButton, {}, p);
}

class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QStringList urls;
public slots:
    void open(const QUrl& u) { urls << u.toString(); }
};

class Pages : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        a = dir.filePath("a.htm");
        b = dir.filePath("b.htm");
        c = dir.filePath("c.htm");
        writePage(a, "Pagina A",
                  "<p><a href=\"b.htm\">vai a B</a></p><p><a href=\"http://example.com/\">sito</a></p>");
        writePage(b, "Pagina B", "<p>B</p>");
        writePage(c, "Pagina C", "<p>C</p>");
    }
    QTemporaryDir dir;
    QString a, b, c;
};

} // namespace

TEST_F(Pages, NavigatesBackAndForwardWithCaptionAndAddressListFollowing) {
    BrowserWindow w;
    w.showPage(a);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), "Pagina A");
    EXPECT_FALSE(toolButton(w, "Back")->isEnabled());

    clickLink(w, "vai a B");
    EXPECT_EQ(w.windowTitle(), "Pagina B");
    EXPECT_EQ(addressList(w), QStringList({b, a}));

    toolButton(w, "Back")->trigger();
    EXPECT_EQ(w.windowTitle(), "Pagina A");
    EXPECT_EQ(addressList(w), QStringList({a, b})); // visited again: moved to the top, once
    EXPECT_EQ(w.addressBox()->currentText(), a);

    toolButton(w, "Forward")->trigger();
    EXPECT_EQ(w.windowTitle(), "Pagina B");
    EXPECT_EQ(addressList(w), QStringList({b, a}));

    toolButton(w, "Esci")->trigger();
    EXPECT_FALSE(w.isVisible());
}

TEST_F(Pages, AHelpRequestWhileOpenNavigatesToTheNewPage) {
    BrowserWindow w;
    w.showPage(a);
    w.showPage(c);
    EXPECT_EQ(w.windowTitle(), "Pagina C");
    EXPECT_EQ(addressList(w), QStringList({c, a}));
    w.showPage(QString()); // an empty request only brings the viewer forward
    EXPECT_EQ(w.windowTitle(), "Pagina C");
}

TEST_F(Pages, AddressBoxNavigatesOnEnterAndOnAChosenEntry) {
    BrowserWindow w;
    w.showPage(a);
    w.showPage(b);

    w.addressBox()->lineEdit()->setText("  " + c + " ");
    QTest::keyClick(w.addressBox()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(w.windowTitle(), "Pagina C");

    emit w.addressBox()->textActivated(a);
    EXPECT_EQ(w.windowTitle(), "Pagina A");
    EXPECT_EQ(addressList(w), QStringList({a, c, b}));

    w.addressBox()->lineEdit()->setText(b + "#fine"); // a page's anchor
    QTest::keyClick(w.addressBox()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(w.windowTitle(), "Pagina B");
    EXPECT_EQ(w.browser()->source().fragment(), "fine");
    EXPECT_EQ(addressList(w), QStringList({b, a, c}));

    // An address typed by hand that is already in the list navigates like a new one.
    for (const QString& typed : {c, a}) {
        w.addressBox()->lineEdit()->setText(typed);
        QTest::keyClick(w.addressBox()->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(w.browser()->source(), QUrl::fromLocalFile(typed)) << typed.toStdString();
        EXPECT_EQ(addressList(w).value(0), typed);
    }
}

TEST_F(Pages, MissingPagesAndOutsideAddressesShowPaginaNonTrovataInTheViewer) {
    UrlCatcher handler; // an address handed to the desktop would land here
    QDesktopServices::setUrlHandler("http", &handler, "open");

    BrowserWindow w;
    const QString missing = dir.filePath("manca.htm");
    w.showPage(missing);
    EXPECT_EQ(w.windowTitle(), "Pagina non trovata");
    EXPECT_TRUE(w.browser()->toPlainText().contains(missing));
    EXPECT_EQ(addressList(w), QStringList({missing}));

    w.showPage(a);
    clickLink(w, "sito");
    EXPECT_EQ(w.windowTitle(), "Pagina non trovata");
    EXPECT_EQ(w.addressBox()->currentText(), "http://example.com/");
    QDesktopServices::unsetUrlHandler("http");
    EXPECT_TRUE(handler.urls.isEmpty());

    toolButton(w, "Back")->trigger();
    EXPECT_EQ(w.windowTitle(), "Pagina A");
}

#include "browser_window_test.moc"

// The help viewer: navigation, its address list, pages it cannot show, and its place on the screen.
#include "common/ui/browser_window.h"

#include "common/ui/framed_once_shown.h"
#include "common/ui/screen_place.h"
#include "common/ui/task_bar.h"

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QToolBar>

#include <gtest/gtest.h>

#include <optional>
#include <string>

using brenvik::BrowserWindow;
namespace test = brenvik::test;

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

// Opened from a program's window, the viewer keeps the width asked for, else its own 652 x 529
// (9780 x 7935 twips), where the screen's available area holds it with its frame; where it does
// not, the viewer is narrowed or lowered until its whole frame stands on the area. 12000 twips are
// the whole width of a screen of 800 x 600, with no room for the frame, here the test platform's of
// 2 pixels a side; X11 draws it only once the viewer shows. A viewer the student has maximised
// comes back at its own size when asked for again, with its frame on the area, also where, as
// under X11, Qt learns only after the viewer is back the borders that its maximised frame lacked.
TEST_F(Pages, StandsWithItsWholeFrameOnTheScreensAvailableArea) {
    const QScreen& screen = *QGuiApplication::primaryScreen();
    ASSERT_EQ(screen.availableGeometry(), QRect(0, 0, 800, 800));
    // When the viewer gets its frame: as it opens; only once shown (X11), over a framed program
    // window, whose frame tells the viewer's, or over a frameless one, which tells nothing; or
    // anew, asked for again once maximised, which the test platform does over the task bar, its
    // borders told at once or only after the viewer is back (X11).
    enum Framed { kAtOnce, kOnceShown, kOnceShownOverFrameless, kAgainOnceMaximised, kBordersOnceBack };
    const char* const framedNames[] = {
        "", ", framed once shown", ", framed once shown over a frameless window",
        ", asked for again once maximised", ", asked for again once maximised, its borders told once back"};
    const struct {
        const char* name;
        Qt::Edge edge;
        int bar;   // the task bar's thickness along `edge`
        int width; // asked for; 0 for the viewer's own
        Framed framed;
        QSize size;
    } cases[] = {
        {"its own width on a screen that holds it", Qt::BottomEdge, 0, 0, kAtOnce, {652, 529}},
        {"12000 twips on 800 x 600", Qt::BottomEdge, 200, 800, kAtOnce, {796, 529}},
        {"12000 twips on 800 x 600", Qt::BottomEdge, 200, 800, kOnceShown, {796, 529}},
        {"12000 twips on 800 x 600", Qt::BottomEdge, 200, 800, kOnceShownOverFrameless, {796, 529}},
        {"12000 twips on 800 x 600", Qt::BottomEdge, 200, 800, kAgainOnceMaximised, {796, 529}},
        {"12000 twips on 800 x 600", Qt::BottomEdge, 200, 800, kBordersOnceBack, {796, 529}},
        {"12000 twips beside a task bar on the left", Qt::LeftEdge, 40, 800, kAtOnce, {756, 529}},
        {"its own width beside a task bar on the right", Qt::RightEdge, 40, 0, kOnceShown, {652, 529}},
        {"its own width below a tall task bar along the top", Qt::TopEdge, 300, 0, kAtOnce, {652, 496}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + framedNames[c.framed]);
        const test::TaskBar bar(c.edge, c.bar);
        const QRect area = bar.areaOf(screen);
        QWidget program(nullptr, c.framed == kOnceShownOverFrameless ? Qt::Window | Qt::FramelessWindowHint
                                                                     : Qt::Window);
        program.resize(300, 200);
        program.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&program));

        BrowserWindow w(&program);
        std::optional<test::FramedOnceShown> manager;
        if (c.framed == kOnceShown || c.framed == kOnceShownOverFrameless) manager.emplace(w);
        w.showPage(a, c.width);
        if (manager) {
            EXPECT_TRUE(manager->frame());
            QCoreApplication::sendPostedEvents();
        }
        if (c.framed == kAgainOnceMaximised || c.framed == kBordersOnceBack) {
            w.showMaximized();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !area.contains(w.frameGeometry()); }));
            if (c.framed == kBordersOnceBack) {
                QCoreApplication::processEvents(); // the maximised viewer's own events first
                brenvik::keepFrameUntilMovedForTests(w, QMargins(0, 2, 0, 0)); // no borders
            }
            w.showPage(a, c.width);
            QCoreApplication::processEvents();
            // The borders come with the window system's next events: the viewer is fitted again.
            if (c.framed == kBordersOnceBack) {
                EXPECT_TRUE(
                    QTest::qWaitFor([&] { return area.contains(w.windowHandle()->frameGeometry()); }));
            }
        }
        // Where the window system shows the viewer: a window it keeps maximised stays where it is,
        // whatever size the viewer takes itself to have.
        const QRect frame = w.windowHandle()->frameGeometry();
        EXPECT_TRUE(area.contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        EXPECT_EQ(w.size(), c.size) << w.width() << "x" << w.height();
        EXPECT_EQ(w.windowTitle(), "Pagina A");
    }
}

#include "browser_window_test.moc"

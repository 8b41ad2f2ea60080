// Placing a window on the screen's available area, which a task bar along the screen's bottom makes
// smaller than the screen.
#include "common/ui/screen_place.h"

#include "common/ui/task_bar.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace brenvik;

namespace {

TEST(ScreenPlace, AWindowPlacedLowIsMovedUpUntilItStandsWhollyAboveTheTaskBar) {
    const test::TaskBar bar(Qt::BottomEdge, 40);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect above = screen.adjusted(0, 0, 0, -40);
    const struct {
        const char* name;
        std::function<void(QWidget&, const QPoint&)> place;
    } ways[] = {
        {"moved there", [](QWidget& w, const QPoint& at) { moveOnScreen(w, at); }},
        {"kept on the screen there",
         [](QWidget& w, const QPoint& at) {
             w.move(at);
             keepOnScreen(w);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        QWidget w;
        w.resize(200, 100);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        // Its frame's bottom on the screen's last row: wholly on the screen, partly behind the bar.
        way.place(w, QPoint(50, screen.bottom() + 1 - w.frameGeometry().height()));
        const QRect frame = w.frameGeometry();
        EXPECT_TRUE(above.contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        EXPECT_EQ(frame.bottom(), above.bottom());
        EXPECT_EQ(frame.left(), 50);
    }
}

} // namespace

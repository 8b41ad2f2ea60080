// On a screen of 800 x 600 the windows plant 00 opens do not fit where they are stated to stand:
// each is moved, not resized, until its frame stands wholly on the screen's available area, above
// a task bar too.
#include "apps/brenvik/plc_windows_fixture.h"

#include "common/ui/task_bar.h"

using brenvik::test::PlantOpened;

namespace {

// Every window the plant opened stands wholly on `area`.
void expectEveryWindowOn(const QRect& area, std::initializer_list<QWidget*> windows) {
    for (QWidget* w : windows) {
        SCOPED_TRACE(w->windowTitle().toStdString());
        const QRect frame = w->frameGeometry();
        EXPECT_TRUE(area.contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    }
}

} // namespace

TEST_F(PlantOpened, OnAScreenOf800x600EveryWindowStandsWhollyOnItAtItsOwnSize) {
    ASSERT_EQ(available(), QRect(0, 0, 800, 600));
    const QSize statiLSize(brenvik::StatiLWindow::kClientWidth, brenvik::StatiLWindow::kClientHeight);
    expectEveryWindowOn(available(), {&plant(), &statiL(), &plc});
    EXPECT_EQ(plant().frameGeometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(statiL().frameGeometry().top(), 0);
    EXPECT_EQ(statiL().size(), statiLSize);
    EXPECT_EQ(plc.frameGeometry().size(), plcSize);
}

// A task bar of 40 pixels along the screen's bottom, there from before the plant opens.
struct PlantOpenedAboveATaskBar : PlantOpened {
    static constexpr QRect kAboveTheBar{0, 0, 800, 560};
    const brenvik::test::TaskBar bar{Qt::BottomEdge, 40};
};

// The PLC window, which stands lowest, ends on the last row above the task bar, not behind it.
TEST_F(PlantOpenedAboveATaskBar, EveryWindowStandsWhollyAboveTheTaskBar) {
    expectEveryWindowOn(kAboveTheBar, {&plant(), &statiL(), &plc});
    EXPECT_EQ(plc.frameGeometry().bottom(), kAboveTheBar.bottom());
    EXPECT_EQ(plc.frameGeometry().size(), plcSize);
}

// On a screen of 800 x 600 the windows plant 00 opens do not fit where they are stated to stand:
// each is moved, not resized, until its frame stands wholly on the screen.
#include "apps/brenvik/plc_windows_fixture.h"

using brenvik::test::PlantOpened;

TEST_F(PlantOpened, OnAScreenOf800x600EveryWindowStandsWhollyOnItAtItsOwnSize) {
    ASSERT_EQ(available(), QRect(0, 0, 800, 600));
    const QSize statiLSize(brenvik::StatiLWindow::kClientWidth, brenvik::StatiLWindow::kClientHeight);
    for (QWidget* w : {&plant(), &statiL(), static_cast<QWidget*>(&plc)}) {
        SCOPED_TRACE(w->windowTitle().toStdString());
        const QRect frame = w->frameGeometry();
        EXPECT_TRUE(available().contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    }
    EXPECT_EQ(plant().frameGeometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(statiL().frameGeometry().top(), 0);
    EXPECT_EQ(statiL().size(), statiLSize);
    EXPECT_EQ(plc.frameGeometry().size(), plcSize);
}

// On a screen that holds them, the windows plant 00 opens stand where they are stated to: the
// plant window at the top left, the element-state window 30 twips right of it, the PLC window
// just below the element-state window.
#include "apps/brenvik/plc_windows_fixture.h"

#include "common/ui/twips.h"

using namespace brenvik;
using brenvik::test::PlantOpened;

TEST_F(PlantOpened, OnAScreenOf1600x1000TheWindowsStandWhereStated) {
    ASSERT_EQ(available(), QRect(0, 0, 1600, 1000));
    const int plantWidthTwips = plant().width() * kTwipsPerPixel + 90;
    EXPECT_EQ(plant().frameGeometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(statiL().frameGeometry().topLeft(), QPoint(tw(plantWidthTwips + 30), 0));
    EXPECT_EQ(plc.frameGeometry().topLeft(),
              QPoint(statiL().frameGeometry().left(), statiL().frameGeometry().bottom() + 2));
}

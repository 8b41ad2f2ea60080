// The element-state and settings windows keep the client areas of their layouts, and every
// frame holds its contents without squeezing them; LED row captions stand clear of the LEDs.
#include "common/core/virtual_clock.h"
#include "simulator/cpu/core/led_row.h"
#include "simulator/cpu/core/plc_memory.h"
#include "simulator/cpu/core/settings_model.h"
#include "simulator/cpu/ui/panel_widgets.h"
#include "simulator/cpu/ui/set_plc_window.h"
#include "simulator/cpu/ui/stati_l_window.h"

#include <QGroupBox>
#include <QLayout>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace brenvik;

namespace {

void expectEverythingFits(QWidget& w) {
    const QRect client = w.rect();
    for (QWidget* child : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow()) continue;
        EXPECT_TRUE(client.contains(child->geometry())) << child->objectName().toStdString();
    }
    for (QGroupBox* frame : w.findChildren<QGroupBox*>()) {
        ASSERT_NE(frame->layout(), nullptr);
        const QSize need = frame->layout()->minimumSize();
        EXPECT_LE(need.width(), frame->width()) << frame->title().toStdString();
        EXPECT_LE(need.height(), frame->height()) << frame->title().toStdString();
    }
}

} // namespace

TEST(ClientSizes, ElementStateWindowIs6975By3690Twips) {
    PlcMemory memory;
    VirtualClock clock;
    StatiLWindow w(memory, clock, nullptr);
    w.show();
    EXPECT_EQ(w.size(), QSize(465, 246));
    expectEverythingFits(w);
    EXPECT_EQ(w.findChild<QPushButton*>("cmdChiudi")->geometry(), QRect(396, 220, 65, 25));
}

TEST(ClientSizes, SettingsWindowIs4410By3225Twips) {
    SettingsModel model;
    SetPlcWindow w(model);
    w.load(false, 100);
    w.show();
    EXPECT_EQ(w.size(), QSize(294, 215));
    expectEverythingFits(w);
}

// Two rows side by side as on the front panel (Q0/Q1 at 60 and 2040 twips, I0/I1 at 120 and
// 2040): the right row's caption fits its gap, between the left row's last LED and its own first.
TEST(LedRowCaptions, StandClearOfTheLedsBesideThem) {
    const struct {
        LedRowView::Layout layout;
        int leftAt, rightAt;
        const char* caption;
    } rows[] = {{LedRowView::Layout::Output, 60, 2040, "Q1"}, {LedRowView::Layout::Input, 120, 2040, "I1"}};
    for (const auto& c : rows) {
        SCOPED_TRACE(c.caption);
        QWidget front;
        VirtualClock clock;
        LedRow leftRow(clock), rightRow(clock);
        rightRow.setCaption(c.caption);
        LedRowView left(leftRow, c.layout, &front), right(rightRow, c.layout, &front);
        left.move(c.leftAt / 15, 4);
        right.move(c.rightAt / 15, 4);
        const int radius = 240 / 15 / 2; // LEDs of 240 twips
        const QRect caption = right.captionRect().translated(right.pos());
        const QPoint lastLeft = left.ledCenter(7) + left.pos();
        const QPoint firstRight = right.ledCenter(0) + right.pos();
        EXPECT_GT(caption.left(), lastLeft.x() + radius);
        EXPECT_LT(caption.right(), firstRight.x() - radius);
        EXPECT_LE(QFontMetrics(right.captionFont()).horizontalAdvance(c.caption), caption.width());
        EXPECT_GE(right.captionFont().pointSizeF(), 6.0);
    }
}

// The element-state and settings windows keep the client areas of their layouts, and every
// frame holds its contents without squeezing them (the element-state window cuts nothing);
// LED row captions stand clear of the LEDs.
#include "common/core/virtual_clock.h"
#include "common/ui/text_fit.h"
#include "simulator/cpu/core/led_row.h"
#include "simulator/cpu/core/plc_cpu.h"
#include "simulator/cpu/core/plc_memory.h"
#include "simulator/cpu/core/plc_panel.h"
#include "simulator/cpu/core/settings_model.h"
#include "simulator/cpu/ui/panel_layout.h"
#include "simulator/cpu/ui/panel_widgets.h"
#include "simulator/cpu/ui/set_plc_window.h"
#include "simulator/cpu/ui/stati_l_window.h"
#include "simulator/editor/core/code_awl.h"
#include "widget_ink.h"

#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPushButton>
#include <gtest/gtest.h>

#include <string_view>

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

// Nothing in the window is cut or touches what would cut it: every widget lies whole inside its
// parent, and a frame's contents inside its drawn lines; each frame's layout gets all it asks
// for; every text keeps a pixel of room inside its widget, and a frame's title a pixel from the
// window's edges.
void expectNothingCut(QWidget& w) {
    const QRect window = w.rect();
    for (QWidget* child : w.findChildren<QWidget*>()) {
        if (child->isWindow() || !child->isVisibleTo(&w)) continue;
        SCOPED_TRACE(child->metaObject()->className() + (" " + child->objectName()).toStdString());
        EXPECT_TRUE(child->parentWidget()->rect().contains(child->geometry()));
        if (auto* label = qobject_cast<QLabel*>(child); label && !label->text().isEmpty()) {
            SCOPED_TRACE(label->text().toStdString());
            const QRect ink = contentsInk(label);
            EXPECT_FALSE(ink.isEmpty());
            EXPECT_TRUE(label->contentsRect().adjusted(1, 1, -1, -1).contains(ink))
                << "ink at " << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
        }
    }
    for (QGroupBox* frame : w.findChildren<QGroupBox*>()) {
        SCOPED_TRACE(frame->title().toStdString());
        ASSERT_NE(frame->layout(), nullptr);
        const QSize need = frame->layout()->totalMinimumSize();
        EXPECT_LE(need.width(), frame->width());
        EXPECT_LE(need.height(), frame->height());

        // The frame as drawn without its contents: the title's ink, then the lines' with the
        // title painted out; the contents stand inside the lines.
        const QColor background = frame->palette().color(QPalette::Window);
        QImage alone(frame->size(), QImage::Format_RGB32);
        alone.fill(background);
        frame->render(&alone, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        const QRect title = groupBoxTitleRect(frame);
        const QRect titleInk = inkRect(alone, title, background);
        QPainter(&alone).fillRect(title, background);
        const QRect lines = inkRect(alone, alone.rect(), background);
        ASSERT_FALSE(titleInk.isEmpty());
        ASSERT_FALSE(lines.isEmpty());
        for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!child->isVisibleTo(&w)) continue;
            EXPECT_TRUE(lines.adjusted(2, 2, -2, -2).contains(child->geometry()))
                << child->metaObject()->className() << " " << child->objectName().toStdString();
        }
        EXPECT_TRUE(window.adjusted(1, 1, -1, -1).contains(titleInk.translated(frame->pos())));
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

// The frames at the window's left edge keep their titles off the border, and the timer and
// counter headings, the last colon included, stand whole inside their frame.
TEST(ElementStateWindow, ShowsEveryTextAndSelectorWholeInsideItsFrame) {
    PlcMemory memory;
    VirtualClock clock;
    StatiLWindow w(memory, clock, nullptr);
    w.show();
    expectNothingCut(w);
}

TEST(ClientSizes, SettingsWindowIs4410By3225Twips) {
    SettingsModel model;
    SetPlcWindow w(model);
    w.load(false, 100);
    w.show();
    EXPECT_EQ(w.size(), QSize(294, 215));
    expectEverythingFits(w);
}

// The LED rows side by side as the panel's layout places them, with the captions the panel gives
// them: the right row's caption fits its gap, between the left row's last LED and its own first.
TEST(LedRowCaptions, StandClearOfTheLedsBesideThem) {
    const auto placed = [](const char* name, int index) -> const PanelItem* {
        for (const PanelItem& item : plcPanelLayout())
            if (std::string_view(item.name) == name && item.index == index) return &item;
        return nullptr;
    };
    CodeAWL code;
    VirtualClock clock;
    PlcCpu cpu(code, clock);
    PlcPanel panel(cpu, clock);
    const struct {
        const char* name;
        LedRowView::Layout layout;
        LedRow &leftRow, &rightRow;
    } rows[] = {{"sqView", LedRowView::Layout::Output, panel.SQ(0), panel.SQ(1)},
                {"siView", LedRowView::Layout::Input, panel.SI(0), panel.SI(1)}};
    for (const auto& c : rows) {
        SCOPED_TRACE(c.name);
        const PanelItem* leftAt = placed(c.name, 0);
        const PanelItem* rightAt = placed(c.name, 1);
        ASSERT_NE(leftAt, nullptr);
        ASSERT_NE(rightAt, nullptr);
        ASSERT_STREQ(leftAt->parent, rightAt->parent);
        QWidget front;
        LedRowView left(c.leftRow, c.layout, &front), right(c.rightRow, c.layout, &front);
        left.move(leftAt->left.pixels(), leftAt->top.pixels());
        right.move(rightAt->left.pixels(), rightAt->top.pixels());
        const QString text = QString::fromStdString(c.rightRow.Caption());
        EXPECT_FALSE(text.isEmpty());
        const int radius = 240 / 15 / 2; // LEDs of 240 twips
        const QRect caption = right.captionRect().translated(right.pos());
        const QPoint lastLeft = left.ledCenter(7) + left.pos();
        const QPoint firstRight = right.ledCenter(0) + right.pos();
        EXPECT_GT(caption.left(), lastLeft.x() + radius);
        EXPECT_LT(caption.right(), firstRight.x() - radius);
        EXPECT_LE(QFontMetrics(right.captionFont()).horizontalAdvance(text), caption.width());
        EXPECT_GE(right.captionFont().pointSizeF(), 6.0);
    }
}

// The element-state and settings windows keep the client areas of their layouts, and every
// frame holds its contents without squeezing them.
#include "common/core/virtual_clock.h"
#include "simulator/cpu/core/plc_memory.h"
#include "simulator/cpu/core/settings_model.h"
#include "simulator/cpu/ui/set_plc_window.h"
#include "simulator/cpu/ui/stati_l_window.h"

#include <QGroupBox>
#include <QLayout>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace brenvik;

namespace {

// Fails for any direct child widget, other than a separate window, that reaches outside the client
// rectangle, and for any group box whose layout needs more room than the box has. A group box
// without a layout ends the check at once.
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
    // At 15 twips per pixel, 6975 / 15 = 465 and 3690 / 15 = 246.
    EXPECT_EQ(w.size(), QSize(465, 246));
    expectEverythingFits(w);
    EXPECT_EQ(w.findChild<QPushButton*>("cmdChiudi")->geometry(), QRect(396, 220, 65, 25));
}

TEST(ClientSizes, SettingsWindowIs4410By3225Twips) {
    SettingsModel model;
    SetPlcWindow w(model);
    // The window is loaded with thumbwheel off and a 100 ms base before it is shown.
    w.load(false, 100);
    w.show();
    // 4410 / 15 = 294 and 3225 / 15 = 215 pixels.
    EXPECT_EQ(w.size(), QSize(294, 215));
    expectEverythingFits(w);
}

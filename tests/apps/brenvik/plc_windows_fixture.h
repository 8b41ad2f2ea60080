// The PLC window with its auxiliary windows installed, on a virtual clock; and plant 00 opened from
// its plant menu, the windows wired as the simulator wires them, for the tests of where they stand
// on the screen the test program was given.
#pragma once

#include "apps/brenvik/cpu_windows_install.h"
#include "apps/brenvik/plants_install.h"

#include "common/core/virtual_clock.h"
#include "simulator/cpu/core/plc_cpu.h"
#include "simulator/cpu/ui/plc_window.h"
#include "simulator/cpu/ui/stati_l_window.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace brenvik::test {

struct PlcWithWindows : ::testing::Test {
    VirtualClock clock;
    CodeAWL code;
    PlcCpu cpu{code, clock};
    PlcWindow plc{code, cpu, clock};
    CpuWindows& windows = installCpuWindows(plc, clock);
};

struct PlantOpened : PlcWithWindows {
    QSize plcSize; // the PLC window's frame before the plant opened

    // The PLC window is on the screen first; the plant opens after, and the test looks once the
    // element-state window has been painted (its paint places the PLC window the last time).
    void SetUp() override {
        installPlants(plc, clock, windows.statiLForPlants());
        plc.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&plc));
        plcSize = plc.frameGeometry().size();
        plc.plantItem(0)->trigger();
        ASSERT_NE(openPlantWindow(plc), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&windows.statiL()));
        QTest::qWait(50);
    }

    static QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }
    QWidget& plant() { return *openPlantWindow(plc); }
    QWidget& statiL() { return windows.statiL(); }
};

} // namespace brenvik::test

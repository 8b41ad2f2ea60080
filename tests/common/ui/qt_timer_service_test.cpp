/*
 * Checks that a QtTimerService timer enabled with interval 0 never ticks, ticks once given 5 ms,
 * and stops ticking once disabled, pumping events by hand in loops bounded by elapsed time.
 */
#include "common/ui/qt_timer_service.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

using brenvik::QtTimerService;

TEST(QtTimerService, TicksWhileEnabledAndNeverWithIntervalZero) {
    int ticks = 0;
    auto t = QtTimerService::instance().createTimer(0, [&] { ++ticks; });
    t->setEnabled(true);
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < 30) QCoreApplication::processEvents();
    EXPECT_EQ(ticks, 0);
    t->setInterval(5);
    while (ticks == 0 && wait.elapsed() < 5000) QCoreApplication::processEvents();
    EXPECT_GT(ticks, 0);
    t->setEnabled(false);
    const int seen = ticks;
    const auto until = wait.elapsed() + 30;
    while (wait.elapsed() < until) QCoreApplication::processEvents();
    EXPECT_EQ(ticks, seen);
}

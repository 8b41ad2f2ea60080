/*
 * Advances a VirtualClock by hand and checks its timers: they tick only while enabled with a
 * nonzero interval, restart their countdown on re-enabling or a new interval but not on repeated
 * settings, fire in time order with ties in creation order, and keep ticking correctly when a
 * callback destroys a timer.
 */
#include "common/core/virtual_clock.h"

#include <gtest/gtest.h>

#include <string>

using brenvik::VirtualClock;

TEST(VirtualClock, TicksOnlyWhileEnabledWithAnInterval) {
    VirtualClock clock;
    int ticks = 0;
    auto t = clock.createTimer(100, [&] { ++ticks; });
    clock.advanceMs(1000);
    EXPECT_EQ(ticks, 0);
    t->setEnabled(true);
    clock.advanceMs(1000);
    EXPECT_EQ(ticks, 10);
    t->setInterval(0);
    clock.advanceMs(1000);
    EXPECT_EQ(ticks, 10);
    EXPECT_TRUE(t->enabled());
}

TEST(VirtualClock, EnablingARunningTimerOrRepeatingItsIntervalDoesNotRestartIt) {
    VirtualClock clock;
    int ticks = 0;
    auto t = clock.createTimer(100, [&] { ++ticks; });
    t->setEnabled(true);
    clock.advanceMs(60);
    t->setEnabled(true);
    t->setInterval(100);
    clock.advanceMs(40);
    EXPECT_EQ(ticks, 1);
}

TEST(VirtualClock, ReEnablingOrANewIntervalRestartsTheCountdown) {
    VirtualClock clock;
    int ticks = 0;
    auto t = clock.createTimer(100, [&] { ++ticks; });
    t->setEnabled(true);
    clock.advanceMs(60);
    t->setEnabled(false);
    t->setEnabled(true);
    // Re-enabled at 60, so 99 more ms reach 159, one short of the tick at 160.
    clock.advanceMs(99);
    EXPECT_EQ(ticks, 0);
    // The new interval restarts the countdown from 159, so the tick falls at 209: 49 ms is one
    // short, and 1 more reaches it.
    t->setInterval(50);
    clock.advanceMs(49);
    EXPECT_EQ(ticks, 0);
    clock.advanceMs(1);
    EXPECT_EQ(ticks, 1);
}

TEST(VirtualClock, FiresInTimeOrderWithTiesInCreationOrder) {
    VirtualClock clock;
    std::string log;
    auto a = clock.createTimer(30, [&] { log += 'a'; });
    auto b = clock.createTimer(20, [&] { log += 'b'; });
    auto c = clock.createTimer(30, [&] { log += 'c'; });
    a->setEnabled(true);
    c->setEnabled(true);
    b->setEnabled(true);
    clock.advanceMs(60);
    // b is due at 20, 40 and 60, a and c at 30 and 60; at 60 all three are due and run a, b, c by
    // creation.
    EXPECT_EQ(log, "bacbabc");
    EXPECT_EQ(clock.nowMicros(), 60000);
}

TEST(VirtualClock, CallbacksMayDisableOrDestroyTimersDuringAnAdvance) {
    VirtualClock clock;
    int ticksA = 0, ticksB = 0;
    std::unique_ptr<brenvik::Timer> b;
    auto a = clock.createTimer(10, [&] {
        if (++ticksA == 2) b.reset();
    });
    b = clock.createTimer(10, [&] { ++ticksB; });
    a->setEnabled(true);
    b->setEnabled(true);
    clock.advanceMs(50);
    // At 20, a was made first, so it runs first and resets b before b's second tick: b ticks only
    // at 10, while a goes on to 50.
    EXPECT_EQ(ticksA, 5);
    EXPECT_EQ(ticksB, 1);
    EXPECT_FALSE(b);
}

TEST(VirtualClock, ATimerDestroyedInItsOwnCallbackStopsTicking) {
    VirtualClock clock;
    int ticks = 0;
    std::unique_ptr<brenvik::Timer> t;
    t = clock.createTimer(10, [&] {
        ++ticks;
        t.reset();
    });
    t->setEnabled(true);
    clock.advanceMs(100);
    EXPECT_EQ(ticks, 1);
}

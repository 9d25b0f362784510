#pragma once

#include <QtCore/QDateTime>

// Test API of the run loop: virtual time, moved only by the test.
//
// Constructing one switches Clock to a virtual clock starting at `wallStart`
// (monotonic 0) and clears all waiting run-loop work and the tracking depth;
// destroying it drains the background queue, drops what is still waiting and
// returns to the real clock. One at a time.
//
// - advance(t): moves time forward by t seconds, running everything that comes
//   due on the way in due order (scheduling order for equal times), with
//   Clock::now() set to each item's due time while it runs. Work scheduled on
//   the way (async, timers' next ticks, due within the span) runs too. Ends with
//   the clock exactly t later. Default-mode work waits while tracking; once
//   tracking ends it runs at the first later run (advance or runUntilIdle).
// - runUntilIdle(): without moving time, runs main-queue work, background
//   results and anything else already due, until nothing is left.
// Background jobs are drained before each item runs, so they complete at once
// in virtual time. Neither may be called from inside scheduled work.
class VirtualTime {
public:
    explicit VirtualTime(const QDateTime& wallStart = defaultStart());
    ~VirtualTime();
    VirtualTime(const VirtualTime&) = delete;
    VirtualTime& operator=(const VirtualTime&) = delete;

    static void advance(double seconds);
    static void runUntilIdle();
    // Monotonic seconds since the virtual clock started.
    static double now();

    // 2024-03-01 08:00:00 UTC.
    static QDateTime defaultStart();
};

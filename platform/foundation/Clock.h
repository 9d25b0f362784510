#pragma once

#include <QtCore/QDateTime>

// The one source of time. Real by default; tests switch to a virtual clock that
// moves only when the run loop's test API advances it. Monotonic and wall
// readings always move together.
class Clock {
public:
    // Monotonic seconds since the clock started (real) or since it was made virtual.
    static double now();
    // Wall time in UTC (virtual: the start plus the monotonic seconds, to the
    // nearest millisecond).
    static QDateTime wallNow();
    // Seconds since 1970 as a double (sub-second precision).
    static double wallSeconds();

    static bool isVirtual();
    // Virtual mode: monotonic time starts at 0 and the wall reads `wallStart`.
    static void useVirtual(const QDateTime& wallStart);
    static void useReal();
    // Moves the virtual clock to `monotonic` seconds (never backwards). The run
    // loop calls this while it fires due work; a no-op on the real clock.
    static void setVirtualNow(double monotonic);

    // Seconds as whole milliseconds, to the nearest (halves away from zero):
    // 1.001 s is 1001 ms, though 1.001 x 1000 is a hair under 1001 in binary
    // and a plain cast would give 1000. Whole seconds count exactly at any
    // size (9223372036854774 s is 9223372036854774000 ms); beyond what 64
    // bits hold it saturates; NaN is 0.
    static qint64 milliseconds(double seconds);
};

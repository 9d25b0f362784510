#pragma once

#include <QtCore/QDateTime>

// The one source of time. Real by default; tests switch to a virtual clock that
// moves only when the run loop's test API advances it. Monotonic and wall
// readings always move together.
class Clock {
public:
    // Monotonic seconds since the clock started (real) or since it was made virtual.
    static double now();
    // Wall time in UTC.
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
};

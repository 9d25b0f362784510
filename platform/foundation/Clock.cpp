/*
 * Keeps one process-wide clock state behind a mutex and answers every reading from it. In real
 * mode it reads an elapsed timer and the system wall clock. In virtual mode it reads a stored
 * monotonic value and derives wall time as the start plus that value. useVirtual resets the
 * monotonic value to 0, and setVirtualNow only raises it.
 */
#include "platform/foundation/Clock.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimeZone>
#include <cmath>
#include <limits>
#include <mutex>

namespace {

struct ClockState {
    std::mutex mutex;
    bool isVirtual = false;
    // Seconds since useVirtual; only setVirtualNow raises it.
    double virtualNow = 0;
    qint64 virtualWallStartMs = 0;
    QElapsedTimer real;
    // The timer starts when the state is first built, so real now() counts from the first clock
    // access, and useReal does not restart it.
    ClockState() { real.start(); }
};

// A function-local static is built once, even when threads race to the first call.
ClockState& state() {
    static ClockState s;
    return s;
}

}  // namespace

double Clock::now() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.isVirtual) return s.virtualNow;
    return double(s.real.nsecsElapsed()) / 1e9;
}

double Clock::wallSeconds() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // Start 1000 ms with virtualNow 2.5 gives 3.5 seconds.
    if (s.isVirtual) return double(s.virtualWallStartMs) / 1000.0 + s.virtualNow;
    return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
}

QDateTime Clock::wallNow() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (!s.isVirtual) return QDateTime::currentDateTimeUtc();
    // Goes through milliseconds(), so 0.0015 virtual seconds adds 2 ms.
    return QDateTime::fromMSecsSinceEpoch(s.virtualWallStartMs + milliseconds(s.virtualNow), Qt::UTC);
}

bool Clock::isVirtual() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.isVirtual;
}

void Clock::useVirtual(const QDateTime& wallStart) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.isVirtual = true;
    s.virtualNow = 0;
    s.virtualWallStartMs = wallStart.toMSecsSinceEpoch();
}

void Clock::useReal() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.isVirtual = false;
}

void Clock::setVirtualNow(double monotonic) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // A value not above the current one is ignored, so 3 after 5 stays 5.
    if (s.isVirtual && monotonic > s.virtualNow) s.virtualNow = monotonic;
}

qint64 Clock::milliseconds(double seconds) {
    if (std::isnan(seconds)) return 0;
    constexpr qint64 kMost = std::numeric_limits<qint64>::max();
    constexpr qint64 kLeast = std::numeric_limits<qint64>::min();
    // Whole seconds and their fraction apart, each exact: past 2^53 ms a
    // product in doubles drops milliseconds that 64 bits hold.
    const double whole = std::trunc(seconds);
    // 2^63 is the first double past the range of the cast (infinities too).
    constexpr double kPast = 9223372036854775808.0;
    if (whole >= kPast) return kMost;
    if (whole < -kPast) return kLeast;
    const qint64 wholeSeconds = qint64(whole);
    // Above kMost / 1000 (9223372036854775) the product by 1000 would overflow.
    if (wholeSeconds > kMost / 1000) return kMost;
    if (wholeSeconds < kLeast / 1000) return kLeast;
    const qint64 ms = wholeSeconds * 1000;
    // At most 1000 either way, of the same sign as the seconds.
    const qint64 fraction = qint64(std::round((seconds - whole) * 1000.0));
    // For -1.5 s: whole -1 gives -1000 ms, and the fraction round(-500.0) gives -500, so the
    // result is -1500.
    if (fraction > 0 && ms > kMost - fraction) return kMost;
    if (fraction < 0 && ms < kLeast - fraction) return kLeast;
    return ms + fraction;
}

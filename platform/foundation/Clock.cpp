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
    double virtualNow = 0;
    qint64 virtualWallStartMs = 0;
    QElapsedTimer real;
    ClockState() { real.start(); }
};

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
    if (s.isVirtual) return double(s.virtualWallStartMs) / 1000.0 + s.virtualNow;
    return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
}

QDateTime Clock::wallNow() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (!s.isVirtual) return QDateTime::currentDateTimeUtc();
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
    if (s.isVirtual && monotonic > s.virtualNow) s.virtualNow = monotonic;
}

qint64 Clock::milliseconds(double seconds) {
    if (std::isnan(seconds)) return 0;
    const double ms = std::round(seconds * 1000.0);
    // 2^63 is the first double past the range; the largest below it fits.
    constexpr double kPast = 9223372036854775808.0;
    if (ms >= kPast) return std::numeric_limits<qint64>::max();
    if (ms < -kPast) return std::numeric_limits<qint64>::min();
    return qint64(ms);
}

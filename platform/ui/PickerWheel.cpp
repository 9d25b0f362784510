#include "platform/ui/PickerWheel.h"

#include <algorithm>
#include <cmath>

namespace {
// The finger's speed is read over its last moment; a finger that stood
// still that long lets go without speed.
constexpr double speedWindow = 0.1;
constexpr double minGlide = 0.25;
constexpr double glidePerRow = 0.05;
constexpr double maxGlide = 1.0;
// How far past an end a pull may take the wheel, in rows.
constexpr double pullReach = 2;

double easeOutCubic(double p) {
    const double q = 1 - p;
    return 1 - q * q * q;
}
}  // namespace

PickerWheel::PickerWheel(CGFloat rowHeight) : rowHeight_(rowHeight > 0 ? rowHeight : 1) {}

void PickerWheel::setRange(qint64 first, qint64 last) {
    first_ = first;
    last_ = std::max(first, last);
    if (gliding_) {
        glideTo_ = clampRow(glideTo_);
    } else if (!held_) {
        position_ = clampRow(position_);
    }
}

double PickerWheel::clampRow(double row) const {
    return std::clamp(row, double(first_), double(last_));
}

qint64 PickerWheel::restingRow() const {
    return std::llround(clampRow(gliding_ ? glideTo_ : position_));
}

void PickerWheel::setRow(qint64 row) {
    held_ = false;
    gliding_ = false;
    samples_.clear();
    lastWheel_ = -1;
    position_ = clampRow(double(row));
}

// ---- Finger

void PickerWheel::press(CGFloat y, double now) {
    // A finger on a turning wheel stops it where it is.
    pressedAtRest_ = !gliding_;
    gliding_ = false;
    held_ = true;
    dragged_ = false;
    pressY_ = y;
    pressPosition_ = position_;
    samples_ = {{y, now}};
    lastWheel_ = -1;
}

double PickerWheel::pulled(double raw) const {
    // Past an end the wheel follows less and less, as a scroll view's content does.
    auto resist = [](double over) { return (1 - 1 / (over * 0.55 / pullReach + 1)) * pullReach; };
    if (raw > last_) return last_ + resist(raw - last_);
    if (raw < first_) return first_ - resist(first_ - raw);
    return raw;
}

void PickerWheel::drag(CGFloat y, double now) {
    if (!held_) return;
    if (std::abs(y - pressY_) >= dragSlop) dragged_ = true;
    // The rows move with the finger: down brings the earlier rows to the centre.
    position_ = pulled(pressPosition_ + (pressY_ - y) / rowHeight_);
    samples_.push_back({y, now});
    // Keep the last moment, and the one sample before it to measure from.
    while (samples_.size() > 2 && samples_[1].time <= now - speedWindow) samples_.erase(samples_.begin());
}

double PickerWheel::fingerSpeed(double now) const {
    if (samples_.size() < 2) return 0;
    const Sample& last = samples_.back();
    if (now - last.time > speedWindow) return 0;
    const Sample* from = &samples_.front();
    for (const Sample& s : samples_)
        if (s.time <= last.time - speedWindow) from = &s;
    const double dt = last.time - from->time;
    if (dt < 1e-3) return 0;
    return -(last.y - from->y) / dt / rowHeight_;
}

void PickerWheel::release(double now) {
    if (!held_) return;
    held_ = false;
    const double reach = dragged_ ? fingerSpeed(now) * glideReach : 0;
    samples_.clear();
    const double target = std::round(clampRow(position_ + reach));
    glideTo(target, glideTime(target), now);
}

void PickerWheel::cancel(double now) {
    if (!held_) return;
    held_ = false;
    samples_.clear();
    const double target = std::round(clampRow(position_));
    glideTo(target, std::abs(target - position_) < 1e-9 ? 0 : minGlide, now);
}

void PickerWheel::turnTo(qint64 row, double now) {
    held_ = false;
    samples_.clear();
    const double target = clampRow(double(row));
    glideTo(target, glideTime(target), now);
}

double PickerWheel::glideTime(double target) const {
    // Longer the further it goes; none when it is there already.
    const double rows = std::abs(target - position_);
    return rows < 1e-9 ? 0 : std::clamp(minGlide + glidePerRow * rows, minGlide, maxGlide);
}

void PickerWheel::glideTo(double target, double duration, double now) {
    gliding_ = true;
    glideFrom_ = position_;
    glideTo_ = target;
    glideStart_ = now;
    glideDuration_ = duration;
}

bool PickerWheel::advance(double now) {
    if (!gliding_) return false;
    const double t = glideDuration_ > 0 ? (now - glideStart_) / glideDuration_ : 1;
    if (t >= 1 - 1e-9) {
        position_ = glideTo_;
        gliding_ = false;
        return true;
    }
    position_ = glideFrom_ + (glideTo_ - glideFrom_) * easeOutCubic(std::max(0.0, t));
    return false;
}

// ---- Desktop wheel

double PickerWheel::base() const {
    return gliding_ ? glideTo_ : std::round(clampRow(position_));
}

bool PickerWheel::hasRoomFor(CGFloat delta) const {
    if (held_) return false;
    if (delta > 0) return base() < last_;
    if (delta < 0) return base() > first_;
    return false;
}

void PickerWheel::wheel(CGFloat delta, double now) {
    if (held_ || delta == 0) return;
    const double step = delta / rowHeight_;
    if (lastWheel_ < 0 || now - lastWheel_ > wheelGap || (wheelPending_ > 0) != (step > 0)) wheelPending_ = 0;
    lastWheel_ = now;
    double rows = 0;
    if (std::abs(step) >= 0.5) {
        // A notch: at least a row.
        rows = std::round(step);
        wheelPending_ = 0;
    } else {
        // A touchpad's slide: a row for each row height slid.
        wheelPending_ += step;
        // Steps that add up to a whole row make it, whatever the rounding.
        rows = std::trunc(wheelPending_ + std::copysign(1e-9, wheelPending_));
        wheelPending_ -= rows;
    }
    if (rows == 0) return;
    const double target = clampRow(base() + rows);
    if (gliding_ && target == glideTo_) return;
    if (!gliding_ && target == position_) return;
    glideTo(target, wheelGlide, now);
}

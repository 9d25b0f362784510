#pragma once

#include "platform/foundation/RunLoopMode.h"

#include <cstdint>
#include <functional>
#include <memory>

struct ScheduledWork;

struct TimerOptions {
    bool repeats = false;
    // Default: waits while a list is dragged. Common: ticks in every mode.
    RunLoopMode mode = RunLoopMode::Default;
    // The first tick runs at once, inside scheduled(), before it returns; the
    // following ticks keep the phase of the scheduling moment (now + k*interval).
    // For a one-shot timer that single tick is the only one.
    bool fireImmediately = false;
    // When set, a tick that finds the owner gone does nothing and invalidates the
    // timer, so a forgotten repeating timer dies with its owner.
    std::weak_ptr<const void> owner = {};
};

// A main-thread timer on the run loop, read from Clock.
//
// The run loop keeps a scheduled timer alive until it is invalidated (a one-shot
// timer after its tick); the shared_ptr returned is for invalidating it and may
// be dropped. Ticks capture their owner weakly (or set TimerOptions::owner).
//
// - Ticks are due at start + k*interval. A repeating timer that missed ticks
//   (Default-mode timer during tracking, a slow frame) ticks once when it can and
//   then keeps its phase: the next tick is the next multiple after now, never a
//   burst.
// - invalidate() stops it for good: no tick afterwards, also when called inside
//   its own tick; the tick function is released.
// - An interval <= 0 counts as 0.1 ms.
// - Main thread only.
//
// For a per-frame driver: Timer::scheduled(1.0 / 60, tick, {.repeats = true,
// .mode = RunLoopMode::Common}).
class Timer : public std::enable_shared_from_this<Timer> {
public:
    using Tick = std::function<void(Timer&)>;

    static std::shared_ptr<Timer> scheduled(double interval, Tick tick, TimerOptions options = {});

    // Ticks now, outside the schedule (a one-shot timer is then invalidated).
    void fire();
    void invalidate();
    bool isValid() const { return valid_; }

    double interval() const { return interval_; }
    bool repeats() const { return repeats_; }
    RunLoopMode mode() const { return mode_; }
    // Monotonic time (Clock::now()) of the next scheduled tick; 0 when invalid.
    double fireDate() const;

    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

private:
    struct Key {};

public:
    Timer(Key, double interval, Tick tick, TimerOptions options);

private:
    bool ownerGone() const;
    void tick();
    void fromRunLoop();
    void scheduleNext(double after);

    double interval_;
    bool repeats_;
    RunLoopMode mode_;
    bool hasOwner_;
    std::weak_ptr<const void> owner_;
    std::shared_ptr<Tick> tick_;
    bool valid_ = true;
    double anchor_ = 0;        // phase origin
    std::uint64_t index_ = 0;  // the scheduled tick is anchor_ + index_ * interval_
    std::weak_ptr<ScheduledWork> pending_;
};

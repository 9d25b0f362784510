/*
 * Drives animations from one shared state. run() pushes a Context while a block of changes
 * executes, record() turns a property change into a PropertyAnimation on the view's layer, and
 * track() lists the view and starts a 60 Hz repeating timer. Each tick() drops finished property
 * animations, redraws every listed view and keeps only those with motion left, stopping the timer
 * when none remain. An AnimationGroup carries a block's completion, reported once through finish()
 * or cutShort().
 */
#include "platform/ui/AnimationDriver.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/CAAnimation.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIWindow.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
struct DriverState {
    std::vector<AnimationDriver::Context> stack;
    // Depth of performWithoutAnimation and friends; 0 = animations run.
    int disabledDepth = 0;
    bool enabled = true;
    std::vector<std::weak_ptr<UIView>> active;
    std::shared_ptr<Timer> frameTimer;
};

DriverState& state() {
    static DriverState s;
    return s;
}

// Property animations count as moving even before they begin. A keyed animation counts until its
// active duration has passed, so one with an infinite duration keeps its view listed.
bool hasMovingAnimations(const LayerAnimationState& s, double now) {
    if (!s.properties.empty()) return true;
    for (const auto& k : s.keyed) {
        if (now - k.begin < k.animation->activeDuration()) return true;
    }
    return false;
}
}  // namespace

// ---- Transform parts

transform_parts::Parts transform_parts::decompose(const CGAffineTransform& t) {
    // Splits the matrix into x scale, rotation, shear and y scale, returned as {tx, ty, angle, sx,
    // sy, shear}. For a 90° turn (a=0, b=1, c=-1, d=0) this gives sx=1, angle=π/2, shear=0 and
    // sy=1, and compose() rebuilds the same matrix.
    const double sx = std::hypot(t.a, t.b);
    const double angle = sx == 0 ? 0 : std::atan2(t.b, t.a);
    const double cs = std::cos(angle);
    const double sn = std::sin(angle);
    const double shear = cs * t.c + sn * t.d;
    const double sy = -sn * t.c + cs * t.d;
    return {t.tx, t.ty, angle, sx, sy, shear};
}

CGAffineTransform transform_parts::compose(const Parts& p) {
    const double cs = std::cos(p[2]);
    const double sn = std::sin(p[2]);
    return CGAffineTransform(cs * p[3], sn * p[3], cs * p[5] - sn * p[4], sn * p[5] + cs * p[4], p[0], p[1]);
}

// ---- Groups

void AnimationGroup::finish(bool finished) {
    // done makes the completion run at most once.
    if (done) return;
    done = true;
    if (auto t = timer.lock()) t->invalidate();
    timer.reset();
    auto fn = std::move(completion);
    completion = nullptr;
    if (fn) fn(finished);
}

void AnimationGroup::cutShort() {
    if (done) return;
    if (auto t = timer.lock()) t->invalidate();
    timer.reset();
    // Reported on the next turn, as the caller may be in the middle of a change.
    auto fn = std::move(completion);
    completion = nullptr;
    done = true;
    if (fn) MainQueue::async([fn = std::move(fn)] { fn(false); });
}

double PropertyAnimation::remaining(double now) const {
    // Before its start the whole change is still ahead (1). At or past its end, or with no
    // duration, none is (0). In between, the eased fraction already done is taken from 1.
    if (now < begin) return 1;
    if (duration <= 0 || now >= begin + duration) return 0;
    return 1 - media_timing::apply(curve, (now - begin) / duration);
}

// ---- Driver

bool AnimationDriver::enabled() {
    return state().enabled;
}
void AnimationDriver::setEnabled(bool e) {
    state().enabled = e;
}

bool AnimationDriver::capturing() {
    const auto& s = state();
    return !s.stack.empty() && s.enabled && s.disabledDepth == 0 && s.stack.back().group;
}

void AnimationDriver::run(double duration, double delay, CAMediaTimingFunction curve,
                          const std::function<void()>& changes, std::function<void(bool)> completion) {
    auto& s = state();
    // Negative times are clamped to 0. A duration of 0.3 with a delay of 0.1 animates and finishes
    // after 0.4 s.
    duration = std::max(0.0, duration);
    delay = std::max(0.0, delay);
    const bool animate = s.enabled && s.disabledDepth == 0 && duration + delay > 0;
    auto group = std::make_shared<AnimationGroup>();
    group->completion = std::move(completion);
    // Only an animating block puts its group in the context, and that is what capturing() tests.
    Context ctx{duration, delay, curve, animate ? group : nullptr};
    s.stack.push_back(ctx);
    // The context is popped even if changes() throws, keeping the stack matched.
    struct Pop {
        ~Pop() { state().stack.pop_back(); }
    } pop;
    if (changes) changes();
    // With no completion there is nothing to report, so no timer is started.
    if (!group->completion) {
        group->done = true;
        return;
    }
    if (!animate) {
        // Applied at once; the completion still waits for the next turn.
        MainQueue::async([group] { group->finish(true); });
        return;
    }
    group->timer = Timer::scheduled(duration + delay,
                                    [group](Timer&) {
                                        // The timer's tick owns the group until it fires or is invalidated.
                                        group->finish(true);
                                    },
                                    {.repeats = false, .mode = RunLoopMode::Common});
}

void AnimationDriver::runWithoutAnimation(const std::function<void()>& changes) {
    ++state().disabledDepth;
    struct Restore {
        ~Restore() { --state().disabledDepth; }
    } restore;
    if (changes) changes();
}

void AnimationDriver::record(UIView& view, AnimatedProperty property, const std::array<double, 6>& from,
                             const std::array<double, 6>& to) {
    // Needs a context on the stack and uses the innermost one.
    const Context& ctx = state().stack.back();
    PropertyAnimation a;
    a.property = property;
    for (std::size_t i = 0; i < 6; ++i) a.delta[i] = to[i] - from[i];
    if (property == AnimatedProperty::transform) {
        // The short way round.
        constexpr double pi = std::numbers::pi;
        // e.g. from 0.1 to 2π−0.1 rad the raw delta is about 6.08, which becomes −0.2.
        a.delta[2] = std::remainder(a.delta[2], 2 * pi);
    }
    a.begin = Clock::now() + ctx.delay;
    a.duration = ctx.duration;
    a.curve = ctx.curve;
    a.group = ctx.group;
    view.layer()->animationState().properties.push_back(std::move(a));
    track(view);
}

void AnimationDriver::track(UIView& view) {
    auto& s = state();
    auto weak = view.weak_from_this();
    if (!weak.expired()) {
        // Checking owner_before both ways tests whether two pointers own the same view, so each
        // view is listed once.
        auto typed = std::static_pointer_cast<UIView>(weak.lock());
        const bool listed = std::any_of(s.active.begin(), s.active.end(), [&](const auto& w) {
            return !w.owner_before(typed) && !typed.owner_before(w);
        });
        if (!listed) s.active.push_back(typed);
    }
    view.setNeedsDisplay();
    // One frame timer serves all views and is started only when none is running.
    if (!s.frameTimer || !s.frameTimer->isValid()) {
        s.frameTimer = Timer::scheduled(1.0 / 60, [](Timer&) { tick(); },
                                        {.repeats = true, .mode = RunLoopMode::Common});
    }
}

bool AnimationDriver::moving() {
    const double now = Clock::now();
    for (const auto& weak : state().active) {
        auto view = weak.lock();
        if (!view || !view->layer()->hasAnimationState()) continue;
        const auto& st = view->layer()->animationState();
        for (const auto& a : st.properties)
            if (now >= a.begin && a.remaining(now) > 0) return true;
        for (const auto& k : st.keyed) {
            const double span = k.animation->activeDuration();
            // Unlike tick(), this does not count a keyed animation with an infinite duration or a
            // property animation that has not begun.
            if (std::isfinite(span) && now >= k.begin && now - k.begin < span) return true;
        }
    }
    return false;
}

void AnimationDriver::tick() {
    auto& s = state();
    const double now = Clock::now();
    // The loop runs over a copy, so views that track() adds meanwhile do not disturb it.
    const auto views = s.active;
    std::vector<std::weak_ptr<UIView>> still;
    for (const auto& weak : views) {
        auto view = weak.lock();
        if (!view) continue;
        CALayer& layer = *view->layer();
        if (!layer.hasAnimationState()) continue;
        auto& st = layer.animationState();
        std::erase_if(st.properties,
                      [&](const PropertyAnimation& a) { return a.remaining(now) <= 0 && now >= a.begin; });
        // Each frame (and the last one) is drawn.
        view->setNeedsDisplay();
        if (hasMovingAnimations(st, now)) still.push_back(weak);
    }
    // Views added during this tick stay listed.
    for (const auto& w : s.active) {
        if (std::find_if(views.begin(), views.end(), [&](const auto& v) {
                return !v.owner_before(w) && !w.owner_before(v);
            }) == views.end()) {
            still.push_back(w);
        }
    }
    s.active = std::move(still);
    // With nothing left to animate the timer stops; the next track() starts it again.
    if (s.active.empty() && s.frameTimer) {
        s.frameTimer->invalidate();
        s.frameTimer.reset();
    }
}

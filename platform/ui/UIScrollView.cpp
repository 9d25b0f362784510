/*
 * Scrolls by moving the bounds origin (the content offset) within limits set by content size,
 * insets and a covering translucent tab bar. A private pan recogniser drives drags: began records
 * the starting offset, changed maps the finger's translation to an offset with rubber banding past
 * edges, and ended picks a target. That target comes from a page snap or a velocity-based glide,
 * and a subclass and the delegate may adjust it before a frame timer eases content to it. Wheel
 * input goes through routeWheel and runs a short drag-and-settle cycle with the same delegate
 * calls. Indicators are drawn over subviews from the offset and fade on their own timer.
 */
#include "platform/ui/UIScrollView.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UITabBar.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UITouch.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/WindowHost.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

using State = UIGestureRecognizerState;

namespace {
// One frame at 60 per second; both the motion timer and the indicator timer tick at this rate.
constexpr double frameInterval = 1.0 / 60;
constexpr CGFloat indicatorThickness = 2.5;
constexpr CGFloat indicatorMargin = 2.5;  // from the edge and the track's ends
constexpr CGFloat indicatorMinLength = 7;
constexpr double springBackDuration = 0.4;
constexpr double pageSnapDuration = 0.3;
constexpr double animatedScrollDuration = 0.3;
// Upper bound on a free glide's duration, however fast the release.
constexpr double maxDecelerationDuration = 4.0;
// A release slower than this (points per second) does not turn a page.
constexpr CGFloat pageFlickVelocity = 200;

// How far content follows a finger that pulls it `overshoot` past an edge.
CGFloat rubberBand(CGFloat overshoot, CGFloat dimension) {
    if (dimension <= 0) return 0;
    constexpr CGFloat c = 0.55;
    // The result grows with overshoot but never reaches dimension; an overshoot of 100 in 600
    // gives (1 - 1 / 1.0917) * 600, about 50.4.
    return (1 - 1 / (overshoot * c / dimension + 1)) * dimension;
}

CGFloat easeOutCubic(CGFloat p) {
    const CGFloat q = 1 - p;
    // Starts fast and slows to rest; p = 0.5 gives 0.875.
    return 1 - q * q * q;
}
}  // namespace

// The scroll view's drag recogniser: it follows touch-down and touch-up for the
// tracking state and declines drags along an axis the view cannot scroll, so
// that an enclosing scroll view gets them.
class UIScrollView::Pan : public UIPanGestureRecognizer {
public:
    static std::shared_ptr<Pan> make() { return std::shared_ptr<Pan>(new Pan()); }
    // Leaving on destruction keeps RunLoop tracking entries and touchUp paired even if the
    // recogniser goes mid-touch.
    ~Pan() override { leave(); }

    // Null when the recogniser is not attached to a scroll view.
    UIScrollView* scrollView() const { return dynamic_cast<UIScrollView*>(view()); }

    void touchesBegan(const UITouches& touches, UIEvent* event) override {
        // entered_ keeps a second touchesBegan before reset from entering tracking twice, so leave
        // undoes exactly one entry.
        if (!entered_) {
            entered_ = true;
            RunLoop::enterTracking();
            if (auto* sv = scrollView()) sv->touchDown();
        }
        // down_ is measured from here, because the base records no move until touchesMoved.
        if (!touches.empty()) down_ = touches.front()->windowLocation();
        UIPanGestureRecognizer::touchesBegan(touches, event);
    }

    void touchesMoved(const UITouches& touches, UIEvent* event) override {
        if (state() == State::possible) {
            // Decide on the axis before the base class may begin.
            const CGPoint t = translationAfter(touches);
            // The axis check waits until the finger is hysteresis points away. A view that scrolls
            // only vertically fails on a (12, 5) move but accepts (5, 12), and a tie accepts
            // either single axis.
            if (std::hypot(t.x, t.y) >= hysteresis) {
                auto* sv = scrollView();
                const bool h = sv && sv->canScrollHorizontally();
                const bool v = sv && sv->canScrollVertically();
                const bool allowed = (h && v) || (h && std::abs(t.x) >= std::abs(t.y)) ||
                                     (v && std::abs(t.y) >= std::abs(t.x));
                if (!allowed) {
                    // Failing while still possible means the base class never sees this move.
                    setState(State::failed);
                    return;
                }
            }
        }
        UIPanGestureRecognizer::touchesMoved(touches, event);
    }

    void reset() override {
        UIPanGestureRecognizer::reset();
        // Runs after the base reset, so touchUp and leaving tracking follow every gesture,
        // whatever state it ended in.
        leave();
    }

private:
    Pan() = default;

    // The base records a move only inside touchesMoved; measure from touch-down.
    CGPoint translationAfter(const UITouches& touches) const {
        // No touches give zero translation, which never passes the axis check.
        if (touches.empty()) return {};
        const CGPoint now = touches.front()->windowLocation();
        return CGPoint(now.x - down_.x, now.y - down_.y);
    }

    void leave() {
        if (!entered_) return;
        entered_ = false;
        if (auto* sv = scrollView()) sv->touchUp();
        RunLoop::leaveTracking();
    }

    bool entered_ = false;
    CGPoint down_;
};

std::shared_ptr<UIScrollView> UIScrollView::create(const CGRect& frame) {
    return std::shared_ptr<UIScrollView>(new UIScrollView(frame));
}

UIScrollView::UIScrollView(const CGRect& frame) : UIView(frame) {
    setClipsToBounds(true);
    pan_ = Pan::make();
    // Runs on each state change of the pan.
    pan_->addAction([this](UIGestureRecognizer& r) {
        // The recogniser lives no longer than this view's tree holds it; the
        // view clears the recogniser's back pointer when it goes.
        if (r.view() != this) return;
        switch (r.state()) {
            case State::began: {
                // A glide in progress stops, so the drag continues from where the content is now.
                stopMotion();
                dragging_ = true;
                // Zeroing the translation at began keeps the hysteresis distance from showing as a
                // jump; dragStart_ is the offset at this moment.
                pan_->setTranslation(CGPoint(), this);
                dragStart_ = contentOffset();
                if (auto d = delegate()) d->scrollViewWillBeginDragging(*this);
                break;
            }
            case State::changed:
                panChanged();
                break;
            case State::ended:
                // An ended drag glides with the finger's velocity in this view's coordinates,
                // while a cancelled drag uses zero, so it only springs back or stays.
                endDrag(pan_->velocityInView(this));
                break;
            case State::cancelled:
                endDrag(CGPoint());
                break;
            default:
                break;
        }
    });
    addGestureRecognizer(pan_);
}

UIScrollView::~UIScrollView() {
    // Stops both timers so neither keeps firing for a view that is gone.
    if (motionTimer_) motionTimer_->invalidate();
    if (indicatorTimer_) indicatorTimer_->invalidate();
}

UIPanGestureRecognizer* UIScrollView::panGestureRecognizer() const {
    return pan_.get();
}

// ---- Content

void UIScrollView::setContentSize(CGSize size) {
    // An equal size fires no contentSizeChanged.
    if (size == contentSize_) return;
    contentSize_ = size;
    contentSizeChanged.fire(size);
}

void UIScrollView::setContentOffset(CGPoint offset) {
    // A direct set stops any glide or animation and is applied without clamping.
    stopMotion();
    applyOffset(offset);
}

void UIScrollView::setContentOffset(CGPoint offset, bool animated) {
    if (!animated) return setContentOffset(offset);
    stopMotion();
    // After stopping, an offset already reached starts no animation and so gets no
    // end-of-animation call.
    if (offset == contentOffset()) return;
    startMotion(Motion::animating, offset, animatedScrollDuration, false);
}

void UIScrollView::setContentInset(const UIEdgeInsets& inset) {
    if (inset == contentInset_) return;
    // Read before the inset changes, because it compares the motion's start with the old limits.
    const bool springingBack = isSpringingBack();
    contentInset_ = inset;
    contentInsetChanged.fire(inset);
    keepWithinLimits(springingBack);
}

bool UIScrollView::isSpringingBack() const {
    // A deceleration that began outside the limits is a spring back.
    return motion_ == Motion::decelerating && !(clamp(motionFrom_) == motionFrom_);
}

void UIScrollView::keepWithinLimits(bool springingBack) {
    // A glide or spring back under way comes to rest within the new limits;
    // one heading back from past an edge rests at the new edge nearest where
    // it began (a view that widened the inset at release stays in sight).
    if (motion_ == Motion::decelerating) {
        // For a pull to y = -80 when the top inset widens from 0 to 80 mid spring back, the target
        // becomes clamp(-80) = -80, not the new edge computed from the old target.
        const CGPoint target = clamp(springingBack ? motionFrom_ : motionTo_);
        if (!(target == motionTo_)) startMotion(Motion::decelerating, target, springBackDuration, false);
        return;
    }
    // During a touch, a drag or an animated scroll the offset is left as is; otherwise it is
    // clamped into the new limits at once.
    if (tracking_ || dragging_ || motion_ != Motion::none) return;
    const CGPoint o = contentOffset();
    const CGPoint c = clamp(o);
    if (!(c == o)) applyOffset(c);
}

void UIScrollView::setBounds(const CGRect& b) {
    const CGPoint old = bounds().origin;
    UIView::setBounds(b);
    // Only a change of origin counts as a scroll; a size change alone fires nothing.
    if (bounds().origin == old) return;
    // Keeps the view alive through the signal and the delegate call.
    auto keep = weak_from_this().lock();
    // Indicators wake only for drags and motions, not for a direct setContentOffset.
    if (isScrollingNow()) noteIndicatorActivity();
    contentOffsetChanged.fire(bounds().origin);
    if (auto d = delegate()) d->scrollViewDidScroll(*this);
}

void UIScrollView::applyOffset(CGPoint offset) {
    CGRect b = bounds();
    // The same offset is skipped, so no scroll notification fires.
    if (b.origin == offset) return;
    b.origin = offset;
    setBounds(b);
}

namespace {

// How much of a scroll view's bottom a shown translucent tab bar covers beyond
// its contentInset.bottom, while its content scrolls vertically: the last rows
// can then be scrolled clear of the bar. 0 elsewhere (outside a tab bar
// controller's content, in a presented screen, above the bar).
CGFloat barInsetBottom(const UIScrollView& sv) {
    const UIView* child = &sv;
    // child is the ancestor just below v, so the bar check can tell whether the scroll view itself
    // lies inside the bar.
    for (const UIView* v = sv.superview(); v; child = v, v = v->superview()) {
        auto* tabs = dynamic_cast<UITabBarController*>(v->viewController().get());
        // v must be the tab bar controller's own loaded view.
        if (!tabs || tabs->viewIfLoaded().get() != v) continue;
        UITabBar* bar = tabs->tabBar();
        // The nearest tab bar controller decides; any disqualification returns 0 without looking
        // further up.
        if (!bar || bar->isHidden() || !bar->isTranslucent() || bar->superview() != v) return 0;
        // The bar is drawn over what lies below it in the controller's view.
        if (child == bar) return 0;
        // Compares the scroll view's frame and the bar's frame in the controller view's
        // coordinates.
        const CGRect mine = sv.superview()->convertRectToView(sv.frame(), v);
        const CGFloat barTop = bar->frame().minY();
        if (mine.minY() >= barTop) return 0;
        // What the list's own bottom inset already keeps clear is not added twice.
        const CGFloat cover =
            std::clamp(mine.maxY() - barTop, CGFloat(0), bar->frame().height()) - sv.contentInset().bottom;
        if (cover <= 0) return 0;
        const CGSize size = sv.bounds().size;
        const CGFloat tall = sv.contentSize().height + sv.contentInset().top + sv.contentInset().bottom;
        // Content already taller than the view scrolls vertically, so the cover is added.
        if (tall > size.height) return cover;
        // A horizontal pager as tall as its pages does not start to move up
        // and down; a short list whose last rows reach under the bar does.
        const bool horizontal =
            sv.contentSize().width + sv.contentInset().left + sv.contentInset().right > size.width;
        // View height 600, cover 49 and content 560: 560 > 551 and nothing overflows sideways, so
        // 49 is added and the maximum y offset becomes 9.
        return !horizontal && tall > size.height - cover ? cover : 0;
    }
    return 0;
}

}  // namespace

CGPoint UIScrollView::minContentOffset() const {
    // The minimum is the negative leading insets, so at rest content sits inside the inset.
    return CGPoint(-contentInset_.left, -contentInset_.top);
}

CGPoint UIScrollView::maxContentOffset() const {
    const CGPoint lo = minContentOffset();
    const CGSize s = bounds().size;
    // The maximum never drops below the minimum, so short content has one position per axis;
    // content 1000 tall in a 600 view with 49 of bar cover gives a maximum y of 449.
    return CGPoint(
        std::max(lo.x, contentSize_.width + contentInset_.right - s.width),
        std::max(lo.y, contentSize_.height + contentInset_.bottom + barInsetBottom(*this) - s.height));
}

CGPoint UIScrollView::clamp(CGPoint o) const {
    const CGPoint lo = minContentOffset();
    const CGPoint hi = maxContentOffset();
    return CGPoint(std::clamp(o.x, lo.x, hi.x), std::clamp(o.y, lo.y, hi.y));
}

bool UIScrollView::canScrollHorizontally() const {
    if (!scrollEnabled_) return false;
    // alwaysBounce only counts while bounces is on.
    if (alwaysBounceHorizontal_ && bounces_) return true;
    return maxContentOffset().x > minContentOffset().x;
}

bool UIScrollView::canScrollVertically() const {
    if (!scrollEnabled_) return false;
    if (alwaysBounceVertical_ && bounces_) return true;
    return maxContentOffset().y > minContentOffset().y;
}

void UIScrollView::setScrollEnabled(bool enabled) {
    if (enabled == scrollEnabled_) return;
    scrollEnabled_ = enabled;
    // Disabling scrolling also disables the pan.
    pan_->setEnabled(enabled);
}

void UIScrollView::setDecelerationRate(CGFloat rate) {
    // Keeps the rate strictly between 0 and 1, so log(rate) stays finite and negative for the
    // glide distance and duration.
    decelerationRate_ = std::clamp(rate, 0.001, 0.9999);
}

// ---- Drag cycle

void UIScrollView::touchDown() {
    // tracking_ is set at touch-down, before the pan begins.
    tracking_ = true;
    // A finger on moving content catches it where it is.
    stopMotion();
}

void UIScrollView::touchUp() {
    tracking_ = false;
}

void UIScrollView::panChanged() {
    const CGPoint t = pan_->translationInView(this);
    // Content moves against the finger: a drag of 30 down from offset 100 gives raw 70.
    const CGPoint raw(dragStart_.x - t.x, dragStart_.y - t.y);
    const CGPoint lo = minContentOffset();
    const CGPoint hi = maxContentOffset();
    const CGSize size = bounds().size;
    auto axis = [this](CGFloat value, CGFloat min, CGFloat max, CGFloat dim) {
        // Past an edge, content rubber bands if bounces is on and stops at the edge otherwise; a
        // raw -100 with a minimum of 0 and a height of 600 gives about -50.4.
        if (value < min) return bounces_ ? min - rubberBand(min - value, dim) : min;
        if (value > max) return bounces_ ? max + rubberBand(value - max, dim) : max;
        return value;
    };
    CGPoint next = contentOffset();
    // An axis that cannot scroll keeps its current value.
    if (canScrollHorizontally()) next.x = axis(raw.x, lo.x, hi.x, size.width);
    if (canScrollVertically()) next.y = axis(raw.y, lo.y, hi.y, size.height);
    applyOffset(next);
}

CGPoint UIScrollView::pageSnap(CGPoint offset, CGPoint velocity) const {
    const CGSize page = bounds().size;
    auto axis = [](CGFloat o, CGFloat v, CGFloat size) {
        if (size <= 0) return o;
        const CGFloat p = o / size;
        CGFloat index = std::round(p);
        // A release faster than pageFlickVelocity turns to the next page in its direction, and a
        // slower one rounds to the nearest page. Page 375 at offset 200 goes to 375 when slow and
        // to 0 at -300 per second.
        if (v > pageFlickVelocity) index = std::floor(p) + 1;
        if (v < -pageFlickVelocity) index = std::ceil(p) - 1;
        return index * size;
    };
    // Clamping keeps a snap from passing the last page.
    return clamp(CGPoint(axis(offset.x, velocity.x, page.width), axis(offset.y, velocity.y, page.height)));
}

CGPoint UIScrollView::targetContentOffset(CGPoint proposed, CGPoint) {
    // Hook for subclasses: the base keeps the proposed target.
    return proposed;
}

void UIScrollView::endDrag(CGPoint fingerVelocity) {
    auto keep = weak_from_this().lock();
    // Content moves against the finger.
    CGPoint v(canScrollHorizontally() ? -fingerVelocity.x : 0, canScrollVertically() ? -fingerVelocity.y : 0);
    const CGPoint now = contentOffset();
    CGPoint target;
    if (pagingEnabled_) {
        target = pageSnap(now, v);
    } else {
        // Free deceleration travels v / (1000 * -ln rate) points.
        const CGFloat k = 1 / (1000 * -std::log(decelerationRate_));
        target = clamp(CGPoint(now.x + v.x * k, now.y + v.y * k));
    }
    target = targetContentOffset(target, v);
    // The delegate gets velocity in points per millisecond and may change the target through the
    // pointer; the result is clamped again below.
    if (auto d = delegate()) d->scrollViewWillEndDragging(*this, CGPoint(v.x / 1000, v.y / 1000), &target);
    target = clamp(target);
    // Whether the release was past an edge is judged at the release offset and chooses spring-back
    // timing.
    const bool outside = !(clamp(now) == now);
    // A target under half a point away counts as no deceleration and is applied at once.
    const bool decelerate = std::hypot(target.x - now.x, target.y - now.y) >= 0.5;
    // Dragging is cleared before the delegate hears that the drag ended.
    dragging_ = false;
    if (auto d = delegate()) d->scrollViewDidEndDragging(*this, decelerate);
    if (!decelerate) {
        if (!(target == now)) applyOffset(target);
        return;
    }
    if (auto d = delegate()) d->scrollViewWillBeginDecelerating(*this);
    if (pagingEnabled_) {
        startMotion(Motion::decelerating, target, pageSnapDuration, false);
    } else if (outside) {
        startMotion(Motion::decelerating, target, springBackDuration, false);
    } else {
        const CGFloat distance = std::max(std::abs(target.x - now.x), std::abs(target.y - now.y));
        // Time for an exponential decay at this rate to come within 0.5 points: 500 points at
        // 0.998 takes about 3.45 s. A per-axis distance under 0.5 gives a negative time, which the
        // clamp raises to one frame.
        const double t = std::log(0.5 / distance) / (1000 * std::log(decelerationRate_));
        startMotion(Motion::decelerating, target, std::clamp(t, frameInterval, maxDecelerationDuration),
                    true);
    }
}

// ---- Motion

void UIScrollView::startMotion(Motion kind, CGPoint target, double duration, bool exponential) {
    motion_ = kind;
    // Both flags follow the kind, so at most one is set.
    decelerating_ = kind == Motion::decelerating;
    animatingScroll_ = kind == Motion::animating;
    // Each motion starts from the current offset, so restarting one mid-way does not jump.
    motionFrom_ = contentOffset();
    motionTo_ = target;
    motionStart_ = Clock::now();
    motionDuration_ = duration;
    motionExponential_ = exponential;
    // Any previous motion timer is invalidated, so only one drives the offset.
    if (motionTimer_) motionTimer_->invalidate();
    std::weak_ptr<UIView> weak = weak_from_this().expired() ? std::weak_ptr<UIView>() : sharedView();
    motionTimer_ = Timer::scheduled(frameInterval,
                                    [this, weak](Timer& timer) {
                                        // The tick checks through the weak pointer that the view
                                        // still exists before using this.
                                        auto self = weak.lock();
                                        if (!self) return timer.invalidate();
                                        motionTick();
                                    },
                                    {.repeats = true, .mode = RunLoopMode::Common});
}

void UIScrollView::stopMotion() {
    // Idle is a no-op.
    if (motion_ == Motion::none) return;
    motion_ = Motion::none;
    decelerating_ = false;
    animatingScroll_ = false;
    if (motionTimer_) motionTimer_->invalidate();
    motionTimer_.reset();
}

void UIScrollView::motionTick() {
    if (motion_ == Motion::none) return;
    const double t = Clock::now() - motionStart_;
    // A small tolerance lets the last tick finish exactly on the target instead of short of it.
    if (t >= motionDuration_ - 1e-9) return finishMotion();
    CGFloat p = 0;
    if (motionExponential_) {
        const double k = 1000 * std::log(decelerationRate_);
        // Normalised so p is 0 at the start and 1 at motionDuration_, following the same decay
        // used to choose the duration.
        p = (1 - std::exp(k * t)) / (1 - std::exp(k * motionDuration_));
    } else {
        p = easeOutCubic(t / motionDuration_);
        if (motion_ == Motion::animating) {
            const double x = t / motionDuration_;
            // Animated scrolls replace the cubic with a quadratic ease in and out: x = 0.25 gives
            // 0.125 and x = 0.75 gives 0.875.
            p = x < 0.5 ? 2 * x * x : 1 - 2 * (1 - x) * (1 - x);  // ease in and out
        }
    }
    applyOffset(CGPoint(motionFrom_.x + (motionTo_.x - motionFrom_.x) * p,
                        motionFrom_.y + (motionTo_.y - motionFrom_.y) * p));
}

void UIScrollView::finishMotion() {
    const Motion kind = motion_;
    if (motionTimer_) motionTimer_->invalidate();
    motionTimer_.reset();
    // Lands exactly on the target, whatever the last tick reached.
    applyOffset(motionTo_);
    // A delegate may have started something new from didScroll.
    if (motion_ != kind) return;
    // State is cleared before the delegate call, so the delegate sees an idle view and may start a
    // new motion.
    motion_ = Motion::none;
    decelerating_ = false;
    animatingScroll_ = false;
    auto keep = weak_from_this().lock();
    if (auto d = delegate()) {
        if (kind == Motion::decelerating) {
            d->scrollViewDidEndDecelerating(*this);
        } else {
            d->scrollViewDidEndScrollingAnimation(*this);
        }
    }
}

// ---- Wheel

void UIScrollView::scrollWheel(CGPoint delta) {
    // Disabled scrolling ignores the wheel.
    if (!scrollEnabled_) return;
    auto keep = weak_from_this().lock();
    stopMotion();
    if (!canScrollHorizontally()) delta.x = 0;
    if (!canScrollVertically()) delta.y = 0;
    const CGPoint start = contentOffset();
    // The wheel plays a whole drag cycle, so delegates get the same calls as for a finger.
    dragging_ = true;
    if (auto d = delegate()) d->scrollViewWillBeginDragging(*this);
    // The step is clamped, so the wheel never rubber bands.
    const CGPoint moved = clamp(CGPoint(start.x + delta.x, start.y + delta.y));
    applyOffset(moved);
    // The wheel's own speed: the step over one frame.
    const CGPoint v(delta.x / frameInterval, delta.y / frameInterval);
    // When paging, a huge velocity in the wheel's direction turns one page from the start offset;
    // any downward step at page 0 goes to page 1.
    CGPoint target = pagingEnabled_ ? pageSnap(start, CGPoint(delta.x == 0 ? 0 : std::copysign(1e9, delta.x),
                                                              delta.y == 0 ? 0 : std::copysign(1e9, delta.y)))
                                    : moved;
    target = targetContentOffset(target, v);
    if (auto d = delegate()) d->scrollViewWillEndDragging(*this, CGPoint(v.x / 1000, v.y / 1000), &target);
    target = clamp(target);
    dragging_ = false;
    if (auto d = delegate()) d->scrollViewDidEndDragging(*this, true);
    if (auto d = delegate()) d->scrollViewWillBeginDecelerating(*this);
    // Paging eases to the page; otherwise a one-frame motion settles on the target and then
    // reports the end of deceleration.
    startMotion(Motion::decelerating, target, pagingEnabled_ ? pageSnapDuration : frameInterval, false);
}

bool UIScrollView::wheelHasRoom(CGPoint, CGPoint delta) const {
    if (!scrollEnabled_) return false;
    const CGPoint o = contentOffset(), lo = minContentOffset(), hi = maxContentOffset();
    // Half a point of slack keeps a leftover sub-point gap at an edge from counting as room.
    constexpr CGFloat slack = 0.5;
    const bool h = (delta.x > 0 && o.x < hi.x - slack) || (delta.x < 0 && o.x > lo.x + slack);
    const bool v = (delta.y > 0 && o.y < hi.y - slack) || (delta.y < 0 && o.y > lo.y + slack);
    // Room counts only on an axis that can scroll.
    return (h && canScrollHorizontally()) || (v && canScrollVertically());
}

bool UIScrollView::wheelMovesAlong(CGPoint, CGPoint delta) const {
    if (!scrollEnabled_) return false;
    return (delta.x != 0 && canScrollHorizontally()) || (delta.y != 0 && canScrollVertically());
}

void UIScrollView::takeWheel(CGPoint, CGPoint delta) {
    scrollWheel(delta);
}

bool UIScrollView::routeWheel(UIWindow& window, CGPoint point, CGPoint delta) {
    // It stands for a finger's drag, and a screen on its way takes none.
    if (UIApplication::sharedApplication().isIgnoringInteractionEvents()) return false;
    // The hit test uses the window-space point; each candidate gets it converted to its own
    // coordinates.
    auto hit = window.hitTest(point, nullptr);
    // A list inside a scrolling page: the innermost one with room left in the
    // wheel's direction takes it, so at its end the page goes on scrolling.
    // Every one at its end: the innermost that moves that way holds it there.
    for (const bool needsRoom : {true, false}) {
        for (UIView* v = hit.get(); v; v = v->superview()) {
            auto* target = dynamic_cast<WheelTarget*>(v);
            if (!target) continue;
            const CGPoint local = v->convertPointFromView(point, nullptr);
            if (needsRoom ? !target->wheelHasRoom(local, delta) : !target->wheelMovesAlong(local, delta))
                continue;
            // Keeps the chosen view alive while it takes the wheel.
            auto keep = v->weak_from_this().lock();
            target->takeWheel(local, delta);
            return true;
        }
    }
    return false;
}

void UIScrollView::installWheelRouting(WindowHost& host) {
    // The host handler drops routeWheel's result.
    host.onWheel = [](UIWindow& window, CGPoint point, CGPoint delta) { routeWheel(window, point, delta); };
}

// ---- Indicators

void UIScrollView::setShowsVerticalScrollIndicator(bool s) {
    if (s == showsVertical_) return;
    showsVertical_ = s;
    setNeedsDisplay();
}

void UIScrollView::setShowsHorizontalScrollIndicator(bool s) {
    if (s == showsHorizontal_) return;
    showsHorizontal_ = s;
    setNeedsDisplay();
}

bool UIScrollView::isScrollingNow() const {
    return dragging_ || motion_ != Motion::none;
}

void UIScrollView::noteIndicatorActivity() {
    indicatorActivity_ = Clock::now();
    setNeedsDisplay();
    // While the timer runs, new activity only refreshes the timestamp.
    if (indicatorTimer_ && indicatorTimer_->isValid()) return;
    // Redraws each frame until the bars have faded: drawing reads the clock.
    std::weak_ptr<UIView> weak = weak_from_this().expired() ? std::weak_ptr<UIView>() : sharedView();
    indicatorTimer_ = Timer::scheduled(frameInterval,
                                       [this, weak](Timer& timer) {
                                           auto self = weak.lock();
                                           if (!self) return timer.invalidate();
                                           if (isScrollingNow())
                                               indicatorActivity_ = Clock::now();  // held still mid-drag
                                           setNeedsDisplay();
                                           // The timer stops itself once the bars have fully
                                           // faded.
                                           if (scrollIndicatorAlpha() <= 0) {
                                               timer.invalidate();
                                               indicatorTimer_.reset();
                                           }
                                       },
                                       {.repeats = true, .mode = RunLoopMode::Common});
}

CGFloat UIScrollView::scrollIndicatorAlpha() const {
    // A negative timestamp means no activity has been noted, so the bars stay hidden.
    if (indicatorActivity_ < 0) return 0;
    if (isScrollingNow()) return 1;
    const double since = Clock::now() - indicatorActivity_ - scrollIndicatorHold;
    if (since <= 0) return 1;
    // The bars stay opaque for scrollIndicatorHold after activity, then fade linearly over
    // scrollIndicatorFade.
    return std::max(0.0, 1 - since / scrollIndicatorFade);
}

namespace {

// One bar along a track: its start and length for the visible span within
// the content, shorter when pulled past either end.
std::pair<CGFloat, CGFloat> indicatorSpan(CGFloat track, CGFloat offset, CGFloat min, CGFloat max,
                                          CGFloat visible, CGFloat content) {
    // Length is the visible share of the track: a 600 track showing 600 of 1800 gives 200, never
    // under indicatorMinLength.
    CGFloat length = std::max(indicatorMinLength, track * visible / std::max(content, visible));
    const CGFloat over = offset < min ? min - offset : (offset > max ? offset - max : 0);
    // A pull past an end shortens the bar by the overshoot, so 50 past turns 200 into 150.
    length = std::max(indicatorMinLength, length - over);
    // Position along the track runs from 0 at the minimum to 1 at the maximum, and is 0 when there
    // is no range.
    const CGFloat p = max > min ? std::clamp((offset - min) / (max - min), CGFloat(0), CGFloat(1)) : 0;
    return {(track - length) * p, length};
}

}  // namespace

CGRect UIScrollView::verticalScrollIndicatorRect() const {
    const CGPoint lo = minContentOffset(), hi = maxContentOffset();
    if (!showsVertical_ || hi.y <= lo.y || scrollIndicatorAlpha() <= 0) return {};
    const CGRect b = bounds();
    // When both bars show, the vertical track stops short of the corner the horizontal bar uses.
    const bool both = showsHorizontal_ && hi.x > lo.x;
    const CGFloat track =
        b.size.height - 2 * indicatorMargin - (both ? indicatorThickness + indicatorMargin : 0);
    if (track <= indicatorMinLength) return {};
    // The visible height excludes both insets and the tab bar's cover, matching the limits.
    const CGFloat visible = b.size.height - contentInset_.top - contentInset_.bottom - barInsetBottom(*this);
    const auto [start, length] = indicatorSpan(track, b.origin.y, lo.y, hi.y, visible, contentSize_.height);
    return CGRect(b.maxX() - indicatorMargin - indicatorThickness, b.minY() + indicatorMargin + start,
                  indicatorThickness, length);
}

CGRect UIScrollView::horizontalScrollIndicatorRect() const {
    const CGPoint lo = minContentOffset(), hi = maxContentOffset();
    if (!showsHorizontal_ || hi.x <= lo.x || scrollIndicatorAlpha() <= 0) return {};
    const CGRect b = bounds();
    const bool both = showsVertical_ && hi.y > lo.y;
    const CGFloat track =
        b.size.width - 2 * indicatorMargin - (both ? indicatorThickness + indicatorMargin : 0);
    if (track <= indicatorMinLength) return {};
    // The horizontal span subtracts only the side insets.
    const CGFloat visible = b.size.width - contentInset_.left - contentInset_.right;
    const auto [start, length] = indicatorSpan(track, b.origin.x, lo.x, hi.x, visible, contentSize_.width);
    return CGRect(b.minX() + indicatorMargin + start, b.maxY() - indicatorMargin - indicatorThickness, length,
                  indicatorThickness);
}

void UIScrollView::drawOverSubviews(QPainter& painter) {
    const CGFloat alpha = scrollIndicatorAlpha();
    if (alpha <= 0) return;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    // The fade scales a translucent black fill, shared by both bars.
    painter.setBrush(QColor::fromRgbF(0, 0, 0, float(0.35 * alpha)));
    for (const CGRect& r : {verticalScrollIndicatorRect(), horizontalScrollIndicatorRect()}) {
        if (r.isEmpty()) continue;
        painter.drawRoundedRect(r.toQRectF(), indicatorThickness / 2, indicatorThickness / 2);
    }
}

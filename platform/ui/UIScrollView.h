#pragma once
#include "platform/foundation/DelegateAnswer.h"
#include "platform/foundation/Signal.h"
#include "platform/ui/UIView.h"
#include "platform/ui/WheelTarget.h"

#include <memory>

class Timer;
class UIPanGestureRecognizer;
class UIScrollView;
class WindowHost;

// Optional scroll events, sent in this order for a drag:
//   willBeginDragging, didScroll per move, willEndDragging(velocity, target),
//   didEndDragging(decelerate), [willBeginDecelerating, didScroll ...,
//   didEndDecelerating].
// An animated setContentOffset sends didScroll per frame, then
// didEndScrollingAnimation (never didEndDecelerating). Each returns
// Implemented::yes when overridden, so a forwarder can tell what exists.
class UIScrollViewDelegate {
public:
    virtual ~UIScrollViewDelegate() = default;
    virtual Implemented scrollViewDidScroll(UIScrollView&) { return Implemented::no; }
    virtual Implemented scrollViewWillBeginDragging(UIScrollView&) { return Implemented::no; }
    // `velocity` in points per millisecond (content direction); the target
    // offset may be changed in place.
    virtual Implemented scrollViewWillEndDragging(UIScrollView&, CGPoint /*velocity*/,
                                                  CGPoint* /*targetContentOffset*/) {
        return Implemented::no;
    }
    virtual Implemented scrollViewDidEndDragging(UIScrollView&, bool /*decelerate*/) {
        return Implemented::no;
    }
    virtual Implemented scrollViewWillBeginDecelerating(UIScrollView&) { return Implemented::no; }
    virtual Implemented scrollViewDidEndDecelerating(UIScrollView&) { return Implemented::no; }
    virtual Implemented scrollViewDidEndScrollingAnimation(UIScrollView&) { return Implemented::no; }
};

// A view whose bounds origin is the content offset: subviews are laid out in
// content coordinates and the offset moves them all.
//
// Limits: -inset.top/left ... contentSize + inset.bottom/right - bounds size
// (never below the minimum). A drag rubber-bands past them when bouncing and
// springs back after; the release decelerates (or snaps to a page when paging).
// While a touch is down on the view the run loop is in tracking mode.
//
// Every change of the offset (programmatic, animated, dragged, or caused by an
// inset change) fires contentOffsetChanged and the delegate's didScroll at
// once; contentSizeChanged likewise.
class UIScrollView : public UIView, public WheelTarget {
public:
    static std::shared_ptr<UIScrollView> create(const CGRect& frame = CGRect());
    ~UIScrollView() override;

    // ---- Content.
    CGSize contentSize() const { return contentSize_; }
    void setContentSize(CGSize size);
    CGPoint contentOffset() const { return bounds().origin; }
    // Stops a deceleration or scroll animation in progress (also when the
    // offset is its current value). Inside UIView::animate the drawing follows
    // over the animation's duration; the model value changes at once.
    void setContentOffset(CGPoint offset);
    // Animated: didScroll on every frame, then didEndScrollingAnimation.
    void setContentOffset(CGPoint offset, bool animated);
    UIEdgeInsets contentInset() const { return contentInset_; }
    // When nothing scrolls and the offset lies outside the new limits, the
    // offset moves inside them (animated within UIView::animate).
    void setContentInset(const UIEdgeInsets& inset);

    CGPoint minContentOffset() const;
    CGPoint maxContentOffset() const;

    // ---- Behaviour.
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled);
    bool isPagingEnabled() const { return pagingEnabled_; }  // pages are the bounds size
    void setPagingEnabled(bool paging) { pagingEnabled_ = paging; }
    bool bounces() const { return bounces_; }
    void setBounces(bool bounces) { bounces_ = bounces; }
    bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
    void setAlwaysBounceVertical(bool b) { alwaysBounceVertical_ = b; }
    bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
    void setAlwaysBounceHorizontal(bool b) { alwaysBounceHorizontal_ = b; }
    // Thin bars along the right and bottom edges that show where the visible
    // part lies in the content. They appear while a drag, a deceleration or
    // an animated scroll moves the content (on an axis whose content is larger
    // than the view), stay a moment after it ends, then fade out.
    bool showsVerticalScrollIndicator() const { return showsVertical_; }
    void setShowsVerticalScrollIndicator(bool s);
    bool showsHorizontalScrollIndicator() const { return showsHorizontal_; }
    void setShowsHorizontalScrollIndicator(bool s);
    // 1 while shown, falling to 0 as they fade.
    CGFloat scrollIndicatorAlpha() const;
    // Where each bar is drawn now (bounds coordinates); empty when it is not.
    CGRect verticalScrollIndicatorRect() const;
    CGRect horizontalScrollIndicatorRect() const;
    static constexpr double scrollIndicatorHold = 0.5;  // seconds shown after scrolling ends
    static constexpr double scrollIndicatorFade = 0.25;

    // Speed kept per millisecond of deceleration: normal 0.998, fast 0.99; a
    // tiny rate (0.01) stops almost at once.
    static constexpr CGFloat decelerationRateNormal = 0.998;
    static constexpr CGFloat decelerationRateFast = 0.99;
    CGFloat decelerationRate() const { return decelerationRate_; }
    void setDecelerationRate(CGFloat rate);  // clamped to 0.001 ... 0.9999

    // ---- State.
    bool isTracking() const { return tracking_; }  // a touch is down on the view
    bool isDragging() const { return dragging_; }  // a drag is under way (finger down)
    bool isDecelerating() const { return decelerating_; }
    bool isScrollAnimating() const { return animatingScroll_; }  // animated setContentOffset

    std::shared_ptr<UIScrollViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<UIScrollViewDelegate> delegate) { delegate_ = std::move(delegate); }

    // The drag recogniser (a pan on this view).
    UIPanGestureRecognizer* panGestureRecognizer() const;

    // ---- Observation (synchronous).
    Signal<CGPoint> contentOffsetChanged;
    Signal<CGSize> contentSizeChanged;
    Signal<UIEdgeInsets> contentInsetChanged;

    // ---- Desktop wheel: a short drag by `delta` points that decelerates
    // (pages snap in the wheel's direction). Ends with didEndDecelerating.
    void scrollWheel(CGPoint delta);
    // Sends a wheel at a window point to the innermost wheel target under it
    // (an enabled scroll view, a picker) that can move that way; when every
    // one is at its end, the innermost that moves along the wheel's axis
    // holds it. False when there is none, or while the application takes no
    // touches (a screen on its way in or out).
    static bool routeWheel(UIWindow& window, CGPoint point, CGPoint delta);
    // Routes the host's wheel through routeWheel.
    static void installWheelRouting(WindowHost& host);

    bool wheelHasRoom(CGPoint point, CGPoint delta) const override;
    bool wheelMovesAlong(CGPoint point, CGPoint delta) const override;
    void takeWheel(CGPoint point, CGPoint delta) override;

    void setBounds(const CGRect& bounds) override;
    void drawOverSubviews(QPainter& painter) override;
    bool drawsOverSubviews() const override { return true; }

protected:
    explicit UIScrollView(const CGRect& frame);

    // Where a release or a wheel comes to rest: `proposed` is the free
    // deceleration's end, already snapped to a page when paging. Subclasses
    // may move it (snapping layouts).
    virtual CGPoint targetContentOffset(CGPoint proposed, CGPoint velocity);

    // After the limits changed (the inset, or content a subclass rebuilt):
    // an offset at rest outside them moves inside, a glide comes to rest
    // inside them; a touch keeps what it holds. `springingBack`: the motion
    // under way was heading back from past an edge when they changed (see
    // isSpringingBack, asked before the change).
    void keepWithinLimits(bool springingBack);
    bool isSpringingBack() const;

private:
    class Pan;
    friend class Pan;
    enum class Motion { none, decelerating, animating };

    void touchDown();
    void touchUp();
    void panChanged();
    void endDrag(CGPoint velocityPerSecond);
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;
    CGPoint clamp(CGPoint offset) const;
    CGPoint pageSnap(CGPoint offset, CGPoint velocity) const;
    void startMotion(Motion kind, CGPoint target, double duration, bool exponential);
    void stopMotion();
    void motionTick();
    void finishMotion();
    void applyOffset(CGPoint offset);
    bool isScrollingNow() const;
    void noteIndicatorActivity();

    CGSize contentSize_;
    UIEdgeInsets contentInset_;
    bool scrollEnabled_ = true;
    bool pagingEnabled_ = false;
    bool bounces_ = true;
    bool alwaysBounceVertical_ = false;
    bool alwaysBounceHorizontal_ = false;
    bool showsVertical_ = true;
    bool showsHorizontal_ = true;
    CGFloat decelerationRate_ = decelerationRateNormal;
    bool tracking_ = false;
    bool dragging_ = false;
    bool decelerating_ = false;
    bool animatingScroll_ = false;
    std::weak_ptr<UIScrollViewDelegate> delegate_;
    std::shared_ptr<Pan> pan_;
    CGPoint dragStart_;
    // The motion in progress (deceleration, spring back, page snap, animation).
    Motion motion_ = Motion::none;
    CGPoint motionFrom_;
    CGPoint motionTo_;
    double motionStart_ = 0;
    double motionDuration_ = 0;
    bool motionExponential_ = false;
    std::shared_ptr<Timer> motionTimer_;
    // Indicators: the last moment the content moved (or was held) while
    // scrolling, and the timer that redraws them until they have faded.
    double indicatorActivity_ = -1;
    std::shared_ptr<Timer> indicatorTimer_;
};

/*
 * Exercises UIScrollView by feeding it simulated touches and wheel events and by stepping
 * VirtualTime so that decelerations, animations and timers run. The fixture builds a 375×667
 * window holding a scroll view of the same frame with content 3000 points tall. A ScrollRecorder
 * delegate logs callback names in order and notes whether the run loop was tracking at each one.
 * Touches go through down/move/up, and each is stamped with VirtualTime::now(), so the time
 * advanced between moves sets how fast a stroke is. Tests then check offsets, state flags,
 * delegate sequences, observer signals, presentation-layer values and UIDriver screenshots.
 */
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITouch.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/TestOutput.h"

#include <QtCore/QDir>
#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace {

// Records the delegate's events; consecutive did-scrolls collapse into one.
struct ScrollRecorder : UIScrollViewDelegate {
    // Callback names in arrival order; a "scroll" is dropped only when the previous entry is also
    // "scroll", so a drag that scrolls many times shows one "scroll".
    std::vector<QString> events;
    // One entry per callback, collapsed scrolls included, so this can be longer than events.
    std::vector<bool> trackingAtEvent;
    // Counts every did-scroll, including the ones collapsed out of events.
    int scrolls = 0;
    // When set, it may rewrite the proposed resting offset before will-end-dragging is recorded.
    std::function<void(CGPoint*)> adjustTarget;

    // The tracking state is pushed before the early return, so three did-scrolls in a row add
    // three bools but only one "scroll".
    void add(const QString& e, UIScrollView& sv) {
        trackingAtEvent.push_back(RunLoop::isTracking());
        if (e == "scroll" && !events.empty() && events.back() == "scroll") return;
        events.push_back(e);
        (void)sv;
    }
    Implemented scrollViewDidScroll(UIScrollView& sv) override {
        ++scrolls;
        add("scroll", sv);
        return Implemented::yes;
    }
    Implemented scrollViewWillBeginDragging(UIScrollView& sv) override {
        // The dragging flag must already be set when this callback arrives.
        EXPECT_TRUE(sv.isDragging());
        add("will-begin-dragging", sv);
        return Implemented::yes;
    }
    Implemented scrollViewWillEndDragging(UIScrollView& sv, CGPoint, CGPoint* target) override {
        if (adjustTarget) adjustTarget(target);
        add("will-end-dragging", sv);
        return Implemented::yes;
    }
    Implemented scrollViewDidEndDragging(UIScrollView& sv, bool decelerate) override {
        // Dragging must already be cleared when did-end fires, whether or not deceleration
        // follows.
        EXPECT_FALSE(sv.isDragging());
        // The decelerate flag is folded into the name so whole sequences compare as plain strings.
        add(decelerate ? "did-end-dragging(1)" : "did-end-dragging(0)", sv);
        return Implemented::yes;
    }
    Implemented scrollViewWillBeginDecelerating(UIScrollView& sv) override {
        add("will-begin-decelerating", sv);
        return Implemented::yes;
    }
    Implemented scrollViewDidEndDecelerating(UIScrollView& sv) override {
        // The decelerating flag is cleared before this callback runs.
        EXPECT_FALSE(sv.isDecelerating());
        add("did-end-decelerating", sv);
        return Implemented::yes;
    }
    Implemented scrollViewDidEndScrollingAnimation(UIScrollView& sv) override {
        add("did-end-scrolling-animation", sv);
        return Implemented::yes;
    }
};

// Window and scroll view share one frame, so the vertical offset limit starts at 3000 - 667 = 2333
// and there is no horizontal range.
class ScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = UIWindow::create(CGRect(0, 0, 375, 667));
        window->makeKeyAndVisible();
        scroll = UIScrollView::create(CGRect(0, 0, 375, 667));
        scroll->setContentSize(CGSize(375, 3000));
        window->addSubview(scroll);
        // The recorder is kept by shared pointer and handed to setDelegate, so the test can read
        // it after the scroll view has used it.
        recorder = std::make_shared<ScrollRecorder>();
        scroll->setDelegate(recorder);
    }
    // All three helpers use touch id 1, so a down, its moves and an up form one touch sequence.
    void down(CGPoint p) { window->sendTouch(1, UITouchPhase::began, p, VirtualTime::now()); }
    void move(CGPoint p) { window->sendTouch(1, UITouchPhase::moved, p, VirtualTime::now()); }
    void up(CGPoint p) { window->sendTouch(1, UITouchPhase::ended, p, VirtualTime::now()); }
    // A vertical stroke in `steps` moves of `dt` seconds.
    void stroke(CGFloat x, CGFloat y0, CGFloat y1, int steps, double dt) {
        // stroke never lifts the finger; each caller sends up itself, after any hold.
        down({x, y0});
        for (int i = 1; i <= steps; ++i) {
            VirtualTime::advance(dt);
            // For y0 = 500, y1 = 300 and five steps the moves land at 460, 420, 380, 340 and 300,
            // each one dt after the last.
            move({x, y0 + (y1 - y0) * i / steps});
        }
    }

    // Members are destroyed in reverse order, so the clock and driver outlive the views and the
    // recorder.
    VirtualTime time;
    UIDriver driver;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UIScrollView> scroll;
    std::shared_ptr<ScrollRecorder> recorder;
};

using Events = std::vector<QString>;

}  // namespace

// 200 points of travel in 0.08 s makes a fast upward flick.
TEST_F(ScrollViewTest, FlickSendsTheDragCycleInOrderAndDecelerates) {
    stroke(200, 500, 300, 5, 0.016);
    EXPECT_TRUE(scroll->isTracking());
    EXPECT_TRUE(scroll->isDragging());
    // The content follows the finger from where the drag began (past the slop).
    const CGFloat atRelease = scroll->contentOffset().y;
    // The offset stays below the 200 points of finger travel because the content only follows from
    // where the drag began.
    EXPECT_GT(atRelease, 150);
    EXPECT_LT(atRelease, 200);
    up({200, 300});
    EXPECT_FALSE(scroll->isTracking());
    EXPECT_FALSE(scroll->isDragging());
    EXPECT_TRUE(scroll->isDecelerating());
    // Five virtual seconds are enough for the deceleration to finish.
    VirtualTime::advance(5);
    EXPECT_FALSE(scroll->isDecelerating());
    EXPECT_EQ(recorder->events,
              (Events{"will-begin-dragging", "scroll", "will-end-dragging", "did-end-dragging(1)",
                      "will-begin-decelerating", "scroll", "did-end-decelerating"}));
    // A fast flick carries the content well past the release point.
    EXPECT_GT(scroll->contentOffset().y, atRelease + 500);
    // Tracking mode from touch-down to touch-up: the drag's own events are
    // tracked, the deceleration's are not.
    ASSERT_FALSE(recorder->trackingAtEvent.empty());
    // The first event is recorded while the finger is down and the last after deceleration ends.
    EXPECT_TRUE(recorder->trackingAtEvent.front());
    EXPECT_FALSE(recorder->trackingAtEvent.back());
}

TEST_F(ScrollViewTest, AReleaseAtRestDoesNotDecelerate) {
    // Four 25-point moves 0.05 s apart, then 0.3 s without motion, leave no release speed.
    stroke(200, 500, 400, 4, 0.05);
    VirtualTime::advance(0.3);  // the finger holds still
    const CGPoint before = scroll->contentOffset();
    up({200, 400});
    VirtualTime::advance(1);
    EXPECT_EQ(recorder->events,
              (Events{"will-begin-dragging", "scroll", "will-end-dragging", "did-end-dragging(0)"}));
    // With no deceleration the offset at lift is where the content stays.
    EXPECT_EQ(scroll->contentOffset(), before);
}

TEST_F(ScrollViewTest, TheDelegateMayMoveTheTarget) {
    // 1000 lies inside 0..2333, so the forced target is reached exactly.
    recorder->adjustTarget = [](CGPoint* t) { t->y = 1000; };
    stroke(200, 500, 300, 5, 0.016);
    up({200, 300});
    VirtualTime::advance(5);
    EXPECT_EQ(scroll->contentOffset().y, 1000);
}

TEST_F(ScrollViewTest, PagingSnapsToAPage) {
    // The content is three pages wide and exactly as tall as the view, so only horizontal paging
    // is possible.
    scroll->setContentSize(CGSize(375 * 3, 667));
    scroll->setPagingEnabled(true);
    struct Case {
        const char* name;
        CGFloat distance;  // finger travel to the left
        double stepTime;
        double hold;  // still time before lifting
        CGFloat page;
    };
    // Leftward travel raises the x offset. A slow 100 stays under half of 375 (187.5) and falls
    // back; a 100 in 0.05 s is fast enough to turn; a slow 250 passes half.
    const Case cases[] = {
        {"short slow drag springs back", 100, 0.05, 0.3, 0},
        {"short flick turns the page", 100, 0.01, 0, 1},
        {"long slow drag past half turns the page", 250, 0.05, 0.3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from page 0 with an empty event log, so the last event belongs to this
        // case.
        scroll->setContentOffset({0, 0});
        recorder->events.clear();
        down({300, 300});
        for (int i = 1; i <= 5; ++i) {
            VirtualTime::advance(c.stepTime);
            move({300 - c.distance * i / 5, 300});
        }
        if (c.hold > 0) VirtualTime::advance(c.hold);
        up({300 - c.distance, 300});
        VirtualTime::advance(1);
        EXPECT_EQ(scroll->contentOffset(), CGPoint(c.page * 375, 0));
        // A spring back to the same page also ends with did-end-decelerating.
        EXPECT_EQ(recorder->events.back(), "did-end-decelerating");
    }
}

TEST_F(ScrollViewTest, PullingPastTheTopRubberBandsAndSpringsBack) {
    // Dragging down from offset 0 pulls the content past its top.
    stroke(200, 200, 400, 5, 0.05);
    const CGFloat pulled = scroll->contentOffset().y;
    // Content follows less than the finger past the edge.
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -190);
    // The hold brings the release speed to zero, so any motion after lift is the spring back
    // alone.
    VirtualTime::advance(0.3);
    up({200, 400});
    // Content at rest outside its limits still decelerates, back towards the edge.
    EXPECT_TRUE(scroll->isDecelerating());
    VirtualTime::advance(0.2);
    const CGFloat midway = scroll->contentOffset().y;
    EXPECT_GT(midway, pulled);
    EXPECT_LT(midway, 0);
    VirtualTime::advance(0.3);
    // By 0.5 s after lift the spring has landed exactly on the edge.
    EXPECT_EQ(scroll->contentOffset().y, 0);
    EXPECT_EQ(recorder->events.back(), "did-end-decelerating");
    // The spring back counts as a decelerating end of the drag.
    EXPECT_NE(std::find(recorder->events.begin(), recorder->events.end(), "did-end-dragging(1)"),
              recorder->events.end());
}

TEST_F(ScrollViewTest, WithoutBouncingTheDragStopsAtTheEdge) {
    scroll->setBounces(false);
    stroke(200, 200, 400, 5, 0.05);
    // Without bouncing the offset is held at the limit during the drag itself, not only after
    // release.
    EXPECT_EQ(scroll->contentOffset().y, 0);
    up({200, 400});
    VirtualTime::advance(1);
    EXPECT_EQ(scroll->contentOffset().y, 0);
}

TEST_F(ScrollViewTest, ContentThatFitsDoesNotScrollUnlessAskedToBounce) {
    // At 300 points the content is shorter than the 667-point view, so there is no vertical range
    // at all.
    scroll->setContentSize(CGSize(375, 300));
    stroke(200, 200, 400, 5, 0.05);
    up({200, 400});
    EXPECT_TRUE(recorder->events.empty());
    // alwaysBounceVertical lets the same stroke rubber-band past the top, then spring back to 0.
    scroll->setAlwaysBounceVertical(true);
    stroke(200, 200, 400, 5, 0.05);
    EXPECT_LT(scroll->contentOffset().y, 0);
    up({200, 400});
    VirtualTime::advance(1);
    EXPECT_EQ(scroll->contentOffset().y, 0);
}

TEST_F(ScrollViewTest, AnimatedScrollSendsEveryFrameThenEndsTheAnimationNotTheDeceleration) {
    std::vector<CGFloat> seen;
    Lifetime lifetime;
    scroll->contentOffsetChanged.connect(lifetime, [&](CGPoint p) { seen.push_back(p.y); });
    // The animated form returns before moving anything; the frames come from the run loop.
    scroll->setContentOffset({0, 600}, true);
    EXPECT_TRUE(scroll->isScrollAnimating());
    EXPECT_EQ(scroll->contentOffset().y, 0);  // moves frame by frame
    VirtualTime::advance(1);
    EXPECT_EQ(scroll->contentOffset().y, 600);
    EXPECT_FALSE(scroll->isScrollAnimating());
    // Eighteen did-scrolls collapse to one "scroll"; an animation ends with its own callback, not
    // did-end-decelerating.
    EXPECT_EQ(recorder->events, (Events{"scroll", "did-end-scrolling-animation"}));
    EXPECT_EQ(recorder->scrolls, 18);  // 0.3 s at 60 frames a second
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // The observer and the delegate fire on the same frames, and the offsets never decrease.
    EXPECT_EQ(int(seen.size()), recorder->scrolls);
}

TEST_F(ScrollViewTest, SettingTheOffsetToItselfStopsTheDeceleration) {
    stroke(200, 500, 300, 5, 0.016);
    up({200, 300});
    VirtualTime::advance(0.2);
    ASSERT_TRUE(scroll->isDecelerating());
    const CGPoint here = scroll->contentOffset();
    const int scrolls = recorder->scrolls;
    // Setting the current value is still a write, and it cancels the motion without ending it
    // through the delegate.
    scroll->setContentOffset(here);
    EXPECT_FALSE(scroll->isDecelerating());
    VirtualTime::advance(3);
    EXPECT_EQ(scroll->contentOffset(), here);
    EXPECT_EQ(recorder->scrolls, scrolls);
    // Stopping this way sends no did-end-decelerating.
    EXPECT_NE(recorder->events.back(), "did-end-decelerating");

    // The same stops an animated scroll.
    scroll->setContentOffset({0, 0}, true);
    VirtualTime::advance(0.1);
    // The animation from this offset back to 0 is stopped 0.1 s in by the same self-assignment.
    scroll->setContentOffset(scroll->contentOffset());
    EXPECT_FALSE(scroll->isScrollAnimating());
    const CGPoint stopped = scroll->contentOffset();
    VirtualTime::advance(1);
    EXPECT_EQ(scroll->contentOffset(), stopped);
}

TEST_F(ScrollViewTest, ObserversSeeProgrammaticDraggedAndInsetCausedChanges) {
    std::vector<CGPoint> offsets;
    std::vector<CGSize> sizes;
    Lifetime lifetime;
    scroll->contentOffsetChanged.connect(lifetime, [&](CGPoint p) { offsets.push_back(p); });
    scroll->contentSizeChanged.connect(lifetime, [&](CGSize s) { sizes.push_back(s); });
    // Each programmatic change reaches its observer once.
    scroll->setContentOffset({0, 40});
    scroll->setContentSize(CGSize(375, 2000));
    EXPECT_EQ(offsets, (std::vector<CGPoint>{{0, 40}}));
    EXPECT_EQ(sizes, (std::vector<CGSize>{{375, 2000}}));

    // A refresh-style inset: the offset moves into it, then out of it.
    scroll->setContentInset(UIEdgeInsets(64, 0, 0, 0));
    // The 64-point top inset lowers the top limit to -64, so this offset is within range.
    scroll->setContentOffset({0, -64});
    // Removing the inset raises the top limit to 0, and the offset is moved to 0 with an observer
    // signal.
    scroll->setContentInset(UIEdgeInsets(0, 0, 0, 0));
    EXPECT_EQ(scroll->contentOffset(), CGPoint(0, 0));
    EXPECT_EQ(offsets, (std::vector<CGPoint>{{0, 40}, {0, -64}, {0, 0}}));

    offsets.clear();
    stroke(200, 500, 400, 4, 0.05);
    // A four-move drag reports several offsets, not just one at its end.
    EXPECT_GE(offsets.size(), 3u);
    up({200, 400});
    // Lets the drag's motion finish before the fixture is torn down.
    VirtualTime::advance(2);
}

TEST_F(ScrollViewTest, LimitsFollowTheInsets) {
    // A top inset of -35 raises the top limit to 35; a bottom inset of 49 raises the bottom one to
    // 3000 + 49 - 667 = 2382.
    scroll->setContentInset(UIEdgeInsets(-35, 0, 49, 0));
    EXPECT_EQ(scroll->minContentOffset(), CGPoint(0, 35));
    EXPECT_EQ(scroll->maxContentOffset(), CGPoint(0, 3000 + 49 - 667));
    scroll->setContentOffset({0, 5000}, true);
    VirtualTime::advance(1);
    EXPECT_EQ(scroll->contentOffset().y, 5000);  // programmatic offsets are not limited
    scroll->setContentOffset({0, 0});
    // From 0 (already above the 35 limit) the finger pulls down a further 300 points; after the
    // hold, the release springs back to 35, not to 0.
    stroke(200, 300, 600, 5, 0.05);  // pull down from the top limit
    VirtualTime::advance(0.3);
    up({200, 600});
    VirtualTime::advance(1);
    EXPECT_EQ(scroll->contentOffset().y, 35);
}

TEST_F(ScrollViewTest, AnInsetChangedWhileMovingMovesWhereTheMotionRests) {
    // Pulled past the bottom and let go: an inset widened on the way back
    // keeps the uncovered part in sight, up to the new edge.
    struct Case {
        const char* name;
        CGFloat addedBottom;
        bool restsAtNewEdge;  // else where the pull began to spring back
    };
    // Released past 2333, a 500-point inset makes the new limit 2833, beyond the release point, so
    // the motion stops where it was. A 20-point inset makes 2353, short of it, so the spring ends
    // there.
    for (const Case& c :
         {Case{"wider than the pull", 500, false}, Case{"narrower than the pull", 20, true}}) {
        SCOPED_TRACE(c.name);
        scroll->setContentInset(UIEdgeInsets());
        scroll->setContentOffset({0, 3000 - 667});
        stroke(200, 600, 300, 5, 0.05);
        VirtualTime::advance(0.3);
        up({200, 300});
        const CGFloat released = scroll->contentOffset().y;
        // The release must overshoot by more than 20 so that the narrow case still needs a spring.
        ASSERT_GT(released, 3000 - 667 + 20);
        ASSERT_TRUE(scroll->isDecelerating());
        VirtualTime::advance(0.02);
        // The inset changes 0.02 s into the spring back, while motion is under way.
        scroll->setContentInset(UIEdgeInsets(0, 0, c.addedBottom, 0));
        VirtualTime::advance(1);
        EXPECT_FALSE(scroll->isDecelerating());
        EXPECT_EQ(scroll->contentOffset().y, c.restsAtNewEdge ? 3000 - 667 + c.addedBottom : released);
    }
    // A glide towards an edge that an inset then takes back stops at the new edge.
    scroll->setContentInset(UIEdgeInsets(0, 0, 300, 0));
    scroll->setContentOffset({0, 1500});
    stroke(200, 500, 200, 5, 0.01);
    up({200, 200});
    VirtualTime::advance(0.05);
    ASSERT_TRUE(scroll->isDecelerating());
    // Taking the inset back mid-glide lowers the limit to 2333, where the glide must now stop.
    scroll->setContentInset(UIEdgeInsets());
    VirtualTime::advance(5);
    EXPECT_EQ(scroll->contentOffset().y, 3000 - 667);
}

TEST_F(ScrollViewTest, TrackingModeHoldsDelayedWorkButNotCommonTimers) {
    int delayed = 0;
    int ticks = 0;
    RunLoop::performAfterDelay(0.1, [&] { ++delayed; });
    auto timer =
        Timer::scheduled(0.05, [&](Timer&) { ++ticks; }, {.repeats = true, .mode = RunLoopMode::Common});
    EXPECT_FALSE(RunLoop::isTracking());
    // A touch-down alone, with no move, is enough to enter tracking.
    down({200, 500});
    EXPECT_TRUE(RunLoop::isTracking());
    EXPECT_TRUE(scroll->isTracking());
    VirtualTime::advance(0.32);
    EXPECT_EQ(delayed, 0);
    // Over 0.32 s the 0.05 s timer fires at 0.05 through 0.30, six times, while the 0.1 s delayed
    // call is held.
    EXPECT_EQ(ticks, 6);
    up({200, 500});
    EXPECT_FALSE(RunLoop::isTracking());
    EXPECT_FALSE(scroll->isTracking());
    // The delayed call is already overdue, so it runs on the first step after tracking ends.
    VirtualTime::advance(0.01);
    EXPECT_EQ(delayed, 1);
    timer->invalidate();
}

TEST_F(ScrollViewTest, TouchingMovingContentCatchesIt) {
    stroke(200, 500, 300, 5, 0.016);
    up({200, 300});
    VirtualTime::advance(0.1);
    // A touch on moving content stops it at once, before any move.
    down({200, 300});
    EXPECT_FALSE(scroll->isDecelerating());
    const CGPoint caught = scroll->contentOffset();
    VirtualTime::advance(1);
    // The finger holds still, so the caught offset stays put.
    EXPECT_EQ(scroll->contentOffset(), caught);
    up({200, 300});
}

TEST_F(ScrollViewTest, WheelIsAShortDragThatEndsDecelerating) {
    // Returns true because a scroll view under (100, 100) can move vertically.
    EXPECT_TRUE(UIScrollView::routeWheel(*window, {100, 100}, {0, 120}));
    VirtualTime::advance(0.5);
    EXPECT_EQ(scroll->contentOffset().y, 120);
    // No "scroll" appears after will-begin-decelerating: the wheel's movement is all reported
    // during its short drag.
    EXPECT_EQ(recorder->events,
              (Events{"will-begin-dragging", "scroll", "will-end-dragging", "did-end-dragging(1)",
                      "will-begin-decelerating", "did-end-decelerating"}));
    // A paging view turns one page per wheel step.
    scroll->setContentSize(CGSize(375, 667 * 3));
    scroll->setContentOffset({0, 0});
    scroll->setPagingEnabled(true);
    // A 30-point wheel step is far less than a page but still turns exactly one page of 667.
    scroll->scrollWheel({0, 30});
    VirtualTime::advance(0.5);
    EXPECT_EQ(scroll->contentOffset().y, 667);
    EXPECT_EQ(recorder->events.back(), "did-end-decelerating");
    // Nothing scrollable under the pointer (or nothing to scroll that way).
    EXPECT_FALSE(UIScrollView::routeWheel(*window, {100, 100}, {40, 0}));
}

// A list inside a scrolling page (a news page with its questions under it):
// the wheel over the list scrolls the list to its end, then the page, so the
// list's last row comes into view; back up, the list first, then the page.
TEST_F(ScrollViewTest, TheWheelOverAListAtItsEndScrollsThePageAroundIt) {
    // The page can move 800 - 667 = 133 and the list 340 - 300 = 40.
    scroll->setContentSize(CGSize(375, 800));
    auto list = UIScrollView::create(CGRect(0, 400, 375, 300));
    list->setContentSize(CGSize(375, 340));
    scroll->addSubview(list);
    auto wheel = [&](CGFloat dy) {
        // Even with the page at 133, the list spans screen y 267 to 567, so the pointer at y 450
        // always lands on it.
        EXPECT_TRUE(UIScrollView::routeWheel(*window, {100, 450}, {0, dy}));
        VirtualTime::advance(0.5);
    };
    struct Step {
        CGFloat dy;
        CGFloat list, page;
    };
    // The step that brings the list from 30 to its end at 40 does not pass the leftover 20 on; the
    // page moves only on the next step. 400 points are clamped to 133.
    const Step steps[] = {
        {30, 30, 0},                    // the list moves first
        {30, 40, 0},                    // to its end
        {30, 40, 30},                   // then the page
        {400, 40, 133},                 // to the page's end
        {400, 40, 133},                 // both at their ends: nothing moves
        {-30, 10, 133},                 // back up: the list first
        {-30, 0, 133},  {-30, 0, 103},  // then the page
    };
    for (const Step& step : steps) {
        wheel(step.dy);
        EXPECT_EQ(list->contentOffset().y, step.list);
        EXPECT_EQ(scroll->contentOffset().y, step.page);
    }
}

TEST_F(ScrollViewTest, ASubviewPanWinsOverTheDrag) {
    auto handle = UIView::create(CGRect(0, 400, 375, 100));
    scroll->addSubview(handle);
    auto pan = UIPanGestureRecognizer::create();
    int began = 0;
    // Adds 1 only for action calls made in the began state.
    pan->addAction([&](UIGestureRecognizer& r) { began += r.state() == UIGestureRecognizerState::began; });
    handle->addGestureRecognizer(pan);
    // The stroke starts at y 450, inside the handle, and moves 150 points up.
    stroke(200, 450, 300, 5, 0.02);
    up({200, 300});
    EXPECT_EQ(began, 1);
    EXPECT_EQ(scroll->contentOffset().y, 0);
    // The pan took the touch, so the scroll view reported no drag at all.
    EXPECT_TRUE(recorder->events.empty());
}

TEST_F(ScrollViewTest, NestedScrollViewsTakeTheirOwnAxis) {
    auto strip = UIScrollView::create(CGRect(0, 100, 375, 200));
    // The strip is four pages wide and exactly as tall as its frame, so it can move only sideways.
    strip->setContentSize(CGSize(375 * 4, 200));
    scroll->addSubview(strip);
    // Sideways on the strip scrolls the strip only.
    down({300, 200});
    // Five 20-point moves to the left, 100 points in all, on the strip.
    for (int i = 1; i <= 5; ++i) {
        VirtualTime::advance(0.05);
        move({300 - 20.0 * i, 200});
    }
    VirtualTime::advance(0.3);
    up({200, 200});
    EXPECT_GT(strip->contentOffset().x, 50);
    EXPECT_EQ(scroll->contentOffset().y, 0);
    // Up and down on the strip scrolls the page: the strip cannot go that way.
    strip->setContentOffset({0, 0});
    // Starts inside the strip and moves up 150 points; the page takes it because the strip has no
    // vertical range.
    stroke(200, 250, 100, 5, 0.05);
    VirtualTime::advance(0.3);
    up({200, 100});
    EXPECT_GT(scroll->contentOffset().y, 100);
    EXPECT_EQ(strip->contentOffset(), CGPoint(0, 0));
}

TEST_F(ScrollViewTest, DisabledScrollingIgnoresDragsAndWheel) {
    scroll->setScrollEnabled(false);
    stroke(200, 500, 300, 5, 0.016);
    up({200, 300});
    // Disabled scrolling also ignores a wheel sent straight to the view.
    scroll->scrollWheel({0, 100});
    VirtualTime::advance(1);
    EXPECT_EQ(scroll->contentOffset().y, 0);
    EXPECT_TRUE(recorder->events.empty());
}

TEST_F(ScrollViewTest, AnimatedInsetAndOffsetReachObserversAtOnceAndDrawOverTime) {
    std::vector<CGPoint> offsets;
    Lifetime lifetime;
    scroll->contentOffsetChanged.connect(lifetime, [&](CGPoint p) { offsets.push_back(p); });
    // A refresh header: shown over 0.25 s, hidden again over 0.4 s.
    UIView::animate(0.25, [&] {
        scroll->setContentInset(UIEdgeInsets(64, 0, 0, 0));
        scroll->setContentOffset({0, -64});
    });
    // The model offset reaches observers at once; only the drawing is animated.
    EXPECT_EQ(offsets, (std::vector<CGPoint>{{0, -64}}));
    // The presentation layer still shows the old bounds origin at the start of the animation.
    EXPECT_EQ(scroll->layer()->presentation().bounds.origin.y, 0);  // drawn from where it was
    VirtualTime::advance(0.25);
    EXPECT_EQ(scroll->layer()->presentation().bounds.origin.y, -64);
    bool completed = false;
    UIView::animate(
        0.4, [&] { scroll->setContentInset(UIEdgeInsets()); }, [&](bool f) { completed = f; });
    // Removing the inset moves the model offset to 0 immediately, as without animation.
    EXPECT_EQ(offsets.back(), CGPoint(0, 0));  // the inset change moved the offset
    VirtualTime::advance(0.2);
    const CGFloat midway = scroll->layer()->presentation().bounds.origin.y;
    EXPECT_LT(midway, 0);
    EXPECT_GT(midway, -64);
    VirtualTime::advance(0.2);
    // The completion runs with true once the 0.4 s have passed.
    EXPECT_TRUE(completed);
}

TEST_F(ScrollViewTest, RendersScrolledContent) {
    window->setBackgroundColor(UIColor::whiteColor());
    const UIColor colours[] = {UIColor::redColor(), UIColor::orangeColor(), UIColor::greenColor(),
                               UIColor::blueColor()};
    for (int i = 0; i < 30; ++i) {
        // Rows are 100 apart but 96 tall, leaving a 4-point gap of white below each.
        auto row = UIView::create(CGRect(0, i * 100, 375, 96));
        row->setBackgroundColor(colours[i % 4]);
        scroll->addSubview(row);
    }
    stroke(200, 600, 330, 5, 0.05);
    VirtualTime::advance(0.3);
    up({200, 330});
    // settle lets the release finish before the offset is read and the screen captured.
    driver.settle();
    const CGFloat y = scroll->contentOffset().y;
    ASSERT_GT(y, 200);
    const QImage image = driver.screenshot();
    // The row drawn at the top of the screen is the one at the offset.
    const int rowAtTop = int(y) / 100;
    const int yInRow = int(y) % 100;
    // Pixel (20, 2) at scale 2 is one point down; rows under 94 keep that point inside the
    // 96-point row and clear of the gap.
    if (yInRow < 94) {
        EXPECT_EQ(image.pixelColor(20, 2), colours[rowAtTop % 4].toQColor());
    }
    EXPECT_TRUE(driver.saveScreenshot(testOutputPath("scrolled.png")));
}

namespace {

// The darkest grey in a rectangle (points, at the screenshot's scale 2).
int darkest(const QImage& image, const CGRect& r) {
    int d = 255;
    for (int y = int(r.minY() * 2); y < int(r.maxY() * 2) && y < image.height(); ++y)
        for (int x = int(r.minX() * 2); x < int(r.maxX() * 2) && x < image.width(); ++x)
            d = std::min(d, qGray(image.pixel(x, y)));
    return d;
}

}  // namespace

TEST_F(ScrollViewTest, IndicatorsShowWhileScrollingThenFade) {
    window->setBackgroundColor(UIColor::whiteColor());
    scroll->setBackgroundColor(UIColor::whiteColor());
    // A 5-point strip along the right edge, where the vertical bar is drawn.
    const CGRect rightEdge(370, 0, 5, 667);
    driver.settle();
    EXPECT_EQ(scroll->scrollIndicatorAlpha(), 0);
    EXPECT_GT(darkest(driver.screenshot(), rightEdge), 250);  // none at rest

    // A programmatic jump does not show them.
    scroll->setContentOffset(CGPoint(0, 100));
    driver.settle();
    EXPECT_EQ(scroll->scrollIndicatorAlpha(), 0);

    // While the finger drags (and holds still) the vertical bar shows at
    // the right edge; the content fits the width, so no horizontal one.
    stroke(200, 500, 300, 10, 0.016);
    // The extra second of holding still keeps the drag alive without changing the offset.
    driver.advance(1.0);
    EXPECT_TRUE(scroll->isDragging());
    EXPECT_EQ(scroll->scrollIndicatorAlpha(), 1);
    const CGRect bar = scroll->verticalScrollIndicatorRect();
    EXPECT_TRUE(scroll->horizontalScrollIndicatorRect().isEmpty());
    // In bounds coordinates: the offset plus the share of the track.
    const CGPoint o = scroll->contentOffset();
    // The bar keeps 2.5 points clear at each end, leaving 662 points of track.
    const CGFloat track = 667 - 5;
    // 662 × 667 / 3000 is about 147.2 points of bar.
    EXPECT_NEAR(bar.size.height, track * 667 / 3000, 1e-6);
    // At offset 0 the bar's top is 2.5 points below the visible top; at 2333 it sits at the
    // track's far end.
    EXPECT_NEAR(bar.minY() - o.y, 2.5 + (track - bar.size.height) * o.y / (3000 - 667), 1e-6);
    EXPECT_NEAR(bar.maxX(), 375 - 2.5, 1e-9);
    const QImage during = driver.screenshot();
    // The crop is the rightmost 200 pixels, 100 points, of the screenshot.
    saveTestImage(during.copy(QRect(550, 0, 200, 1334)), QStringLiteral("scroll-indicator.png"));
    const CGRect onScreen(bar.minX(), bar.minY() - o.y, bar.size.width, bar.size.height);
    EXPECT_LT(darkest(during, onScreen), 200);
    EXPECT_GT(darkest(during, onScreen), 100);  // a light bar, not black

    // Released at rest: shown for the hold time, then gone after the fade.
    up({200, 300});
    driver.settle();
    EXPECT_FALSE(scroll->isDecelerating());
    // Up to the hold time the bar stays fully shown, then fades linearly, near 0.5 halfway.
    driver.advance(UIScrollView::scrollIndicatorHold - 0.05);
    EXPECT_EQ(scroll->scrollIndicatorAlpha(), 1);
    driver.advance(0.05 + UIScrollView::scrollIndicatorFade / 2);
    EXPECT_NEAR(scroll->scrollIndicatorAlpha(), 0.5, 0.1);
    driver.advance(UIScrollView::scrollIndicatorFade);
    EXPECT_EQ(scroll->scrollIndicatorAlpha(), 0);
    EXPECT_GT(darkest(driver.screenshot(), rightEdge), 250);

    // A flick: shown through the deceleration, fading only after it ends.
    stroke(200, 600, 200, 5, 0.016);
    up({200, 200});
    // 0.3 s after a fast flick the content is still gliding and the bar still shown.
    driver.advance(0.3);
    ASSERT_TRUE(scroll->isDecelerating());
    EXPECT_EQ(scroll->scrollIndicatorAlpha(), 1);
    while (scroll->isDecelerating()) driver.advance(0.1);
    // The hold and fade are timed from the end of the deceleration, not from the lift.
    driver.advance(UIScrollView::scrollIndicatorHold + UIScrollView::scrollIndicatorFade + 0.05);
    EXPECT_EQ(scroll->scrollIndicatorAlpha(), 0);

    // An animated scroll shows them too; switched off, nothing is drawn.
    scroll->setContentOffset(CGPoint(0, 0), true);
    driver.advance(0.1);
    EXPECT_FALSE(scroll->verticalScrollIndicatorRect().isEmpty());
    scroll->setShowsVerticalScrollIndicator(false);
    // Switching the indicator off empties its rectangle at once, even mid-animation.
    EXPECT_TRUE(scroll->verticalScrollIndicatorRect().isEmpty());
    driver.advance(0.05);
    EXPECT_GT(darkest(driver.screenshot(), rightEdge), 250);
}

TEST_F(ScrollViewTest, IndicatorShrinksWhenPulledPastTheEnd) {
    // Dragging 300 points down from the top rubber-bands the content past it.
    stroke(200, 100, 400, 10, 0.016);  // past the top: rubber band
    ASSERT_LT(scroll->contentOffset().y, 0);
    const CGRect pulled = scroll->verticalScrollIndicatorRect();
    // While pulled, the bar stays 2.5 points below the visible top.
    EXPECT_NEAR(pulled.minY() - scroll->contentOffset().y, 2.5, 1e-6);  // pinned to the top
    EXPECT_LT(pulled.size.height, (667 - 5) * 667 / 3000.0);
    // The bar shrinks below its normal 147.2 points but not below 7.
    EXPECT_GE(pulled.size.height, 7);
    up({200, 400});
    // Lets the spring back finish before teardown.
    driver.advance(2);
}

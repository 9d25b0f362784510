/*
 * Tests how gesture recognisers and controls share one touch sequence in a window run on virtual
 * time. The cases cover a long press against a control's tracking, nested taps and the delegate's
 * answer on recognising together, pans on nested views, pan velocity and swipe direction, weakly
 * held targets, and a long press over collection cells. The fixture sends touch id 1 through the
 * window, stamped with the virtual clock, and wait moves that clock so timed gestures fire at
 * known moments. Each test builds views, attaches recognisers whose actions record states or
 * counts, drives down, move and up, then checks what fired.
 */
#include "CollectionTestSupport.h"

#include "platform/foundation/VirtualTime.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UILongPressGestureRecognizer.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UISwipeGestureRecognizer.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITouch.h"
#include "platform/ui/UIWindow.h"

#include <gtest/gtest.h>

namespace {

class GestureTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = UIWindow::create(CGRect(0, 0, 375, 667));
        window->makeKeyAndVisible();
    }
    // All three helpers use touch id 1 and stamp with VirtualTime::now(), so a test calls down
    // before move or up, and touches differ in time only when wait runs between them.
    void down(CGPoint p) { window->sendTouch(1, UITouchPhase::began, p, VirtualTime::now()); }
    void move(CGPoint p) { window->sendTouch(1, UITouchPhase::moved, p, VirtualTime::now()); }
    void up(CGPoint p) { window->sendTouch(1, UITouchPhase::ended, p, VirtualTime::now()); }
    // Advancing virtual time is the only way time passes between touches here, so a long press's
    // duration is reached only through wait or the driver.
    void wait(double s) { VirtualTime::advance(s); }

    // Declared before the window, so it is constructed first and destroyed last.
    VirtualTime time;
    std::shared_ptr<UIWindow> window;
};

// Answers true to the two-recogniser question only when simultaneous is set; otherwise it returns
// std::nullopt, leaving the recognisers' default, which the nested-tap test shows to be exclusive.
struct Counter : UIGestureRecognizerDelegate {
    bool simultaneous = false;
    DelegateAnswer<bool> gestureRecognizer(UIGestureRecognizer&, UIGestureRecognizer&) override {
        return simultaneous ? DelegateAnswer<bool>(true) : std::nullopt;
    }
};

}  // namespace

TEST_F(GestureTest, LongPressAtItsDurationCancelsControlTracking) {
    // Two durations show the press begins at its own minimum duration rather than at a fixed time.
    for (double duration : {0.5, 1.0}) {
        SCOPED_TRACE(duration);
        auto control = UIControl::create(CGRect(100, 100, 80, 80));
        window->addSubview(control);
        std::vector<QString> events;
        auto owner = std::make_shared<int>(0);
        control->addTarget(
            owner, [&](UIControl&) { events.push_back("down"); }, UIControlEvent::touchDown);
        control->addTarget(
            owner, [&](UIControl&) { events.push_back("up-inside"); }, UIControlEvent::touchUpInside);
        control->addTarget(
            owner, [&](UIControl&) { events.push_back("cancel"); }, UIControlEvent::touchCancel);
        auto press = UILongPressGestureRecognizer::create();
        press->setMinimumPressDuration(duration);
        std::vector<UIGestureRecognizerState> states;
        press->addAction([&](UIGestureRecognizer& r) { states.push_back(r.state()); });
        control->addGestureRecognizer(press);

        down({140, 140});
        EXPECT_TRUE(control->isHighlighted());
        // One hundredth of a second short of the duration (0.49 s for 0.5) nothing has begun and
        // the control still tracks; the next 0.01 s reaches the duration exactly.
        wait(duration - 0.01);
        EXPECT_TRUE(states.empty());
        EXPECT_TRUE(control->isTracking());
        wait(0.01);
        ASSERT_EQ(states.size(), 1u);
        EXPECT_EQ(states[0], UIGestureRecognizerState::began);
        // The press beginning cancels the control's tracking and highlight, which is why the
        // control reports cancel and never up-inside for this touch.
        EXPECT_FALSE(control->isTracking());
        EXPECT_FALSE(control->isHighlighted());  // back to the normal look
        up({140, 140});
        EXPECT_EQ(states.back(), UIGestureRecognizerState::ended);
        EXPECT_EQ(events, (std::vector<QString>{"down", "cancel"}));

        // A short press afterwards is a plain tap again: the recogniser was reset.
        events.clear();
        states.clear();
        down({140, 140});
        // Half the duration (0.25 s for 0.5) ends before the press can begin, so the control sees
        // an ordinary touch-up-inside.
        wait(duration / 2);
        up({140, 140});
        EXPECT_TRUE(states.empty());
        EXPECT_EQ(events, (std::vector<QString>{"down", "up-inside"}));
        // Taking the control out lets the next duration start with a fresh control in the window.
        control->removeFromSuperview();
    }
}

TEST_F(GestureTest, LongPressFailsWhenTheFingerWanders) {
    auto view = UIView::create(CGRect(0, 0, 200, 200));
    window->addSubview(view);
    auto press = UILongPressGestureRecognizer::create();
    int fired = 0;
    press->addAction([&](UIGestureRecognizer&) { ++fired; });
    view->addGestureRecognizer(press);
    down({50, 50});
    // The 20-point move comes before any time passes, and the press fails; the later second of
    // waiting does not bring it back.
    move({50, 70});
    wait(1);
    up({50, 70});
    EXPECT_EQ(fired, 0);
}

TEST_F(GestureTest, NestedTapsAreExclusiveUnlessTheDelegateAllowsBoth) {
    for (bool simultaneous : {false, true}) {
        SCOPED_TRACE(simultaneous);
        auto backdrop = UIView::create(CGRect(0, 0, 375, 667));
        auto row = UIView::create(CGRect(0, 100, 375, 60));
        window->addSubview(backdrop);
        backdrop->addSubview(row);
        auto outer = UITapGestureRecognizer::create();
        auto inner = UITapGestureRecognizer::create();
        auto delegate = std::make_shared<Counter>();
        delegate->simultaneous = simultaneous;
        outer->setDelegate(delegate);
        int outerTaps = 0;
        int innerTaps = 0;
        outer->addAction([&](UIGestureRecognizer&) { ++outerTaps; });
        inner->addAction([&](UIGestureRecognizer&) { ++innerTaps; });
        backdrop->addGestureRecognizer(outer);
        row->addGestureRecognizer(inner);
        // The point lies inside the row (y from 100 to 160), so both the row's and the backdrop's
        // taps see the touch.
        down({100, 120});
        wait(0.05);
        up({100, 120});
        EXPECT_EQ(innerTaps, 1);
        EXPECT_EQ(outerTaps, simultaneous ? 1 : 0);
        // Outside the row only the backdrop's tap sees the touch.
        down({100, 400});
        up({100, 400});
        EXPECT_EQ(outerTaps, simultaneous ? 2 : 1);
        EXPECT_EQ(innerTaps, 1);
        // Removing the backdrop keeps the second pass from also hitting the first pass's views and
        // recognisers.
        backdrop->removeFromSuperview();
    }
}

TEST_F(GestureTest, ControlActionWinsOverAnAncestorTap) {
    auto backdrop = UIView::create(CGRect(0, 0, 375, 667));
    auto control = UIControl::create(CGRect(10, 10, 100, 44));
    window->addSubview(backdrop);
    backdrop->addSubview(control);
    auto tap = UITapGestureRecognizer::create();
    int taps = 0;
    int actions = 0;
    tap->addAction([&](UIGestureRecognizer&) { ++taps; });
    backdrop->addGestureRecognizer(tap);
    control->addAction([&](UIControl&) { ++actions; }, UIControlEvent::touchUpInside);
    // The point lies inside the control's frame (x 10 to 110, y 10 to 54), so the control tracks
    // the touch and the ancestor's tap does not fire.
    down({50, 30});
    up({50, 30});
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(taps, 0);
}

TEST_F(GestureTest, PanOnASubviewBeatsTheParentsPanAndDragsItself) {
    auto list = UIView::create(CGRect(0, 0, 375, 667));
    auto tile = UIView::create(CGRect(100, 100, 50, 50));
    window->addSubview(list);
    list->addSubview(tile);
    auto listPan = UIPanGestureRecognizer::create();
    int listEvents = 0;
    listPan->addAction([&](UIGestureRecognizer&) { ++listEvents; });
    list->addGestureRecognizer(listPan);
    auto tilePan = UIPanGestureRecognizer::create();
    std::vector<UIGestureRecognizerState> states;
    // The handler moves the tile by the translation measured in the tile
    // itself, then zeroes it, as drag-to-reorder code does.
    tilePan->addAction([&](UIGestureRecognizer& r) {
        auto& pan = static_cast<UIPanGestureRecognizer&>(r);
        states.push_back(pan.state());
        const CGPoint t = pan.translationInView(tile.get());
        tile->setCenter(CGPoint(tile->center().x + t.x, tile->center().y + t.y));
        pan.setTranslation(CGPoint(), tile.get());
    });
    tile->addGestureRecognizer(tilePan);
    // The finger starts on the tile's centre (125,125) and moves in five steps of (10,4) to
    // (175,145), so the tile should end 50 right and 20 down.
    down({125, 125});
    for (int i = 1; i <= 5; ++i) {
        wait(0.02);
        move({125.0 + 10 * i, 125.0 + 4 * i});
    }
    up({175, 145});
    EXPECT_EQ(listEvents, 0);
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.front(), UIGestureRecognizerState::began);
    EXPECT_EQ(states.back(), UIGestureRecognizerState::ended);
    // The tile ends exactly under the lifted finger, which holds only if every increment was
    // applied once.
    EXPECT_EQ(tile->center(), CGPoint(175, 145));
}

TEST_F(GestureTest, PanReportsVelocityAndLeftSwipeRecognises) {
    auto view = UIView::create(CGRect(0, 0, 375, 667));
    window->addSubview(view);
    auto pan = UIPanGestureRecognizer::create();
    CGPoint velocity;
    // The action reads velocity on every pan event, so velocity holds the value from the last
    // move.
    pan->addAction([&](UIGestureRecognizer&) { velocity = pan->velocityInView(view.get()); });
    view->addGestureRecognizer(pan);
    down({100, 100});
    // Ten moves of 5 points, 0.01 s apart, give 5 / 0.01 = 500 points per second along x.
    for (int i = 1; i <= 10; ++i) {
        wait(0.01);
        move({100.0 + 5 * i, 100});
    }
    EXPECT_NEAR(velocity.x, 500, 1);
    up({150, 100});
    // The pan is removed so it does not compete with the swipe recogniser added next.
    view->removeGestureRecognizer(pan.get());

    auto swipe = UISwipeGestureRecognizer::create();
    swipe->setDirection(UISwipeGestureRecognizerDirection::left);
    int swipes = 0;
    swipe->addAction([&](UIGestureRecognizer&) { ++swipes; });
    view->addGestureRecognizer(swipe);
    // The first stroke goes 80 points left over 0.12 s and counts; the second goes right and must
    // not.
    for (double dx : {-80.0, 80.0}) {  // the right-going stroke is not a left swipe
        down({200, 300});
        for (int i = 1; i <= 4; ++i) {
            wait(0.03);
            move({200 + dx * i / 4, 305});
        }
        up({200 + dx, 305});
    }
    EXPECT_EQ(swipes, 1);
    // Re-adding keeps the same instance working.
    view->removeGestureRecognizer(swipe.get());
    // Removal clears the recogniser's view, so the same instance can be attached again.
    EXPECT_EQ(swipe->view(), nullptr);
    view->addGestureRecognizer(swipe);
    // A single 100-point move left within 0.05 s is enough for the re-added swipe to recognise.
    down({200, 300});
    wait(0.05);
    move({100, 300});
    up({100, 300});
    EXPECT_EQ(swipes, 2);
}

TEST_F(GestureTest, ActionsOfADeadTargetDoNotRun) {
    auto view = UIView::create(CGRect(0, 0, 100, 100));
    window->addSubview(view);
    auto tap = UITapGestureRecognizer::create();
    int runs = 0;
    auto target = std::make_shared<int>(1);
    // The target is held weakly: once it is reset, the second tap does not run the action.
    tap->addTarget(target, [&](UIGestureRecognizer&) { ++runs; });
    view->addGestureRecognizer(tap);
    down({10, 10});
    up({10, 10});
    target.reset();
    down({10, 10});
    up({10, 10});
    EXPECT_EQ(runs, 1);
}

// A method without arguments as the action: it runs on the live target only.
TEST_F(GestureTest, AMemberActionRunsWhileItsTargetLives) {
    struct Target {
        int taps = 0;
        void tapped() { ++taps; }
    };
    auto view = UIView::create(CGRect(0, 0, 100, 100));
    window->addSubview(view);
    auto tap = UITapGestureRecognizer::create();
    auto target = std::make_shared<Target>();
    // A member function with no arguments; it is called on the target only while the target is
    // alive.
    tap->addTarget(target, &Target::tapped);
    view->addGestureRecognizer(tap);
    down({10, 10});
    up({10, 10});
    EXPECT_EQ(target->taps, 1);
    std::weak_ptr<Target> gone = target;
    target.reset();
    down({10, 10});
    up({10, 10});
    // The target expiring after reset shows the recogniser does not keep it alive.
    EXPECT_TRUE(gone.expired());
}

// A long press on a collection view reaches it from anywhere on a cell: its
// plain parts, a part with a tap of its own, a button; the press is no
// selection and no tap. A short press still selects.
TEST_F(GestureTest, LongPressOnACollectionViewStartsOnItsCells) {
    auto source = std::make_shared<CollectionSource>();
    source->counts = {4};
    auto layout = UICollectionViewFlowLayout::create();
    layout->setItemSize(CGSize(180, 180));
    auto grid = makeCollection(CGRect(0, 0, 375, 667), layout, source);
    window->addSubview(grid);
    std::vector<UIGestureRecognizerState> presses;
    auto press = UILongPressGestureRecognizer::create();
    press->setMinimumPressDuration(0.5);
    press->addAction([&](UIGestureRecognizer& r) { presses.push_back(r.state()); });
    grid->addGestureRecognizer(press);
    UIDriver driver(window);
    // Settling lays the grid out, which cellForItemAtIndexPath needs in order to return a cell.
    driver.settle();

    auto cell = grid->cellForItemAtIndexPath({0, 0});
    ASSERT_TRUE(cell);
    // The picture takes touches and carries its own tap, so a press on it tests whether that tap
    // can keep the long press from the grid.
    auto picture = UIView::create(CGRect(40, 20, 100, 100));
    picture->setUserInteractionEnabled(true);
    int pictureTaps = 0;
    auto tap = UITapGestureRecognizer::create();
    tap->addAction([&](UIGestureRecognizer&) { ++pictureTaps; });
    picture->addGestureRecognizer(tap);
    cell->contentView()->addSubview(picture);
    auto button = UIControl::create(CGRect(140, 140, 30, 30));
    int buttonTaps = 0;
    auto owner = std::make_shared<int>(0);
    button->addTarget(
        owner, [&](UIControl&) { ++buttonTaps; }, UIControlEvent::touchUpInside);
    cell->contentView()->addSubview(button);

    const struct {
        const char* where;
        CGPoint point;
    } cases[] = {{"plain", {90, 160}}, {"own tap", {90, 70}}, {"button", {155, 155}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        presses.clear();
        source->selects.clear();
        // A 0.8 s hold passes the 0.5 s minimum, so the press begins and ends, and no tap, button
        // action or selection may happen.
        driver.longPressPoint(c.point, 0.8);
        EXPECT_EQ(presses, (std::vector<UIGestureRecognizerState>{UIGestureRecognizerState::began,
                                                                  UIGestureRecognizerState::ended}));
        EXPECT_TRUE(source->selects.empty());
        EXPECT_EQ(pictureTaps, 0);
        EXPECT_EQ(buttonTaps, 0);
    }
    presses.clear();
    // A 0.3 s hold is shorter than the minimum, so the press never begins and the touch selects
    // item (0,0) instead.
    driver.longPressPoint({90, 160}, 0.3);
    EXPECT_TRUE(presses.empty());
    EXPECT_EQ(source->selects, std::vector<IndexPath>{IndexPath(0, 0)});
}

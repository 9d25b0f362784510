/*
 * Tests UIControl touch tracking and target-action dispatch, UIDriver's lookup of controls by
 * their driver text, and UINib's registry of view factories. Touches go straight to the window
 * through sendTouch, or through UIDriver taps, drags and long presses. TitledControl supplies the
 * text UIDriver searches for, and Screen is a shared_ptr target that records which titled control
 * fired.
 */
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UITouch.h"
#include "platform/ui/UIWindow.h"

#include <gtest/gtest.h>

namespace {

// A control found by its title, like a button.
class TitledControl : public UIControl {
public:
    static std::shared_ptr<TitledControl> create(const QString& title, const CGRect& frame) {
        auto c = std::shared_ptr<TitledControl>(new TitledControl(frame));
        c->title = title;
        return c;
    }
    // UIDriver finds, lists and taps controls by this text.
    QString driverText() const override { return title; }
    QString title;

protected:
    using UIControl::UIControl;
};

// Target object for addTarget; it records each sender's title in call order.
class Screen {
public:
    void tapped(TitledControl& sender) { taps.push_back(sender.title); }
    std::vector<QString> taps;
};

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = UIWindow::create(CGRect(0, 0, 375, 667));
        window->makeKeyAndVisible();
    }
    VirtualTime time;
    std::shared_ptr<UIWindow> window;
};

}  // namespace

// The control spans 100 to 200 across and 200 to 250 down. A release 69 points beyond any edge
// still counts as inside, and one 71 beyond counts as outside.
TEST_F(ControlTest, ReleaseWithinSeventyPointsCountsAsInside) {
    struct Case {
        CGPoint release;  // in window coordinates; the control spans (100,200)-(200,250)
        bool inside;
    };
    const Case cases[] = {
        {{150, 225}, true},       {{200 + 69, 225}, true},  {{200 + 71, 225}, false},
        {{100 - 69, 225}, true},  {{100 - 71, 225}, false}, {{150, 250 + 69}, true},
        {{150, 250 + 71}, false}, {{150, 200 - 69}, true},  {{150, 200 - 71}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.release.x << "," << c.release.y);
        auto control = UIControl::create(CGRect(100, 200, 100, 50));
        window->addSubview(control);
        QString result;
        bool highlightedBeforeRelease = false;
        control->addAction([&](UIControl&) { result = "inside"; }, UIControlEvent::touchUpInside);
        control->addAction([&](UIControl&) { result = "outside"; }, UIControlEvent::touchUpOutside);
        // Every touch starts at the control's centre. The highlight just before release must match
        // inside or outside, and release always clears it.
        window->sendTouch(1, UITouchPhase::began, {150, 225}, 0);
        window->sendTouch(1, UITouchPhase::moved, c.release, 0);
        highlightedBeforeRelease = control->isHighlighted();
        window->sendTouch(1, UITouchPhase::ended, c.release, 0);
        EXPECT_EQ(result, c.inside ? "inside" : "outside");
        EXPECT_EQ(highlightedBeforeRelease, c.inside);
        EXPECT_FALSE(control->isHighlighted());
        control->removeFromSuperview();
    }
}

TEST_F(ControlTest, TrackingOverridesDecideWhatIsTracked) {
    // Accepts touches only on a knob in its left quarter, and counts the ends.
    class Knob : public UIControl {
    public:
        static std::shared_ptr<Knob> create(const CGRect& f) { return std::shared_ptr<Knob>(new Knob(f)); }
        // Returning false for touches at or right of x 50 refuses them, so neither the touchDown
        // action nor endTracking follows.
        bool beginTrackingWithTouch(UITouch& touch, UIEvent*) override {
            return touch.locationInView(this).x < bounds().size.width / 4;
        }
        void endTrackingWithTouch(UITouch&, UIEvent*) override { ++ends; }
        int ends = 0;

    protected:
        using UIControl::UIControl;
    };
    auto knob = Knob::create(CGRect(0, 0, 200, 40));
    window->addSubview(knob);
    int downs = 0;
    knob->addAction([&](UIControl&) { ++downs; }, UIControlEvent::touchDown);
    // x 150 lies beyond the left quarter of the 200-wide knob.
    window->sendTouch(1, UITouchPhase::began, {150, 20}, 0);
    window->sendTouch(1, UITouchPhase::ended, {150, 20}, 0);
    EXPECT_EQ(downs, 0);
    EXPECT_EQ(knob->ends, 0);
    window->sendTouch(1, UITouchPhase::began, {20, 20}, 0);
    EXPECT_TRUE(knob->isTracking());
    window->sendTouch(1, UITouchPhase::ended, {20, 20}, 0);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(knob->ends, 1);
}

TEST_F(ControlTest, DisabledControlSendsNothingAndStatesCombine) {
    auto control = UIControl::create(CGRect(0, 0, 100, 100));
    window->addSubview(control);
    int actions = 0;
    // Disabled blocks every touch action, and setSelected adds to the disabled state instead of
    // replacing it.
    control->addAction([&](UIControl&) { ++actions; }, UIControlEvent::allTouchEvents);
    control->setEnabled(false);
    window->sendTouch(1, UITouchPhase::began, {50, 50}, 0);
    window->sendTouch(1, UITouchPhase::ended, {50, 50}, 0);
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(control->state(), UIControlStates(UIControlState::disabled));
    control->setSelected(true);
    EXPECT_EQ(control->state(), UIControlState::disabled | UIControlState::selected);
    // A null target removes touchDown from the allTouchEvents registration while the other events
    // stay.
    control->removeTarget(nullptr, UIControlEvent::touchDown);
    EXPECT_FALSE(control->allControlEvents() & UIControlEvent::touchDown);
    EXPECT_TRUE(control->allControlEvents() & UIControlEvent::touchUpInside);
}

TEST_F(ControlTest, DriverTapByTitleRunsTheActionOfALiveTarget) {
    auto screen = std::make_shared<Screen>();
    auto ok = TitledControl::create("确定", CGRect(20, 300, 120, 44));
    auto cancel = TitledControl::create("取消", CGRect(200, 300, 120, 44));
    window->addSubview(ok);
    window->addSubview(cancel);
    ok->addTarget(screen, &Screen::tapped, UIControlEvent::touchUpInside);
    cancel->addTarget(screen, &Screen::tapped, UIControlEvent::touchUpInside);
    UIDriver driver;
    // Constructed without a window, the driver lists both titles in subview order.
    EXPECT_EQ(driver.visibleTexts(), (QStringList{"确定", "取消"}));
    EXPECT_TRUE(driver.tap("确定"));
    EXPECT_EQ(screen->taps, (std::vector<QString>{"确定"}));
    // Covered by an opaque sheet: no longer hittable, so not found.
    auto sheet = UIView::create(CGRect(0, 250, 375, 200));
    window->addSubview(sheet);
    EXPECT_FALSE(driver.tap("取消"));
    sheet->removeFromSuperview();
    // A dead target's action does not run.
    screen.reset();
    // The control is still found, so the tap returns true, but with the target gone nothing is
    // recorded; an unknown title returns false.
    EXPECT_TRUE(driver.tap("取消"));
    EXPECT_FALSE(driver.tap("没有"));
}

TEST_F(ControlTest, AnActionThatRemovesItsOwnControlDoesNotCrash) {
    auto holder = UIView::create(CGRect(0, 0, 375, 667));
    window->addSubview(holder);
    auto close = TitledControl::create("关闭", CGRect(10, 10, 80, 40));
    holder->addSubview(close);
    std::weak_ptr<UIControl> weakClose = close;
    int after = 0;
    // The first action detaches the control and releases the holder view.
    close->addAction(
        [&](UIControl& sender) {
            sender.removeFromSuperview();
            holder->removeFromSuperview();
            holder.reset();
        },
        UIControlEvent::touchUpInside);
    close->addAction([&](UIControl&) { ++after; }, UIControlEvent::touchUpInside);
    // From here only the view tree holds the control. Detaching it mid-tap must still let the
    // second action run, and the control is gone once the tap returns.
    close.reset();
    UIDriver driver;
    EXPECT_TRUE(driver.tap("关闭"));
    EXPECT_EQ(after, 1);  // the rest of the actions still ran on a live control
    EXPECT_TRUE(weakClose.expired());
    EXPECT_TRUE(driver.visibleTexts().isEmpty());
}

TEST_F(ControlTest, DriverLongPressAndDragGoThroughTheSamePath) {
    auto control = TitledControl::create("按住", CGRect(100, 100, 100, 50));
    window->addSubview(control);
    QStringList events;
    control->addAction([&](UIControl&) { events << "exit"; }, UIControlEvent::touchDragExit);
    control->addAction([&](UIControl&) { events << "outside"; }, UIControlEvent::touchUpOutside);
    UIDriver driver;
    // Dragging out of the control fires touchDragExit, then touchUpOutside on release.
    driver.drag({{{150, 125}, 0}, {{300, 125}, 0.1}, {{350, 125}, 0.2}});
    EXPECT_EQ(events, (QStringList{"exit", "outside"}));
    const double before = VirtualTime::now();
    // longPress holds on virtual time for the given duration, so the clock moves by exactly 1.0.
    EXPECT_TRUE(driver.longPress("按住", 1.0));
    EXPECT_NEAR(VirtualTime::now() - before, 1.0, 1e-9);
}

TEST(UINib, LoadsTopLevelViewsInOrderAndAwakesThem) {
    class Awake : public UIView {
    public:
        static std::shared_ptr<Awake> create() { return std::shared_ptr<Awake>(new Awake(CGRect())); }
        void awakeFromNib() override { awoke = true; }
        bool awoke = false;

    protected:
        using UIView::UIView;
    };
    // Registers a factory under a name. Loading returns its top-level views in order, with
    // awakeFromNib called on them and on their subviews; an unknown name gives a null nib and an
    // empty list.
    UINib::registerNib("TwoViews", [] {
        auto first = Awake::create();
        first->setTag(1);
        first->addSubview(Awake::create());
        auto last = Awake::create();
        last->setTag(2);
        return std::vector<std::shared_ptr<UIView>>{first, last};
    });
    auto views = UINib::loadNibNamed("TwoViews");
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views.front()->tag(), 1);
    EXPECT_EQ(views.back()->tag(), 2);
    EXPECT_TRUE(static_cast<Awake&>(*views.front()->subviews().front()).awoke);
    EXPECT_TRUE(static_cast<Awake&>(*views.back()).awoke);
    EXPECT_EQ(UINib::nibWithNibName("Missing"), nullptr);
    EXPECT_TRUE(UINib::loadNibNamed("Missing").empty());
}

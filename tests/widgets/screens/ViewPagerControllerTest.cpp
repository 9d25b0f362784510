/*
 * Tests for the pager controller, run through the TestPager from the test kit. Each test creates a
 * pager with a tab count and sets the options, colours and answer forms it should give. It shows
 * the pager in the fixture's navigation stack, then taps, drags, selects or reloads through the
 * driver and the virtual clock. It then checks tabs, strip offset, frames, cached pages, and the
 * messages recorded in `changes` and `trace`. The spy below is installed as the forwarded scroll
 * delegate, to check that each event reaches it in order.
 */
#include "platform/ui/UIScrollView.h"
#include "tests/widgets/screens/ViewPagerTestKit.h"
#include "widgets/NotFound.h"
#include "widgets/Palette.h"
#include "widgets/screens/TabView.h"

namespace {

// Records every scroll event it is passed, and moves a drag's target.
class PagerScrollSpy : public UIScrollViewDelegate {
public:
    // Event names in the order they arrive; tests compare the whole list, so both order and count
    // are checked.
    QStringList heard;
    Implemented scrollViewDidScroll(UIScrollView&) override { return note("did scroll"); }
    Implemented scrollViewWillBeginDragging(UIScrollView&) override { return note("will begin dragging"); }
    // Writing 42 into the target lets a test prove that the caller's own pointer was passed
    // through the pager, not a copy.
    Implemented scrollViewWillEndDragging(UIScrollView&, CGPoint, CGPoint* target) override {
        if (target) target->x = 42;
        return note("will end dragging");
    }
    // The decelerate flag is folded into the text, so the recorded list also checks the flag's
    // value as it was forwarded.
    Implemented scrollViewDidEndDragging(UIScrollView&, bool decelerate) override {
        return note(decelerate ? "did end dragging, decelerating" : "did end dragging");
    }
    Implemented scrollViewWillBeginDecelerating(UIScrollView&) override {
        return note("will begin decelerating");
    }
    Implemented scrollViewDidEndDecelerating(UIScrollView&) override { return note("did end decelerating"); }
    Implemented scrollViewDidEndScrollingAnimation(UIScrollView&) override {
        return note("did end animation");
    }

private:
    // Every override returns through here, so each one reports itself as implemented.
    Implemented note(const char* what) {
        heard << QString::fromLatin1(what);
        return Implemented::yes;
    }
};

}  // namespace

TEST_F(PagerTest, WithoutAnsweredOptionsTheDefaultsApplyBoundedToTheView) {
    auto pager = TestPager::create(3);
    pager->answersOptions = false;
    show(pager);

    // With no answers, the defaults apply: height 0, width 128, offset 56, and location 1, with
    // the strip at the top.
    EXPECT_FLOAT_EQ(pager->tabHeight(), 0);
    EXPECT_FLOAT_EQ(pager->tabWidth(), 128);
    EXPECT_FLOAT_EQ(pager->tabOffset(), 56);
    EXPECT_FLOAT_EQ(pager->tabLocation(), 1);
    // The four boolean options all default to 0 when the delegate gives no answer.
    for (auto o : {ViewPagerOption::startFromSecondTab, ViewPagerOption::centerCurrentTab,
                   ViewPagerOption::fixFormerTabsPositions, ViewPagerOption::fixLatterTabsPositions})
        EXPECT_EQ(pager->valueForOption(o), 0) << int(o);
    // No visible strip, at the top under the translucent bar.
    EXPECT_EQ(pager->tabsView()->frame(), CGRect(0, 64, 375, 0));
    EXPECT_EQ(pager->activeTabIndex(), 0u);
    EXPECT_TRUE(pager->tabViewAtIndex(0)->isSelected());
    EXPECT_FALSE(pager->tabViewAtIndex(1)->isSelected());
    EXPECT_EQ(pager->indicatorColor(), palette::pagerIndicator());
    EXPECT_EQ(pager->tabsView()->backgroundColor(), palette::pagerStrip());
    EXPECT_EQ(pager->contentView()->backgroundColor(), palette::pagerContent());
    // Enum values built from raw integers are also checked; the expected results are a clear
    // colour and 0.
    EXPECT_EQ(pager->colorForComponent(ViewPagerComponent(3)), UIColor::clearColor());
    EXPECT_EQ(pager->valueForOption(ViewPagerOption(8)), 0);
}

// Each stored value is the answer clamped to a range, then kept as float. A height under 4 becomes
// 0 and 1000 becomes the view's 667. A width under 4 becomes 4. The offset bound is the view width
// minus the tab width, 375 - 128 = 247. Location 2 becomes 1. Any nonzero boolean answer, even -1
// or 0.5, is stored as 1.
TEST_F(PagerTest, AnsweredOptionsAreBoundedAndStoredInSinglePrecision) {
    struct Case {
        ViewPagerOption option;
        double answer;
        double stored;
    };
    const Case cases[] = {
        {ViewPagerOption::tabHeight, 3, 0},  // too thin to see: no strip
        {ViewPagerOption::tabHeight, 4, 4},
        {ViewPagerOption::tabHeight, 40.1, double(float(40.1))},
        {ViewPagerOption::tabHeight, 1000, 667},  // the view's height
        {ViewPagerOption::tabWidth, 3, 4},        // never 0
        {ViewPagerOption::tabWidth, 1000, 375},
        {ViewPagerOption::tabOffset, -5, 0},
        {ViewPagerOption::tabOffset, 300, 375 - 128},
        {ViewPagerOption::tabLocation, 0, 0},
        {ViewPagerOption::tabLocation, 2, 1},
        {ViewPagerOption::startFromSecondTab, -1, 1},
        {ViewPagerOption::centerCurrentTab, 0.5, 1},
        {ViewPagerOption::fixFormerTabsPositions, 0, 0},
        {ViewPagerOption::fixLatterTabsPositions, 7, 1},
    };
    // Each case uses a fresh pager with only its own option answered. The streamed option number
    // and answer name the failing case.
    for (const Case& c : cases) {
        auto pager = TestPager::create(3);
        pager->options[c.option] = c.answer;
        EXPECT_EQ(pager->valueForOption(c.option), c.stored) << int(c.option) << " answered " << c.answer;
    }
    // The offset's bound follows the answered width.
    auto narrow = TestPager::create(3);
    // The answered width of 350 lowers the offset bound to 375 - 350 = 25, so the answered 56 is
    // clamped to 25.
    narrow->options = {{ViewPagerOption::tabWidth, 350}, {ViewPagerOption::tabOffset, 56}};
    EXPECT_FLOAT_EQ(narrow->tabOffset(), 25);
}

// TestPager answers yes only for the message form named by changeForm. Each case therefore checks
// that the matching message arrives exactly once. With form 0 nothing is answered and nothing is
// recorded, but the tab still changes.
TEST_F(PagerTest, OneChangeMessagePerSelectionTheFirstTheDelegateAnswers) {
    struct Case {
        int form;
        QStringList heard;
    };
    const Case cases[] = {
        {1, {"to 1"}},
        {2, {"to 1 from 0"}},
        {3, {"to 1 from 0 chosen"}},
        {0, {}},
    };
    for (const Case& c : cases) {
        auto pager = TestPager::create(3);
        // Three tabs of 125 fill the 375-pt width, so "Tab 1" is on screen for the tap.
        pager->options = {{ViewPagerOption::tabHeight, 40}, {ViewPagerOption::tabWidth, 125}};
        pager->changeForm = c.form;
        show(pager);
        pager->changes.clear();  // the setup's own selection
        ASSERT_TRUE(driver.tap("Tab 1"));
        // A full second of virtual time lets the page transition and any deferred step finish
        // before the checks.
        driver.advance(1.0);
        EXPECT_EQ(pager->changes, c.heard) << "form " << c.form;
        EXPECT_EQ(pager->activeTabIndex(), 1u);
    }
}

// show() clears only `trace`, so the setup's own selection of tab 1 stays in `changes`, marked as
// chosen from 0.
TEST_F(PagerTest, TheSetupSelectsTheSecondTabWhenAskedAndTellsTheDelegate) {
    auto pager = TestPager::create(3);
    pager->options = {{ViewPagerOption::tabHeight, 40}, {ViewPagerOption::startFromSecondTab, 1}};
    show(pager);
    driver.advance(1.0);
    EXPECT_EQ(pager->changes, QStringList{"to 1 from 0 chosen"});
    EXPECT_EQ(pager->activeTabIndex(), 1u);
    EXPECT_EQ(pager->pageViewController()->viewControllers().front(), pager->cachedViewControllerAtIndex(1));
}

// A tap on the tab already selected sends nothing. Calling selectTabAtIndex on that same index
// reports a change and re-sets the page without animation.
TEST_F(PagerTest, TappingTheSelectedTabDoesNothingSelectingItAgainReloadsItsPage) {
    auto pager = TestPager::create(3);
    pager->options = {{ViewPagerOption::tabHeight, 40}, {ViewPagerOption::tabWidth, 125}};
    show(pager);
    pager->changes.clear();

    ASSERT_TRUE(driver.tap("Tab 0"));
    driver.advance(1.0);
    EXPECT_TRUE(pager->changes.isEmpty());

    pager->selectTabAtIndex(0);
    // Without animation: done at once.
    EXPECT_FALSE(pager->isAnimatingToTab());
    EXPECT_EQ(pager->changes, QStringList{"to 0 from 0 chosen"});
    driver.advance(1.0);
    // No page animation end appears, because re-setting the current page is not animated.
    EXPECT_FALSE(pager->trace.contains("page animation ended"));

    // An index at the tab count (or beyond) is ignored.
    pager->changes.clear();
    // Three tabs means 3 is the first invalid index; NSNotFound lies far beyond it.
    pager->selectTabAtIndex(3);
    pager->selectTabAtIndex(quint64(NSNotFound));
    driver.advance(1.0);
    EXPECT_TRUE(pager->changes.isEmpty());
    EXPECT_FALSE(pager->isAnimatingToTab());
    EXPECT_EQ(pager->activeTabIndex(), 0u);
    EXPECT_EQ(pager->activeContentIndex(), 0u);
}

// A jump from 0 to 3 skips pages, so it animates once and then sets page 3 again. The page
// controller asks for page 3's neighbour once after the animation and once after the re-set. A
// step to a neighbour animates without the extra re-set.
TEST_F(PagerTest, AFarJumpAnimatesOnceThenSetsThePageAgainOnTheNextTurn) {
    auto pager = TestPager::create(4);
    pager->options = {{ViewPagerOption::tabHeight, 40}, {ViewPagerOption::tabWidth, 80}};
    show(pager);
    pager->changes.clear();

    pager->selectTabAtIndex(3);
    EXPECT_TRUE(pager->isAnimatingToTab());
    EXPECT_EQ(pager->changes, QStringList{"to 3 from 0 chosen"});
    driver.advance(1.0);
    EXPECT_FALSE(pager->isAnimatingToTab());
    // One animated transition; once it rests the page controller asks for
    // the new page's neighbours, and again after the plain re-set.
    EXPECT_EQ(pager->trace, (QStringList{"page animation ended", "before 3", "before 3"}));
    EXPECT_EQ(pager->pageViewController()->viewControllers().front(), pager->cachedViewControllerAtIndex(3));
    // The re-set of the page adds no second change message.
    EXPECT_EQ(pager->changes.size(), 1);

    // A neighbour animates once and is not set again.
    pager->trace.clear();
    selectAndSettle(*pager, 2);
    EXPECT_EQ(pager->trace, (QStringList{"page animation ended", "before 2"}));
}

// In each drag the finger moves from x 300 to `to` at y 400. The abandoned case moves 50 pt over 1
// s. The completed case moves 260 pt in 0.15 s. Both report a swipe, even when the page index
// stays 0.
TEST_F(PagerTest, SwipesReportTheirPageEvenWhenAbandoned) {
    struct Case {
        const char* what;
        CGFloat to;  // where the finger lifts, from x 300
        double seconds;
        QString heard;
        quint64 index;
    };
    const Case cases[] = {
        {"abandoned", 250, 1.0, "to 0 from 0 swiped", 0},
        {"completed", 40, 0.15, "to 1 from 0 swiped", 1},
    };
    for (const Case& c : cases) {
        auto pager = TestPager::create(3);
        pager->options = {{ViewPagerOption::tabHeight, 40}, {ViewPagerOption::tabWidth, 125}};
        show(pager);
        pager->changes.clear();
        std::vector<UIDriver::TimedPoint> path;
        // Seven evenly spaced points. For example, with to 40 and i 3 the point is x = 300 - 260 *
        // 3 / 6 = 170, at 0.075 s in the completed case.
        for (int i = 0; i <= 6; ++i)
            path.push_back({CGPoint(300 + (c.to - 300) * i / 6, 400), c.seconds * i / 6});
        path.push_back({CGPoint(c.to, 400), c.seconds + 0.3});  // held still before lifting
        driver.drag(path);
        driver.advance(1.0);
        EXPECT_EQ(pager->changes, QStringList{c.heard}) << c.what;
        EXPECT_EQ(pager->activeTabIndex(), c.index) << c.what;
        EXPECT_TRUE(pager->tabViewAtIndex(c.index)->isSelected()) << c.what;
    }
}

// Ten tabs of 100 give a 1000-pt strip. Centring sets the offset to the tab's centre minus half
// the 375-pt view. For tab 5 that is 550 - 187.5 = 362.5. Tab 9's 762.5 is clamped to 1000 - 375 =
// 625. Tab 1's -37.5 is clamped to 0.
TEST_F(PagerTest, CentringKeepsTheStripWithinItsContent) {
    auto pager = TestPager::create(10);
    pager->options = {{ViewPagerOption::tabHeight, 40},
                      {ViewPagerOption::tabWidth, 100},
                      {ViewPagerOption::centerCurrentTab, 1}};
    show(pager);
    ASSERT_EQ(pager->tabsView()->contentSize().width, 1000);
    struct Step {
        quint64 index;
        CGFloat offset;
    };
    const Step steps[] = {
        {5, 550 - 187.5},          // centred
        {9, 1000 - 375},           // only to the end
        {4, 450 - 187.5}, {1, 0},  // never before the start
        {0, 0},
    };
    // The steps run in order on one pager, so each selection starts from the previous step's
    // offset.
    for (const Step& s : steps) {
        selectAndSettle(*pager, s.index);
        EXPECT_DOUBLE_EQ(stripOffset(*pager), s.offset) << "tab " << s.index;
    }
}

// After stepping 1, 2, 3, only the current page 3 and its neighbour 2 are still cached. Going back
// to 1 caches a new controller for 1 and drops 3.
TEST_F(PagerTest, StepByStepOnlyThePagesAroundTheCurrentOneStayCached) {
    auto pager = TestPager::create(4);
    pager->options = {{ViewPagerOption::tabHeight, 40}, {ViewPagerOption::tabWidth, 80}};
    show(pager);
    for (quint64 i = 1; i <= 3; ++i) selectAndSettle(*pager, i);
    EXPECT_FALSE(pager->cachedViewControllerAtIndex(0));
    EXPECT_FALSE(pager->cachedViewControllerAtIndex(1));
    EXPECT_TRUE(pager->cachedViewControllerAtIndex(2));
    EXPECT_TRUE(pager->cachedViewControllerAtIndex(3));
    // A dropped page is asked for anew when it is shown again.
    auto third = pager->cachedViewControllerAtIndex(3);
    selectAndSettle(*pager, 1);
    EXPECT_TRUE(pager->cachedViewControllerAtIndex(1));
    EXPECT_FALSE(pager->cachedViewControllerAtIndex(3));
    EXPECT_EQ(pager->indexForViewController(third.get()), quint64(NSNotFound));
}

TEST_F(PagerTest, ThePagerStandsInFrontOfThePagingViewAndPassesEveryEventOn) {
    auto pager = TestPager::create(3);
    show(pager);
    UIScrollView* paging = pager->pageViewController()->scrollView();
    ASSERT_TRUE(paging);
    // The pager has several base classes. Casting it to the delegate base makes the comparison use
    // the same subobject pointer the scroll view holds.
    EXPECT_EQ(paging->delegate().get(), static_cast<UIScrollViewDelegate*>(pager.get()));
    EXPECT_TRUE(pager->actualDelegate());  // the page controller's own
    EXPECT_EQ(pager->pageViewController()->dataSource().get(),
              static_cast<UIPageViewControllerDataSource*>(pager.get()));

    auto spy = std::make_shared<PagerScrollSpy>();
    // The spy takes the place of the page controller's own delegate. Each event called on the
    // pager must then reach the spy in the same order.
    pager->setActualDelegate(spy);
    CGPoint target(0, 0);
    pager->scrollViewWillBeginDragging(*paging);
    pager->scrollViewDidScroll(*paging);
    pager->scrollViewWillEndDragging(*paging, CGPoint(1, 0), &target);
    pager->scrollViewDidEndDragging(*paging, true);
    pager->scrollViewWillBeginDecelerating(*paging);
    pager->scrollViewDidEndDecelerating(*paging);
    pager->scrollViewDidEndScrollingAnimation(*paging);
    EXPECT_EQ(spy->heard, (QStringList{"will begin dragging", "did scroll", "will end dragging",
                                       "did end dragging, decelerating", "will begin decelerating",
                                       "did end decelerating", "did end animation"}));
    EXPECT_EQ(target.x, 42);

    // Held weakly: a gone delegate is simply skipped.
    spy.reset();
    EXPECT_FALSE(pager->actualDelegate());
    // With the forwarded delegate gone, the pager still reports the event as implemented.
    EXPECT_EQ(pager->scrollViewDidEndDecelerating(*paging), Implemented::yes);
}

// Ten tabs of 100 with the default offset of 56. Selecting tab 2 puts the strip at 200 - 56 = 144.
// After that, the strip tracks page progress p by p tab widths. For example, p = -0.5 gives 144 -
// 50 = 94.
TEST_F(PagerTest, TheStripFollowsAPageSwipeExceptWhileATabIsBeingReached) {
    auto pager = TestPager::create(10);
    pager->options = {{ViewPagerOption::tabHeight, 40}, {ViewPagerOption::tabWidth, 100}};
    show(pager);
    selectAndSettle(*pager, 2);
    ASSERT_DOUBLE_EQ(stripOffset(*pager), 200 - 56);

    // A page scroll view at rest shows the current page at one page width.
    auto probe = UIScrollView::create(CGRect(0, 0, 375, 500));
    struct Case {
        double progress;
        CGFloat strip;
    };
    const Case cases[] = {{-1, 44}, {-0.5, 94}, {0, 144}, {0.5, 194}, {1, 244}};
    for (const Case& c : cases) {
        probe->setContentOffset(CGPoint(375 * (1 + c.progress), 0));
        pager->scrollViewDidScroll(*probe);
        EXPECT_DOUBLE_EQ(stripOffset(*pager), c.strip) << "p " << c.progress;
    }

    // While the jump to tab 5 animates, a scroll event must leave the strip where it is. Once
    // settled, the strip rests at 500 - 56 = 444.
    pager->selectTabAtIndex(5);
    ASSERT_TRUE(pager->isAnimatingToTab());
    const CGFloat before = stripOffset(*pager);
    probe->setContentOffset(CGPoint(0, 0));
    pager->scrollViewDidScroll(*probe);
    EXPECT_DOUBLE_EQ(stripOffset(*pager), before);
    driver.advance(1.0);
    EXPECT_DOUBLE_EQ(stripOffset(*pager), 500 - 56);
}

// The strip's top follows the bar. It is 0 outside a stack or under an opaque bar, 20 when a
// translucent bar is hidden, and 64 when a translucent bar is shown. In every case the page area's
// height stays 667 - 64 - 40 = 563.
TEST_F(PagerTest, TheStripSitsBelowTheBarAsTheBarIsShown) {
    struct Case {
        const char* what;
        bool inStack;
        bool translucent;
        bool hidden;
        CGFloat top;
    };
    const Case cases[] = {
        {"no stack", false, true, false, 0},
        {"opaque bar", true, false, false, 0},
        {"translucent bar hidden", true, true, true, 20},
        {"translucent bar shown", true, true, false, 64},
    };
    for (const Case& c : cases) {
        auto pager = TestPager::create(3);
        pager->options = {{ViewPagerOption::tabHeight, 40}};
        // In a stack, the pager goes through show(). Otherwise it becomes the window's root
        // directly and the driver settles the layout.
        if (c.inStack) {
            // The fixture's navigation stack is reused across cases, so each case sets the bar's
            // translucency and visibility again.
            window->setRootViewController(nav);
            nav->navigationBar()->setTranslucent(c.translucent);
            nav->setNavigationBarHidden(c.hidden, false);
            show(pager);
        } else {
            window->setRootViewController(pager);
            driver.settle();
        }
        EXPECT_EQ(pager->tabsView()->frame(), CGRect(0, c.top, 375, 40)) << c.what;
        // The page area's height allows for a bar and a 40-pt strip.
        EXPECT_EQ(pager->contentView()->frame(), CGRect(0, c.top + 40, 375, 667 - 64 - 40)) << c.what;
    }
    // At the bottom, the pages start at the top offset.
    auto bottom = TestPager::create(3);
    // A location of 0 puts the strip at the bottom, at 667 - 40 = 627. The pages then start at y
    // 0.
    bottom->options = {{ViewPagerOption::tabHeight, 40}, {ViewPagerOption::tabLocation, 0}};
    window->setRootViewController(bottom);
    driver.settle();
    EXPECT_EQ(bottom->tabsView()->frame(), CGRect(0, 667 - 40, 375, 40));
    EXPECT_EQ(bottom->contentView()->frame().origin, CGPoint(0, 0));
}

// fixLatterTabsPositions adds trailing space: the width minus one tab minus the offset. At setup
// that is 345 - 100 - 56 = 189. After a re-read it is 375 - 100 - 56 = 219, giving a strip of 300
// + 219 = 519.
TEST_F(PagerTest, ReReadOptionsPlaceTheTabsAgainWithTheTrailingSpaceAsAtSetup) {
    auto pager = TestPager::create(3);
    pager->options = {{ViewPagerOption::tabHeight, 40},
                      {ViewPagerOption::tabWidth, 100},
                      {ViewPagerOption::fixLatterTabsPositions, 1}};
    show(pager);
    // At setup the strip is 30 pt narrower than the view until laid out:
    // the trailing space is 345 - 100 - 56.
    EXPECT_EQ(pager->tabsView()->contentSize(), CGSize(300 + 189, 40));

    pager->setNeedsReloadOptions();
    EXPECT_EQ(pager->tabsView()->contentSize(), CGSize(300 + 375 - 100 - 56, 40));

    // Width 80 with fixFormerTabsPositions places tabs at 56, 136 and 216. The strip is 56 + 3 *
    // 80 = 296, with no trailing space.
    pager->options = {{ViewPagerOption::tabHeight, 60},  // kept: not re-read
                      {ViewPagerOption::tabWidth, 80},
                      {ViewPagerOption::fixFormerTabsPositions, 1}};
    pager->setNeedsReloadOptions();
    EXPECT_FLOAT_EQ(pager->tabHeight(), 40);
    EXPECT_EQ(pager->tabViewAtIndex(0)->frame(), CGRect(56, 0, 80, 40));
    EXPECT_EQ(pager->tabViewAtIndex(2)->frame(), CGRect(216, 0, 80, 40));
    EXPECT_EQ(pager->tabsView()->contentSize(), CGSize(296, 40));

    pager->options[ViewPagerOption::centerCurrentTab] = 1;
    pager->options[ViewPagerOption::fixLatterTabsPositions] = 1;
    pager->setNeedsReloadOptions();
    // Centring with both ends fixed gives (375 - 80) / 2 = 147.5 of space before and after the
    // tabs, so the strip is 147.5 + 240 + 147.5 = 535.
    const CGFloat lead = (375 - 80) / 2.0;
    EXPECT_EQ(pager->tabViewAtIndex(0)->frame().origin.x, lead);
    EXPECT_EQ(pager->tabsView()->contentSize().width, lead + 240 + lead);

    // A delegate that gives no options is not asked again.
    pager->answersOptions = false;
    const CGSize before = pager->tabsView()->contentSize();
    pager->options[ViewPagerOption::tabWidth] = 50;
    // With answersOptions off, the changed width answer is never read, so the strip's size is
    // unchanged.
    pager->setNeedsReloadOptions();
    EXPECT_EQ(pager->tabsView()->contentSize(), before);
}

// A reload made while the jump to tab 3 is still animating must end on a new page 0. It must also
// release the old far controller.
TEST_F(PagerTest, AReloadDuringAFarJumpKeepsItsOwnPageAndLetsTheOldOneGo) {
    auto pager = TestPager::create(4);
    pager->options = {{ViewPagerOption::tabHeight, 40}, {ViewPagerOption::tabWidth, 80}};
    show(pager);
    pager->selectTabAtIndex(3);
    // A weak pointer lets the test watch the far controller without keeping it alive.
    std::weak_ptr<UIViewController> far = pager->cachedViewControllerAtIndex(3);
    ASSERT_FALSE(far.expired());
    // The reload lands the far jump at once; its "set again" turn comes
    // after the reload's own transition has begun.
    pager->reloadData();
    driver.advance(1.0);
    const auto fresh = pager->cachedViewControllerAtIndex(0);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(pager->pageViewController()->viewControllers().front(), fresh);
    EXPECT_EQ(pager->activeContentIndex(), 0u);
    EXPECT_TRUE(far.expired());
}

// After a reload with five tabs and height 30, the pager keeps the same strip and page views but
// rebuilds their contents. Tab 0 is selected again.
TEST_F(PagerTest, ReloadDataAsksAgainAndRebuildsInTheSameStrip) {
    auto pager = TestPager::create(3);
    pager->options = {{ViewPagerOption::tabHeight, 40}, {ViewPagerOption::tabWidth, 80}};
    show(pager);
    auto strip = pager->tabsView();
    auto pages = pager->contentView();
    ASSERT_EQ(strip->subviews().size(), 3u);

    pager->tabs = 5;
    pager->options[ViewPagerOption::tabHeight] = 30;
    pager->reloadData();
    driver.advance(1.0);
    EXPECT_EQ(pager->tabsView(), strip);
    EXPECT_EQ(pager->contentView(), pages);
    EXPECT_EQ(pager->tabCount(), 5u);
    EXPECT_FLOAT_EQ(pager->tabHeight(), 30);
    // Counting only TabView subviews keeps the check to tabs, whatever else the strip holds after
    // the rebuild.
    int tabViews = 0;
    for (const auto& v : strip->subviews())
        if (std::dynamic_pointer_cast<TabView>(v)) ++tabViews;
    EXPECT_EQ(tabViews, 5);
    EXPECT_EQ(strip->frame().size.height, 30);
    EXPECT_TRUE(pager->tabViewAtIndex(0)->isSelected());
}

// The indicator and strip colours are answered, so the page area keeps the palette's default.
TEST_F(PagerTest, ReReadColoursApplyOnlyWhatChanged) {
    auto pager = TestPager::create(3);
    pager->options = {{ViewPagerOption::tabHeight, 40}};
    pager->colours = {{ViewPagerComponent::indicator, UIColor::redColor()},
                      {ViewPagerComponent::tabsView, UIColor::colorWithRed(0.5, 0.5, 0.5)}};
    show(pager);
    EXPECT_EQ(pager->tabViewAtIndex(2)->indicatorColor(), UIColor::redColor());
    EXPECT_EQ(pager->contentView()->backgroundColor(), palette::pagerContent());

    // The strip's colour is answered again as the same grey: not applied.
    pager->tabsView()->setBackgroundColor(UIColor::blackColor());
    pager->colours = {{ViewPagerComponent::indicator, UIColor::greenColor()},
                      {ViewPagerComponent::tabsView, UIColor::colorWithWhite(0.5)},
                      {ViewPagerComponent::content, UIColor::blueColor()}};
    pager->setNeedsReloadColors();
    for (quint64 i = 0; i < 3; ++i)
        EXPECT_EQ(pager->tabViewAtIndex(i)->indicatorColor(), UIColor::greenColor());
    EXPECT_EQ(pager->tabsView()->backgroundColor(), UIColor::blackColor());
    EXPECT_EQ(pager->contentView()->backgroundColor(), UIColor::blueColor());
    EXPECT_EQ(pager->colorForComponent(ViewPagerComponent::content), UIColor::blueColor());

    // A delegate that gives no colours changes nothing.
    pager->colours.clear();
    pager->setNeedsReloadColors();
    EXPECT_EQ(pager->indicatorColor(), UIColor::greenColor());
}

// An empty tab index still gets a TabView, with no content inside. A page index with no controller
// shows a clear, uncached page.
TEST_F(PagerTest, MissingTabViewsAndPagesLeaveEmptyTabsAndBlankPages) {
    auto pager = TestPager::create(3);
    pager->options = {{ViewPagerOption::tabHeight, 40}, {ViewPagerOption::tabWidth, 125}};
    pager->emptyTabs = {1};
    pager->nullPages = {2};
    show(pager);
    ASSERT_TRUE(pager->tabViewAtIndex(1));
    EXPECT_TRUE(pager->tabViewAtIndex(1)->subviews().empty());

    selectAndSettle(*pager, 2);
    auto shown = pager->pageViewController()->viewControllers();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front()->view()->backgroundColor(), UIColor::clearColor());
    EXPECT_FALSE(pager->cachedViewControllerAtIndex(2));
    EXPECT_EQ(pager->activeTabIndex(), 2u);

    // Index 3 is past the three tabs, so both lookups come back empty.
    EXPECT_FALSE(pager->tabViewAtIndex(3));
    EXPECT_FALSE(pager->viewControllerAtIndex(3));
    auto stranger = UIView::create();
    auto strangerPage = UIViewController::create();
    // A view or controller that the pager did not make, and a null pointer, all map to NSNotFound.
    EXPECT_EQ(pager->indexForTabView(stranger.get()), quint64(NSNotFound));
    EXPECT_EQ(pager->indexForTabView(nullptr), quint64(NSNotFound));
    EXPECT_EQ(pager->indexForViewController(strangerPage.get()), quint64(NSNotFound));
    EXPECT_EQ(pager->indexForTabView(pager->tabViewAtIndex(2).get()), 2u);
}

// When no controller is answered, the 10x10 plain view is wrapped in a controller. Its view is
// resized to the page area's bounds.
TEST_F(PagerTest, PlainViewsBecomePagesSizedToThePageArea) {
    auto pager = TestPager::create(2);
    pager->options = {{ViewPagerOption::tabHeight, 40}};
    pager->pagesAsViews = true;
    show(pager);
    auto page = pager->cachedViewControllerAtIndex(0);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->view()->backgroundColor(), TestPager::pageColour(0));
    EXPECT_EQ(pager->pageViewController()->viewControllers().front(), page);
    EXPECT_EQ(page->view()->frame().size, pager->contentView()->bounds().size);
}

// The pager is its own data source and delegate. Because create() passes weak pointers, no cycle
// forms, and dropping the test's last reference frees it.
TEST_F(PagerTest, ThePagerHoldsItsDataSourceAndDelegateWeakly) {
    auto pager = TestPager::create(3);
    std::weak_ptr<TestPager> weak = pager;
    show(pager);
    // Replacing the stack and letting the transition end removes the navigation controller's
    // reference to the pager.
    nav->setViewControllers({UIViewController::create()}, false);
    driver.advance(1.0);
    pager.reset();
    EXPECT_TRUE(weak.expired());
}

// The top container and content delegate are stored and returned as given, but not used. The
// container is never added as a subview, and the content delegate hears none of the scroll events.
TEST_F(PagerTest, TheTopContainerAndContentDelegateAreKeptForTheScreenOnly) {
    auto pager = TestPager::create(3);
    auto top = UIView::create(CGRect(0, 0, 320, 44));
    auto content = std::make_shared<PagerScrollSpy>();
    pager->setTopContainerView(top);
    pager->setContentDelegate(content);
    show(pager);
    UIScrollView* paging = pager->pageViewController()->scrollView();
    ASSERT_TRUE(paging);
    pager->scrollViewWillBeginDragging(*paging);
    pager->scrollViewDidScroll(*paging);
    pager->scrollViewDidEndDecelerating(*paging);

    EXPECT_EQ(pager->topContainerView(), top);
    EXPECT_EQ(top->superview(), nullptr) << "the pager places no view of the screen's";
    EXPECT_EQ(pager->contentDelegate(), content);
    EXPECT_TRUE(content->heard.isEmpty()) << "scroll events go to the paging view's own delegate only";
    // The content delegate is held weakly, the top container strongly.
    std::weak_ptr<UIView> weakTop = top;
    top.reset();
    content.reset();
    EXPECT_FALSE(pager->contentDelegate());
    EXPECT_FALSE(weakTop.expired());
}

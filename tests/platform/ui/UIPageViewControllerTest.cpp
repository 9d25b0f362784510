/*
 * Tests a paging controller whose scroll view holds three page-wide slots, with the current page
 * in the middle. Pager serves eight pages by index and records each data-source ask and each
 * finished swipe. It also takes over the scroll view's delegate, forwarding every call to the
 * delegate it replaced while sampling swipe progress. The fixture shows a page, clears the logs,
 * then drags with timed touch paths on a virtual clock. Tests compare the shown page, the
 * appearance log, the progress samples, the finish records and the child controllers.
 */
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIPageViewController.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIWindow.h"

#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Each appearance callback is written as "index event" into a list owned by the fixture, so tests
// can compare the exact order of calls across pages.
class Page : public UIViewController {
public:
    static std::shared_ptr<Page> make(int index, QStringList* log) {
        auto p = std::shared_ptr<Page>(new Page);
        p->index = index;
        p->log = log;
        return p;
    }
    void viewWillAppear(bool) override { note("will-appear"); }
    void viewDidAppear(bool) override { note("did-appear"); }
    void viewWillDisappear(bool) override { note("will-disappear"); }
    void viewDidDisappear(bool) override { note("did-disappear"); }
    int index = 0;
    QStringList* log = nullptr;

private:
    void note(const char* what) { log->append(QStringLiteral("%1 %2").arg(index).arg(QLatin1String(what))); }
};

// Answers pages by index, like the view pager; records the finished swipes.
struct Pager : UIPageViewControllerDataSource, UIPageViewControllerDelegate, UIScrollViewDelegate {
    std::vector<std::shared_ptr<Page>> pages;
    QStringList asks;
    struct Finish {
        int previous;
        bool completed;
    };
    std::vector<Finish> finishes;
    // The page scroll view's delegate, taken over and passed on to.
    std::weak_ptr<UIScrollViewDelegate> actual;
    // Progress is sampled only while dragging or decelerating. It is the offset in page widths
    // minus one, so 0 is the current page at rest, -1 the page before and +1 the page after.
    // Example: an offset of 562.5 on a 375-wide view gives 0.5.
    std::vector<double> p;

    // An index out of range returns nullptr, telling the controller there is no page on that side.
    std::shared_ptr<UIViewController> at(int i) {
        if (i < 0 || i >= int(pages.size())) return nullptr;
        return pages[std::size_t(i)];
    }
    std::shared_ptr<UIViewController> viewControllerBeforeViewController(UIPageViewController&,
                                                                         UIViewController& page) override {
        const int i = static_cast<Page&>(page).index;
        asks << QStringLiteral("before %1").arg(i);
        return at(i - 1);
    }
    std::shared_ptr<UIViewController> viewControllerAfterViewController(UIPageViewController&,
                                                                        UIViewController& page) override {
        const int i = static_cast<Page&>(page).index;
        asks << QStringLiteral("after %1").arg(i);
        return at(i + 1);
    }
    Implemented didFinishAnimating(UIPageViewController&, bool,
                                   const std::vector<std::shared_ptr<UIViewController>>& previous,
                                   bool completed) override {
        // This records the index of the page shown before the swipe and whether the swipe ended on
        // a new page. `at(0)` throws if the list is empty.
        finishes.push_back({static_cast<Page&>(*previous.at(0)).index, completed});
        return Implemented::yes;
    }

    // Forwarding, as the pager does.
    Implemented scrollViewDidScroll(UIScrollView& sv) override {
        // The call is forwarded first so the controller's own delegate sees every scroll, and
        // progress is sampled after that.
        if (auto a = actual.lock()) a->scrollViewDidScroll(sv);
        if (sv.isDragging() || sv.isDecelerating())
            p.push_back(sv.contentOffset().x / sv.bounds().size.width - 1);
        return Implemented::yes;
    }
    Implemented scrollViewWillBeginDragging(UIScrollView& sv) override {
        if (auto a = actual.lock()) a->scrollViewWillBeginDragging(sv);
        return Implemented::yes;
    }
    Implemented scrollViewWillEndDragging(UIScrollView& sv, CGPoint v, CGPoint* target) override {
        if (auto a = actual.lock()) a->scrollViewWillEndDragging(sv, v, target);
        return Implemented::yes;
    }
    Implemented scrollViewDidEndDragging(UIScrollView& sv, bool decelerate) override {
        if (auto a = actual.lock()) a->scrollViewDidEndDragging(sv, decelerate);
        return Implemented::yes;
    }
    Implemented scrollViewWillBeginDecelerating(UIScrollView& sv) override {
        if (auto a = actual.lock()) a->scrollViewWillBeginDecelerating(sv);
        return Implemented::yes;
    }
    Implemented scrollViewDidEndDecelerating(UIScrollView& sv) override {
        if (auto a = actual.lock()) a->scrollViewDidEndDecelerating(sv);
        return Implemented::yes;
    }
    Implemented scrollViewDidEndScrollingAnimation(UIScrollView& sv) override {
        if (auto a = actual.lock()) a->scrollViewDidEndScrollingAnimation(sv);
        return Implemented::yes;
    }
};

class PageViewControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = UIWindow::create(CGRect(0, 0, 375, 667));
        window->makeKeyAndVisible();
        pager = std::make_shared<Pager>();
        for (int i = 0; i < 8; ++i) pager->pages.push_back(Page::make(i, &log));
        pvc = UIPageViewController::create();
        pvc->setDataSource(pager);
        pvc->setDelegate(pager);
        auto sv = static_cast<UIScrollView*>(pvc->view()->subviews().at(0).get());
        EXPECT_EQ(sv, pvc->scrollView());
        // The old delegate must be read before the pager replaces it. Read afterwards it would be
        // the pager itself, and each forwarded call would come back to the pager without end.
        pager->actual = sv->delegate();
        sv->setDelegate(pager);
    }
    // The page is set before the controller joins the window, then layout and appearance settle.
    // Both logs are cleared so a test sees only what follows.
    void show(int index) {
        pvc->setViewControllers({pager->pages[std::size_t(index)]},
                                UIPageViewControllerNavigationDirection::forward, false);
        window->setRootViewController(pvc);
        driver.settle();
        log.clear();
        pager->asks.clear();
    }
    int current() const { return static_cast<Page&>(*pvc->viewControllers().at(0)).index; }
    // A slow horizontal drag by dx (negative: towards the next page).
    void drag(CGFloat dx, double seconds = 0.5) {
        std::vector<UIDriver::TimedPoint> path;
        // A leftward drag starts near the right edge and a rightward one near the left, so the
        // finger stays on the 375-wide screen. Example: dx -260 runs from 340 to 80 in ten steps
        // of 26 points, one step every 0.05 s.
        const CGFloat x0 = dx < 0 ? 340 : 35;
        for (int i = 0; i <= 10; ++i) path.push_back({{x0 + dx * i / 10, 300}, seconds * i / 10});
        // Holding still for 0.3 s means the release carries no fling speed.
        path.push_back({{x0 + dx, 300}, seconds + 0.3});  // hold still before lifting
        driver.drag(path);
        driver.advance(1);
    }

    VirtualTime time;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<Pager> pager;
    std::shared_ptr<UIPageViewController> pvc;
    UIDriver driver;
    QStringList log;
};

TEST_F(PageViewControllerTest, AtRestTheOffsetIsOnePageAndOnlyTheCurrentPageIsAChild) {
    show(3);
    // Three slots of 375 make 1125; at rest the current page sits in the middle slot, at offset
    // 375.
    EXPECT_EQ(pvc->scrollView()->contentOffset(), CGPoint(375, 0));
    EXPECT_EQ(pvc->scrollView()->contentSize(), CGSize(1125, 667));
    ASSERT_EQ(pvc->childViewControllers().size(), 1u);
    EXPECT_EQ(pvc->childViewControllers()[0], pager->pages[3]);
    EXPECT_EQ(pager->pages[3]->appearanceState(), UIViewControllerAppearance::appeared);
    EXPECT_FALSE(pager->pages[2]->isViewLoaded());
    EXPECT_FALSE(pager->pages[4]->isViewLoaded());
}

TEST_F(PageViewControllerTest, ASwipeRunsPFromMinusOneToOneAndFinishesCompleted) {
    show(3);
    // A 260-point drag to the left turns to the next page. Progress stays between 0 and 1 and
    // reaches exactly 1 before the offset moves back to the middle slot.
    drag(-260);
    EXPECT_EQ(current(), 4);
    ASSERT_FALSE(pager->p.empty());
    EXPECT_GE(*std::min_element(pager->p.begin(), pager->p.end()), 0);
    EXPECT_LE(*std::max_element(pager->p.begin(), pager->p.end()), 1);
    EXPECT_EQ(*std::max_element(pager->p.begin(), pager->p.end()), 1);
    ASSERT_EQ(pager->finishes.size(), 1u);
    EXPECT_EQ(pager->finishes[0].previous, 3);
    EXPECT_TRUE(pager->finishes[0].completed);
    EXPECT_EQ(pvc->scrollView()->contentOffset().x, 375);
    // On a completed swipe the new page's will-appear comes before the old page's will-disappear,
    // and the did-calls follow in the same order.
    EXPECT_EQ(log, QStringList({"4 will-appear", "3 will-disappear", "4 did-appear", "3 did-disappear"}));
    EXPECT_EQ(pvc->childViewControllers(), std::vector<std::shared_ptr<UIViewController>>{pager->pages[4]});

    pager->p.clear();
    drag(260);
    EXPECT_EQ(current(), 3);
    EXPECT_EQ(*std::min_element(pager->p.begin(), pager->p.end()), -1);
    EXPECT_LE(*std::max_element(pager->p.begin(), pager->p.end()), 0);
}

TEST_F(PageViewControllerTest, AShortSwipeGoesBackAndFinishesNotCompleted) {
    show(3);
    // Dragging 80 points over a whole second is too short to turn the page. The next page starts
    // to appear, is taken away again, and the old page appears anew, in the order listed.
    drag(-80, 1.0);
    EXPECT_EQ(current(), 3);
    ASSERT_EQ(pager->finishes.size(), 1u);
    EXPECT_FALSE(pager->finishes[0].completed);
    EXPECT_EQ(pager->finishes[0].previous, 3);
    EXPECT_EQ(log, QStringList({"4 will-appear", "3 will-disappear", "4 will-disappear", "4 did-disappear",
                                "3 will-appear", "3 did-appear"}));
    EXPECT_EQ(pvc->childViewControllers().size(), 1u);
}

TEST_F(PageViewControllerTest, TheEndsStopTheSwipe) {
    show(0);
    // Page 0 has no page before it, because the pager answers nullptr. The drag therefore sends no
    // finish and no appearance calls.
    drag(250);
    EXPECT_EQ(current(), 0);
    EXPECT_TRUE(pager->finishes.empty());
    EXPECT_TRUE(log.isEmpty());
    EXPECT_GT(*std::min_element(pager->p.begin(), pager->p.end()), -0.5);  // only the rubber band
    EXPECT_EQ(pvc->scrollView()->contentOffset().x, 375);

    show(7);
    drag(-250);
    EXPECT_EQ(current(), 7);
    EXPECT_TRUE(pager->finishes.empty());
    EXPECT_LT(*std::max_element(pager->p.begin(), pager->p.end()), 0.5);
}

TEST_F(PageViewControllerTest, AFarJumpAndItsResetLeaveTheRightNeighbours) {
    show(1);
    bool finished = false;
    auto weakPvc = std::weak_ptr<UIPageViewController>(pvc);
    auto target = pager->pages[5];
    pvc->setViewControllers(
        {target}, UIPageViewControllerNavigationDirection::forward, true, [&, weakPvc, target](bool f) {
            finished = f;
            // The pager sets the page again on the next turn.
            MainQueue::async([weakPvc, target] {
                if (auto p = weakPvc.lock()) {
                    p->setViewControllers({target}, UIPageViewControllerNavigationDirection::forward, false);
                }
            });
        });
    // An animated set calls its completion only once the clock has run.
    EXPECT_FALSE(finished);
    driver.advance(1);
    EXPECT_TRUE(finished);
    EXPECT_EQ(current(), 5);
    EXPECT_TRUE(pager->finishes.empty());  // programmatic: no delegate message
    // After the jump the data source is asked for the page before 5, so the drag to the right
    // lands on page 4 and not on page 1, where the jump started.
    EXPECT_TRUE(pager->asks.contains("before 5"));
    EXPECT_EQ(log, QStringList({"5 will-appear", "1 will-disappear", "5 did-appear", "1 did-disappear"}));
    drag(260);
    EXPECT_EQ(current(), 4);
    ASSERT_EQ(pager->finishes.size(), 1u);
    EXPECT_EQ(pager->finishes[0].previous, 5);
}

TEST_F(PageViewControllerTest, SettingWithoutAnimationCompletesAtOnceAndEmptyIsIgnored) {
    show(2);
    bool done = false;
    // Without animation the completion runs before the call returns. On this path the old page's
    // will-disappear comes before the new page's will-appear.
    pvc->setViewControllers({pager->pages[6]}, UIPageViewControllerNavigationDirection::reverse, false,
                            [&](bool f) { done = f; });
    EXPECT_TRUE(done);
    EXPECT_EQ(current(), 6);
    EXPECT_EQ(log, QStringList({"2 will-disappear", "6 will-appear", "2 did-disappear", "6 did-appear"}));
    // It starts as true so the check proves the completion was called with false rather than
    // skipped.
    bool emptyDone = true;
    pvc->setViewControllers({}, UIPageViewControllerNavigationDirection::forward, false,
                            [&](bool f) { emptyDone = f; });
    EXPECT_FALSE(emptyDone);
    EXPECT_EQ(current(), 6);
    // The pager's own re-set of the page shown changes nothing visible.
    log.clear();
    pvc->setViewControllers({pager->pages[6]}, UIPageViewControllerNavigationDirection::forward, false);
    EXPECT_TRUE(log.isEmpty());
}

}  // namespace

// A refresh is loading from its begin until it is told to end; its end
// animation that follows is not a load (the lists load one page at a time
// by it: list_paging::waitsForTheOtherLoad).
#include "tests/widgets/PullwickTestSupport.h"

#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"

TEST_F(PullwickFixture, ARefreshLoadsUntilItIsToldToEnd) {
    auto table = makeTable(40);
    int begun = 0;
    UIScrollViewPullwick::addFooterWithCallback(*table, [&] { ++begun; });
    auto footer = UIScrollViewPullwick::footer(*table);
    ASSERT_TRUE(footer);
    EXPECT_FALSE(footer->isLoading());

    UIScrollViewPullwick::footerBeginRefreshing(*table);
    ASSERT_EQ(begun, 1);
    EXPECT_TRUE(footer->isRefreshing());
    EXPECT_TRUE(footer->isLoading());

    UIScrollViewPullwick::footerEndRefreshing(*table);
    EXPECT_TRUE(footer->isRefreshing()) << "the end animation runs";
    EXPECT_FALSE(footer->isLoading()) << "but nothing is on its way";
    driver.advance(2);
    EXPECT_FALSE(footer->isRefreshing());
    EXPECT_FALSE(footer->isLoading());

    // Ended from inside its own begin (a list with nothing to load): it is
    // back to normal as after any end, spinner stopped, inset returned, and
    // the next begin begins again.
    int innerBegun = 0;
    int done = 0;
    UIScrollViewPullwick::addFooterWithCallback(*table, [&] {
        ++innerBegun;
        UIScrollViewPullwick::footerEndRefreshingWithDoneCallback(*table, [&] { ++done; });
    });
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        UIScrollViewPullwick::footerBeginRefreshing(*table);
        ASSERT_EQ(innerBegun, round);
        EXPECT_FALSE(footer->isLoading());
        driver.advance(2);
        EXPECT_EQ(footer->state(), PullwickState::normal);
        EXPECT_TRUE(footer->activityView()->isHidden()) << "the spinner still shows";
        EXPECT_FALSE(footer->activityView()->layer()->animationForKey(PullwickBaseView::kRotateAnimationKey))
            << "the spinner still turns";
        EXPECT_FALSE(footer->arrowImage()->isHidden());
        EXPECT_EQ(footer->statusLabel()->text(), QStringLiteral("上拉可以加载更多数据"));
        EXPECT_EQ(table->contentInset().bottom, 0);
        EXPECT_EQ(done, round);
    }
}

// An end runs 0.3 s later, and ends only the refresh it was asked for: a
// refresh begun within those 0.3 s (a pull-up begun as the page that just
// landed is closed: a list ends its header and its footer alike) loads
// until its own end, and its own end then runs as ever.
TEST_F(PullwickFixture, APendingEndLeavesARefreshBegunAfterItAlone) {
    struct Case {
        const char* name;
        bool dragging;  // the footer pulled, the finger down, as the end is asked
        int ends;       // asked in a row
    };
    for (const Case c : {Case{"begun by a call", false, 1}, Case{"after two ends", false, 2},
                         Case{"released past the edge", true, 1}}) {
        SCOPED_TRACE(c.name);
        auto table = makeTable(40);
        int begun = 0;
        UIScrollViewPullwick::addFooterWithCallback(*table, [&] { ++begun; });
        auto footer = UIScrollViewPullwick::footer(*table);
        if (c.dragging) {
            table->setContentOffset(table->maxContentOffset());
            driver.settle();
            press(CGPoint(200, 550), CGPoint(200, 250));
            ASSERT_EQ(footer->state(), PullwickState::pulling);
        }
        int staleDone = 0;
        for (int i = 0; i < c.ends; ++i)
            UIScrollViewPullwick::footerEndRefreshingWithDoneCallback(*table, [&] { ++staleDone; });
        if (c.dragging) {
            lift();
            driver.advance(1.0 / 60);  // the release seen
        } else {
            UIScrollViewPullwick::footerBeginRefreshing(*table);
        }
        ASSERT_EQ(begun, 1);
        ASSERT_TRUE(footer->isLoading());

        driver.advance(1);
        EXPECT_TRUE(footer->isRefreshing()) << "the earlier end closed the refresh begun after it";
        EXPECT_TRUE(footer->isLoading());
        EXPECT_EQ(footer->statusLabel()->text(), QStringLiteral("正在加载数据..."));
        EXPECT_EQ(table->contentInset().bottom, PullwickBaseView::kHeight);
        EXPECT_EQ(staleDone, 0) << "no end animation ran for it";

        // Its own end: normal 0.3 s on, then its done callback.
        int done = 0;
        UIScrollViewPullwick::footerEndRefreshingWithDoneCallback(*table, [&] { ++done; });
        driver.advance(0.29);
        EXPECT_TRUE(footer->isRefreshing());
        EXPECT_FALSE(footer->isLoading());
        driver.advance(0.02);
        EXPECT_EQ(footer->state(), PullwickState::normal);
        driver.advance(1);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(staleDone, 0);
        EXPECT_EQ(table->contentInset().bottom, 0);
        EXPECT_EQ(begun, 1);
        table->removeFromSuperview();
    }
}

// An end asked before the first draw, when the refresh put off to it starts
// within the 0.3 s: the load that starts then runs until its own end. One
// that finds the refresh still put off cancels it (the draw comes later).
TEST_F(PullwickFixture, AnEndAskedBeforeTheFirstDrawLeavesTheLoadThatStartsAtItAlone) {
    auto table = makeTable(40, false);
    int begun = 0;
    UIScrollViewPullwick::addHeaderWithCallback(*table, [&] { ++begun; });
    auto header = UIScrollViewPullwick::header(*table);
    UIScrollViewPullwick::headerBeginRefreshing(*table);
    UIScrollViewPullwick::headerEndRefreshing(*table);
    window->addSubview(table);
    driver.settle();
    ASSERT_EQ(begun, 1);
    driver.advance(1);
    EXPECT_TRUE(header->isLoading());
    EXPECT_EQ(table->contentInset().top, PullwickBaseView::kHeight);
    UIScrollViewPullwick::headerEndRefreshing(*table);
    driver.advance(1);
    EXPECT_EQ(header->state(), PullwickState::normal);
    EXPECT_EQ(table->contentInset().top, 0);
}

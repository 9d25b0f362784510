// A refresh is loading from its begin until it is told to end; its end
// animation that follows is not a load (the lists load one page at a time
// by it: list_paging::waitsForTheOtherLoad).
#include "tests/widgets/PullwickTestSupport.h"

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

    // Ended from inside its own begin (a list with nothing to load).
    UIScrollViewPullwick::addFooterWithCallback(*table,
                                                [&] { UIScrollViewPullwick::footerEndRefreshing(*table); });
    UIScrollViewPullwick::footerBeginRefreshing(*table);
    EXPECT_FALSE(footer->isLoading());
    driver.advance(2);
    UIScrollViewPullwick::footerBeginRefreshing(*table);
    EXPECT_FALSE(footer->isLoading());
}

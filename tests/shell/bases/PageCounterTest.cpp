#include "shell/bases/PageCounter.h"

#include <gtest/gtest.h>

// A list's walk through its pages: pulls, arrivals and failures.
TEST(PageCounterTest, PullsArrivalsAndFailures) {
    PageCounter paging;
    EXPECT_EQ(paging.pullDown(), 1);
    paging.pageLoaded(30, 30, 3);
    EXPECT_FALSE(paging.isLastPage());
    EXPECT_EQ(paging.pullUp(), 2);
    paging.pageLoadFailed();  // page 2 failed: back to 1, so the next pull-up asks 2 again
    EXPECT_EQ(paging.nextPage(), 1);
    EXPECT_EQ(paging.pullUp(), 2);
    paging.pageLoaded(60, 30, 3);
    EXPECT_EQ(paging.lastLoadedPage(), 2);
    paging.pullDown();  // a list asking ahead still goes on from page 2
    EXPECT_EQ(paging.pageAfterLastLoaded(), 3);
    paging.setNextPage(2);
    EXPECT_EQ(paging.pullUp(), 3);
    paging.pageLoaded(75, 30, 3);
    EXPECT_TRUE(paging.isLastPage());

    // Carried on from another screen: a failure falls back to where it took over.
    PageCounter resumed;
    resumed.resumeAfter(2, false);
    EXPECT_EQ(resumed.pullUp(), 3);
    resumed.pageLoadFailed();
    EXPECT_EQ(resumed.nextPage(), 2);
    EXPECT_FALSE(resumed.isLastPage());
}

TEST(PageCounterTest, LastPageRule) {
    const struct {
        qint64 count, size, pages;
        bool last;
    } cases[] = {
        {0, 30, 3, true},                  // nothing at all
        {30, 30, 1, true},                 // 30 + 30 > 30
        {30, 30, 2, false},                // one more page to come
        {59, 30, 2, true},                 // less than a page missing
        {1, 0, 0, true},                   // no page block
        {5, INT64_MAX, INT64_MAX, false},  // wild numbers do not overflow
    };
    for (const auto& c : cases)
        EXPECT_EQ(PageCounter::isLastPageCurrentCount(c.count, c.size, c.pages), c.last)
            << c.count << " " << c.size << " " << c.pages;
}

/*
 * Checks that ScrollViewController pages through a long data list using at most three page slots:
 * content three pages wide, the current item kept in the middle page except at either end, and
 * pages taken back from a reuse set rather than made again. Two items give a two-page content
 * width.
 */
#include "widgets/ScrollViewController.h"

#include "tests/widgets/WidgetTestKit.h"

namespace {

class ScrollViewControllerTest : public WidgetScreen {};

TEST_F(ScrollViewControllerTest, PagesThroughManyItemsWithThreeSlots) {
    auto pager = ScrollViewController::create(CGRect(0, 0, 375, 300));
    window->addSubview(pager->view());
    pager->setDataList({1, 2, 3, 4, 5});
    UIScrollView* scroll = pager->scrollView();
    EXPECT_EQ(scroll->contentSize(), CGSize(375 * 3, 300));
    EXPECT_EQ(pager->visuableViewDict().size(), 1u);

    // Items 1 to 3 stay on middle page 1; the last item, 4, sits on page 2, and a further swipe
    // leaves it there.
    struct Step {
        qint64 index;
        qint64 page;
    } forward[] = {{1, 1}, {2, 1}, {3, 1}, {4, 2}, {4, 2}};
    for (const Step& s : forward) {
        driver.swipe(CGPoint(300, 150), CGPoint(60, 150));
        driver.advance(1.0);
        EXPECT_EQ(pager->currentIndex(), s.index);
        EXPECT_EQ(pager->currentPage(), s.page);
        EXPECT_DOUBLE_EQ(scroll->contentOffset().x, 375 * s.page);
        EXPECT_LE(pager->childViewControllers().size(), 3u);
    }
    // Going back, item 0 is the first item and moves to page 0.
    const Step back[] = {{3, 1}, {2, 1}, {1, 1}, {0, 0}};
    for (const Step& s : back) {
        driver.swipe(CGPoint(60, 150), CGPoint(300, 150));
        driver.advance(1.0);
        EXPECT_EQ(pager->currentIndex(), s.index);
        EXPECT_EQ(pager->currentPage(), s.page);
    }
    // Pages come back from the reuse set: never more than three made.
    EXPECT_LE(pager->visuableViewDict().size() + pager->reusableViewSet().size(), 3u);

    auto few = ScrollViewController::create(CGRect(0, 0, 375, 300));
    few->setDataList({1, 2});
    EXPECT_EQ(few->scrollView()->contentSize(), CGSize(375 * 2, 300));
}

}  // namespace

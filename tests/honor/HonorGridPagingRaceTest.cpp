// The honors grid (the 徽章 grid) loads one page at a time, as the table
// lists do (list_paging::waitsForTheOtherLoad): a pull-down while a pull-up's
// page is on its way, or a pull-up while page 1 is, asks nothing, so no page
// lands on rows it does not follow and none is added twice.
#include "api/replies/PageResult.h"
#include "honor/HonorGridRefresh.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UICollectionViewFlowLayout.h"
#include "tests/widgets/PullwickTestSupport.h"

namespace {

class HonorGridPagingRaceTest : public PullwickFixture {
protected:
    void SetUp() override {
        PullwickFixture::SetUp();
        grid = UICollectionView::create(CGRect(0, 0, 375, 667), UICollectionViewFlowLayout::create());
        window->addSubview(grid);
        refresh =
            HonorGridRefresh::create([this](qint64 page) { asked << QStringLiteral("pull %1").arg(page); },
                                     [this](qint64 page) { asked << QStringLiteral("push %1").arg(page); });
        refresh->install(grid);
        refresh->beginRefreshing();  // as the honors screen starts: page 1
        driver.advance(1);
        page(30);
    }
    // A page of `count` items lands, as the honors screen takes it: three
    // pages of 30 in all. No time passes.
    void land(qint64 count) {
        received += count;
        auto block = std::make_shared<PageResult>();
        block->size = 30;
        block->count = 3;
        refresh->takePage(true, received, block);
        refresh->endRefresh();
    }
    // The same, and a second on.
    void page(qint64 count) {
        land(count);
        driver.advance(1);
    }

    std::shared_ptr<UICollectionView> grid;
    std::shared_ptr<HonorGridRefresh> refresh;
    QStringList asked;
    qint64 received = 0;
};

}  // namespace

TEST_F(HonorGridPagingRaceTest, APullDownWaitsForThePageOnItsWay) {
    ASSERT_EQ(asked, QStringList({"pull 1"}));
    UIScrollViewPullwick::footerBeginRefreshing(*grid);
    driver.advance(0.1);
    ASSERT_EQ(asked.last(), QStringLiteral("push 2"));
    UIScrollViewPullwick::headerBeginRefreshing(*grid);
    driver.advance(0.1);
    EXPECT_EQ(asked, QStringList({"pull 1", "push 2"})) << "no page 1 while page 2 is on its way";
    page(30);
    EXPECT_EQ(refresh->paging().lastLoadedPage(), 2);

    // Nothing on its way: the pull-down asks page 1.
    UIScrollViewPullwick::headerBeginRefreshing(*grid);
    driver.advance(0.1);
    EXPECT_EQ(asked.last(), QStringLiteral("pull 1"));
}

TEST_F(HonorGridPagingRaceTest, APullUpWaitsForPageOne) {
    UIScrollViewPullwick::headerBeginRefreshing(*grid);
    driver.advance(0.1);
    ASSERT_EQ(asked, QStringList({"pull 1", "pull 1"}));
    UIScrollViewPullwick::footerBeginRefreshing(*grid);
    driver.advance(0.1);
    EXPECT_EQ(asked, QStringList({"pull 1", "pull 1"})) << "no page 2 while page 1 is on its way";
    EXPECT_EQ(refresh->paging().nextPage(), 1);
}

// A pull-up begun as page 1 lands (no time between): the end of page 1,
// 0.3 s later, used to close the pull-up with page 2 still on its way, and
// a pull-down a second on asked page 1 before page 2 came.
TEST_F(HonorGridPagingRaceTest, APullUpBegunAsPageOneLandsStillHoldsBackAPullDown) {
    UIScrollViewPullwick::headerBeginRefreshing(*grid);
    driver.advance(0.1);
    ASSERT_EQ(asked, QStringList({"pull 1", "pull 1"}));
    received = 0;
    land(30);
    UIScrollViewPullwick::footerBeginRefreshing(*grid);
    ASSERT_EQ(asked.last(), QStringLiteral("push 2"));
    driver.advance(1);
    EXPECT_TRUE(UIScrollViewPullwick::footer(*grid)->isLoading()) << "page 2 is still on its way";
    UIScrollViewPullwick::headerBeginRefreshing(*grid);
    driver.advance(0.1);
    EXPECT_EQ(asked, QStringList({"pull 1", "pull 1", "push 2"})) << "no page 1 while page 2 is on its way";

    page(30);
    EXPECT_EQ(refresh->paging().lastLoadedPage(), 2);
}

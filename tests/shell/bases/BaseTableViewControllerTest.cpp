/*
 * Tests BaseTableViewController through the ListScreenTest fixture. They cover the table it builds
 * and its default data-source answers, the static last-page rule and its member wrapper, and
 * paging against the loopback news server by pull-down and pull-up. They also cover how the page
 * counter rolls back when a load fails, the refresh after a long absence, and that the refresh
 * callbacks do not keep the screen alive. The paging tests call waitForReplies with a running
 * total of replies for the list. They then call driver.advance so each refresh animation ends
 * before the next gesture starts.
 */
#include "platform/foundation/Clock.h"
#include "platform/ui/UIColor.h"
#include "tests/shell/ListScreenTestSupport.h"
#include "tests/support/TestOutput.h"
#include "widgets/LoadFailedNotice.h"

#include <limits>

using Pullwick = UIScrollViewPullwick;

namespace {

// A grouped list, as later lists ask for one.
class GroupedTestList : public BaseTableViewController {
public:
    // The constructor is protected, so std::make_shared cannot reach it; the factory wraps a raw
    // new in a shared_ptr instead.
    static std::shared_ptr<GroupedTestList> create() {
        return std::shared_ptr<GroupedTestList>(new GroupedTestList());
    }
    // Overriding tableViewStyle is all a subclass does to get a grouped table, because the base
    // asks for the style when it builds the table.
    UITableViewStyle tableViewStyle() const override { return UITableViewStyle::grouped; }

protected:
    GroupedTestList() = default;
};

}  // namespace

// ---- The table and the defaults

TEST_F(ListScreenTest, APlainBaseShowsAnEmptyTableFillingTheScreen) {
    // The checks run after show, so the table's frame is compared with the root view's laid-out
    // bounds.
    auto list = show(BaseTableViewController::create());
    auto table = list->tableView();
    EXPECT_EQ(table->superview(), list->view().get());
    EXPECT_EQ(table->frame(), list->view()->bounds());
    // The table reports no sections, while numberOfRowsInSection, asked directly below, answers 1.
    EXPECT_EQ(table->numberOfSections(), 0);
    EXPECT_TRUE(table->visibleCells().empty());

    EXPECT_EQ(table->style(), UITableViewStyle::plain);
    EXPECT_EQ(table->dataSource().get(), static_cast<UITableViewDataSource*>(list.get()));
    EXPECT_EQ(table->tableDelegate().get(), static_cast<UITableViewDelegate*>(list.get()));
    // These are grey levels: 204/255 is 0.8 white for separators and 241/255 is about 0.945 for
    // the background.
    EXPECT_EQ(table->separatorColor(), UIColor::colorWithWhite(204 / 255.0));
    EXPECT_EQ(table->backgroundColor(), UIColor::colorWithWhite(241 / 255.0));
    EXPECT_EQ(table->sectionIndexColor(), UIColor::lightGrayColor());
    EXPECT_EQ(table->sectionIndexBackgroundColor(), UIColor::clearColor());
    EXPECT_EQ(table->estimatedRowHeight(), UITableView::automaticDimension);
    // The footer view must exist but take no height.
    ASSERT_TRUE(table->tableFooterView());
    EXPECT_EQ(table->tableFooterView()->frame().size.height, 0);
    // Table and cell insets and margins are all zero, so a separator runs from edge to edge.
    EXPECT_EQ(table->separatorInset(), UIEdgeInsets());
    EXPECT_EQ(table->layoutMargins(), UIEdgeInsets());
    // No refresh gesture was switched on.
    EXPECT_FALSE(Pullwick::header(*table));
    EXPECT_FALSE(Pullwick::footer(*table));

    // The answers a list gets until it overrides them.
    EXPECT_EQ(list->numberOfRowsInSection(*table, 0), 1);
    EXPECT_EQ(list->heightForRowAtIndexPath(*table, IndexPath(0, 0)), 44);
    // The default cell carries the reuse identifier "Cell".
    auto cell = list->cellForRowAtIndexPath(*table, IndexPath(0, 0));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->reuseIdentifier(), QStringLiteral("Cell"));
    // Each call builds a fresh cell, so the pointers differ even though the two cells are alike.
    EXPECT_NE(list->cellForRowAtIndexPath(*table, IndexPath(0, 0)), cell) << "a new cell each time";
    // willDisplayCell reports Implemented::yes, and afterwards the cell's insets and margins are
    // zero.
    EXPECT_EQ(list->willDisplayCell(*table, *cell, IndexPath(0, 0)), Implemented::yes);
    EXPECT_EQ(cell->separatorInset(), UIEdgeInsets());
    EXPECT_EQ(cell->layoutMargins(), UIEdgeInsets());

    // The other properties as a new list has them.
    EXPECT_EQ(list->nextPage(), 0);
    EXPECT_FALSE(list->isLastPage());
    EXPECT_TRUE(list->isCache());
    EXPECT_TRUE(list->cacheOffScreenCell().isEmpty());
    // A second call returns the same table and does not build a new one.
    EXPECT_EQ(list->tableView(), table) << "made once";
}

TEST_F(ListScreenTest, TableStyleFollowsTheScreensAnswer) {
    EXPECT_EQ(BaseTableViewController::create()->tableView()->style(), UITableViewStyle::plain);
    EXPECT_EQ(GroupedTestList::create()->tableView()->style(), UITableViewStyle::grouped);
}

// isCache is false before loadViewIfNeeded, so the cache flag is switched on while the view loads.
TEST_F(ListScreenTest, CacheIsOffUntilTheViewLoadsAndDateIsNowOnFirstRead) {
    auto list = BaseTableViewController::create();
    EXPECT_FALSE(list->isCache());
    list->loadViewIfNeeded();
    EXPECT_TRUE(list->isCache());
    const QDateTime first = list->date();
    // date() stamps the wall clock on its first read, and advancing the driver's clock by 5 s
    // leaves the stamp as it was.
    EXPECT_EQ(first, Clock::wallNow());
    driver.advance(5);
    EXPECT_EQ(list->date(), first) << "kept, not renewed on read";
}

// The registry knows the class by name as a kind of BaseViewController; the dynamic cast proves
// the object it makes is the subclass itself.
TEST_F(ListScreenTest, RegisteredForKindChecks) {
    EXPECT_TRUE(TypeRegistry::isKindOf(QStringLiteral("BaseTableViewController"),
                                       QStringLiteral("BaseViewController")));
    auto made = TypeRegistry::create<BaseViewController>(QStringLiteral("BaseTableViewController"));
    EXPECT_TRUE(std::dynamic_pointer_cast<BaseTableViewController>(made));
}

// ---- The last-page rule

TEST(ListScreenLastPageRule, CountPageSizeAndPageCount) {
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    struct Case {
        qint64 count, size, pages;
        bool last;
    };
    const Case cases[] = {
        {60, 30, 3, false},  // 90 > 90 is not true
        {61, 30, 3, true},
        {59, 30, 3, false},
        {0, 30, 3, true},
        {0, 0, 0, true},
        {-5, 30, 3, true},
        {1, 30, 0, true},  // no pages at all
        {45, 30, 0, true},
        {30, 30, 1, true},  // one page of one
        {29, 30, 2, false},
        // A wild page block must not overflow into the wrong answer.
        {kMax, kMax, 1, true},
        {1, kMax, kMax, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BaseTableViewController::isLastPageCurrentCount(c.count, c.size, c.pages), c.last)
            << c.count << " " << c.size << " " << c.pages;
        // The wrapper starts from the opposite flag, so a passing case proves it writes isLastPage
        // rather than leaving the old value.
        auto list = BaseTableViewController::create();
        list->setIsLastPage(!c.last);
        list->calculateIsLastPageCurrentCount(c.count, c.size, c.pages);
        EXPECT_EQ(list->isLastPage(), c.last);
    }
}

// ---- Paging against the server

TEST_F(ListScreenTest, PagesLoadInTurnAndStopAtTheLastPage) {
    // Each page the news fixture serves holds 30 rows, and its page count makes page 3 the last.
    auto list = show(TestNewsList::create());
    auto table = list->tableView();
    // The first draw began the header: page 1.
    ASSERT_TRUE(waitForReplies(*list, 1));
    EXPECT_EQ(news.askedPages(), QStringList({"1"}));
    EXPECT_EQ(list->rows.size(), 30);
    EXPECT_EQ(list->nextPage(), 1);
    EXPECT_FALSE(list->isLastPage());
    // One second lets the header's end animation finish before its state and texts are read.
    driver.advance(1);
    EXPECT_FALSE(Pullwick::header(*table)->isRefreshing());
    EXPECT_EQ(Pullwick::headerPullToRefreshText(*table), QStringLiteral("下拉可以刷新"));
    EXPECT_EQ(Pullwick::headerReleaseToRefreshText(*table), QStringLiteral("松开马上刷新了"));
    EXPECT_EQ(Pullwick::headerRefreshingText(*table), QStringLiteral("数据加载中,请稍等"));
    EXPECT_EQ(footerTexts(*table),
              QStringList({"上拉加载更多数据了", "松开马上加载更多数据了", "数据刷新中,请稍等"}));

    // Pull-ups append pages 2 and 3; the third is the last.
    for (int page = 2; page <= 3; ++page) {
        // Each pull-up asks for the next page and appends 30 rows; the last row's running number
        // is 30 × page.
        pullUp(*table);
        ASSERT_TRUE(waitForReplies(*list, page));
        driver.advance(1);
        EXPECT_EQ(list->rows.size(), 30 * page);
        EXPECT_EQ(list->rows.last(), QStringLiteral("新闻 %1").arg(30 * page));
        EXPECT_EQ(list->nextPage(), page);
    }
    EXPECT_EQ(news.askedPages(), QStringList({"1", "2", "3"}));
    EXPECT_TRUE(list->isLastPage());
    EXPECT_EQ(footerTexts(*table), normalFooterTexts()) << "unchanged until the next pull-up";

    // One more pull-up still asks page 4; the list refuses it.
    pullUp(*table);
    EXPECT_EQ(list->log.mid(list->log.size() - 2), QStringList({"push 4", "toast 已到最后一页"}));
    EXPECT_EQ(list->nextPage(), 4);
    // The no-more texts come once the end animation is over.
    driver.advance(0.68);
    EXPECT_EQ(footerTexts(*table), normalFooterTexts());
    driver.advance(0.04);
    EXPECT_EQ(footerTexts(*table), noMoreFooterTexts());
    auto footer = Pullwick::footer(*table);
    EXPECT_EQ(footer->state(), PullwickState::normal);
    EXPECT_EQ(footer->statusLabel()->text(), QStringLiteral("没有更多数据了"));
    // Pending events are flushed so that a request for page 4, had one been queued, would show up
    // in the count.
    processPendingEvents();
    EXPECT_EQ(server.requestCount(), 3) << "nothing asked for page 4";

    // The next pull-down puts the normal texts back and reloads page 1.
    pullDown(*table);
    EXPECT_EQ(list->log.last(), QStringLiteral("pull 1"));
    EXPECT_EQ(footerTexts(*table), normalFooterTexts());
    ASSERT_TRUE(waitForReplies(*list, 4));
    EXPECT_EQ(list->rows.size(), 30) << "page 1 replaces the rows";
    EXPECT_EQ(list->nextPage(), 1);
    EXPECT_FALSE(list->isLastPage());
    EXPECT_EQ(news.askedPages(), QStringList({"1", "2", "3", "1"}));
    EXPECT_EQ(list->log,
              QStringList({"pull 1", "push 2", "push 3", "push 4", "toast 已到最后一页", "pull 1"}));
}

// Two failure shapes, an error status and a dropped connection, must both leave nextPage at the
// last loaded page, so the next pull-up asks for the same page again.
TEST_F(ListScreenTest, AFailedPageIsAskedAgainByTheNextPullUp) {
    struct Case {
        const char* what;
        LoopbackServer::Reply reply;
    };
    const Case cases[] = {
        {"HTTP 500", LoopbackServer::Reply::text("server error", 500)},
        {"cut connection", LoopbackServer::Reply::close()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing the earlier case's requests makes the asked-pages check cover this case only.
        server.clearRequests();
        auto list = show(TestNewsList::create());
        auto table = list->tableView();
        ASSERT_TRUE(waitForReplies(*list, 1));
        driver.advance(1);

        // Only the next request fails; the retry on the following pull-up succeeds.
        news.failNext(c.reply);
        pullUp(*table);
        ASSERT_TRUE(waitForReplies(*list, 2));
        driver.advance(1);
        EXPECT_EQ(list->log.last(), QStringLiteral("failed 2"));
        EXPECT_EQ(list->nextPage(), 1) << "back to the last page loaded";
        EXPECT_EQ(list->rows.size(), 30);
        EXPECT_FALSE(Pullwick::footer(*table)->isRefreshing());

        pullUp(*table);
        ASSERT_TRUE(waitForReplies(*list, 3));
        EXPECT_EQ(news.askedPages(), QStringList({"1", "2", "2"}));
        ASSERT_EQ(list->rows.size(), 60);
        // Index 30 is the first row of page 2, so the retried page came in whole and in order.
        EXPECT_EQ(list->rows.at(30), QStringLiteral("新闻 31")) << "no page skipped";
        EXPECT_EQ(list->nextPage(), 2);
        driver.advance(1);
    }
}

// A list whose first page failed says so; whatever load then brings rows
// takes the line away at once, not only the next pull-down: a pull-up's page
// 1, or a reload the list makes of its own (a cache). The first row stands
// at the top of the list, not under the line.
TEST_F(ListScreenTest, TheFailedLoadLineGoesWhenALoadBringsRows) {
    const struct {
        const char* what;
        bool byPullUp;  // else the list reloads rows of its own
    } cases[] = {{"a pull-up's page", true}, {"the list's own reload", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.clearRequests();
        news.failNext(LoopbackServer::Reply::close());
        auto made = TestNewsList::create();
        // The list shows the failed-load notice only when saysLoadFailed is set.
        made->saysLoadFailed = true;
        auto list = show(made);
        auto table = list->tableView();
        ASSERT_TRUE(waitForReplies(*list, 1));
        driver.advance(1);
        EXPECT_TRUE(list->rows.isEmpty());
        // After a failed first page the counter stays at 0, as in the rollback table below.
        EXPECT_EQ(list->nextPage(), 0);
        EXPECT_TRUE(list->showsLoadFailed());
        EXPECT_TRUE(driver.visibleTexts().contains(LoadFailedNotice::text()));

        if (c.byPullUp) {
            pullUp(*table);
            ASSERT_TRUE(waitForReplies(*list, 2));
            EXPECT_EQ(news.askedPages(), QStringList({"1", "1"})) << "the failed page asked again";
            EXPECT_EQ(list->log.last(), QStringLiteral("push 1"));
        } else {
            // This branch fills rows by hand and reloads the table, with no request sent.
            for (int n = 1; n <= 30; ++n) list->rows << QStringLiteral("新闻 %1").arg(n);
            table->reloadData();
        }
        driver.advance(1);
        saveTestImage(driver.screenshot(),
                      QStringLiteral("list-base/failed-line-gone-%1.png").arg(c.byPullUp));
        ASSERT_EQ(list->rows.size(), 30);
        EXPECT_FALSE(list->showsLoadFailed());
        EXPECT_FALSE(driver.visibleTexts().contains(LoadFailedNotice::text()));
        // An offset at its minimum puts the first cell at y = 0 and not beneath the notice.
        EXPECT_EQ(table->contentOffset(), table->minContentOffset());
        auto first = table->cellForRowAtIndexPath(IndexPath(0, 0));
        ASSERT_TRUE(first);
        EXPECT_EQ(first->frame().minY(), 0);
        EXPECT_TRUE(driver.isVisible(*first->textLabel()));
        EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("新闻 1")));
    }
}

// The counter goes back to the last page that loaded, not to the failing page minus one. A failed
// pull-down for page 1 after pages 1 to 3 returns to 3, and a failed first load returns to 0.
TEST_F(ListScreenTest, PageLoadFailedGoesBackToTheLastLoadedPage) {
    struct Case {
        const char* what;
        std::vector<qint64> loaded;  // pages that succeeded, in order
        qint64 failing;              // then this one fails
        qint64 expected;
    };
    const Case cases[] = {
        {"first load fails", {}, 1, 0},
        {"pull-up after page 1", {1}, 2, 1},
        {"pull-up after page 3", {1, 2, 3}, 4, 3},
        {"pull-down after three pages keeps the place", {1, 2, 3}, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto list = BaseTableViewController::create();
        // Each successful page is set and then passed through calculateIsLastPageCurrentCount, and
        // the test relies on that call to record lastLoadedPage. With 30 rows a page and 5 pages,
        // none of pages 1 to 3 is the last.
        for (qint64 page : c.loaded) {
            list->setNextPage(page);
            list->calculateIsLastPageCurrentCount(page * 30, 30, 5);
        }
        list->setNextPage(c.failing);
        list->pageLoadFailed();
        EXPECT_EQ(list->nextPage(), c.expected);
        EXPECT_EQ(list->lastLoadedPage(), c.expected);
    }
}

// ---- Refresh on reappearance

TEST_F(ListScreenTest, AListShownAgainAfterMoreThan900SecondsPullsAfresh) {
    struct Case {
        const char* what;
        bool header;
        bool cache;
        std::vector<double> awayFor;  // seconds away before each return
        int pulls;                    // pull-downs after the first load
    };
    const Case cases[] = {
        {"exactly 900 s", true, true, {900}, 0},
        {"901 s", true, true, {901}, 1},
        {"counted from the last appearance", true, true, {600, 600}, 0},
        {"each long absence", true, true, {901, 10, 1000}, 2},
        {"cache off", true, false, {901, 5000}, 0},
        {"no header", false, true, {901}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto list = TestNewsList::create(c.header, true);
        list->online = false;
        list->localRows = {QStringLiteral("甲"), QStringLiteral("乙")};
        show(list);
        // The first appearance refreshes nothing beyond the first load.
        const int firstLoad = c.header ? 1 : 0;
        // A list with a header pulls page 1 once when first shown; a list without one logs
        // nothing.
        ASSERT_EQ(list->log.size(), firstLoad);
        list->setCache(c.cache);
        for (double seconds : c.awayFor) {
            // Pushing a screen covers the list, the advance sets the time away, and the pop shows
            // the list again. The extra second after each pop is why the final date is one second
            // before now.
            nav->pushViewController(BaseViewController::create(), false);
            driver.settle();
            driver.advance(seconds);
            nav->popViewControllerAnimated(false);
            driver.advance(1);
        }
        EXPECT_EQ(list->log.count(QStringLiteral("pull 1")), firstLoad + c.pulls);
        if (c.cache) {
            EXPECT_EQ(list->date(), Clock::wallNow().addSecs(-1)) << "the last appearance";
        }
    }
}

// ---- Lifetime

TEST_F(ListScreenTest, TheRefreshCallbacksDoNotKeepTheScreen) {
    // The weak pointer expires after the reset, so neither the table nor its refresh callbacks
    // hold the screen.
    auto list = TestNewsList::create();
    list->online = false;
    std::weak_ptr<TestNewsList> weak = list;
    list->loadViewIfNeeded();
    auto table = list->tableView();
    list.reset();
    EXPECT_TRUE(weak.expired());
    // The table outlives its screen: a refresh now runs nothing and breaks nothing.
    window->addSubview(table);
    table->setFrame(window->bounds());
    Pullwick::headerBeginRefreshing(*table);
    Pullwick::footerBeginRefreshing(*table);
    driver.advance(2);
    table->removeFromSuperview();
}

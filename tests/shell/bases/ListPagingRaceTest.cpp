// A list adds no page twice and skips none when a pull-down and a pull-up
// cross: one page load at a time (list_paging::waitsForTheOtherLoad), on the
// table lists' base as on the grids.
#include "tests/shell/ListScreenTestSupport.h"

#include <QtCore/QSet>

namespace {

class ListPagingRaceTest : public ListScreenTest {
protected:
    // The list on screen with its first page in.
    std::shared_ptr<TestNewsList> openOnPageOne() {
        auto list = show(TestNewsList::create());
        EXPECT_TRUE(waitForReplies(*list, 1));
        driver.advance(1);
        return list;
    }
    // The page `page` of the news, held at `gate` until released.
    void holdNextPage(qint64 page, const QString& gate = QStringLiteral("late")) {
        auto late = LoopbackServer::Reply::json(PagedNewsServer::pageBody(page));
        late.gate = gate;
        news.failNext(late);
    }
    bool pageHeld(const QString& gate = QStringLiteral("late")) {
        return waitUntil([&] { return server.heldCount(gate) == 1; });
    }
    // While a reply is held the network is never idle: what else was asked
    // lands within a moment of real time (none is asked, with one load at a time).
    void settleBriefly(const TestNewsList& list, int replies) {
        waitUntil([&] { return list.replies >= replies; }, 500);
        driver.advance(1);
    }
    // Lets what is on its way land, and the refreshes end.
    void landAll(const TestNewsList& list, int replies) {
        server.release(QStringLiteral("late"));
        settleNetworkUntil(server, [&] { return list.replies >= replies; });
        driver.advance(1);
    }
    // Pull-ups to the list's end.
    void readToTheEnd(TestNewsList& list) {
        for (int i = 0; i < 5 && !list.isLastPage(); ++i) {
            pullUp(*list.tableView());
            settleNetwork(server);
            driver.advance(1);
        }
    }
    // Every item once, in order, none missing.
    static void expectEveryNewsOnce(const TestNewsList& list) {
        const QSet<QString> distinct(list.rows.begin(), list.rows.end());
        EXPECT_EQ(distinct.size(), list.rows.size()) << "a row twice: " << list.rows.join(' ').toStdString();
        QStringList expected;
        for (int n = 1; n <= PagedNewsServer::kPageSize * PagedNewsServer::kPages; ++n)
            expected << QStringLiteral("新闻 %1").arg(n);
        EXPECT_EQ(list.rows, expected);
    }
};

}  // namespace

// A pull-down while page 2 is on its way: before, page 1 came back first,
// page 2 landed after it with the counter at page 1, and the next pull-up
// asked page 2 again and showed its thirty rows twice.
TEST_F(ListPagingRaceTest, APullDownWhilePageTwoIsOnItsWayShowsNoRowTwice) {
    auto list = openOnPageOne();
    auto table = list->tableView();

    holdNextPage(2);
    pullUp(*table);
    ASSERT_TRUE(pageHeld());
    pullDown(*table);
    settleBriefly(*list, 2);
    EXPECT_EQ(news.askedPages(), QStringList({"1", "2"})) << "the pull-down waits for page 2";

    landAll(*list, 2);
    readToTheEnd(*list);
    expectEveryNewsOnce(*list);
    EXPECT_EQ(news.askedPages(), QStringList({"1", "2", "3"}));

    // The pull-down works again once nothing is on its way.
    pullDown(*table);
    ASSERT_TRUE(waitForReplies(*list, 4));
    EXPECT_EQ(list->rows.size(), PagedNewsServer::kPageSize);
}

// A pull-up while page 1 is on its way: before, page 2 landed on the rows
// about to be replaced, page 1 replaced them, and the counter went on from
// page 2, so that page 2 was never shown.
TEST_F(ListPagingRaceTest, APullUpWhilePageOneIsOnItsWaySkipsNoPage) {
    auto list = openOnPageOne();
    auto table = list->tableView();

    holdNextPage(1);
    pullDown(*table);
    ASSERT_TRUE(pageHeld());
    pullUp(*table);
    settleBriefly(*list, 2);
    EXPECT_EQ(news.askedPages(), QStringList({"1", "1"})) << "the pull-up waits for page 1";

    landAll(*list, 2);
    EXPECT_EQ(list->rows.size(), PagedNewsServer::kPageSize);
    readToTheEnd(*list);
    expectEveryNewsOnce(*list);
}

// The same page asked twice: a second pull-up while the first one's page is
// on its way asks nothing (the footer is busy), so the page lands once.
TEST_F(ListPagingRaceTest, TwoPullUpsAskThePageOnce) {
    auto list = openOnPageOne();
    auto table = list->tableView();

    holdNextPage(2);
    pullUp(*table);
    ASSERT_TRUE(pageHeld());
    pullUp(*table);
    settleBriefly(*list, 2);
    EXPECT_EQ(news.askedPages(), QStringList({"1", "2"}));
    landAll(*list, 2);
    readToTheEnd(*list);
    expectEveryNewsOnce(*list);
}

// A pull-up begun as page 1 lands, by a person already dragging at the end
// of the list: the list ends its header and its footer alike, and that end
// of the footer, 0.3 s later, used to close the pull-up while page 2 was on
// its way. A pull-down then asked page 1, page 2 landed on it, and the next
// pull-up asked page 2 again: its rows came twice.
TEST_F(ListPagingRaceTest, APullUpBegunAsPageOneLandsStillHoldsBackAPullDown) {
    auto list = openOnPageOne();
    auto table = list->tableView();
    auto footer = UIScrollViewPullwick::footer(*table);

    holdNextPage(1);
    pullDown(*table);
    ASSERT_TRUE(pageHeld());
    holdNextPage(2, QStringLiteral("page 2"));
    table->setContentOffset(table->maxContentOffset());
    driver.settle();
    press(550, -300);
    ASSERT_EQ(footer->state(), PullwickState::pulling);

    server.release(QStringLiteral("late"));
    ASSERT_TRUE(waitUntil([&] { return list->replies >= 2; }));
    lift();  // at once, with page 1 being closed
    ASSERT_TRUE(pageHeld(QStringLiteral("page 2")));
    EXPECT_EQ(news.askedPages(), QStringList({"1", "1", "2"}));
    EXPECT_TRUE(footer->isLoading()) << "page 2 is still on its way";

    pullDown(*table);
    waitUntil([&] { return news.askedPages().size() > 3; }, 500);
    driver.advance(1);
    EXPECT_EQ(news.askedPages(), QStringList({"1", "1", "2"})) << "the pull-down waits for page 2";

    server.release(QStringLiteral("page 2"));
    settleNetworkUntil(server, [&] { return list->replies >= 3; });
    driver.advance(1);
    readToTheEnd(*list);
    expectEveryNewsOnce(*list);
    EXPECT_EQ(news.askedPages(), QStringList({"1", "1", "2", "3"}));
}

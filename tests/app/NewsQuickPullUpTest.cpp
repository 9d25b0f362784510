// The home tab's news page over the sample server, as a person uses it: a
// pull-up begun the moment page 1 lands (the thumb already dragging at the
// end of the list) keeps its footer loading until page 2 lands, a pull-down
// meanwhile asks nothing, and no news item shows twice. Page 1 still ends
// with its "总共N条" toast.
#include "api/records/NewsGroupModel.h"
#include "api/records/NewsModel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITouch.h"
#include "platform/ui/UIWindow.h"
#include "sample/server/SampleServer.h"
#include "search/NewsListViewController.h"
#include "tests/app/support/SampleAppTest.h"
#include "tests/app/support/SampleQuestionRoad.h"
#include "tests/app/support/ViewTree.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestOutput.h"
#include "tests/support/WaitUntil.h"
#include "widgets/PullwickFooterView.h"
#include "widgets/PullwickHeaderView.h"
#include "widgets/TipLabel.h"
#include "widgets/UIScrollViewPullwick.h"

#include <QtCore/QSet>

namespace {

const QString kNewsPath = QStringLiteral("news/newsList.htm");

class NewsQuickPullUpTest : public SampleAppTest {
protected:
    std::shared_ptr<NewsListViewController> newsPage() const {
        return visibleListPage<NewsListViewController>();
    }
    static QStringList newsIds(NewsListViewController& page) {
        QStringList ids;
        for (const auto& group : page.theNews())
            for (const auto& item : group->data) ids << item->id;
        return ids;
    }
    qsizetype newsAsked() { return app.server().loopback().requests(kNewsPath).size(); }
    bool held(const QString& gate) {
        return waitUntil([&] { return app.server().loopback().heldCount(gate) == 1; });
    }
    QStringList toasts() const {
        QStringList texts;
        for (const auto& view : app.window()->subviews())
            if (auto* tip = dynamic_cast<TipLabel*>(view.get())) texts << tip->text();
        return texts;
    }
    // A thumb on the list's lower part (clear of the tab bar), pushed up by
    // 300 points and kept down.
    void pressUp(UITableView& table) {
        const CGRect frame = table.convertRectToView(table.bounds(), nullptr);
        x_ = frame.midX();
        const CGFloat from = frame.midY() + 150;
        y_ = from - 300;
        app.window()->sendTouch(kTouch, UITouchPhase::began, CGPoint(x_, from), VirtualTime::now());
        for (int i = 1; i <= 10; ++i) {
            VirtualTime::advance(0.016);
            app.window()->sendTouch(kTouch, UITouchPhase::moved, CGPoint(x_, from - 30.0 * i),
                                    VirtualTime::now());
        }
        driver.settle();
    }
    // Lifted at once, and the frame that sees it.
    void lift() {
        app.window()->sendTouch(kTouch, UITouchPhase::ended, CGPoint(x_, y_), VirtualTime::now());
        driver.advance(1.0 / 60);
    }

private:
    static constexpr int kTouch = 900;
    CGFloat x_ = 0;
    CGFloat y_ = 0;
};

}  // namespace

TEST_F(NewsQuickPullUpTest, APullUpBegunAsPageOneLandsKeepsItsPageAndThePullDownWaits) {
    ASSERT_TRUE(sample_question_road::launchToHome(app, driver));
    ASSERT_TRUE(driver.tap(QStringLiteral("新闻")));
    settleAWhile();
    auto page = newsPage();
    ASSERT_TRUE(page);
    const qsizetype pageOne = newsIds(*page).size();
    ASSERT_GT(pageOne, 0);
    UITableView& table = *page->tableView();
    auto footer = UIScrollViewPullwick::footer(table);
    auto header = UIScrollViewPullwick::header(table);
    ASSERT_TRUE(footer && header);
    driver.advance(3);  // the first page's toast runs out

    // Each news page waits at a gate of its own until let through.
    LoopbackServer& server = app.server().loopback();
    SampleServer& sample = app.server();
    server.setHandler(kNewsPath, [&sample](const LoopbackServer::Request& request) {
        auto reply = sample.answer(request);
        reply.gate = QStringLiteral("page %1").arg(request.form().value(QStringLiteral("str_num")));
        return reply;
    });
    const qsizetype asked = newsAsked();
    pullDown(table);
    ASSERT_TRUE(held(QStringLiteral("page 1")));
    table.setContentOffset(table.maxContentOffset());
    driver.settle();
    pressUp(table);
    ASSERT_EQ(footer->state(), PullwickState::pulling);

    server.release(QStringLiteral("page 1"));
    ASSERT_TRUE(waitUntil([&] { return !header->isLoading(); }));
    lift();
    ASSERT_TRUE(held(QStringLiteral("page 2")));
    driver.advance(1);
    EXPECT_TRUE(footer->isRefreshing()) << "page 2 is on its way";
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("数据刷新中,请稍等")));
    EXPECT_TRUE(toasts().contains(QStringLiteral("总共%1条").arg(pageOne)));
    driver.saveScreenshot(testOutputPath(QStringLiteral("news-quick-pull-up/1-page-two-on-its-way.png")));

    pullDown(table);
    waitUntil([&] { return newsAsked() > asked + 2; }, 500);
    driver.advance(1);
    EXPECT_EQ(newsAsked(), asked + 2) << "the pull-down waits for page 2";

    server.release(QStringLiteral("page 2"));
    settleAWhile();
    server.clearHandler(kNewsPath);
    const qsizetype twoPages = newsIds(*page).size();
    EXPECT_GT(twoPages, pageOne) << "page 2 added";
    EXPECT_FALSE(footer->isRefreshing());

    // The next pull-up adds page 3, not page 2 again.
    table.setContentOffset(table.maxContentOffset());
    driver.settle();
    pressUp(table);
    lift();
    settleAWhile();
    const QStringList ids = newsIds(*page);
    EXPECT_GT(ids.size(), twoPages) << "page 3 added";
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), ids.size()) << "an item twice";
    driver.saveScreenshot(testOutputPath(QStringLiteral("news-quick-pull-up/2-page-three-in.png")));
}

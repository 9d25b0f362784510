// The home tab's recommended feed, signed in through the app's own login, on
// a server that answers a pull-down with a maintenance page: the feed keeps
// its rows and says the load failed, instead of emptying to a grey page; the
// next pull that the server answers loads the feed again. A role pool that
// serves an error page leaves the pool empty and the feed still loads.
#include "api/records/RecommentQuestionModel.h"
#include "api/records/RoleModel.h"
#include "feed/TopRecommendViewController.h"
#include "feed/cells/RecommendRoleCell.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "sample/server/SampleServer.h"
#include "tests/app/support/AppHarness.h"
#include "tests/app/support/SampleAppTest.h"
#include "tests/app/support/SampleQuestionRoad.h"
#include "tests/app/support/ViewTree.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "widgets/LoadFailedNotice.h"
#include "widgets/PullwickHeaderView.h"
#include "widgets/UIScrollViewPullwick.h"

#include <gtest/gtest.h>

namespace {

const QString kRecommendFeedPath = QStringLiteral("v163/question/getListForIndex.htm");
const QString kRolePoolPath = QStringLiteral("v163/virtualrole/getNeedAttentionVirtualRoleList.htm");

class RecommendFailedPullTest : public SampleAppTest {
protected:
    // The recommended page on screen and its table.
    std::shared_ptr<TopRecommendViewController> recommendPage() const {
        return visibleListPage<TopRecommendViewController>();
    }
    static QStringList itemIds(TopRecommendViewController& page) {
        QStringList ids;
        for (const auto& item : page.questions())
            if (auto entry = std::dynamic_pointer_cast<RecommentQuestionModel>(item)) ids << entry->id;
        return ids;
    }
    // Signed out on the home tab: the topmost recommended role's follow
    // button asks for the login, which signs in; the page then shows the
    // signed-in feed, returned.
    std::shared_ptr<TopRecommendViewController> signInFromTheFeed() {
        auto page = recommendPage();
        EXPECT_TRUE(page);
        if (!page) return nullptr;
        EXPECT_EQ(page->currentRecommendType(), 2u);
        // The topmost role row: its follow button clear of the tab bar.
        std::shared_ptr<RecommendRoleCell> row;
        auto topOf = [](UIView& view) { return view.convertRectToView(view.bounds(), nullptr).minY(); };
        for (const auto& cell : view_tree::findAll<RecommendRoleCell>(*app.window()))
            if (driver.isVisible(*cell) && (!row || topOf(*cell) < topOf(*row))) row = cell;
        EXPECT_TRUE(row) << "a recommended role on screen";
        if (!row) return nullptr;
        driver.tapView(*row->attentionButton());
        settleAWhile();
        EXPECT_TRUE(sample_question_road::signInOnLogin(app, driver, QStringLiteral("脑洞大王")));
        page = recommendPage();
        EXPECT_TRUE(page);
        if (page) {
            EXPECT_EQ(page->currentRecommendType(), 1u);
        }
        return page;
    }
    bool refreshing(UITableView& table) const {
        auto header = UIScrollViewPullwick::header(table);
        return header && header->isRefreshing();
    }

    void neverLoadedThenPulled(const LoopbackServer::Reply& failure, const QString& name) {
        const QString rolesPath = QStringLiteral("v163/question/dynamicList.htm");
        LoopbackServer& server = app.server().loopback();
        server.setReply(rolesPath, failure);
        ASSERT_TRUE(sample_question_road::launchToHome(app, driver));
        auto page = recommendPage();
        ASSERT_TRUE(page);
        ASSERT_GE(server.requests(rolesPath).size(), 1);
        UITableView& table = *page->tableView();
        EXPECT_EQ(table.numberOfSections(), 0);
        driver.advance(3);  // any toast runs out; the line stays
        app.settle(driver);
        EXPECT_TRUE(page->showsLoadFailed());
        EXPECT_TRUE(driver.visibleTexts().contains(LoadFailedNotice::text()));
        driver.saveScreenshot(
            testOutputPath(QStringLiteral("recommend-failed-pull/never-loaded-%1.png").arg(name)));

        server.clearHandler(rolesPath);
        pullDown(table);
        settleAWhile();
        driver.advance(3);
        app.settle(driver);
        EXPECT_FALSE(page->showsLoadFailed());
        EXPECT_FALSE(driver.visibleTexts().contains(LoadFailedNotice::text()));
        EXPECT_TRUE(table.tableHeaderView()) << "the recommended roles shown";
        driver.saveScreenshot(
            testOutputPath(QStringLiteral("recommend-failed-pull/loaded-after-%1.png").arg(name)));
    }
};

}  // namespace

TEST_F(RecommendFailedPullTest, AMaintenancePageKeepsTheFeedAndSaysTheLoadFailed) {
    ASSERT_TRUE(sample_question_road::launchToHome(app, driver));

    // Signed out, the page recommends roles; following one asks for the
    // login. Signed in, the same page shows the recommended feed.
    auto page = signInFromTheFeed();
    ASSERT_TRUE(page);
    ASSERT_EQ(page->currentRecommendType(), 1u);
    UITableView& table = *page->tableView();
    const QStringList feed = itemIds(*page);
    ASSERT_FALSE(feed.isEmpty());
    const qsizetype rows = page->questions().size();
    driver.advance(3);  // the login's toasts run out
    app.settle(driver);
    const QStringList textsBefore = driver.visibleTexts();
    driver.saveScreenshot(testOutputPath(QStringLiteral("recommend-failed-pull/1-feed.png")));

    // The server is down for maintenance: the pull-down gets an HTML page.
    LoopbackServer& server = app.server().loopback();
    server.setReply(kRecommendFeedPath,
                    LoopbackServer::Reply::text(QByteArrayLiteral("<html><body>服务器维护中</body></html>")));
    const auto asked = server.requests(kRecommendFeedPath).size();
    pullDown(table);
    app.settle(driver);
    driver.advance(0.3);
    ASSERT_EQ(server.requests(kRecommendFeedPath).size(), asked + 1);
    EXPECT_EQ(itemIds(*page), feed);
    EXPECT_EQ(page->questions().size(), rows);
    EXPECT_EQ(table.numberOfSections(), rows);
    EXPECT_FALSE(refreshing(table));
    const QStringList texts = driver.visibleTexts();
    EXPECT_TRUE(texts.contains(LoadFailedNotice::text()));
    for (const QString& text : textsBefore)
        EXPECT_TRUE(texts.contains(text)) << "still shown: " << text.toStdString();
    driver.saveScreenshot(testOutputPath(QStringLiteral("recommend-failed-pull/2-maintenance.png")));
    driver.advance(3);
    EXPECT_FALSE(driver.visibleTexts().contains(LoadFailedNotice::text()));

    // Back in service: the next pull loads the feed and says nothing failed.
    server.clearHandler(kRecommendFeedPath);
    pullDown(table);
    settleAWhile();
    EXPECT_EQ(server.requests(kRecommendFeedPath).size(), asked + 2);
    EXPECT_FALSE(itemIds(*page).isEmpty());
    EXPECT_FALSE(refreshing(table));
    EXPECT_FALSE(driver.visibleTexts().contains(LoadFailedNotice::text()));
    driver.saveScreenshot(testOutputPath(QStringLiteral("recommend-failed-pull/3-loaded-again.png")));
}

// At launch, signed out, the roles the page recommends fail to load: the page
// is not left an empty grey, it says the load failed for as long as it has
// nothing to show; the pull-down that loads the roles takes the line away.
TEST_F(RecommendFailedPullTest, AFeedNeverLoadedForAMaintenancePageSaysSoUntilAPullLoadsIt) {
    neverLoadedThenPulled(LoopbackServer::Reply::text(QByteArrayLiteral("<html>服务器维护中</html>")),
                          QStringLiteral("maintenance"));
}

TEST_F(RecommendFailedPullTest, AFeedNeverLoadedForWantOfAReplySaysSoUntilAPullLoadsIt) {
    neverLoadedThenPulled(LoopbackServer::Reply::close(), QStringLiteral("no-reply"));
}

// Signed in while the role pool's address serves an error page: the pool is
// empty, not a failed pull, so the feed is still asked for and shows, with
// no role drawn into it and no failure said. Once the pool answers again,
// the next pull fills it and places three of its roles in the feed.
TEST_F(RecommendFailedPullTest, APoolServingAnErrorPageStillLetsTheSignedInFeedLoad) {
    LoopbackServer& server = app.server().loopback();
    server.setReply(kRolePoolPath,
                    LoopbackServer::Reply::text(QByteArrayLiteral("<html><body>服务器维护中</body></html>")));
    ASSERT_TRUE(sample_question_road::launchToHome(app, driver));
    auto page = signInFromTheFeed();
    ASSERT_TRUE(page);
    ASSERT_EQ(page->currentRecommendType(), 1u);
    settleAWhile();
    ASSERT_GE(server.requests(kRolePoolPath).size(), 1);
    EXPECT_GE(server.requests(kRecommendFeedPath).size(), 1) << "the feed asked after the pool's error page";
    const auto roles = [&] {
        int n = 0;
        for (const auto& item : page->questions()) n += std::dynamic_pointer_cast<RoleModel>(item) ? 1 : 0;
        return n;
    };
    EXPECT_GE(itemIds(*page).size(), 6);
    EXPECT_EQ(roles(), 0);
    EXPECT_TRUE(page->recommentAttentionRoles().isEmpty());
    UITableView& table = *page->tableView();
    EXPECT_GE(table.numberOfSections(), 6);
    driver.advance(3);  // the login's toasts run out
    app.settle(driver);
    EXPECT_FALSE(page->showsLoadFailed());
    EXPECT_FALSE(driver.visibleTexts().contains(LoadFailedNotice::text()));
    driver.saveScreenshot(testOutputPath(QStringLiteral("recommend-failed-pull/pool-error-page.png")));

    // The pool back: the next pull asks for it again and draws from it.
    server.clearHandler(kRolePoolPath);
    const auto poolAsked = server.requests(kRolePoolPath).size();
    pullDown(table);
    settleAWhile();
    EXPECT_EQ(server.requests(kRolePoolPath).size(), poolAsked + 1);
    EXPECT_EQ(roles(), 3);
    EXPECT_FALSE(page->recommentAttentionRoles().isEmpty());
    driver.saveScreenshot(testOutputPath(QStringLiteral("recommend-failed-pull/pool-back.png")));
}

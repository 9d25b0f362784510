/*
 * Tests the recommend feed page against a scripted loopback server. SetUp registers doubles for
 * the screens the page can open, signs a user in, seeds the shared random source and gives each
 * endpoint a default JSON reply built by the trv helpers. Each test shows a page through loaded(),
 * which moves virtual time on until the expected requests are answered and the pull header stops
 * refreshing. It then drives taps, pulls and login messages, and checks the rows through rowIds,
 * the request forms, the toasts and what is on screen. One-off replies are queued before the
 * action that uses them.
 */
#include "api/client/SystemNetWorkTools.h"
#include "api/records/RecommentQuestionModel.h"
#include "api/records/RoleModel.h"
#include "api/records/UserModel.h"
#include "feed/FeedRegistration.h"
#include "feed/TopRecommendViewController.h"
#include "feed/cells/RecommendRoleCell.h"
#include "feed/cells/RecommentAnswerCell.h"
#include "feed/cells/RecommentQuestionCell.h"
#include "platform/foundation/Random.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "shell/contracts/RoleListByTypeScreen.h"
#include "shell/contracts/VirtualRoleInfoScreen.h"
#include "shell/screens/ThreerdLoginViewController.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/LoginState.h"
#include "shell/stores/ShellStores.h"
#include "shell/stores/UserAccountTool.h"
#include "shell/stores/XiliCacheModel.h"
#include "tests/feed/FeedServerSupport.h"
#include "tests/feed/FeedTestSupport.h"
#include "tests/shell/ListScreenTestSupport.h"
#include "tests/support/BadReplies.h"
#include "tests/support/SettleNetwork.h"
#include "tests/support/TestOutput.h"
#include "widgets/ExtensionUILabel.h"
#include "widgets/LoadFailedNotice.h"
#include "widgets/TipLabel.h"

using namespace feed_test;

namespace {

// The paths the page requests. Scripted replies and server.requests lookups are keyed by these
// exact strings, so they must match what the page sends.
const QString kPoolPath = QStringLiteral("v163/virtualrole/getNeedAttentionVirtualRoleList.htm");
const QString kFeedPath = QStringLiteral("v163/question/getListForIndex.htm");
const QString kRolesPath = QStringLiteral("v163/question/dynamicList.htm");
const QString kFollowPath = QStringLiteral("virtualrole/attentionVirtualRole.htm");
const QString kPraisePath = QStringLiteral("v163/answer/saveXiLi.htm");

// Role n as the server would list it. Odd n get a type name and a roleCount of 5; even n get
// neither. For example, trvRole(3) has id "r3" and attentionCount 33.
QJsonObject trvRole(int n) {
    return QJsonObject{{"id", QStringLiteral("r%1").arg(n)},
                       {"rolename", QStringLiteral("角色%1").arg(n)},
                       {"photourl", QStringLiteral("http://img.test/r%1.png").arg(n)},
                       {"role_type_names", n % 2 ? QStringLiteral("动漫") : QString()},
                       {"fk_role_type_id", "7"},
                       {"questionCount", 12},
                       {"roleCount", n % 2 ? 5 : 0},
                       {"attentionCount", 30 + n}};
}

// Question item n of the given activeType, with a nested answer whose id is "a<n>". The praise
// tests expect "a<n>" in the request and in the praise cache.
QJsonObject trvItem(int n, int activeType) {
    return QJsonObject{{"id", QStringLiteral("q%1").arg(n)},
                       {"title", QStringLiteral("路飞")},
                       {"question", QStringLiteral("第%1个问题：你最想去哪里冒险？").arg(n)},
                       {"photo_url", QStringLiteral("http://img.test/q%1.png").arg(n)},
                       {"questionType", "1"},
                       {"userName", QStringLiteral("提问者%1").arg(n)},
                       {"activeType", activeType},
                       {"answerObj", QJsonObject{{"id", QStringLiteral("a%1").arg(n)},
                                                 {"answer", QStringLiteral("当然是去找大秘宝啦！")},
                                                 {"hf_user_name", QStringLiteral("路飞")},
                                                 {"user_name", QStringLiteral("回答者%1").arg(n)},
                                                 {"xiliUserName", QStringLiteral("点赞者%1").arg(n)},
                                                 {"xili_num", 10 + n}}}};
}

// Builds a reply body with a sysResp code, whose message is empty only for "000000". A null key
// leaves the list out entirely; tests use this for readable replies that carry no data.
QByteArray trvBody(const char* key, const QJsonArray& items, const QString& code = QStringLiteral("000000")) {
    QJsonObject body{
        {"sysResp", QJsonObject{{"code", code}, {"msg", code == "000000" ? "" : "今天已经赞过了"}}}};
    if (key) body.insert(QString::fromLatin1(key), items);
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

// Roles first through first+count-1. For example, trvRoles(1, 4) gives r1 to r4, the default pool.
QJsonArray trvRoles(int first, int count) {
    QJsonArray a;
    for (int i = first; i < first + count; ++i) a.append(trvRole(i));
    return a;
}

// Items q1 to q<count>. With activeType 0 the kinds cycle through 1 to 6 (i=1 gives 1, i=6 gives
// 6, i=7 gives 1 again); a nonzero activeType gives every item that kind.
QJsonArray trvItems(int count, int activeType = 0) {
    QJsonArray a;
    for (int i = 1; i <= count; ++i) a.append(trvItem(i, activeType ? activeType : (i - 1) % 6 + 1));
    return a;
}

// Reads the text of each TipLabel among the window's direct subviews. Tests detect toasts this
// way, so a toast counts only while it is still attached.
QStringList trvToasts(const UIWindow& window) {
    QStringList texts;
    for (const auto& view : window.subviews())
        if (auto* tip = dynamic_cast<TipLabel*>(view.get())) texts << tip->text();
    return texts;
}

// The role page and the role-type list as the feed sees them.
class TrvRolePage : public UIViewController, public VirtualRoleInfoScreen {
public:
    // The constructor is protected, so instances come only from create() and are owned by a
    // shared_ptr. The page's navigation code can then cast them back from the navigation stack.
    static std::shared_ptr<TrvRolePage> create() { return std::shared_ptr<TrvRolePage>(new TrvRolePage()); }
    void setVirtualRoleId(const QString& id) override { roleId = id; }
    void setVirtualRoleName(const QString& name) override { roleName = name; }
    // Whatever the feed handed over. The follow test checks roleId after tapping a role's picture.
    QString roleId, roleName;

protected:
    TrvRolePage() = default;
};

class TrvTypeList : public UIViewController, public RoleListByTypeScreen {
public:
    // Same pattern as TrvRolePage, for the role-type list. It records the type id it was given.
    static std::shared_ptr<TrvTypeList> create() { return std::shared_ptr<TrvTypeList>(new TrvTypeList()); }
    void setRoleTypeId(const QString& id) override { typeId = id; }
    QString typeId;

protected:
    TrvTypeList() = default;
};

// Each test gets a fresh window, navigation controller, driver and loopback server from
// ListScreenTest. The helpers below settle that server and read back the page's state.
class TopRecommendViewControllerTest : public ListScreenTest {
protected:
    // Types must be registered before any page is created, because the page finds the screens it
    // opens by these names.
    void SetUp() override {
        ListScreenTest::SetUp();
        installShellStores();
        registerFeedTypes();
        registerType<QuestionPageDouble, UIViewController>("QuestionDetailViewController",
                                                           "UIViewController");
        registerType<TrvRolePage, UIViewController>("VirtualRoleInfoViewController", "UIViewController");
        registerType<TrvTypeList, UIViewController>("RoleListByTypeViewController", "UIViewController");
        // Resets the question-page double, so that made() lists only pages opened by this test.
        QuestionPageDouble::available() = true;
        QuestionPageDouble::made().clear();
        signIn();
        // Seed 7 fixes which pool roles get inserted. The first test's expected draws depend on
        // this seed.
        Random::shared().seed(7);
        // Defaults: a pool of r1 to r4, six feed items of kinds 1 to 6, signed-out roles r20 to
        // r24, and follow and praise replies that succeed without data.
        scripted.setDefault(kPoolPath, LoopbackServer::Reply::json(trvBody("list", trvRoles(1, 4))));
        scripted.setDefault(kFeedPath, LoopbackServer::Reply::json(trvBody("data", trvItems(6))));
        scripted.setDefault(kRolesPath, LoopbackServer::Reply::json(trvBody("data", trvRoles(20, 5))));
        scripted.setDefault(kFollowPath, LoopbackServer::Reply::json(trvBody(nullptr, {})));
        scripted.setDefault(kPraisePath, LoopbackServer::Reply::json(trvBody(nullptr, {})));
    }

    static void signIn() {
        // userid 2001 is what the tests expect in the userId or userid field of every signed-in
        // request form.
        auto user = std::make_shared<UserModel>();
        user->userid = QStringLiteral("2001");
        UserAccountTool::saveUserAccount(user);
    }
    // Logins are required and nobody is signed in.
    static void signOut() {
        HomeCacheTool::SaveOpenAuthenticState(true);
        UserAccountTool::clearAccount();
    }

    // Until the server has answered `count` requests in all and the page's
    // pull control has closed. Moves virtual time on.
    bool settleRequests(qsizetype count) {
        // The count is compared with all requests the server has seen. Callers therefore clear the
        // server's requests before the action and pass the number of requests it should cause.
        return settleWhen([&] { return server.requestCount() >= count && !loading(); });
    }
    // Until `done` holds, moving virtual time on.
    bool settleUntil(const std::function<bool()>& done) {
        const bool ok = settleNetworkUntil(server, [&] { return done(); });
        // Lets the UI catch up with whatever the replies changed before the caller checks
        // anything.
        driver.settle();
        return ok;
    }
    // A reply that changes nothing visible: let it come in.
    void letRepliesIn() {
        // Waits until every request has been handled and none is still in flight. The timers then
        // run once more so the reply handlers finish, and the driver lays out.
        ASSERT_TRUE(waitUntil([&] {
            VirtualTime::runUntilIdle();
            return server.allHandled() && SystemNetWorkTools::requestsInFlight() == 0;
        }));
        VirtualTime::runUntilIdle();
        driver.settle();
    }
    // True while any loaded recommend page on the navigation stack shows a refreshing header.
    // Pages whose view was never loaded are skipped.
    bool loading() const {
        for (const auto& vc : nav->viewControllers()) {
            auto page = std::dynamic_pointer_cast<TopRecommendViewController>(vc);
            if (!page || !page->isViewLoaded()) continue;
            auto header = UIScrollViewPullwick::header(*page->tableView());
            if (header && header->isRefreshing()) return true;
        }
        return false;
    }

    // What each row shows: the item's id, or "role:<id>".
    static QStringList rowIds(TopRecommendViewController& page) {
        QStringList ids;
        // In mode 1 the rows come from questions(), which also holds the roles inserted into the
        // feed. In any other mode they come from roles(). A record that is neither a role nor a
        // question is left out.
        for (const auto& item :
             page.currentRecommendType() == 1
                 ? page.questions()
                 : QList<std::shared_ptr<Record>>(page.roles().begin(), page.roles().end())) {
            if (auto role = std::dynamic_pointer_cast<RoleModel>(item))
                ids << "role:" + role->id;
            else if (auto q = std::dynamic_pointer_cast<RecommentQuestionModel>(item))
                ids << q->id;
        }
        return ids;
    }

    // Clears the requests first, so the count covers only this page's first load. The default of 2
    // is the signed-in pool and feed; signed-out callers pass 1 for the role list.
    std::shared_ptr<TopRecommendViewController> loaded(qsizetype requests = 2) {
        server.clearRequests();
        auto page = show(TopRecommendViewController::create());
        EXPECT_TRUE(settleRequests(requests));
        driver.advance(1);
        return page;
    }

    // Keeps a default reply per path. Tests queue one-off replies ahead of the SetUp defaults.
    ScriptedPaths scripted{server};
    FakeImages images;
};

}  // namespace

TEST_F(TopRecommendViewControllerTest, ThreePoolRolesGoAfterTheFifthItemWhileThePoolHasMoreThanThree) {
    // The draws of seed 7 from the pool r1 to r4, each taken out once drawn.
    const QStringList drawn{"role:r1", "role:r4", "role:r2"};

    auto page = loaded();
    // Signed in, the page starts in mode 1, the question feed.
    EXPECT_EQ(page->currentRecommendType(), 1u);
    // Six items and a pool of four: three drawn roles follow q5. That gives 9 rows, matching 9
    // sections, and leaves one role in the pool.
    EXPECT_EQ(rowIds(*page), (QStringList{"q1", "q2", "q3", "q4", "q5"} + drawn + QStringList{"q6"}));
    EXPECT_EQ(page->recommentAttentionRoles().size(), 1);
    EXPECT_EQ(page->tableView()->numberOfSections(), 9);
    // A 1-pt header sits above the signed-in feed.
    EXPECT_NEAR(page->tableView()->tableHeaderView()->frame().height(), 1, 1e-9);

    // The pool and the feed are requested with different page sizes. Both start at page 1.
    const auto poolForm = server.requests(kPoolPath).first().form();
    EXPECT_EQ(poolForm.value("userId"), QStringLiteral("2001"));
    EXPECT_EQ(poolForm.value("str_size"), QStringLiteral("50"));
    EXPECT_EQ(poolForm.value("str_num"), QStringLiteral("1"));
    EXPECT_EQ(poolForm.value("strSize"), QStringLiteral("30"));
    const auto feedForm = server.requests(kFeedPath).first().form();
    EXPECT_EQ(feedForm.value("userId"), QStringLiteral("2001"));
    EXPECT_EQ(feedForm.value("str_num"), QStringLiteral("1"));
    EXPECT_EQ(feedForm.value("str_size"), QStringLiteral("150"));
    EXPECT_EQ(feedForm.value("strSize"), QStringLiteral("150"));

    // The pool keeps one role: the next pull asks only the feed, inserts none.
    server.clearRequests();
    // The pool still holds one role, so it is not asked again. With a pool of one nothing is
    // inserted, leaving the six feed items.
    pullDown(*page->tableView());
    ASSERT_TRUE(settleRequests(1));
    EXPECT_TRUE(server.requests(kPoolPath).isEmpty());
    EXPECT_EQ(rowIds(*page).size(), 6);

    // Five items, or a pool of exactly three: nothing inserted. The pool's
    // result code is not examined: a refused code with roles fills the pool
    // all the same, and the feed is asked after it.
    const struct {
        const char* name;
        int items;
        int pool;
        const char* poolCode;
        QStringList rows;
        int poolLeft;
    } cases[] = {
        {"five items", 5, 4, "000000", {"q1", "q2", "q3", "q4", "q5"}, 4},
        {"a pool of three", 6, 3, "000000", {"q1", "q2", "q3", "q4", "q5", "q6"}, 3},
        {"a refused pool with roles", 6, 4, "100001",
         QStringList{"q1", "q2", "q3", "q4", "q5"} + drawn + QStringList{"q6"}, 1},
    };
    // Reseeded for each case, so the refused-pool case draws the same three roles as the first
    // load did.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Random::shared().seed(7);
        scripted.queue(kPoolPath, LoopbackServer::Reply::json(
                                      trvBody("list", trvRoles(1, c.pool), QString::fromLatin1(c.poolCode))));
        scripted.queue(kFeedPath, LoopbackServer::Reply::json(trvBody("data", trvItems(c.items))));
        auto fresh = loaded();
        // Exactly one pool request and one feed request, even when the pool's code is a refusal.
        EXPECT_EQ(server.requests(kPoolPath).size(), 1);
        EXPECT_EQ(server.requests(kFeedPath).size(), 1);
        EXPECT_EQ(rowIds(*fresh), c.rows);
        // The pool is left at 4 when nothing is drawn, and at 1 after drawing three from four.
        EXPECT_EQ(fresh->recommentAttentionRoles().size(), c.poolLeft);
    }
}

TEST_F(TopRecommendViewControllerTest, AReplyWithoutDataEmptiesTheFeedAndUnknownKindsTakeNoHeight) {
    QJsonArray items = trvItems(3);
    // Item 9 has kind 7, outside the six kinds trvItems produces.
    items.append(trvItem(9, 7));
    scripted.queue(kFeedPath, LoopbackServer::Reply::json(trvBody("data", items)));
    auto page = loaded();
    ASSERT_EQ(rowIds(*page).size(), 4);
    // The row of the unknown kind is laid out with zero height. A known question row is well over
    // 100 pt tall.
    EXPECT_NEAR(page->tableView()->rectForRowAtIndexPath(IndexPath(3, 0)).height(), 0, 1e-9);
    EXPECT_GT(page->tableView()->rectForRowAtIndexPath(IndexPath(0, 0)).height(), 100);

    // A readable reply with no data list and a non-success code clears every row.
    scripted.queue(kFeedPath, LoopbackServer::Reply::json(trvBody(nullptr, {}, QStringLiteral("999999"))));
    server.clearRequests();
    pullDown(*page->tableView());
    ASSERT_TRUE(settleRequests(1));
    EXPECT_TRUE(rowIds(*page).isEmpty());
}

// A reply the client cannot read is a failed pull, not a reply without data:
// in either mode the rows stay, the refresh ends and the page says the load
// failed. The role pool only adds roles to the feed: a pool reply it cannot
// read is an empty pool (asked again by the next pull), and the feed is still
// asked and shown. A readable reply then loads as before.
TEST_F(TopRecommendViewControllerTest, AReplyItCannotReadKeepsTheRowsAndSaysTheLoadFailed) {
    const struct {
        const char* name;
        bool signedIn;
        QString path;         // the request that gets the reply
        // Emptying the pool makes the next signed-in pull ask the pool before the feed.
        qsizetype emptyPool;  // roles the pool is emptied of first, so that a pull asks it
        bool failsThePull;    // else the feed loads after it
    } lists[] = {
        {"the feed", true, kFeedPath, 0, true},
        {"the role pool", true, kPoolPath, 1, false},
        {"the signed-out roles", false, kRolesPath, 0, true},
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.name);
        if (list.signedIn)
            signIn();
        else
            signOut();
        // A signed-out load asks only the role list, hence one request.
        auto page = loaded(list.signedIn ? 2 : 1);
        if (list.emptyPool) page->recommentAttentionRoles().clear();
        const QStringList before = rowIds(*page);
        ASSERT_FALSE(before.isEmpty());
        for (const BadReply& bad : badReplies()) {
            SCOPED_TRACE(bad.name);
            scripted.queue(list.path, bad.reply);
            server.clearRequests();
            pullDown(*page->tableView());
            // A failing feed or role-list pull makes one request. An unreadable pool reply is
            // followed by the feed request, making two.
            ASSERT_TRUE(settleRequests(list.failsThePull ? 1 : 2));
            EXPECT_EQ(server.requests(list.path).size(), 1);
            EXPECT_EQ(server.requests(kFeedPath).size(), list.signedIn ? 1 : 0)
                << "an unreadable pool still asks the feed";
            EXPECT_FALSE(loading());
            if (list.failsThePull) {
                EXPECT_EQ(rowIds(*page), before);
                EXPECT_TRUE(trvToasts(*window).contains(LoadFailedNotice::text()));
            } else {
                EXPECT_EQ(rowIds(*page), (QStringList{"q1", "q2", "q3", "q4", "q5", "q6"}))
                    << "the feed, with no roles from an empty pool";
                EXPECT_TRUE(page->recommentAttentionRoles().isEmpty());
                EXPECT_FALSE(trvToasts(*window).contains(LoadFailedNotice::text()));
            }
            // No failure line while rows are on screen.
            EXPECT_FALSE(page->showsLoadFailed()) << "rows to show";
            if (!list.signedIn) {
                // Signed out, the page keeps its own header on the table after the failure.
                EXPECT_EQ(page->tableView()->tableHeaderView(), page->tableHeaderView());
            }
            driver.advance(3);  // the toast runs out
            EXPECT_FALSE(trvToasts(*window).contains(LoadFailedNotice::text()));
        }
        // A readable reply without data still empties the list.
        if (list.path != kPoolPath) {
            scripted.queue(list.path, LoopbackServer::Reply::json(trvBody(nullptr, {})));
            server.clearRequests();
            pullDown(*page->tableView());
            ASSERT_TRUE(settleRequests(1));
            EXPECT_TRUE(rowIds(*page).isEmpty());
            EXPECT_FALSE(trvToasts(*window).contains(LoadFailedNotice::text()));
        }
        // Removes the page, so the next case loads a fresh one and loading() sees no leftover
        // page.
        nav->setViewControllers({}, false);
        driver.settle();
    }
}

// A feed with nothing to show whose load fails says so with the line until
// a pull loads it: on a first load, for no reply at all as for an error
// page, and after an empty reply, whose 1-pt spacer header is no content.
// The page counter steps back, so the next pull asks the same page again.
// With no reply from the role pool the pull ends there, the feed unasked;
// the pool stays empty, so the next pull asks for it first.
TEST_F(TopRecommendViewControllerTest, AFeedWithNothingToShowSaysItsLoadFailedUntilAPullLoadsIt) {
    const auto errorPage = LoopbackServer::Reply::text(QByteArrayLiteral("<html>服务器维护中</html>"), 502);
    const struct {
        const char* name;
        bool afterAnEmptyReply;
        QString path;  // the request that fails
        LoopbackServer::Reply failure;
        // A pull that asks the pool first and gets no reply stops there, so feedAsked is 0 in that
        // case.
        qsizetype poolAsked, feedAsked;  // by the pull that fails
        qsizetype pool;                  // roles in the pool after it
    } cases[] = {
        {"the feed, no reply", false, kFeedPath, LoopbackServer::Reply::close(), 1, 1, 4},
        {"the feed, an error page", false, kFeedPath, errorPage, 1, 1, 4},
        {"the pool, no reply", false, kPoolPath, LoopbackServer::Reply::close(), 1, 0, 0},
        {"an empty feed, then no reply", true, kFeedPath, LoopbackServer::Reply::close(), 0, 1, 4},
        {"an empty feed, then an error page", true, kFeedPath, errorPage, 0, 1, 4},
    };
    // Numbers the screenshots so each case keeps its own image.
    int shot = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<TopRecommendViewController> page;
        if (c.afterAnEmptyReply) {
            // The first load gets an empty data list. Nothing is inserted, so the pool keeps all
            // four roles and the failing pull asks only the feed.
            scripted.queue(kFeedPath, LoopbackServer::Reply::json(trvBody("data", {})));
            page = loaded();
            ASSERT_TRUE(rowIds(*page).isEmpty());
            ASSERT_TRUE(page->tableView()->tableHeaderView());
            EXPECT_NEAR(page->tableView()->tableHeaderView()->frame().height(), 1, 1e-9);
            EXPECT_FALSE(page->showsLoadFailed()) << "an empty reply is no failure";
            scripted.queue(c.path, c.failure);
            server.clearRequests();
            pullDown(*page->tableView());
            // Waits for both counts, because in the pool case the pull stops after the pool
            // request.
            ASSERT_TRUE(settleRequests(c.poolAsked + c.feedAsked));
        } else {
            scripted.queue(c.path, c.failure);
            page = loaded(c.poolAsked + c.feedAsked);
        }
        EXPECT_EQ(server.requests(kPoolPath).size(), c.poolAsked);
        EXPECT_EQ(server.requests(kFeedPath).size(), c.feedAsked);
        EXPECT_EQ(page->recommentAttentionRoles().size(), c.pool);
        EXPECT_FALSE(loading());
        EXPECT_TRUE(rowIds(*page).isEmpty());
        // The counter is back at 0, so the next pull requests page 1 again, as checked below.
        EXPECT_EQ(page->nextPage(), 0) << "stepped back to the last page loaded";
        driver.advance(3);  // any toast runs out; the line stays
        EXPECT_TRUE(page->showsLoadFailed());
        EXPECT_TRUE(driver.visibleTexts().contains(LoadFailedNotice::text()));
        saveTestImage(driver.screenshot(), QStringLiteral("recommend-load-failed-%1.png").arg(shot++));

        // The next pull loads page 1 (the pool first where it is empty) and
        // takes the line away.
        server.clearRequests();
        pullDown(*page->tableView());
        // If the pool kept its roles, only the feed is asked. Otherwise the pool is asked first,
        // then the feed: two requests.
        ASSERT_TRUE(settleRequests(c.pool ? 1 : 2));
        EXPECT_EQ(server.requests(kPoolPath).size(), c.pool ? 0 : 1);
        ASSERT_EQ(server.requests(kFeedPath).size(), 1);
        EXPECT_EQ(server.requests(kFeedPath).first().form().value("str_num"), QStringLiteral("1"));
        // Nine rows: six items plus three roles drawn from a pool of four, whether the pool was
        // kept or refilled.
        EXPECT_EQ(rowIds(*page).size(), 9);
        EXPECT_FALSE(page->showsLoadFailed());
        EXPECT_FALSE(driver.visibleTexts().contains(LoadFailedNotice::text()));
        nav->setViewControllers({}, false);
        driver.settle();
    }
}

TEST_F(TopRecommendViewControllerTest, FollowingAnInsertedRoleReplacesItFromThePool) {
    auto page = loaded();
    UITableView& table = *page->tableView();
    // Scrolls the row into view first, because cellForRowAtIndexPath returns only visible cells.
    auto followRow = [&](int section) {
        table.scrollToRowAtIndexPath(IndexPath(section, 0), UITableViewScrollPosition::middle, false);
        driver.settle();
        auto row =
            std::dynamic_pointer_cast<RecommendRoleCell>(table.cellForRowAtIndexPath(IndexPath(section, 0)));
        EXPECT_NE(row, nullptr);
        if (row) driver.tapView(*row->attentionButton());
    };
    // After the first load the pool holds exactly one role. Following the inserted role at section
    // 5 should pull that role into its place.
    const QString last = page->recommentAttentionRoles().first()->id;
    server.clearRequests();
    followRow(5);
    ASSERT_TRUE(settleUntil([&] { return rowIds(*page).at(5) == "role:" + last; }));
    EXPECT_EQ(server.requests(kFollowPath).first().form().value("state"), QStringLiteral("true"));
    EXPECT_EQ(rowIds(*page).at(5), "role:" + last);
    // Taking the last role out empties the pool.
    EXPECT_TRUE(page->recommentAttentionRoles().isEmpty());

    // An empty pool: the followed role stays; a refused follow changes nothing.
    const QStringList before = rowIds(*page);
    server.clearRequests();
    // The pool is now empty, so a successful follow leaves the followed row where it is.
    followRow(6);
    letRepliesIn();
    ASSERT_EQ(server.requests(kFollowPath).size(), 1);
    EXPECT_EQ(rowIds(*page), before);
    // A refused follow reply leaves the rows unchanged as well.
    scripted.queue(kFollowPath, LoopbackServer::Reply::json(trvBody(nullptr, {}, QStringLiteral("100001"))));
    server.clearRequests();
    followRow(7);
    letRepliesIn();
    ASSERT_EQ(server.requests(kFollowPath).size(), 1);
    EXPECT_EQ(rowIds(*page), before);

    // The picture and the type button open the role's pages.
    table.scrollToRowAtIndexPath(IndexPath(5, 0), UITableViewScrollPosition::middle, false);
    driver.settle();
    auto row = std::dynamic_pointer_cast<RecommendRoleCell>(table.cellForRowAtIndexPath(IndexPath(5, 0)));
    ASSERT_NE(row, nullptr);
    // Tapping the picture pushes the role page, handed the id of the role shown in that row.
    driver.tapView(*row->roleHeaderImageView());
    driver.advance(1);
    auto rolePage = std::dynamic_pointer_cast<TrvRolePage>(nav->topViewController());
    ASSERT_NE(rolePage, nullptr);
    EXPECT_EQ(rolePage->roleId, last);
    driver.goBack();
    driver.advance(1);
}

TEST_F(TopRecommendViewControllerTest, SignedOutListFollowsThroughTheLoginScreen) {
    signOut();
    auto page = loaded(1);
    // Signed out, the page is in mode 2, a list of roles to follow with an explanatory label as
    // its header.
    EXPECT_EQ(page->currentRecommendType(), 2u);
    EXPECT_EQ(rowIds(*page).size(), 5);
    auto header = std::dynamic_pointer_cast<ExtensionUILabel>(page->tableView()->tableHeaderView());
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->text(), QStringLiteral("您还没有关注的角色，推荐关注"));
    const auto form = server.requests(kRolesPath).first().form();
    // The signed-out role request carries no user id. It asks page 1, 30 per page, with sort 0.
    EXPECT_FALSE(form.contains("userid"));
    EXPECT_EQ(form.value("sort"), QStringLiteral("0"));
    EXPECT_EQ(form.value("str_num"), QStringLiteral("1"));
    EXPECT_EQ(form.value("str_size"), QStringLiteral("30"));
    saveTestImage(driver.screenshot(), QStringLiteral("recommend-signed-out.png"));

    UITableView& table = *page->tableView();
    auto row = std::dynamic_pointer_cast<RecommendRoleCell>(table.cellForRowAtIndexPath(IndexPath(0, 0)));
    ASSERT_NE(row, nullptr);
    // Both outcomes go through the login screen that a tap on follow presents. The test calls the
    // screen's success block itself with the chosen outcome.
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        server.clearRequests();
        driver.tapView(*row->attentionButton());
        driver.advance(1);
        auto login = std::dynamic_pointer_cast<ThreerdLoginViewController>(nav->presentedViewController());
        ASSERT_NE(login, nullptr);
        // Signs in before the success block runs, so the follow that follows it carries userid
        // 2001.
        if (kind == 1) signIn();
        login->loginSuccessBlock()(login, LoginOutcome(kind));
        driver.advance(0.1);
        // Outcome 0 only shows a toast and sends no follow.
        if (kind == 0) {
            EXPECT_TRUE(trvToasts(*window).contains(QStringLiteral("匿名登录不能关注")));
            login->dismiss(false);
            driver.advance(1);
            EXPECT_EQ(server.requestCount(), 0);
        } else {
            ASSERT_TRUE(settleRequests(1));
            const auto follow = server.requests(kFollowPath).first().form();
            // The first row is r20, the first of the default signed-out roles.
            EXPECT_EQ(follow.value("virtualroleid"), QStringLiteral("r20"));
            EXPECT_EQ(follow.value("userid"), QStringLiteral("2001"));
            EXPECT_EQ(follow.value("state"), QStringLiteral("true"));
        }
        driver.advance(2);
    }

    // A transport failure keeps the list and tells the user.
    scripted.queue(kRolesPath, LoopbackServer::Reply::close());
    // The follow above signed the user in, so the test signs out again to keep the pull in mode 2.
    signOut();
    server.clearRequests();
    pullDown(table);
    ASSERT_TRUE(settleRequests(1));
    // A closed connection keeps the five rows and shows the network toast.
    EXPECT_TRUE(trvToasts(*window).contains(QStringLiteral("网络连接中断")));
    EXPECT_EQ(rowIds(*page).size(), 5);
}

TEST_F(TopRecommendViewControllerTest, ALoginMessageSwitchesTheModeAndPullsAtPointThree) {
    for (bool toSignedIn : {true, false}) {
        SCOPED_TRACE(toSignedIn);
        if (toSignedIn)
            signOut();
        else
            signIn();
        // Starts in the opposite state, so the login message really switches the mode.
        auto page = loaded(toSignedIn ? 1 : 2);
        ASSERT_FALSE(rowIds(*page).isEmpty());
        if (toSignedIn)
            signIn();
        else
            signOut();
        const qsizetype pool = page->recommentAttentionRoles().size();
        server.clearRequests();
        login_state::post(toSignedIn ? login_state::Change::LoggedIn : login_state::Change::LoggedOut);
        // The message clears the rows and sets the mode at once. In signed-in mode the header is
        // removed.
        EXPECT_TRUE(rowIds(*page).isEmpty());
        EXPECT_EQ(page->currentRecommendType(), toSignedIn ? 1u : 2u);
        if (toSignedIn) {
            EXPECT_EQ(page->tableView()->tableHeaderView(), nullptr);
        }
        EXPECT_EQ(page->recommentAttentionRoles().size(), pool);  // the pool survives
        // No request yet after 0.25 s. The reload is delayed, and the extra second lets it start.
        driver.advance(0.25);
        EXPECT_EQ(server.requestCount(), 0);
        driver.advance(1);
        // Signed in, the pool (never loaded in the signed-out mode) comes first.
        ASSERT_TRUE(settleRequests(toSignedIn ? 2 : 1));
        driver.advance(1);
        EXPECT_FALSE(rowIds(*page).isEmpty());
    }
}

TEST_F(TopRecommendViewControllerTest, PraiseMarksFirstThenToastsTheOutcome) {
    // Every item is kind 3. The three first rows are answer cells with a praise button for answers
    // a1 to a3.
    scripted.queue(kFeedPath, LoopbackServer::Reply::json(trvBody("data", trvItems(3, 3))));
    auto page = loaded();
    UITableView& table = *page->tableView();
    const struct {
        const char* name;
        std::optional<LoopbackServer::Reply> reply;
        QString toast;
    } cases[] = {
        {"success", std::nullopt, QStringLiteral("和路飞亲密度+1，每天最多15")},
        {"refused", LoopbackServer::Reply::json(trvBody(nullptr, {}, QStringLiteral("100001"))),
         QStringLiteral("今天已经赞过了")},
        {"transport", LoopbackServer::Reply::close(), QString()},
    };
    // Each case praises a different row, so the earlier praises do not get in the way.
    int section = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.reply) scripted.queue(kPraisePath, *c.reply);
        auto row = std::dynamic_pointer_cast<RecommentAnswerCell>(
            table.cellForRowAtIndexPath(IndexPath(section, 0)));
        ASSERT_NE(row, nullptr);
        const QString answerId = QStringLiteral("a%1").arg(section + 1);
        server.clearRequests();
        driver.tapView(*row->praiseButton());
        driver.advance(0.6);  // the press pulse, then the praise
        // The answer goes into the praise cache before any reply arrives, whatever the outcome.
        // The cache size grows by one per case.
        EXPECT_EQ(HomeCacheTool::xilis().size(), section + 1);
        // The transport case expects no particular toast, so it only waits for the replies to be
        // handled.
        if (c.toast.isEmpty())
            letRepliesIn();
        else
            ASSERT_TRUE(settleUntil([&] { return trvToasts(*window).contains(c.toast); }));
        EXPECT_EQ(server.requests(kPraisePath).first().form().value("aid"), answerId);
        if (!c.toast.isEmpty()) {
            // After a success or a refusal the button is drawn selected.
            EXPECT_TRUE(row->praiseButton()->isSelected());
        }
        driver.advance(2);
        ++section;
    }

    // A praised row only says so.
    auto praised =
        std::dynamic_pointer_cast<RecommentAnswerCell>(table.cellForRowAtIndexPath(IndexPath(0, 0)));
    ASSERT_TRUE(praised->praiseButton()->isSelected());
    server.clearRequests();
    // An answer already in the cache gets the "已点赞" toast and sends nothing.
    driver.tapView(*praised->praiseButton());
    driver.advance(0.1);
    EXPECT_TRUE(trvToasts(*window).contains(QStringLiteral("已点赞")));
    driver.advance(1);
    EXPECT_EQ(server.requestCount(), 0);
}

// Two quick taps praise once: the second lands in the first one's pulse, a
// third while the praise is on its way (the row is drawn praised only when
// the reply is in). A second praise of a marked answer, as another row of it
// would ask, is refused by the page.
TEST_F(TopRecommendViewControllerTest, AQuickDoubleTapPraisesOnce) {
    scripted.queue(kFeedPath, LoopbackServer::Reply::json(trvBody("data", trvItems(3, 3))));
    auto page = loaded();
    UITableView& table = *page->tableView();
    auto row = std::dynamic_pointer_cast<RecommentAnswerCell>(table.cellForRowAtIndexPath(IndexPath(0, 0)));
    ASSERT_NE(row, nullptr);
    auto held = LoopbackServer::Reply::json(trvBody(nullptr, {}));
    // The gate keeps this reply back until release("praise"), so the test can act while the praise
    // is pending.
    held.gate = QStringLiteral("praise");
    scripted.queue(kPraisePath, held);
    server.clearRequests();

    driver.tapView(*row->praiseButton());
    // The second tap lands 0.06 s into the first tap's press pulse and is absorbed by it.
    driver.advance(0.06);
    driver.tapView(*row->praiseButton());
    EXPECT_FALSE(trvToasts(*window).contains(QStringLiteral("已点赞"))) << "the pulse answers the tap";
    driver.advance(0.6);
    ASSERT_TRUE(waitUntil([&] {
        processPendingEvents();
        return server.requests(kPraisePath).size() == 1;
    }));
    ASSERT_FALSE(row->praiseButton()->isSelected()) << "the reply is still on its way";
    // The answer is already in the cache, so this third tap is refused with a toast although the
    // reply is still on its way.
    driver.tapView(*row->praiseButton());
    EXPECT_TRUE(trvToasts(*window).contains(QStringLiteral("已点赞")));
    driver.advance(1);

    // Letting the held reply through brings the success toast and the selected button.
    server.release(QStringLiteral("praise"));
    ASSERT_TRUE(settleUntil(
        [&] { return trvToasts(*window).contains(QStringLiteral("和路飞亲密度+1，每天最多15")); }));
    EXPECT_TRUE(row->praiseButton()->isSelected());
    driver.advance(2);
    EXPECT_EQ(server.requests(kPraisePath).size(), 1);
    ASSERT_EQ(HomeCacheTool::xilis().size(), 1);
    EXPECT_EQ(HomeCacheTool::xilis().first()->id, QStringLiteral("a1"));

    // The page's own praise of the marked answer: told, not sent.
    ASSERT_TRUE(row->praiseBlock());
    // Calls the row's praise block directly, as another row showing the same answer would,
    // bypassing the button.
    row->praiseBlock()(*row);
    letRepliesIn();
    EXPECT_TRUE(trvToasts(*window).contains(QStringLiteral("已点赞")));
    EXPECT_EQ(server.requests(kPraisePath).size(), 1);
}

TEST_F(TopRecommendViewControllerTest, AQuestionRowTapMarksItReadAndOpensTheQuestion) {
    auto page = loaded();
    UITableView& table = *page->tableView();
    auto row = std::dynamic_pointer_cast<RecommentQuestionCell>(table.cellForRowAtIndexPath(IndexPath(0, 0)));
    ASSERT_NE(row, nullptr);
    // Tapping the question text marks q1 read and opens a question page.
    driver.tapView(*row->contentLabel());
    EXPECT_TRUE(HomeCacheTool::isReadWithId(QStringLiteral("q1")));
    ASSERT_EQ(QuestionPageDouble::made().size(), 1u);
    auto opened = QuestionPageDouble::made().front().lock();
    ASSERT_NE(opened, nullptr);
    // The opened page receives the question's id and text, plus a parameter holding the user id
    // and the item's questionType as its typeId.
    EXPECT_EQ(opened->question->questionId(), QStringLiteral("q1"));
    EXPECT_EQ(opened->question->questionContent(), QStringLiteral("第1个问题：你最想去哪里冒险？"));
    EXPECT_EQ(opened->param->qid, QStringLiteral("q1"));
    EXPECT_EQ(opened->param->userid, QStringLiteral("2001"));
    EXPECT_EQ(opened->param->typeId, QStringLiteral("1"));
    driver.advance(1);
    driver.goBack();
    driver.advance(1);
    // Role rows open nothing on selection.
    QuestionPageDouble::made().clear();
    table.scrollToRowAtIndexPath(IndexPath(5, 0), UITableViewScrollPosition::middle, false);
    driver.settle();
    auto roleRow = table.cellForRowAtIndexPath(IndexPath(5, 0));
    ASSERT_NE(roleRow, nullptr);
    // The cast is unchecked; the row at section 5 is taken to be an inserted role. Tapping its
    // name opens nothing and leaves the page on top.
    driver.tapView(*static_cast<RecommendRoleCell&>(*roleRow).roleNameLabel());
    driver.advance(1);
    EXPECT_TRUE(QuestionPageDouble::made().empty());
    EXPECT_EQ(nav->topViewController(), page);
    saveTestImage(driver.screenshot(), QStringLiteral("recommend-signed-in.png"));
}

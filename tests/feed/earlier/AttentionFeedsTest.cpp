/*
 * Drives the three attention feed screens (general, followed users, followed roles) end to end
 * against a loopback server and checks which kind of list each one loads, what it asks the server
 * for, and how it reacts to logins, taps, failures and paging. The fixture serves the activity
 * path from a handler that first drains a FIFO of queued replies and then picks roles or activity
 * by `dynamicServes`. Tests build a screen with `make`, show it through `loaded`, and wait on
 * `settleRequests` before asserting. Cases that need a fresh state reset the account and login
 * switch themselves, because earlier iterations leave them changed.
 */
#include "api/client/SystemNetWorkTools.h"
#include "api/records/DynamicModel.h"
#include "api/records/RoleModel.h"
#include "api/records/UserModel.h"
#include "feed/FeedRegistration.h"
#include "feed/earlier/AttentionOtherUserDynamicViewController.h"
#include "feed/earlier/AttentionVirtualRoleDynamicViewController.h"
#include "feed/earlier/DynamicViewController.h"
#include "feed/earlier/cells/LoginDynamicCell.h"
#include "feed/earlier/cells/LogoutDynamicCell.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "shell/contracts/AttentionAnswerRow.h"
#include "shell/contracts/VirtualRoleInfoScreen.h"
#include "shell/screens/ThreerdLoginViewController.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/LoginState.h"
#include "shell/stores/ShellStores.h"
#include "shell/stores/UserAccountTool.h"
#include "tests/feed/FeedServerSupport.h"
#include "tests/feed/FeedTestSupport.h"
#include "tests/shell/ListScreenTestSupport.h"
#include "tests/support/TestOutput.h"
#include "widgets/ExtensionUILabel.h"
#include "widgets/Palette.h"

#include <atomic>

using namespace feed_test;

namespace {

const QString kAfDynamicPath = QStringLiteral("v163/question/dynamicList.htm");
const QString kAfOtherUserPath = QStringLiteral("attention/list.htm");
const QString kAfFollowPath = QStringLiteral("virtualrole/attentionVirtualRole.htm");

// Selects which of the three screens `make` builds; `afFeedName` turns it into the label used in
// SCOPED_TRACE.
enum class AfFeed { general, users, roles };
const char* afFeedName(AfFeed feed) {
    return feed == AfFeed::general ? "general" : feed == AfFeed::users ? "users" : "roles";
}

// Builds record "dN"; `focus` is true only for even n, and the answer text is added only when
// asked.
QJsonObject afActivity(int n, bool withAnswer = false) {
    QJsonObject d = questionJson(QStringLiteral("d%1").arg(n), 4, 0, n % 2 ? 2 : 0);
    d.insert("user_name", QStringLiteral("关注的人%1").arg(n));
    d.insert("focus", n % 2 == 0);
    if (withAnswer) d.insert("answerGroup", QStringLiteral("鸣人#$#我绝对不会放弃的，这就是我的忍道！"));
    return d;
}

// Records first to first+count-1; answers are only requested for odd indexes, so afActivities(1,
// 6, true) gives answers to d1, d3 and d5 only.
QJsonArray afActivities(int first, int count, bool withAnswers = false) {
    QJsonArray a;
    for (int i = first; i < first + count; ++i) a.append(afActivity(i, withAnswers && i % 2));
    return a;
}

// Roles r1..r<count>; `rolenum` is 10 + i as a string, so r1 carries "11". The follow and
// role-page tests expect r1 and its name in the first row.
QJsonArray afRoles(int count) {
    QJsonArray a;
    for (int i = 1; i <= count; ++i)
        a.append(QJsonObject{{"id", QStringLiteral("r%1").arg(i)},
                             {"rolename", QStringLiteral("角色%1").arg(i)},
                             {"photourl", QStringLiteral("http://img.test/r%1.png").arg(i)},
                             {"rolenum", QString::number(10 + i)}});
    return a;
}

// Records stored in the cache before a screen is made, so they can be told apart from served
// records ("d" ids).
std::shared_ptr<DynamicModel> afCached(const QString& id) {
    auto d = std::make_shared<DynamicModel>();
    d->id = id;
    d->title = QStringLiteral("路飞");
    d->question = QStringLiteral("缓存里的问题");
    return d;
}

// The role page as the feeds see it.
class AfRolePage : public UIViewController, public VirtualRoleInfoScreen {
public:
    // Constructor is protected, so instances come only from `create` as shared pointers; SetUp
    // registers this class under the role page's name.
    static std::shared_ptr<AfRolePage> create() { return std::shared_ptr<AfRolePage>(new AfRolePage()); }
    // Keeps the id and name the feed passes in, so the role-row test can read back which role was
    // opened.
    void setVirtualRoleId(const QString& id) override { roleId = id; }
    void setVirtualRoleName(const QString& name) override { roleName = name; }
    QString roleId, roleName;

protected:
    AfRolePage() = default;
};

// A followed user's answer row as the social folder would register it.
class AfAnswerRow : public UITableViewCell, public AttentionAnswerRow {
public:
    static std::shared_ptr<AfAnswerRow> create() {
        auto row = std::shared_ptr<AfAnswerRow>(new AfAnswerRow());
        // The fixed 60-point content height is what the answer-row test reads back as a 61-point
        // row.
        row->contentView()->makeConstraints([](ConstraintMaker& m) { m.height().equalTo(60); });
        return row;
    }
    const std::shared_ptr<DynamicModel>& dynamic() const override { return dynamic_; }
    // Counts every fill in `fills`; a null record leaves the label empty.
    void setDynamic(const std::shared_ptr<DynamicModel>& d) override {
        dynamic_ = d;
        ++fills;
        textLabel()->setText(d ? d->answerGroup : QString());
    }
    int fills = 0;

protected:
    // Built with the registered nib name, so the feed can find it under that name.
    AfAnswerRow() : UITableViewCell(UITableViewCellStyle::defaultStyle, AttentionAnswerRow::nibName()) {}

private:
    std::shared_ptr<DynamicModel> dynamic_;
};

class AttentionFeedsTest : public ListScreenTest {
protected:
    void SetUp() override {
        // The base fixture runs first; the stores, feed types and screen doubles all register on
        // top of it.
        ListScreenTest::SetUp();
        installShellStores();
        registerFeedTypes();
        registerType<QuestionPageDouble, UIViewController>("QuestionDetailViewController",
                                                           "UIViewController");
        registerType<AfRolePage, UIViewController>("VirtualRoleInfoViewController", "UIViewController");
        // Question pages are made by default; `made` is cleared so each test counts only its own
        // pushes.
        QuestionPageDouble::available() = true;
        QuestionPageDouble::made().clear();
        // By default the answer-row nib yields no views, so followed users' answers fall back to
        // the ordinary row unless a test registers one.
        UINib::registerNib(AttentionAnswerRow::nibName(),
                           [] { return std::vector<std::shared_ptr<UIView>>{}; });
        // Every test starts signed in as 2001 with thirty records on a single page, and every
        // follow request gets a reply with no data.
        signIn();
        serveActivity(afActivities(1, 30), 1);
        scripted.setDefault(kAfFollowPath, LoopbackServer::Reply::json(replyBody(nullptr)));
    }
    void TearDown() override {
        QuestionPageDouble::available() = true;
        ListScreenTest::TearDown();
    }

    void serveActivity(const QJsonArray& data, qint64 pages) {
        // The same path answers both kinds: activity for an account, roles without.
        const QJsonArray roles = afRoles(6);
        // The other-user path always answers with activity; the activity path gets the handler
        // below.
        scripted.setDefault(kAfOtherUserPath, LoopbackServer::Reply::json(replyBody(&data, 30, pages)));
        activity = LoopbackServer::Reply::json(replyBody(&data, 30, pages));
        roleList = LoopbackServer::Reply::json(replyBody(&roles, 30, 1));
        // The handler runs whenever the server answers, so the queue is read under `queueMutex`
        // and the mode is atomic. A queued reply always wins; mode 0 falls back to checking
        // whether the request carried a `userid`.
        server.setHandler(kAfDynamicPath, [this](const LoopbackServer::Request& request) {
            std::lock_guard<std::mutex> lock(queueMutex);
            if (!queued.empty()) {
                auto reply = queued.front();
                queued.pop_front();
                return reply;
            }
            const int mode = dynamicServes.load();
            if (mode != 0) return mode == 1 ? roleList : activity;
            return request.form().value("userid").isEmpty() ? roleList : activity;
        });
    }
    // Queued replies are served once each, oldest first, ahead of the mode.
    void queueDynamic(const LoopbackServer::Reply& reply) {
        std::lock_guard<std::mutex> lock(queueMutex);
        queued.push_back(reply);
    }

    static void signIn(const QString& id = QStringLiteral("2001")) {
        auto user = std::make_shared<UserModel>();
        user->userid = id;
        UserAccountTool::saveUserAccount(user);
    }
    // Logins are required and nobody is signed in.
    static void signOut() {
        // Turns the login switch on and removes the account; per the kind table, the general and
        // users screens then show kind 1.
        HomeCacheTool::SaveOpenAuthenticState(true);
        UserAccountTool::clearAccount();
    }

    // The return after the switch is only reached for a value outside the enum.
    static std::shared_ptr<AttentionFeedViewController> make(AfFeed feed) {
        switch (feed) {
            case AfFeed::general:
                return DynamicViewController::create();
            case AfFeed::users:
                return AttentionOtherUserDynamicViewController::create();
            case AfFeed::roles:
                return AttentionVirtualRoleDynamicViewController::create();
        }
        return nullptr;
    }
    // Gives the path a load of this kind should hit. An empty result means no request: the users
    // screen loads nothing for kind 1.
    static QString path(AfFeed feed, quint64 kind) {
        if (feed == AfFeed::users) return kind == 0 ? kAfOtherUserPath : QString();
        return kAfDynamicPath;
    }

    // Clears the log before showing, so `requests` counts only this screen's loads. Passing 0 only
    // waits for the pulls to close.
    std::shared_ptr<AttentionFeedViewController> loaded(AfFeed feed, qsizetype requests = 1) {
        server.clearRequests();
        page = show(make(feed));
        EXPECT_TRUE(settleRequests(requests));
        driver.advance(1);
        return page;
    }
    // Waits until at least `count` requests have been made and the screen's pull indicators are
    // closed, so rows are in place before any assertion.
    bool settleRequests(qsizetype count) {
        return settleWhen(
            [&] { return server.requestCount() >= count && page && pullsClosed(*page->tableView()); });
    }

    // Rows measured as they come in change the end: scroll there until it stays.
    void pullUpAtEnd(UITableView& table) {
        // Four scrolls to the bottom with settling in between, then an upward drag that starts the
        // pull-up load.
        for (int i = 0; i < 4; ++i) {
            table.setContentOffset(table.maxContentOffset());
            driver.settle();
        }
        dragVertically(550, -300);
    }
    // Lists each record's id, prefixing roles with "role:"; a record of neither type is skipped.
    static QStringList ids(AttentionFeedViewController& feed) {
        QStringList out;
        for (const auto& r : feed.dynamics()) {
            if (auto d = std::dynamic_pointer_cast<DynamicModel>(r)) out << d->id;
            if (auto role = std::dynamic_pointer_cast<RoleModel>(r)) out << "role:" + role->id;
        }
        return out;
    }
    static std::shared_ptr<UITableViewCell> rowAt(AttentionFeedViewController& feed, qint64 section) {
        return feed.tableView()->cellForRowAtIndexPath(IndexPath(section, 0));
    }
    // The row the screen makes for a section, shown or not.
    static std::shared_ptr<UITableViewCell> madeRow(AttentionFeedViewController& feed, qint64 section) {
        // Calls the screen's data source directly, so rows below the visible area can be checked
        // too.
        return feed.cellForRowAtIndexPath(*feed.tableView(), IndexPath(section, 0));
    }

    // Default and queued replies for paths other than the activity path.
    ScriptedPaths scripted{server};
    FakeImages images;
    std::shared_ptr<AttentionFeedViewController> page;
    std::mutex queueMutex;
    std::deque<LoopbackServer::Reply> queued;
    // What "v163/question/dynamicList.htm" answers: 0 roles without an
    // account and activity with one, 1 roles, 2 activity.
    std::atomic<int> dynamicServes{0};
    // Placeholders until `serveActivity` fills both replies.
    LoopbackServer::Reply activity = LoopbackServer::Reply::json("{}");
    LoopbackServer::Reply roleList = LoopbackServer::Reply::json("{}");
};

}  // namespace

TEST_F(AttentionFeedsTest, TheKindFollowsTheLoginAndTheSwitchOnEachScreen) {
    // Expected kind per screen for each combination of login switch and account; only the switch
    // on with nobody signed in moves the general and users screens to kind 1.
    const struct {
        const char* state;
        bool switchOn, account;
        quint64 general, users, roles;
    } cases[] = {
        {"switch off, nobody", false, false, 0, 0, 1},
        {"switch off, signed in", false, true, 0, 0, 1},
        {"switch on, nobody", true, false, 1, 1, 1},
        {"switch on, signed in", true, true, 0, 0, 0},
    };
    for (const auto& c : cases) {
        for (AfFeed feed : {AfFeed::general, AfFeed::users, AfFeed::roles}) {
            SCOPED_TRACE(std::string(c.state) + " " + afFeedName(feed));
            UserAccountTool::clearAccount();
            if (c.account) signIn();
            HomeCacheTool::SaveOpenAuthenticState(c.switchOn);
            const quint64 kind = feed == AfFeed::general ? c.general
                                 : feed == AfFeed::users ? c.users
                                                         : c.roles;
            const QString expected = path(feed, kind);
            // Forces the reply to match the expected kind, so the check below doesn't depend on
            // the `userid` fallback.
            dynamicServes = kind == 1 ? 1 : 2;
            auto shown = loaded(feed, expected.isEmpty() ? 0 : 1);
            EXPECT_EQ(shown->currentDynamicType(), kind);
            if (expected.isEmpty()) {
                EXPECT_EQ(server.requestCount(), 0);
                continue;
            }
            ASSERT_EQ(server.requests(expected).size(), 1);
            const auto form = server.requests(expected).first().form();
            // The users screen sends its account as "userId", the other two as "userid"; with
            // nobody signed in it must be empty.
            EXPECT_EQ(form.value(feed == AfFeed::users ? "userId" : "userid"),
                      c.account ? QStringLiteral("2001") : QString());
            if (feed != AfFeed::users) {
                EXPECT_EQ(form.value("sort"), QStringLiteral("0"));
            }
            EXPECT_EQ(form.value("str_num"), QStringLiteral("1"));
            const QStringList shownIds = ids(*shown);
            ASSERT_FALSE(shownIds.isEmpty());
            EXPECT_EQ(shownIds.first().startsWith("role:"), kind == 1);
            // The role list alone has the recommendation header.
            auto header = std::dynamic_pointer_cast<ExtensionUILabel>(shown->tableView()->tableHeaderView());
            EXPECT_EQ(header != nullptr, kind == 1);
        }
    }
}

TEST_F(AttentionFeedsTest, EachLoadCarriesTheAccountSignedInThen) {
    for (AfFeed feed : {AfFeed::general, AfFeed::users, AfFeed::roles}) {
        SCOPED_TRACE(afFeedName(feed));
        signIn();
        HomeCacheTool::SaveOpenAuthenticState(true);
        auto shown = loaded(feed);
        // Switching account without posting a login message shows that the refresh reads the
        // account when it loads, not when the screen was made.
        signIn(QStringLiteral("3003"));  // another account, no login message
        server.clearRequests();
        pullDown(*shown->tableView());
        ASSERT_TRUE(settleRequests(1));
        const QString key = feed == AfFeed::users ? "userId" : "userid";
        EXPECT_EQ(server.requests().first().form().value(key), QStringLiteral("3003"));
    }
}

TEST_F(AttentionFeedsTest, CachedRowsShowFirstAndOnlyShortListsAreStored) {
    const struct {
        AfFeed feed;
        QString key;
    } cases[] = {{AfFeed::general, "AttentionQuestionKey"},
                 {AfFeed::users, "AttentionOtherUserQuestionKey"},
                 {AfFeed::roles, "AttentionVirtualRoleQuestionKey"}};
    HomeCacheTool::SaveOpenAuthenticState(true);
    // Three pages, so a pull-up can load page two ("str_num" 2) and the list grows to sixty.
    serveActivity(afActivities(1, 30), 3);
    for (const auto& c : cases) {
        SCOPED_TRACE(afFeedName(c.feed));
        HomeCacheTool::SaveQuestions({afCached("c1"), afCached("c2")}, c.key);
        server.clearRequests();
        page = make(c.feed);
        // The cached records must appear as soon as the screen exists, before it is shown or any
        // reply arrives.
        EXPECT_EQ(ids(*page), (QStringList{"c1", "c2"}));  // at once, before any reply
        show(page);
        ASSERT_TRUE(settleRequests(1));
        ASSERT_EQ(ids(*page).size(), 30);
        EXPECT_EQ(ids(*page).first(), QStringLiteral("d1"));
        // The thirty served records replace the two cached ones, stored as activity records.
        EXPECT_EQ(HomeCacheTool::questionsWithCategoryName(c.key).size(), 30);
        EXPECT_TRUE(
            std::dynamic_pointer_cast<DynamicModel>(HomeCacheTool::questionsWithCategoryName(c.key).first()));

        // Sixty rows are not stored: the cache keeps the thirty.
        server.clearRequests();
        pullUpAtEnd(*page->tableView());
        ASSERT_TRUE(settleRequests(1));
        EXPECT_EQ(server.requests().first().form().value("str_num"), QStringLiteral("2"));
        EXPECT_EQ(ids(*page).size(), 60);
        EXPECT_EQ(HomeCacheTool::questionsWithCategoryName(c.key).size(), 30);
        // Lets this screen's indicators and toasts finish before the next case builds a new
        // screen.
        driver.advance(2);
    }
}

TEST_F(AttentionFeedsTest, SignedOutTheFollowedUsersScreenOnlySaysSo) {
    signOut();
    // Nothing is requested, so `loaded` waits for no request.
    auto shown = loaded(AfFeed::users, 0);
    driver.advance(2);
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_TRUE(ids(*shown).isEmpty());
    auto header = std::dynamic_pointer_cast<UILabel>(shown->tableView()->tableHeaderView());
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->text(), QStringLiteral("登陆后可查看关注的用户状态"));
    // The notice is a 30-point header, the separators are hidden and the pull indicator isn't left
    // spinning.
    EXPECT_EQ(header->frame().height(), 30);
    EXPECT_NE(shown->tableView()->tableFooterView(), nullptr);
    EXPECT_EQ(shown->tableView()->separatorStyle(), UITableViewCellSeparatorStyle::none);
    EXPECT_FALSE(UIScrollViewPullwick::header(*shown->tableView())->isRefreshing());
}

TEST_F(AttentionFeedsTest, FollowingARoleSendsAtOnceOrAfterAPlatformLogin) {
    for (AfFeed feed : {AfFeed::general, AfFeed::roles}) {
        SCOPED_TRACE(afFeedName(feed));
        // Signed in with the switch off, the roles screen lists roles.
        UserAccountTool::clearAccount();
        signIn();
        HomeCacheTool::SaveOpenAuthenticState(false);
        // For the general screen, `signOut` turns the switch on with nobody signed in, so that
        // screen also lists roles (kind 1).
        if (feed == AfFeed::general) signOut();
        dynamicServes = 1;
        auto shown = loaded(feed);
        auto row = std::dynamic_pointer_cast<LogoutDynamicCell>(rowAt(*shown, 0));
        ASSERT_NE(row, nullptr);

        if (feed == AfFeed::roles) {
            server.clearRequests();
            // On the roles screen the account is already there, so the follow request goes out at
            // once with the account, role r1 and state "true".
            driver.tapView(*row->attentionButton());
            ASSERT_TRUE(awaitAnswered(kAfFollowPath, 1));
            const auto form = server.requests(kAfFollowPath).first().form();
            EXPECT_EQ(form.value("userid"), QStringLiteral("2001"));
            EXPECT_EQ(form.value("virtualroleid"), QStringLiteral("r1"));
            EXPECT_EQ(form.value("state"), QStringLiteral("true"));
            // The follow reply from SetUp carries no data, and the button keeps its unfollowed
            // title and state while the six roles stay listed.
            EXPECT_EQ(row->attentionButton()->titleForState(UIControlState::normal), QStringLiteral("+关注"));
            EXPECT_FALSE(row->attentionButton()->isSelected());
            EXPECT_EQ(ids(*shown).size(), 6);

            // The picture opens the role's page.
            driver.tapView(*row->letfHeaderImageView());
            driver.advance(1);
            auto rolePage = std::dynamic_pointer_cast<AfRolePage>(nav->topViewController());
            ASSERT_NE(rolePage, nullptr);
            EXPECT_EQ(rolePage->roleId, QStringLiteral("r1"));
            EXPECT_EQ(rolePage->roleName, QStringLiteral("角色1"));
            // The login flow below applies only to the general screen.
            continue;
        }
        // Outcome 0 and outcome 1 are each passed to the login screen's success block; the account
        // is set before outcome 1 so the follow can carry it.
        for (int kind : {0, 1}) {
            SCOPED_TRACE(kind);
            server.clearRequests();
            driver.tapView(*row->attentionButton());
            driver.advance(1);
            auto login =
                std::dynamic_pointer_cast<ThreerdLoginViewController>(nav->presentedViewController());
            ASSERT_NE(login, nullptr);
            EXPECT_EQ(login->tipsText(), QStringLiteral("登录后可进行关注"));
            EXPECT_FALSE(login->showAnonymous());
            if (kind == 1) signIn();
            login->loginSuccessBlock()(login, LoginOutcome(kind));
            driver.advance(0.1);
            if (kind == 0) {
                // Outcome 0 is refused with a toast, the login screen stays up and must be
                // dismissed by hand, and no follow is sent.
                EXPECT_TRUE(windowToasts().contains(QStringLiteral("匿名登录不能关注")));
                EXPECT_EQ(nav->presentedViewController(), login);  // left up
                login->dismiss(false);
                driver.advance(1);
                EXPECT_EQ(server.requestCount(), 0);
            } else {
                // Outcome 1 sends the follow as 2001 and the login screen closes itself.
                ASSERT_TRUE(awaitAnswered(kAfFollowPath, 1));
                EXPECT_EQ(server.requests(kAfFollowPath).first().form().value("userid"),
                          QStringLiteral("2001"));
                driver.advance(1);
                EXPECT_EQ(nav->presentedViewController(), nullptr);
            }
            driver.advance(2);
        }
        // The general screen's pictures open nothing.
        driver.tapView(*row->letfHeaderImageView());
        driver.advance(1);
        EXPECT_EQ(nav->topViewController(), shown);
    }
}

TEST_F(AttentionFeedsTest, ALoginMessageEmptiesTheListAndLoadsTheOtherKind) {
    for (bool toSignedIn : {true, false}) {
        SCOPED_TRACE(toSignedIn);
        // The comma expression turns the switch on before signing in. Each branch starts in the
        // opposite state to the message posted below.
        toSignedIn ? signOut() : (HomeCacheTool::SaveOpenAuthenticState(true), signIn());
        auto shown = loaded(AfFeed::general);
        ASSERT_FALSE(ids(*shown).isEmpty());
        toSignedIn ? signIn() : signOut();
        server.clearRequests();
        login_state::post(toSignedIn ? login_state::Change::LoggedIn : login_state::Change::LoggedOut);
        // Checked right after posting, before any reply: the list and its sections are emptied at
        // once.
        EXPECT_TRUE(ids(*shown).isEmpty());
        EXPECT_EQ(shown->tableView()->numberOfSections(), 0);
        ASSERT_TRUE(settleRequests(1));
        // A login moves the general screen to activity (kind 0), a logout to roles (kind 1).
        EXPECT_EQ(shown->currentDynamicType(), toSignedIn ? 0u : 1u);
        EXPECT_EQ(ids(*shown).first().startsWith("role:"), !toSignedIn);
    }
}

TEST_F(AttentionFeedsTest, TheLoginSwitchTurningOnEmptiesRecordsOfTheOtherKind) {
    HomeCacheTool::SaveOpenAuthenticState(false);
    dynamicServes = 1;
    auto shown = loaded(AfFeed::roles);
    ASSERT_EQ(ids(*shown).first(), QStringLiteral("role:r1"));
    dynamicServes = 2;
    // Only the switch changes, with no login message; the next pull-down must notice it by itself.
    HomeCacheTool::SaveOpenAuthenticState(true);  // no login message
    auto held = activity;
    // The gate makes the server hold this reply until it is released, so the screen can be checked
    // in the middle of the load.
    held.gate = QStringLiteral("activity");
    queueDynamic(held);
    server.clearRequests();
    pullDown(*shown->tableView());
    // At the load's start, before its reply: no role is left under activity rows.
    ASSERT_TRUE(waitUntil([&] { return server.heldCount(QStringLiteral("activity")) == 1; }));
    EXPECT_EQ(shown->tableView()->numberOfSections(), 0);
    server.release(QStringLiteral("activity"));
    ASSERT_TRUE(settleRequests(1));
    ASSERT_EQ(ids(*shown).size(), 30);
    // Activity rows use the login row type and drop the role recommendation header.
    EXPECT_NE(std::dynamic_pointer_cast<LoginDynamicCell>(rowAt(*shown, 0)), nullptr);
    EXPECT_EQ(shown->tableView()->tableHeaderView(), nullptr);
}

TEST_F(AttentionFeedsTest, ATappedRowTakesTheReadColourOnlyWhileItShowsTheSameRecord) {
    QuestionPageDouble::available() = false;  // the list stays on screen
    const struct {
        const char* name;
        AfFeed feed;
        bool replaced;  // the list reloaded with another record before the refill
    } cases[] = {{"refilled", AfFeed::roles, false},
                 {"replaced meanwhile", AfFeed::roles, true},
                 {"users refilled", AfFeed::users, false},
                 {"general reloads at once", AfFeed::general, false}};
    HomeCacheTool::SaveOpenAuthenticState(true);
    // Each case is served ids a hundred higher, so no case starts with records an earlier one
    // marked as read.
    int first = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        serveActivity(afActivities(first, 30), 1);  // records nobody has read
        first += 100;
        auto shown = loaded(c.feed);
        auto row = std::dynamic_pointer_cast<LoginDynamicCell>(rowAt(*shown, 0));
        ASSERT_NE(row, nullptr);
        const auto tapped = row->dynamicModel();
        ASSERT_FALSE(HomeCacheTool::isReadWithId(tapped->id));
        EXPECT_EQ(row->titleLabel()->textColor(), palette::text());
        driver.tapView(*row->titleLabel());
        // The read mark is set at the tap itself; only the colour waits.
        EXPECT_TRUE(HomeCacheTool::isReadWithId(tapped->id));
        auto fresh = std::make_shared<DynamicModel>(*tapped);
        fresh->id = QStringLiteral("other");
        if (c.replaced) {
            // Swapping the record and reloading before the refill gives the row a record that was
            // not tapped.
            shown->dynamics()[0] = fresh;
            shown->tableView()->reloadData();
        }
        if (c.feed == AfFeed::general) {
            driver.settle();
        } else {
            // Users and roles recolour after a delay: at 0.15 the row still has the plain colour
            // and by 0.25 the refill has run. The general screen recolours once the driver
            // settles.
            driver.advance(0.15);
            EXPECT_EQ(
                std::dynamic_pointer_cast<LoginDynamicCell>(rowAt(*shown, 0))->titleLabel()->textColor(),
                palette::text());
            driver.advance(0.1);
        }
        auto now = std::dynamic_pointer_cast<LoginDynamicCell>(rowAt(*shown, 0));
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now->dynamicModel(), c.replaced ? fresh : tapped);
        // Only a row still showing the tapped record turns pale; the swapped-in record keeps the
        // plain colour.
        EXPECT_EQ(now->titleLabel()->textColor(), c.replaced ? palette::text() : palette::paleText());
        if (c.feed == AfFeed::users) {
            EXPECT_TRUE(tapped->focus);
        }
        // The tap stamps the tapped record with its screen's kind: users 1, roles 2, general 0;
        // the users screen also marks it as followed.
        EXPECT_EQ(tapped->attentionDynamicType, c.feed == AfFeed::users   ? 1u
                                                : c.feed == AfFeed::roles ? 2u
                                                                          : 0u);
    }
}

TEST_F(AttentionFeedsTest, ATapOpensTheQuestionAsTheSignedInUser) {
    HomeCacheTool::SaveOpenAuthenticState(true);
    auto shown = loaded(AfFeed::general);
    auto row = rowAt(*shown, 0);
    ASSERT_NE(row, nullptr);
    driver.tapView(*row);
    driver.advance(1);
    ASSERT_EQ(QuestionPageDouble::made().size(), 1u);
    // `made` holds weak pointers, so the page must still be alive to be checked.
    auto question = QuestionPageDouble::made().front().lock();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->question->id, QStringLiteral("d1"));
    // The question page gets the signed-in account, the record's id and title, and type id "1".
    EXPECT_EQ(question->param->userid, QStringLiteral("2001"));
    EXPECT_EQ(question->param->qid, QStringLiteral("d1"));
    EXPECT_EQ(question->param->title, QStringLiteral("路飞"));
    EXPECT_EQ(question->param->typeId, QStringLiteral("1"));
}

TEST_F(AttentionFeedsTest, FailuresToastWhereTheScreenSaysSoAndKeepTheRows) {
    const struct {
        AfFeed feed;
        bool switchOn;  // signed in throughout
        quint64 kind;
        bool toast;
    } cases[] = {{AfFeed::general, true, 0, false},
                 {AfFeed::users, true, 0, true},
                 {AfFeed::roles, true, 0, false},
                 {AfFeed::roles, false, 1, true},
                 {AfFeed::general, true, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(afFeedName(c.feed)) + " kind " + std::to_string(c.kind));
        HomeCacheTool::SaveOpenAuthenticState(c.switchOn);
        // With the switch on and nobody signed in, the general screen lists roles; every other
        // case stays signed in.
        if (c.kind == 1 && c.feed == AfFeed::general) {
            signOut();
        } else {
            signIn();
        }
        dynamicServes = c.kind == 1 ? 1 : 2;
        auto shown = loaded(c.feed);
        const QStringList before = ids(*shown);
        ASSERT_FALSE(before.isEmpty());
        const QString p = path(c.feed, c.kind);
        driver.advance(3);  // earlier toasts gone

        // A reply that fails changes nothing and says nothing.
        const QJsonArray other = afActivities(90, 3);
        // The refused reply carries other records plus an extra code, so a screen that applied it
        // would show ids 90 to 92.
        auto refused = LoopbackServer::Reply::json(replyBody(&other, 30, 1, QStringLiteral("100001")));
        // Activity-path replies have to go through the handler's queue; the other-user path takes
        // scripted replies.
        if (p == kAfDynamicPath)
            queueDynamic(refused);
        else
            scripted.queue(p, refused);
        server.clearRequests();
        pullDown(*shown->tableView());
        ASSERT_TRUE(settleRequests(1));
        EXPECT_EQ(ids(*shown), before);
        EXPECT_TRUE(windowToasts().isEmpty());
        driver.advance(3);

        // No reply at all.
        if (p == kAfDynamicPath)
            queueDynamic(LoopbackServer::Reply::close());
        else
            scripted.queue(p, LoopbackServer::Reply::close());
        server.clearRequests();
        pullDown(*shown->tableView());
        ASSERT_TRUE(settleRequests(1));
        EXPECT_EQ(ids(*shown), before);
        EXPECT_EQ(windowToasts().contains(QStringLiteral("网络连接中断")), c.toast);
        // A failed refresh keeps the page count of the last load that succeeded.
        EXPECT_EQ(shown->nextPage(), 1);  // the page loaded last
        driver.advance(3);
        // Restores the account that the signed-out case removed.
        signIn();
    }
}

TEST_F(AttentionFeedsTest, PullingUpOnTheLastPageSaysSoAndAsksNothing) {
    for (AfFeed feed : {AfFeed::general, AfFeed::users, AfFeed::roles}) {
        SCOPED_TRACE(afFeedName(feed));
        HomeCacheTool::SaveOpenAuthenticState(true);
        auto shown = loaded(feed);
        // SetUp serves a single page, so every pull-up is past the last page. It is done twice,
        // with the toast waited out between tries, to show that a second try also asks nothing.
        for (int i = 0; i < 2; ++i) {
            server.clearRequests();
            pullUpAtEnd(*shown->tableView());
            driver.advance(0.3);
            EXPECT_EQ(server.requestCount(), 0);
            EXPECT_TRUE(windowToasts().contains(QStringLiteral("已到最后一页")));
            driver.advance(3);
        }
        EXPECT_EQ(ids(*shown).size(), 30);
    }
}

TEST_F(AttentionFeedsTest, FollowedUsersAnswersUseTheRegisteredAnswerRow) {
    // Six records; only d1, d3 and d5 carry an answer.
    serveActivity(afActivities(1, 6, true), 1);
    for (bool registered : {true, false}) {
        SCOPED_TRACE(registered);
        // With `registered` false the nib yields no views, so the screen must fall back to its own
        // row.
        UINib::registerNib(AttentionAnswerRow::nibName(), [registered] {
            return registered ? std::vector<std::shared_ptr<UIView>>{AfAnswerRow::create()}
                              : std::vector<std::shared_ptr<UIView>>{};
        });
        auto shown = loaded(AfFeed::users);
        // Records 1, 3 and 5 carry an answer.
        auto answer = std::dynamic_pointer_cast<AfAnswerRow>(rowAt(*shown, 0));
        EXPECT_EQ(answer != nullptr, registered);
        if (answer) {
            EXPECT_EQ(answer->dynamic()->id, QStringLiteral("d1"));
            EXPECT_EQ(answer->textLabel()->text(),
                      QStringLiteral("鸣人#$#我绝对不会放弃的，这就是我的忍道！"));
        } else {
            EXPECT_NE(std::dynamic_pointer_cast<LoginDynamicCell>(rowAt(*shown, 0)), nullptr);
        }
        // Row 1 (d2) has no answer and uses the login row whichever way the nib is registered.
        EXPECT_NE(std::dynamic_pointer_cast<LoginDynamicCell>(madeRow(*shown, 1)), nullptr);
        // The measuring row is cached under that key only when the answer row exists.
        EXPECT_TRUE(shown->cacheOffScreenCell().contains("AttentionOtherUserKey") == registered);
        if (registered) {
            EXPECT_EQ(shown->tableView()->rectForRowAtIndexPath(IndexPath(0, 0)).height(),
                      61);  // measured + 1
        }
        saveTestImage(driver.screenshot(), registered ? QStringLiteral("attention-users-answers.png")
                                                      : QStringLiteral("attention-users-no-answer-row.png"));
    }
}

TEST_F(AttentionFeedsTest, EachScreenRendersBothKinds) {
    const CGFloat width = UIScreen::mainScreen().bounds().width();
    for (AfFeed feed : {AfFeed::general, AfFeed::users, AfFeed::roles}) {
        for (quint64 kind : {0u, 1u}) {
            SCOPED_TRACE(std::string(afFeedName(feed)) + " kind " + std::to_string(kind));
            if (kind == 0) {
                HomeCacheTool::SaveOpenAuthenticState(true);
                signIn();
            } else {
                signOut();
            }
            // The users screen makes no request when signed out.
            auto shown = loaded(feed, feed == AfFeed::users && kind == 1 ? 0 : 1);
            driver.advance(2);
            const QImage shot = driver.screenshot();
            saveTestImage(shot, QStringLiteral("attention-%1-kind%2.png").arg(afFeedName(feed)).arg(kind));
            const QStringList texts = driver.visibleTexts();
            UITableView& table = *shown->tableView();
            // The table's origin in window points, so the header pixel can be found below.
            const CGPoint origin = table.convertPointToView(CGPoint(0, 0), nullptr);
            if (kind == 0) {
                EXPECT_TRUE(texts.contains(QStringLiteral("问题d1：如果能去任何地方旅行，你会去哪里？")));
                // The first row's split band, grey 237, across the width.
                auto row = rowAt(*shown, 0);
                ASSERT_NE(row, nullptr);
                const CGPoint band = row->convertPointToView(CGPoint(width / 2, 3), nullptr);
                // Screenshot pixels are read at twice the point coordinates; the band sits 3
                // points into the first row at mid-width.
                EXPECT_EQ(shot.pixelColor(int(band.x * 2), int(band.y * 2)),
                          palette::rowDivider().toQColor());
            } else if (feed == AfFeed::users) {
                EXPECT_TRUE(texts.contains(QStringLiteral("登陆后可查看关注的用户状态")));
                // Signed out, the users screen shows only its notice and no sections.
                EXPECT_EQ(table.numberOfSections(), 0);
            } else {
                EXPECT_TRUE(texts.contains(QStringLiteral("您还没有关注的角色，推荐关注")));
                EXPECT_TRUE(texts.contains(QStringLiteral("角色1")));
                EXPECT_TRUE(texts.contains(QStringLiteral("+关注")));
                // The header is white over the grey table.
                EXPECT_EQ(shot.pixelColor(int(5 * 2), int((origin.y + 3) * 2)), QColor(Qt::white));
            }
        }
    }
}

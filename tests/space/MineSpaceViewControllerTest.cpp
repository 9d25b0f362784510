// The Mine tab: the header and dots from the account and the user-info
// reply, the banner, the rows and what they open, the unread count, the
// navigation bar, and its look signed out and signed in.
#include "shell/contracts/NotificationNames.h"
#include "space/MineSpaceViewController.h"

#include "api/client/SystemNetWorkTools.h"
#include "api/records/ADLinkModel.h"
#include "api/records/UserModel.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/kits/FakeImageSource.h"
#include "platform/kits/FakeMessagingClient.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UITabBarController.h"
#include "shell/screens/ThreerdLoginViewController.h"
#include "shell/screens/WebViewController.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/LoginState.h"
#include "shell/stores/UserAccountTool.h"
#include "space/FeedbackViewController.h"
#include "space/MineAttendViewController.h"
#include "space/MineRoleViewController.h"
#include "space/SettingsViewController.h"
#include "space/SpaceRegistration.h"
#include "space/SystemMessageViewController.h"
#include "space/cells/MineSpaceTableViewCell.h"
#include "space/views/MineGroupButton.h"
#include "space/views/MineSpaceTopView.h"
#include "tests/shell/ListScreenTestSupport.h"
#include "tests/space/ShownTitle.h"
#include "tests/support/SettleNetwork.h"
#include "tests/support/TestOutput.h"
#include "widgets/BadgeView.h"

#include <QtCore/QBuffer>

#include <thread>

namespace {

// Path of the user-info request; every reply the tests set, and every request they count, goes
// through this one key on the loopback server.
const QString kUserInfoPath = QStringLiteral("v153/unituser/getUserInfo.htm");

// A screen of another part of the app, known by its registered name.
class NamedScreenDouble : public BaseViewController {
public:
    // The constructor is protected, so instances are made only through create, which wraps new in
    // a shared_ptr; each subclass repeats this with its own type so the row checks can tell the
    // pushed screens apart by dynamic_cast.
    static std::shared_ptr<NamedScreenDouble> create() {
        return std::shared_ptr<NamedScreenDouble>(new NamedScreenDouble());
    }

protected:
    NamedScreenDouble() = default;
};
// SetUp registers this under the approval-letter screen's name, so a pushed ApprovalDouble shows
// that the tab built the screen by that name.
class ApprovalDouble : public NamedScreenDouble {
public:
    static std::shared_ptr<ApprovalDouble> create() {
        return std::shared_ptr<ApprovalDouble>(new ApprovalDouble());
    }
};
// Registered under the invitation-reply list's name; the row table expects it after tapping that
// row.
class InvitationDouble : public NamedScreenDouble {
public:
    static std::shared_ptr<InvitationDouble> create() {
        return std::shared_ptr<InvitationDouble>(new InvitationDouble());
    }
};
// Registered under the chat list's name; the private-message row should push it.
class ChatListDouble : public NamedScreenDouble {
public:
    static std::shared_ptr<ChatListDouble> create() {
        return std::shared_ptr<ChatListDouble>(new ChatListDouble());
    }
};
// Registered under the attention screen's name; the follow-list row should push it.
class FollowListsDouble : public NamedScreenDouble {
public:
    static std::shared_ptr<FollowListsDouble> create() {
        return std::shared_ptr<FollowListsDouble>(new FollowListsDouble());
    }
};

// Builds a compact JSON reply with sysResp, the given count object and userInfo.praise_num. data
// defaults to an empty array; passing an undefined QJsonValue leaves the data key out entirely,
// which the banner test uses for its absent case. praise defaults to "12", which the tests then
// expect shown as "12赞".
QByteArray userInfoBody(const QJsonObject& count, const QJsonValue& data = QJsonArray(),
                        const QString& praise = QStringLiteral("12")) {
    QJsonObject body{{"sysResp", QJsonObject{{"code", "000000"}, {"msg", ""}}},
                     {"count", count},
                     {"userInfo", QJsonObject{{"praise_num", praise}}}};
    if (!data.isUndefined()) body.insert("data", data);
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

// All four counters are strings, so cases can pass "-1", "" or "x" as well as digits and see how
// the screen reads each.
QJsonObject counters(const QString& handIned, const QString& intimacy, const QString& inviteBy,
                     const QString& jing) {
    return QJsonObject{{"handInedCount", handIned},
                       {"intimacy", intimacy},
                       {"inviteByCount", inviteBy},
                       {"jingCount", jing}};
}

// Three ads whose middle one has flag true; the tests expect only the first and third in the
// banner, so banner index 1 is ad 3 with the /c link.
QJsonArray threeAds() {
    return QJsonArray{
        QJsonObject{
            {"id", "1"}, {"flag", false}, {"img", "http://img.test/a.png"}, {"link", "http://127.0.0.1/a"}},
        QJsonObject{
            {"id", "2"}, {"flag", true}, {"img", "http://img.test/b.png"}, {"link", "http://127.0.0.1/b"}},
        QJsonObject{
            {"id", "3"}, {"flag", false}, {"img", "http://img.test/c.png"}, {"link", "http://127.0.0.1/c"}}};
}

// A 90x90 PNG filled with one colour, served by the fake image source so a screenshot pixel inside
// the loaded image reads back exactly that colour.
QByteArray pngOf(const QColor& colour) {
    QImage picture(90, 90, QImage::Format_ARGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// The Mine tab as the tab shell holds it: tab 2 of two, in its own stack.
class MineTabTest : public ::testing::Test {
protected:
    // Types and the named doubles must be registered before launch, since the tab makes those
    // screens by name; the default reply has every counter at zero so a test that never calls
    // answer still gets a parsable reply.
    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        UIApplication::sharedApplication().resetForTesting();
        BaseTableViewController::registerTypes();
        registerSpaceTypes();
        registerType<ApprovalDouble, BaseViewController>("MineApprovalLetterViewController",
                                                         "BaseViewController");
        registerType<InvitationDouble, BaseViewController>("InviteReplayListViewController",
                                                           "BaseViewController");
        registerType<ChatListDouble, BaseViewController>("ChatListViewController", "BaseViewController");
        registerType<FollowListsDouble, BaseViewController>("MineAttentionViewController",
                                                            "BaseViewController");
        Settings::set(QStringLiteral("api.baseUrl"), server.baseUrl());
        messaging = std::make_shared<FakeMessagingClient>();
        MessagingClient::setShared(messaging);
        images = std::make_shared<FakeImageSource>();
        ImageLoader::setShared(ImageLoader::create(images));
        server.setReply(kUserInfoPath,
                        LoopbackServer::Reply::json(userInfoBody(counters("0", "0", "0", "0"))));
        // With the login switch on, only a stored account counts as signed in.
        HomeCacheTool::SaveOpenAuthenticState(true);
    }
    // Clearing the root first releases the screen tree before the shared messaging client, image
    // loader and settings are reset.
    void TearDown() override {
        if (window) window->setRootViewController(nullptr);
        MessagingClient::setShared(nullptr);
        ImageLoader::setShared(nullptr);
        Settings::reset();
    }
    // Stores an account with id, name and avatar URL; with SetUp's login switch on, this stored
    // account is what makes the tab signed in. Later checks look for this name in the header and
    // this URL among the image replies.
    static void signIn() {
        auto me = std::make_shared<UserModel>();
        me->userid = QStringLiteral("u7");
        me->user_name = QStringLiteral("橘子汽水");
        me->icon_url = QStringLiteral("http://img.test/me.png");
        UserAccountTool::saveUserAccount(me);
    }
    // Launched on the other tab; `select` then shows the Mine tab.
    void launch(bool select = true) {
        // The other stack is tab 0 and the window is made key and settled before tab 1 is tapped,
        // so the Mine screen first appears through a tab selection, which the bar test relies on.
        mine = MineSpaceViewController::create();
        nav = UINavigationController::create(mine);
        other = UINavigationController::create(BaseViewController::create());
        tabs = UITabBarController::create();
        tabs->setViewControllers({other, nav});
        window = UIWindow::create();
        window->setRootViewController(tabs);
        window->makeKeyAndVisible();
        driver.settle();
        if (select) {
            tabs->tapTab(1);
            settle();
        }
    }
    // Advances 0.3 s so queued work can start the request, waits for the network, then advances
    // 0.5 s so the reply's UI updates run; the result says whether the network settled, which
    // tests assert.
    bool settle() {
        driver.advance(0.3);
        const bool ok = settleNetwork(server);
        driver.advance(0.5);
        return ok;
    }
    // The row on screen, else the one the screen would give for it.
    std::shared_ptr<MineSpaceTableViewCell> row(int section, int r) {
        // Rows scrolled off have no cell in the table, so the fallback asks the screen's data
        // source for the same index path; the cast gives null if the cell is of another type.
        auto table = mine->tableView();
        auto shown = table->cellForRowAtIndexPath(IndexPath(section, r));
        if (!shown) shown = mine->cellForRowAtIndexPath(*table, IndexPath(section, r));
        return std::dynamic_pointer_cast<MineSpaceTableViewCell>(shown);
    }
    CGFloat rowHeight(int section, int r) {
        // Read from the table's row rect, so a collapsed row such as the banner without ads reads
        // 0.
        return mine->tableView()->rectForRowAtIndexPath(IndexPath(section, r)).height();
    }
    // Only swaps the reply; the screen sees it on its next request, so callers follow it with
    // launch or viewDidAppear.
    void answer(const QByteArray& body) { server.setReply(kUserInfoPath, LoopbackServer::Reply::json(body)); }
    // Back to the tab from a pushed screen.
    void popBack() {
        // Settling after the unanimated pop also lets the request made when the tab reappears
        // finish.
        nav->popToRootViewControllerAnimated(false);
        settle();
    }

    // Each test gets fresh members; window, tabs, nav, other and mine stay null until launch,
    // which is why TearDown checks window first.
    TestSandbox sandbox;
    VirtualTime time;
    LoopbackServer server;
    UIDriver driver;
    std::shared_ptr<FakeMessagingClient> messaging;
    std::shared_ptr<FakeImageSource> images;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UITabBarController> tabs;
    std::shared_ptr<UINavigationController> nav;
    std::shared_ptr<UINavigationController> other;
    std::shared_ptr<MineSpaceViewController> mine;
};

}  // namespace

// Signed out, launch makes no request; the header shows the placeholder name, the dots and the
// marker are hidden, the banner row is collapsed to 0, and the header is the table's header view
// at the full 375-point width and 180 points tall.
TEST_F(MineTabTest, SignedOutShowsThePlaceholderAndStillOpensEveryRow) {
    launch();
    EXPECT_EQ(server.requestCount(), 0);
    auto top = mine->topView();
    EXPECT_EQ(top->bottomLabel()->text(), QStringLiteral("未登录")) << "no blank band under the avatar";
    EXPECT_TRUE(top->jingHuaLabel()->text().isEmpty());
    EXPECT_TRUE(top->xiliLabel()->isHidden());
    EXPECT_TRUE(mine->attendGroupbutton()->badgeView()->isHidden());
    EXPECT_TRUE(mine->roleGroupbutton()->badgeView()->isHidden());
    EXPECT_EQ(rowHeight(0, 1), 0);
    EXPECT_TRUE(row(0, 1)->isHidden());
    EXPECT_TRUE(row(0, 3)->rightImageView()->isHidden());
    EXPECT_EQ(mine->tableView()->tableHeaderView(), top);
    EXPECT_EQ(top->frame(), CGRect(0, 0, 375, 180));

    const QImage shot = driver.screenshot();
    saveTestImage(shot, "mine_tab_signed_out.png");
    // The red strip behind the status bar; the header starts under it, so
    // the settings button and its gear are clear of the strip.
    EXPECT_EQ(shot.pixelColor(20, 10), QColor(227, 88, 80));
    const CGRect gear = top->settingButton()->convertRectToView(top->settingButton()->bounds(), nullptr);
    EXPECT_GE(gear.minY(), 20);
    // The loops walk device pixels over the top 20 points of the rightmost 50 points; with a ratio
    // of 2 that is rows 0 to 39 and columns 650 to 749. ASSERT_EQ stops at the first pixel that
    // differs.
    const qreal ratio = shot.devicePixelRatio();
    for (int y = 0; y < int(20 * ratio); ++y)
        for (int x = int((375 - 50) * ratio); x < int(375 * ratio); ++x)
            ASSERT_EQ(shot.pixelColor(x, y), QColor(227, 88, 80)) << "the strip is whole over the gear";
    // The name line under the avatar reads the signed-out text.
    auto name = driver.findView(QStringLiteral("未登录"));
    ASSERT_TRUE(name);
    // The name label must sit at least the 20-point strip plus 130 points down, less half a point
    // of slack for rounding.
    EXPECT_GE(name->convertRectToView(name->bounds(), nullptr).minY(), 20 + 130 - 0.5);

    // Every row pushes its screen, made by name where another part owns it.
    const struct {
        QString text;
        std::function<bool(UIViewController*)> is;
    } rows[] = {
        {"认可信", [](UIViewController* c) { return dynamic_cast<ApprovalDouble*>(c) != nullptr; }},
        {"邀请信", [](UIViewController* c) { return dynamic_cast<InvitationDouble*>(c) != nullptr; }},
        {"私信", [](UIViewController* c) { return dynamic_cast<ChatListDouble*>(c) != nullptr; }},
        {"系统消息",
         [](UIViewController* c) {
             // The system-message screen must also carry its title, so both the type and the shown
             // title are checked.
             return dynamic_cast<SystemMessageViewController*>(c) &&
                    shownTitle(*c) == QStringLiteral("系统消息");
         }},
        {"意见反馈", [](UIViewController* c) { return dynamic_cast<FeedbackViewController*>(c) != nullptr; }},
        {"参与", [](UIViewController* c) { return dynamic_cast<MineAttendViewController*>(c) != nullptr; }},
        {"明星", [](UIViewController* c) { return dynamic_cast<MineRoleViewController*>(c) != nullptr; }},
        {"说友", [](UIViewController* c) { return dynamic_cast<FollowListsDouble*>(c) != nullptr; }},
    };
    // Each pass taps, gives the push a second, checks the top screen, then pops so the next row is
    // tapped from the tab itself; SCOPED_TRACE names the failing row.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text.toStdString());
        ASSERT_TRUE(driver.tap(r.text));
        driver.advance(1);
        EXPECT_TRUE(r.is(nav->topViewController().get()));
        popBack();
    }
    // The settings button pushes the settings; the head icon offers the login.
    top->settingButton()->sendActionsForControlEvents(UIControlEvent::touchUpInside);
    driver.advance(1);
    EXPECT_NE(std::dynamic_pointer_cast<SettingsViewController>(nav->topViewController()), nullptr);
    popBack();
    top->headerIconView()->sendActionsForControlEvents(UIControlEvent::touchUpInside);
    EXPECT_EQ(tabs->presentedViewController(), nullptr);  // a main-queue turn later
    driver.advance(1);
    // The login screen is presented by the tab bar controller, not pushed on the stack, and
    // carries the tip text.
    auto login = std::dynamic_pointer_cast<ThreerdLoginViewController>(tabs->presentedViewController());
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->tipsText(), QStringLiteral("问趣岛"));
    // The account is stored before the success block runs, so the header refresh that follows
    // reads the saved name.
    signIn();
    // Calling the block directly stands in for a finished login; afterwards nothing is presented
    // and the header shows the stored name.
    login->loginSuccessBlock()(login, LoginOutcome::anonymous);
    driver.advance(1);
    EXPECT_EQ(tabs->presentedViewController(), nullptr);
    EXPECT_EQ(top->bottomLabel()->text(), QStringLiteral("橘子汽水"));
}

// Per the cases, handIned drives the attend dot, intimacy the role dot, inviteBy the marker on row
// (0,3) and jing the essence line. "3","0","1","5" gives the attend dot, the marker and "5 回复入精华";
// "-1","2" lights both dots; "", "x" lights none.
TEST_F(MineTabTest, CountersSetTheDotsTheMarkerAndTheEssenceLine) {
    signIn();
    launch();
    const struct {
        QString handIned, intimacy, inviteBy, jing;
        bool attendDot, roleDot, marker;
        QString essence;  // what the line shows after the reply
    } cases[] = {
        {"0", "0", "0", "0", false, false, false, ""},
        {"3", "0", "1", "5", true, false, true, "5 回复入精华"},
        // A zero essence count leaves the line as it was.
        {"-1", "2", "0", "0", true, true, false, "5 回复入精华"},
        {"", "x", "", "0", false, false, false, "5 回复入精华"},
    };
    // Cases run in order on one screen, so the essence text set by the second case is what the
    // later zero cases still expect; viewDidAppear is called directly to make a fresh request.
    for (const auto& c : cases) {
        SCOPED_TRACE((c.handIned + "/" + c.intimacy + "/" + c.inviteBy + "/" + c.jing).toStdString());
        answer(userInfoBody(counters(c.handIned, c.intimacy, c.inviteBy, c.jing)));
        mine->viewDidAppear(false);
        ASSERT_TRUE(settle());
        EXPECT_EQ(!mine->attendGroupbutton()->badgeView()->isHidden(), c.attendDot);
        EXPECT_EQ(!mine->roleGroupbutton()->badgeView()->isHidden(), c.roleDot);
        EXPECT_EQ(!row(0, 3)->rightImageView()->isHidden(), c.marker);
        EXPECT_EQ(mine->topView()->jingHuaLabel()->text(), c.essence);
        EXPECT_EQ(mine->topView()->xiliLabel()->badgeValue(), QStringLiteral("12赞"));
        EXPECT_FALSE(mine->topView()->xiliLabel()->isHidden());
    }
}

// Of three ads the flagged one is left out; the banner row gets its fixed height, auto-scroll is
// on, and selecting index 1 pushes a web page on the third ad's link.
TEST_F(MineTabTest, TheBannerShowsTheUnflaggedAdsAndOpensTheTappedOnesLink) {
    signIn();
    answer(userInfoBody(counters("0", "0", "0", "0"), threeAds()));
    launch();
    ASSERT_EQ(mine->ads().size(), 2);
    EXPECT_EQ(mine->itemsForADView(*mine->adView()).value_or(QStringList()),
              (QStringList{"http://img.test/a.png", "http://img.test/c.png"}));
    EXPECT_EQ(rowHeight(0, 1), MineSpaceViewController::kBannerRowHeight);
    EXPECT_FALSE(row(0, 1)->isHidden());
    EXPECT_TRUE(mine->shoudAutoScroll(*mine->adView()).value_or(false));
    mine->selectedItemIndex(*mine->adView(), 1);
    driver.advance(1);
    auto page = std::dynamic_pointer_cast<WebViewController>(nav->topViewController());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->url(), QStringLiteral("http://127.0.0.1/c"));
    popBack();

    // Empty, then absent data: no banner row.
    for (const QJsonValue& data : {QJsonValue(QJsonArray()), QJsonValue(QJsonValue::Undefined)}) {
        answer(userInfoBody(counters("0", "0", "0", "0"), data));
        mine->viewDidAppear(false);
        ASSERT_TRUE(settle());
        EXPECT_TRUE(mine->ads().isEmpty());
        EXPECT_EQ(rowHeight(0, 1), 0);
    }
}

// Before any count the unread string is null rather than empty, and row (1,0) shows no text.
TEST_F(MineTabTest, TheUnreadCountFollowsTheKitFromAnyThread) {
    signIn();
    launch();
    EXPECT_TRUE(mine->messageStr().isNull());
    EXPECT_TRUE(row(1, 0)->rightLabel()->text().isEmpty());
    EXPECT_FALSE(row(1, 1)->rightLabel()->isHidden());

    // Types 1 and 3 hold 5 and 7, so the expected total is 12; the last query must also have asked
    // about type 6.
    messaging->unreadByType[1] = 5;
    messaging->unreadByType[3] = 7;
    // The kit's handler called from a worker: nothing changes until the main queue runs.
    std::thread worker([this] { mine->reciveMessage(); });
    worker.join();
    EXPECT_TRUE(mine->messageStr().isNull());
    driver.advance(0.1);
    EXPECT_EQ(mine->messageStr(), QStringLiteral("12"));
    EXPECT_EQ(row(1, 0)->rightLabel()->text(), QStringLiteral("12"));
    EXPECT_TRUE(messaging->unreadQueries.last().contains(6));

    // Through the notification, back to none.
    messaging->unreadByType.clear();
    NotificationCenter::defaultCenter().post(MessagingClient::messageReceivedNotification);
    driver.advance(0.1);
    EXPECT_TRUE(mine->messageStr().isNull());
}

// Tapping the group button hides its dot at once; returning to the tab requests again, and the
// same handIned of 3 shows the dot again.
TEST_F(MineTabTest, AGroupButtonClearsItsDotUntilTheNextReply) {
    signIn();
    answer(userInfoBody(counters("3", "0", "0", "0")));
    launch();
    ASSERT_FALSE(mine->attendGroupbutton()->badgeView()->isHidden());
    const int before = server.requestCount();
    ASSERT_TRUE(driver.tap(QStringLiteral("参与")));
    driver.advance(1);
    EXPECT_NE(std::dynamic_pointer_cast<MineAttendViewController>(nav->topViewController()), nullptr);
    EXPECT_TRUE(mine->attendGroupbutton()->badgeView()->isHidden());
    // Cleared before the pop so only the request made on reappearing is counted.
    server.clearRequests();
    nav->popToRootViewControllerAnimated(false);
    ASSERT_TRUE(settle());
    EXPECT_GE(server.requests(kUserInfoPath).size(), 1);
    (void)before;
    EXPECT_FALSE(mine->attendGroupbutton()->badgeView()->isHidden());
}

// Checks whether hiding the bar is animated: nav reports it hidden at once, but the bar view stays
// shown until a second passes, unless the tab was just selected.
TEST_F(MineTabTest, TheBarHidesAnimatedExceptAfterATabSelection) {
    // Not selected yet, so the next tapTab is the screen's first appearance.
    launch(false);
    UINavigationBar* bar = nav->navigationBar();
    // The very first selection: animated, since the screen was not yet the delegate.
    tabs->tapTab(1);
    driver.settle();
    EXPECT_TRUE(nav->isNavigationBarHidden());
    EXPECT_FALSE(bar->isHidden());
    driver.advance(1);
    EXPECT_TRUE(bar->isHidden());

    // From another tab: at once.
    tabs->tapTab(0);
    driver.advance(1);
    tabs->tapTab(1);
    driver.settle();
    EXPECT_TRUE(bar->isHidden());
    EXPECT_TRUE(mine->isFromTabBar());

    // Popping back from a pushed screen: animated.
    nav->pushViewController(BaseViewController::create(), false);
    driver.advance(1);
    EXPECT_FALSE(mine->isFromTabBar());
    EXPECT_FALSE(nav->isNavigationBarHidden());
    nav->popViewControllerAnimated(false);
    driver.settle();
    EXPECT_TRUE(nav->isNavigationBarHidden());
    EXPECT_FALSE(bar->isHidden());
    driver.advance(1);
    EXPECT_TRUE(bar->isHidden());
}

// A changed nickname shows as soon as the notification is posted, without settling; a login
// message makes exactly one request; a logout makes none and resets the header.
TEST_F(MineTabTest, NotificationsRenameRequestAndClear) {
    signIn();
    launch();
    // A nickname changed elsewhere shows at once.
    auto me = UserAccountTool::userAccount();
    me->user_name = QStringLiteral("新名字");
    UserAccountTool::saveUserAccount(me);
    NotificationCenter::defaultCenter().post(QString(kChangeUserInfoNotification));
    EXPECT_EQ(mine->topView()->bottomLabel()->text(), QStringLiteral("新名字"));

    // A login message asks again; a logout clears without asking.
    server.clearRequests();
    login_state::post(login_state::Change::LoggedIn);
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.requests(kUserInfoPath).size(), 1);
    server.clearRequests();
    UserAccountTool::clearAccount();
    // The switch is set again so that being signed out rests only on the cleared account.
    HomeCacheTool::SaveOpenAuthenticState(true);
    login_state::post(login_state::Change::LoggedOut);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(server.requests(kUserInfoPath).isEmpty());
    EXPECT_FALSE(mine->userInfo());
    EXPECT_EQ(mine->topView()->bottomLabel()->text(), QStringLiteral("未登录"));
    EXPECT_TRUE(mine->topView()->xiliLabel()->isHidden());
}

// Three failing replies in turn: another sysResp code with no counts, a closed connection, and an
// HTML 500. Each must leave the same userInfo object, both ads, the attend dot and the essence
// line.
TEST_F(MineTabTest, RefusedAndCutRepliesKeepWhatIsShown) {
    signIn();
    answer(userInfoBody(counters("3", "1", "1", "5"), threeAds()));
    launch();
    ASSERT_EQ(mine->ads().size(), 2);
    const auto kept = mine->userInfo();
    for (const auto& reply :
         {LoopbackServer::Reply::json(R"({"sysResp":{"code":"100001","msg":"no"}})"),
          LoopbackServer::Reply::close(), LoopbackServer::Reply::text("<html>busy</html>", 500)}) {
        server.setReply(kUserInfoPath, reply);
        mine->viewDidAppear(false);
        ASSERT_TRUE(settle());
        EXPECT_EQ(mine->userInfo(), kept);
        EXPECT_EQ(mine->ads().size(), 2);
        EXPECT_FALSE(mine->attendGroupbutton()->badgeView()->isHidden());
        EXPECT_EQ(mine->topView()->jingHuaLabel()->text(), QStringLiteral("5 回复入精华"));
    }
}

// Image replies, the unread count of 12 on type 1 and the counters are all set before launch, so
// the first appearance shows both dots, the marker, the banner and "3 回复入精华".
TEST_F(MineTabTest, RendersSignedInWithDotsBannerMarkerAndUnread) {
    signIn();
    images->setReply(QStringLiteral("http://img.test/me.png"), pngOf(QColor(90, 150, 220)));
    images->setReply(QStringLiteral("http://img.test/a.png"), pngOf(QColor(240, 150, 60)));
    images->setReply(QStringLiteral("http://img.test/c.png"), pngOf(QColor(110, 180, 120)));
    messaging->unreadByType[1] = 12;
    answer(userInfoBody(counters("3", "2", "1", "3"), threeAds()));
    launch();
    driver.advance(1);
    const QImage shot = driver.screenshot();
    saveTestImage(shot, "mine_tab_signed_in.png");
    const qreal k = shot.devicePixelRatio();
    EXPECT_EQ(shot.pixelColor(int(20 * k), int(10 * k)), QColor(227, 88, 80));
    // The avatar's photo in the middle of the header.
    EXPECT_EQ(shot.pixelColor(int(187 * k), int(90 * k)), QColor(90, 150, 220));
    // Each text must exist and be visible; "12" comes from the unread count and "12赞" from the
    // default praise.
    for (const QString& text :
         {QStringLiteral("橘子汽水"), QStringLiteral("3 回复入精华"), QStringLiteral("12赞"),
          QStringLiteral("参与"), QStringLiteral("明星"), QStringLiteral("说友"), QStringLiteral("认可信"),
          QStringLiteral("邀请信"), QStringLiteral("私信"), QStringLiteral("12")}) {
        auto view = driver.findView(text);
        ASSERT_TRUE(view) << text.toStdString();
        EXPECT_TRUE(driver.isVisible(*view)) << text.toStdString();
    }
    EXPECT_TRUE(driver.isVisible(*mine->attendGroupbutton()->badgeView()));
    EXPECT_TRUE(driver.isVisible(*mine->roleGroupbutton()->badgeView()));
    EXPECT_TRUE(driver.isVisible(*row(0, 3)->rightImageView()));
    EXPECT_TRUE(driver.isVisible(*mine->adView()));
}

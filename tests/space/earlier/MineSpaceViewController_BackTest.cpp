// The earlier own space: its header, group badges and counters from the
// account and the user-info reply, the banner, every row's screen, the
// unread count from any thread, the navigation bar, and its look.
#include "space/earlier/MineSpaceViewController_Back.h"

#include "api/records/ADLinkModel.h"
#include "api/records/UserModel.h"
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
#include "shell/stores/UserAccountTool.h"
#include "space/SettingsViewController.h"
#include "space/SpaceRegistration.h"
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

// The user-info path the screen requests; the fixture answers every test on it.
const QString kBackUserInfoPath = QStringLiteral("v153/unituser/getUserInfo.htm");

// Every screen the earlier own space opens, under its registered name.
class MineBackOpened : public BaseViewController {
public:
    static std::shared_ptr<MineBackOpened> create() {
        return std::shared_ptr<MineBackOpened>(new MineBackOpened());
    }
    QString name;
};

// One distinct type per index, so each registered name yields its own class and opened() can tell
// them apart by typeid.
template <int N>
class MineBackOpenedAs : public MineBackOpened {
public:
    static std::shared_ptr<MineBackOpenedAs> create() {
        return std::shared_ptr<MineBackOpenedAs>(new MineBackOpenedAs());
    }
};

// The registered names of every screen the rows and groups push. Index i is registered as
// MineBackOpenedAs<i>.
const char* const kMineBackOpenedNames[] = {"MineAttendViewController",
                                            "IntimacyViewController",
                                            "HonorViewController",
                                            "InviteReplayListViewController",
                                            "ChatListViewController",
                                            "SystemMessageViewController",
                                            "AttentionVirtualRoleViewController",
                                            "AttentionRealUserViewController",
                                            "MineFansViewController",
                                            "FeedbackViewController"};

// Folds over the comma operator across 0..N-1, registering each index's double under its name with
// BaseViewController as the stated base.
template <int... I>
void registerMineBackDoubles(std::integer_sequence<int, I...>) {
    (registerType<MineBackOpenedAs<I>, BaseViewController>(kMineBackOpenedNames[I], "BaseViewController"),
     ...);
}

// The screen, counting how often its table asks for its sections (once a reload).
class CountingMineBack : public MineSpaceViewController_Back {
public:
    static std::shared_ptr<CountingMineBack> create() {
        return std::shared_ptr<CountingMineBack>(new CountingMineBack());
    }
    // Counts the query, then defers to the screen so the table's layout is unchanged.
    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView& table) override {
        ++reloads;
        return MineSpaceViewController_Back::numberOfSectionsInTableView(table);
    }
    int reloads = 0;
};

// Builds the count object with every field as text, as the reply carries them. The three follow
// counts default to 4, 5 and 6.
QJsonObject mineBackCounters(const QString& handIned, const QString& intimacy, const QString& compose,
                             const QString& inviteBy, const QString& jing, const QString& roles = "4",
                             const QString& users = "5", const QString& fans = "6") {
    return QJsonObject{{"handInedCount", handIned},   {"intimacy", intimacy},
                       {"composeCount", compose},     {"inviteByCount", inviteBy},
                       {"jingCount", jing},           {"concernedVirtualUsers", roles},
                       {"concernedTrueUsers", users}, {"fansCount", fans}};
}

// The full reply: a fixed code, the given counts, a praise_num of 12 that the header shows in the
// like badge, and the banner entries.
QByteArray mineBackReply(const QJsonObject& count, const QJsonArray& data = {}) {
    const QJsonObject body{{"sysResp", QJsonObject{{"code", "000000"}, {"msg", ""}}},
                           {"count", count},
                           {"userInfo", QJsonObject{{"praise_num", "12"}}},
                           {"data", data}};
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

QJsonObject mineBackAd(const QString& id, bool flag) {
    return QJsonObject{{"id", id},
                       {"flag", flag},
                       {"img", QStringLiteral("http://img.test/%1.png").arg(id)},
                       {"link", QStringLiteral("http://127.0.0.1/%1").arg(id)}};
}

// A 90 by 90 solid PNG for the fake image source, so that screenshot pixels can be matched to the
// colour.
QByteArray mineBackPng(const QColor& colour) {
    QImage picture(90, 90, QImage::Format_ARGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// The screen as a tab would hold it: tab 2 of two, in its own stack.
class MineSpaceSecondFormTest : public ::testing::Test {
protected:
    // Builds each test from scratch. It resets the screen and application, registers the types and
    // doubles, points the API base at the loopback server, shares the fake messaging and image
    // sources, primes a zero-count reply and turns the login switch on.
    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        UIApplication::sharedApplication().resetForTesting();
        BaseTableViewController::registerTypes();
        registerSpaceTypes();
        // std::size of the name table gives the sequence length, so adding a name also registers
        // its double.
        registerMineBackDoubles(std::make_integer_sequence<int, int(std::size(kMineBackOpenedNames))>());
        Settings::set(QStringLiteral("api.baseUrl"), server.baseUrl());
        messaging = std::make_shared<FakeMessagingClient>();
        MessagingClient::setShared(messaging);
        images = std::make_shared<FakeImageSource>();
        ImageLoader::setShared(ImageLoader::create(images));
        answer(mineBackReply(mineBackCounters("0", "0", "0", "0", "0")));
        HomeCacheTool::SaveOpenAuthenticState(true);
    }
    void TearDown() override {
        // Dropping the root releases the tabs, the stacks and the screen. The shared fakes and
        // settings are then reset for the next test.
        if (window) window->setRootViewController(nullptr);
        MessagingClient::setShared(nullptr);
        ImageLoader::setShared(nullptr);
        Settings::reset();
    }
    static void signIn() {
        auto me = std::make_shared<UserModel>();
        me->userid = QStringLiteral("u7");
        me->user_name = QStringLiteral("橘子汽水");
        me->icon_url = QStringLiteral("http://img.test/me.png");
        UserAccountTool::saveUserAccount(me);
    }
    // Places the screen in tab 2 of two, each tab in its own navigation stack. With select false,
    // tab 1 stays showing, so the test chooses when the screen first appears.
    void launch(bool select = true) {
        mine = CountingMineBack::create();
        nav = UINavigationController::create(mine);
        tabs = UITabBarController::create();
        tabs->setViewControllers({UINavigationController::create(BaseViewController::create()), nav});
        window = UIWindow::create();
        window->setRootViewController(tabs);
        window->makeKeyAndVisible();
        driver.settle();
        if (select) {
            tabs->tapTab(1);
            settle();
        }
    }
    bool settle() {
        driver.advance(0.3);
        const bool ok = settleNetwork(server);
        driver.advance(0.5);
        return ok;
    }
    void answer(const QByteArray& body) {
        server.setReply(kBackUserInfoPath, LoopbackServer::Reply::json(body));
    }
    // Calls viewDidAppear directly. Each appearance fetches the user info again, which is how the
    // cases apply a new reply.
    void reappear() {
        mine->viewDidAppear(false);
        ASSERT_TRUE(settle());
    }
    // Prefers the visible cell. For an off-screen row it asks the data source for a fresh cell, so
    // the row's content can still be checked.
    std::shared_ptr<MineSpaceTableViewCell> row(int section, int r) {
        auto table = mine->tableView();
        auto shown = table->cellForRowAtIndexPath(IndexPath(section, r));
        if (!shown) shown = mine->cellForRowAtIndexPath(*table, IndexPath(section, r));
        return std::dynamic_pointer_cast<MineSpaceTableViewCell>(shown);
    }
    CGFloat rowHeight(int section, int r) {
        return mine->tableView()->rectForRowAtIndexPath(IndexPath(section, r)).height();
    }
    // A badge counts as shown when its view is not hidden.
    bool badged(const std::shared_ptr<MineGroupButton>& button) { return !button->badgeView()->isHidden(); }
    // The name of the screen on top (empty: none was pushed).
    QString opened() {
        // Only the registered doubles are MineBackOpened, so anything else on top reads as empty.
        auto* screen = dynamic_cast<MineBackOpened*>(nav->topViewController().get());
        if (!screen) return {};
        // Matches the top screen's dynamic type against a fresh instance created for each
        // registered name.
        for (const char* name : kMineBackOpenedNames)
            if (TypeRegistry::create<UIViewController>(name) &&
                typeid(*TypeRegistry::create<UIViewController>(name)) == typeid(*screen))
                return QString::fromUtf8(name);
        return {};
    }
    void popBack() {
        nav->popToRootViewControllerAnimated(false);
        settle();
    }

    TestSandbox sandbox;
    VirtualTime time;
    LoopbackServer server;
    UIDriver driver;
    std::shared_ptr<FakeMessagingClient> messaging;
    std::shared_ptr<FakeImageSource> images;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UITabBarController> tabs;
    std::shared_ptr<UINavigationController> nav;
    std::shared_ptr<CountingMineBack> mine;
};

}  // namespace

TEST_F(MineSpaceSecondFormTest, SignedOutAsksNothingAndShowsNoCounts) {
    launch();
    mine->reciveMessage();
    messaging->unreadByType[1] = 3;
    // With 3 unread of type 1, the message text becomes 3 even while signed out.
    mine->updateUnreadMessageCount();
    ASSERT_EQ(mine->messageStr(), QStringLiteral("3"));
    // Reappearing signed out makes no request at all.
    reappear();
    EXPECT_EQ(server.requestCount(), 0);
    auto top = mine->topView();
    EXPECT_EQ(top->frame(), CGRect(0, 0, 375, 150));
    EXPECT_TRUE(top->bottomLabel()->text().isEmpty());
    EXPECT_TRUE(top->jingHuaLabel()->text().isEmpty());
    EXPECT_TRUE(top->xiliLabel()->isHidden());
    for (const auto& button :
         {mine->attendGroupbutton(), mine->intimacyGroupbutton(), mine->honorGroupbutton()})
        EXPECT_FALSE(badged(button));
    // The banner row collapses to zero height and its cell hides.
    EXPECT_EQ(rowHeight(0, 1), 0);
    EXPECT_TRUE(row(0, 1)->isHidden());
    EXPECT_TRUE(row(0, 2)->rightImageView()->isHidden());
    for (int r = 0; r < 3; ++r) EXPECT_TRUE(row(2, r)->rightLabel()->text().isEmpty());
    // Signed out keeps the unread text it had.
    EXPECT_EQ(row(1, 0)->rightLabel()->text(), QStringLiteral("3"));

    // The table as laid out.
    auto table = mine->tableView();
    EXPECT_EQ(table, mine->tempTableView());
    EXPECT_EQ(table->numberOfSections(), 4);
    // The sections hold 3, 2, 3 and 1 rows. The first header and every footer are 0.1 points; the
    // other headers are 10.
    const qint64 rows[] = {3, 2, 3, 1};
    const CGFloat headers[] = {0.1, 10, 10, 10};
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(table->numberOfRowsInSection(s), rows[s]);
        EXPECT_DOUBLE_EQ(*mine->heightForHeaderInSection(*table, s), headers[s]);
        EXPECT_DOUBLE_EQ(*mine->heightForFooterInSection(*table, s), 0.1);
    }
    // Asking for a header past the last section still returns 0.1.
    EXPECT_DOUBLE_EQ(*mine->heightForHeaderInSection(*table, 4), 0.1);
    EXPECT_DOUBLE_EQ(rowHeight(0, 0), 110.5);
    EXPECT_DOUBLE_EQ(rowHeight(3, 0), 50.5);
    // A row index past section 3's single row still answers 1.
    EXPECT_DOUBLE_EQ(*mine->heightForRowAtIndexPath(*table, IndexPath(3, 1)), 1);
    EXPECT_DOUBLE_EQ(table->rowHeight(), 64);
    // Room at the end for the tab bar over the table.
    EXPECT_EQ(table->contentInset(), UIEdgeInsets(0, 0, 49, 0));
    // The table spans the full screen height.
    EXPECT_DOUBLE_EQ(table->frame().height(), UIScreen::mainScreen().bounds().height());
    saveTestImage(driver.screenshot(), "mine-space-back/signed_out.png");

    // The avatar offers the login a main-queue turn later; signing in there fills the header.
    top->headerIconView()->sendActionsForControlEvents(UIControlEvent::touchUpInside);
    // Nothing is presented yet, because the login offer waits for a main-queue turn.
    EXPECT_EQ(tabs->presentedViewController(), nullptr);
    driver.advance(1);
    auto login = std::dynamic_pointer_cast<ThreerdLoginViewController>(tabs->presentedViewController());
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->tipsText(), QStringLiteral("问趣岛"));
    signIn();
    // Called after the account is stored, so the header reads the new name once the login closes.
    login->loginSuccessBlock()(login, LoginOutcome::anonymous);
    driver.advance(1);
    EXPECT_EQ(tabs->presentedViewController(), nullptr);
    EXPECT_EQ(top->bottomLabel()->text(), QStringLiteral("橘子汽水"));
    EXPECT_FALSE(top->xiliLabel()->isHidden());
}

TEST_F(MineSpaceSecondFormTest, CountsAsTextDriveBadgesMarkerEssenceAndFollowCounts) {
    signIn();
    launch();
    // handIned drives the attend badge, intimacy the intimacy badge and compose the honor badge.
    // The row-0-2 marker follows inviteBy, and jing sets the essence line. Empty or non-numeric
    // text counts as zero, as the last two cases show.
    const struct {
        QString handIned, intimacy, compose, inviteBy, jing;
        bool attend, intimate, honor, marker;
        QString essence;
    } cases[] = {
        {"0", "0", "0", "0", "0", false, false, false, false, ""},
        {"3", "0", "1", "1", "5", true, false, true, true, "5 回复入精华"},
        // Zero keeps the essence line as it was; unreadable text reads 0.
        {"", "3", "abc", "0", "0", false, true, false, false, "5 回复入精华"},
        {"abc", "", "0", "2", "", false, false, false, true, "5 回复入精华"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.handIned + "/" + c.intimacy + "/" + c.compose + "/" + c.inviteBy + "/" + c.jing)
                         .toStdString());
        answer(mineBackReply(mineBackCounters(c.handIned, c.intimacy, c.compose, c.inviteBy, c.jing)));
        // Each reply reaches the screen through a new appearance.
        reappear();
        EXPECT_EQ(badged(mine->attendGroupbutton()), c.attend);
        EXPECT_EQ(badged(mine->intimacyGroupbutton()), c.intimate);
        EXPECT_EQ(badged(mine->honorGroupbutton()), c.honor);
        EXPECT_EQ(!row(0, 2)->rightImageView()->isHidden(), c.marker);
        EXPECT_EQ(mine->topView()->jingHuaLabel()->text(), c.essence);
        // The badge built from praise_num 12 is the same in every case.
        EXPECT_EQ(mine->topView()->xiliLabel()->badgeValue(), QStringLiteral("12赞"));
    }
    // The follow counts keep the defaults 4, 5 and 6 from mineBackCounters and show as text on
    // section 2's rows.
    EXPECT_EQ(row(2, 0)->rightLabel()->text(), QStringLiteral("4"));
    EXPECT_EQ(row(2, 1)->rightLabel()->text(), QStringLiteral("5"));
    EXPECT_EQ(row(2, 2)->rightLabel()->text(), QStringLiteral("6"));
}

TEST_F(MineSpaceSecondFormTest, TheBannerKeepsTheUnflaggedEntriesAndOpensTheirLinks) {
    signIn();
    launch();
    // Entries flagged true are dropped, and the banner lists the images of the rest in order. For
    // example, a, b, c, d flagged true, false, true, false keep b and d.
    const struct {
        QJsonArray data;
        QStringList images;
    } cases[] = {
        {{}, {}},
        {{mineBackAd("a", true), mineBackAd("b", true)}, {}},
        {{mineBackAd("a", true), mineBackAd("b", false), mineBackAd("c", true), mineBackAd("d", false)},
         {"http://img.test/b.png", "http://img.test/d.png"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.images.join(",").toStdString());
        answer(mineBackReply(mineBackCounters("0", "0", "0", "0", "0"), c.data));
        reappear();
        EXPECT_EQ(mine->itemsForADView(*mine->adView()).value_or(QStringList()), c.images);
        // The banner row is 100.5 points tall with images and 0 without, and its cell hides when
        // there are none.
        EXPECT_DOUBLE_EQ(rowHeight(0, 1), c.images.isEmpty() ? 0 : 100.5);
        EXPECT_EQ(row(0, 1)->isHidden(), c.images.isEmpty());
    }
    EXPECT_TRUE(mine->shoudAutoScroll(*mine->adView()).value_or(false));
    EXPECT_EQ(mine->adView()->frame(), CGRect(0, 10, 375, 80));
    // Indexes 0 and 1 map to the kept entries b and d, so links follow the filtered list, not the
    // reply's order.
    for (int i : {0, 1}) {
        mine->selectedItemIndex(*mine->adView(), i);
        driver.advance(1);
        auto page = std::dynamic_pointer_cast<WebViewController>(nav->topViewController());
        ASSERT_TRUE(page);
        EXPECT_EQ(page->url(),
                  i == 0 ? QStringLiteral("http://127.0.0.1/b") : QStringLiteral("http://127.0.0.1/d"));
        popBack();
    }
}

TEST_F(MineSpaceSecondFormTest, UnreadCountsAndAMessageFromAWorkerThread) {
    signIn();
    launch();
    const struct {
        int unread;
        QString shown;  // null: none
    } cases[] = {{-1, {}}, {0, {}}, {5, "5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unread);
        messaging->unreadByType.clear();
        messaging->unreadByType[1] = c.unread;
        mine->updateUnreadMessageCount();
        EXPECT_EQ(mine->messageStr(), c.shown);
        // isNull tells no text apart from an empty string.
        EXPECT_EQ(mine->messageStr().isNull(), c.shown.isNull());
    }

    // The kit's message from a worker: nothing is read or changed off main,
    // then main counts and reloads once.
    messaging->unreadByType[1] = 7;
    // Clears the fake's query log and the reload count, so only the worker's effects are measured.
    messaging->unreadQueries.clear();
    mine->reloads = 0;
    // (The kit's handler, as a kit calling from its own thread would run it.)
    std::thread worker([this] { mine->reciveMessage(); });
    // After the join no main-queue work has run. No query, the old text 5 and no reload show that
    // the handler only queues work.
    worker.join();
    EXPECT_TRUE(messaging->unreadQueries.isEmpty());
    EXPECT_EQ(mine->messageStr(), QStringLiteral("5"));
    EXPECT_EQ(mine->reloads, 0);
    // 0.1 s of virtual time runs the queued main-thread work: one query, text 7, one reload.
    driver.advance(0.1);
    EXPECT_EQ(mine->messageStr(), QStringLiteral("7"));
    EXPECT_EQ(mine->reloads, 1);
    EXPECT_EQ(row(1, 0)->rightLabel()->text(), QStringLiteral("7"));

    // Through the notification on main, back to none.
    messaging->unreadByType.clear();
    // The received-message notification on main takes the same path. With no unread entries the
    // text goes null and a second reload follows.
    NotificationCenter::defaultCenter().post(MessagingClient::messageReceivedNotification);
    driver.advance(0.1);
    EXPECT_TRUE(mine->messageStr().isNull());
    EXPECT_EQ(mine->reloads, 2);
}

TEST_F(MineSpaceSecondFormTest, EveryRowAndGroupOpensItsScreen) {
    signIn();
    // Counts of 1 for handIned, intimacy and compose light all three group badges before any tap.
    answer(mineBackReply(mineBackCounters("1", "1", "1", "0", "0")));
    launch();
    const auto attend = mine->attendGroupbutton();
    const auto intimacy = mine->intimacyGroupbutton();
    const auto honor = mine->honorGroupbutton();
    // Each tap gives the text to tap, the registered screen name expected on top, the expected
    // title and the one badge the tap hides.
    const struct {
        QString tap;
        QString opens;
        QString title;                            // null: left as the screen has it
        std::shared_ptr<MineGroupButton> clears;  // the badge the tap clears
    } taps[] = {
        {"邀请信", "InviteReplayListViewController", {}, nullptr},
        {"私信", "ChatListViewController", {}, nullptr},
        {"系统消息", "SystemMessageViewController", "系统消息", nullptr},
        {"关注虚拟角色", "AttentionVirtualRoleViewController", {}, nullptr},
        {"关注真实用户", "AttentionRealUserViewController", {}, nullptr},
        // Kept as it was: the fans row clears the intimacy group's badge.
        {"我的粉丝", "MineFansViewController", "我的粉丝", intimacy},
        {"意见反馈", "FeedbackViewController", {}, nullptr},
        {"参与", "MineAttendViewController", {}, attend},
        {"亲密度", "IntimacyViewController", {}, intimacy},
        {"徽章", "HonorViewController", {}, honor},
    };
    for (const auto& t : taps) {
        SCOPED_TRACE(t.tap.toStdString());
        auto table = mine->tableView();
        // Scrolls to the top first. If the target is missing or covered, it scrolls to the end,
        // because the rows run past one screen.
        table->setContentOffset(table->minContentOffset());
        driver.settle();
        auto view = driver.findView(t.tap);
        if (!view || !driver.isHittable(*view)) {
            table->setContentOffset(table->maxContentOffset());
            driver.settle();
        }
        ASSERT_TRUE(driver.tap(t.tap));
        driver.advance(1);
        EXPECT_EQ(opened(), t.opens);
        EXPECT_EQ(shownTitle(*nav->topViewController()), t.title);
        // Only the cleared badge is hidden; the others stay shown.
        for (const auto& button : {attend, intimacy, honor})
            EXPECT_EQ(badged(button), button != t.clears) << button->currentTitle().toStdString();
        // Back: the next reply brings the badges again.
        popBack();
    }

    // Settings from the header; the avatar does nothing while signed in.
    mine->topView()->settingButton()->sendActionsForControlEvents(UIControlEvent::touchUpInside);
    driver.advance(1);
    // Signed in, settings are pushed onto the screen's own stack.
    EXPECT_NE(std::dynamic_pointer_cast<SettingsViewController>(nav->topViewController()), nullptr);
    popBack();
    mine->topView()->headerIconView()->sendActionsForControlEvents(UIControlEvent::touchUpInside);
    driver.advance(1);
    // No login is presented while signed in.
    EXPECT_EQ(tabs->presentedViewController(), nullptr);
}

TEST_F(MineSpaceSecondFormTest, TheBarHidesAtOnceOnlyAfterATabSelection) {
    // Tab 1 shows first, so the screen's first appearance comes from the tab tap below.
    launch(false);
    UINavigationBar* bar = nav->navigationBar();
    tabs->tapTab(1);
    driver.advance(1);
    // From the other tab: at once.
    tabs->tapTab(0);
    driver.advance(1);
    tabs->tapTab(1);
    driver.settle();
    // After a tab selection the flag is set and the bar hides at once.
    EXPECT_TRUE(mine->isFromTabBar());
    EXPECT_TRUE(bar->isHidden());
    // Back from a pushed screen: animated.
    nav->pushViewController(BaseViewController::create(), false);
    driver.advance(1);
    // A push clears the flag and shows the bar again.
    EXPECT_FALSE(mine->isFromTabBar());
    EXPECT_FALSE(nav->isNavigationBarHidden());
    nav->popViewControllerAnimated(false);
    driver.settle();
    // On return the stack already reports the bar hidden, but the bar view stays visible until its
    // animation ends a second later.
    EXPECT_TRUE(nav->isNavigationBarHidden());
    EXPECT_FALSE(bar->isHidden());
    driver.advance(1);
    EXPECT_TRUE(bar->isHidden());
}

TEST_F(MineSpaceSecondFormTest, RendersSignedInWithBannerBadgesAndCounts) {
    signIn();
    // Coloured PNGs for the avatar and for banner entry b; entry a is flagged and dropped.
    images->setReply(QStringLiteral("http://img.test/me.png"), mineBackPng(QColor(90, 150, 220)));
    images->setReply(QStringLiteral("http://img.test/b.png"), mineBackPng(QColor(240, 150, 60)));
    messaging->unreadByType[1] = 12;
    // These counts light all three badges and the marker, give an essence line of 3 and follow
    // counts of 8, 9 and 10.
    answer(mineBackReply(mineBackCounters("3", "2", "1", "1", "3", "8", "9", "10"),
                         {mineBackAd("a", true), mineBackAd("b", false)}));
    launch();
    driver.advance(1);
    const QImage shot = driver.screenshot();
    saveTestImage(shot, "mine-space-back/signed_in.png");
    const qreal k = shot.devicePixelRatio();
    // The accent strip over the top of the header.
    EXPECT_EQ(shot.pixelColor(int(20 * k), int(10 * k)), QColor(227, 88, 80));
    for (const QString& text :
         {QStringLiteral("橘子汽水"), QStringLiteral("3 回复入精华"), QStringLiteral("12赞"),
          QStringLiteral("参与"), QStringLiteral("亲密度"), QStringLiteral("徽章"), QStringLiteral("邀请信"),
          QStringLiteral("私信"), QStringLiteral("12")}) {
        auto view = driver.findView(text);
        ASSERT_TRUE(view) << text.toStdString();
        EXPECT_TRUE(driver.isVisible(*view)) << text.toStdString();
    }
    for (const auto& button :
         {mine->attendGroupbutton(), mine->intimacyGroupbutton(), mine->honorGroupbutton()})
        EXPECT_TRUE(driver.isVisible(*button->badgeView()));
    EXPECT_TRUE(driver.isVisible(*row(0, 2)->rightImageView()));
    // The banner's picture inside its row.
    auto banner = mine->adView();
    ASSERT_TRUE(driver.isVisible(*banner));
    const CGRect inWindow = banner->convertRectToView(banner->bounds(), nullptr);
    // The banner's centre pixel matches entry b's colour, showing that the image loaded into it.
    EXPECT_EQ(shot.pixelColor(int(inWindow.midX() * k), int(inWindow.midY() * k)), QColor(240, 150, 60));

    // Scrolled to the end: the follow counts and feedback.
    auto table = mine->tableView();
    // Scrolling to the end brings the follow rows and the feedback row into view.
    table->setContentOffset(table->maxContentOffset());
    driver.advance(1);
    const QImage lower = driver.screenshot();
    saveTestImage(lower, "mine-space-back/signed_in_lower.png");
    for (const QString& text :
         {QStringLiteral("关注虚拟角色"), QStringLiteral("8"), QStringLiteral("关注真实用户"),
          QStringLiteral("9"), QStringLiteral("我的粉丝"), QStringLiteral("10"),
          QStringLiteral("意见反馈")}) {
        auto view = driver.findView(text);
        ASSERT_TRUE(view) << text.toStdString();
        EXPECT_TRUE(driver.isVisible(*view)) << text.toStdString();
    }
}

/*
 * Exercises the settings screen, first inside a fully launched app and then pushed on its own on
 * the virtual clock. The launch test swaps every shared kit for a fake and calls logout()
 * directly. It checks that the account is cleared before the login-state change 2 is posted, and
 * that the messaging client and its stored token are dropped. The SettingsScreenTest fixture
 * pushes the screen over a new root each time. Its tests cover the logout footer, the row texts,
 * cache clearing, logout when pushed or presented, the sign-in path from the nickname row, the
 * switch, the rating link and its web fallback, and screenshots. The account, the login switch,
 * the shared image loader and Settings are process-wide, so each test sets up the parts it relies
 * on.
 */
#include "api/records/UserModel.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Lifetime.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/kits/FakeAnalytics.h"
#include "platform/kits/FakeHotPatch.h"
#include "platform/kits/FakeImageSource.h"
#include "platform/kits/FakeMessagingClient.h"
#include "platform/kits/FakePush.h"
#include "platform/kits/FakeReachability.h"
#include "platform/kits/FakeShareKit.h"
#include "platform/kits/FakeWebView.h"
#include "platform/kits/ImageLoader.h"
#include "platform/persistence/KeyValueCache.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "shell/AppDelegate.h"
#include "shell/ShellRegistration.h"
#include "shell/contracts/NotificationNames.h"
#include "shell/screens/WebViewController.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/LoginState.h"
#include "shell/stores/RoleDataRefresh.h"
#include "shell/stores/UserAccountTool.h"
#include "space/SettingsViewController.h"
#include "space/SpaceRegistration.h"
#include "tests/support/TestSandbox.h"

#include <gtest/gtest.h>

// A launched app whose only network need is already met (switch on, roles
// and administrators fresh), so the log-out runs against the fake kit.
TEST(SettingsViewControllerTest, LogoutClearsTheAccountBroadcastsAndLogsTheKitOut) {
    TestSandbox sandbox;
    // Virtual time drives the clock, so runUntilIdle below drains all queued launch work.
    VirtualTime time;
    UIScreen::mainScreen().resetToDefault();
    UIApplication::sharedApplication().resetForTesting();
    registerShellTypes();
    registerSpaceTypes();
    // Each shared kit is a fake, so launching reaches no real service. The matching
    // setShared(nullptr) calls at the end undo them.
    auto messaging = std::make_shared<FakeMessagingClient>();
    MessagingClient::setShared(messaging);
    ShareKit::setShared(std::make_shared<FakeShareKit>());
    Analytics::setShared(std::make_shared<FakeAnalytics>());
    Push::setShared(std::make_shared<FakePush>());
    HotPatch::setShared(std::make_shared<FakeHotPatch>());
    ImageLoader::setShared(ImageLoader::create(std::make_shared<FakeImageSource>()));
    auto reach = FakeReachability::create();
    // Every Reachability the app creates is this same fake, whatever host it names.
    Reachability::setFactory([reach](const QString&) -> std::shared_ptr<Reachability> { return reach; });
    HomeCacheTool::SaveOpenAuthenticState(true);
    // Both save-time keys are stamped with the current wall time and never expire, so launch
    // treats the roles and the administrator data as fresh.
    KeyValueCache::shared()->set(RoleDataRefresh::saveTimeKey(), Clock::wallNow(), KeyValueCache::never);
    KeyValueCache::shared()->set("CacheAdminDataSaveTime", Clock::wallNow(), KeyValueCache::never);
    auto me = std::make_shared<UserModel>();
    me->userid = "u1";
    me->user_name = "阿狸";
    UserAccountTool::saveUserAccount(me);
    // A stored token lets launch connect the messaging client, and the later check confirms that
    // logout removes it.
    KeyValueCache::shared()->set(AppDelegate::messagingTokenKey(), QString("tok-1"));
    auto delegate = AppDelegate::create();
    UIApplication::sharedApplication().setDelegate(delegate);
    ASSERT_TRUE(UIApplication::sharedApplication().launch());
    VirtualTime::runUntilIdle();
    // Launch has connected messaging; a disconnect after logout therefore comes from logout
    // itself.
    ASSERT_TRUE(messaging->isConnected());

    QList<unsigned> heard;
    // The observer is tied to life, a local that lasts until the test ends.
    Lifetime life;
    NotificationCenter::defaultCenter().addObserver(life, kLoginStateChangeNotification,
                                                    [&](const Notification& n) {
                                                        // Notifications that carry no change are skipped, so
                                                        // heard holds only real change values.
                                                        if (auto change = login_state::changeOf(n))
                                                            heard << unsigned(*change);
                                                        // The account is gone before anyone hears of it.
                                                        EXPECT_TRUE(AppDelegate::user()->userid.isNull());
                                                    });
    auto settings = TypeRegistry::create<BaseViewController>("SettingsViewController");
    ASSERT_TRUE(settings);
    // Called directly, with no UI tap and no navigation stack, so the logout path runs alone.
    std::dynamic_pointer_cast<SettingsViewController>(settings)->logout();

    // Exactly one change is heard, value 2, the logged-out change.
    EXPECT_EQ(heard, QList<unsigned>{2});
    EXPECT_FALSE(UserAccountTool::userAccount());
    EXPECT_EQ(messaging->logoutCount, 1);
    EXPECT_FALSE(messaging->isConnected());
    EXPECT_FALSE(KeyValueCache::shared()->contains(AppDelegate::messagingTokenKey()));

    // Detaches and hides the delegate's window, then resets every process-wide hook so later tests
    // start clean.
    delegate->window()->setRootViewController(nullptr);
    delegate->window()->setHidden(true);
    UIApplication::sharedApplication().resetForTesting();
    MessagingClient::setShared(nullptr);
    ShareKit::setShared(nullptr);
    Analytics::setShared(nullptr);
    Push::setShared(nullptr);
    HotPatch::setShared(nullptr);
    ImageLoader::setShared(nullptr);
    Reachability::setFactory({});
    UINavigationController::setPanAnywherePopEnabled(false);
}

// ---- The settings screen on the virtual clock, as the own space pushes it.

#include "platform/foundation/MainQueue.h"
#include "platform/persistence/Bundle.h"
#include "platform/persistence/Sandbox.h"
#include "platform/persistence/UserDefaults.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/ViewSnapshot.h"
#include "shell/contracts/EditNikeNameScreen.h"
#include "shell/screens/ThreerdLoginViewController.h"
#include "tests/shell/ListScreenTestSupport.h"
#include "tests/space/ShownTitle.h"
#include "tests/support/TestOutput.h"
#include "widgets/HCCommonCell.h"
#include "widgets/HCCommonGroup.h"
#include "widgets/HCCommonItem.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

namespace {

// The nickname editor as the settings screen sees it: counts its pushes and
// lets a test run the success block.
class NikeNameEditorDouble : public BaseViewController, public EditNikeNameScreen {
public:
    // The private constructor means a double can only be made through create(), and is always
    // owned by a shared_ptr.
    static std::shared_ptr<NikeNameEditorDouble> create() {
        return std::shared_ptr<NikeNameEditorDouble>(new NikeNameEditorDouble());
    }
    // Keeps the block the settings screen hands over. Tests call success() to simulate a finished
    // rename; calling it while it is unset throws std::bad_function_call.
    void setSuccessBlock(std::function<void()> block) override { success = std::move(block); }
    std::function<void()> success;

private:
    NikeNameEditorDouble() = default;
};

class SettingsScreenTest : public ListScreenTest {
protected:
    void SetUp() override {
        ListScreenTest::SetUp();
        registerSpaceTypes();
        // The double takes the editor's registered name, so the nickname row pushes it instead of
        // the real editor.
        registerType<NikeNameEditorDouble, BaseViewController>("EditNikeNameViewController",
                                                               "BaseViewController");
        // The image disk cache lives in its own sandbox folder, so what fillCache writes is
        // exactly what the cache size reads.
        cacheFolder = Sandbox::cachePath(QStringLiteral("SettingsTestImages"));
        ImageLoader::setShared(ImageLoader::create(std::make_shared<FakeImageSource>(), cacheFolder));
        // The login switch is on by default; FooterFollowsTheSwitch... varies it per case.
        HomeCacheTool::SaveOpenAuthenticState(true);
    }
    void TearDown() override {
        ImageLoader::setShared(nullptr);
        ListScreenTest::TearDown();
    }
    // The user id is always u9; only the name changes between calls.
    static void signIn(const QString& name) {
        auto me = std::make_shared<UserModel>();
        me->userid = QStringLiteral("u9");
        me->user_name = name;
        UserAccountTool::saveUserAccount(me);
    }
    // Writes one file named "blob", truncated on each call. For example, 3145728 bytes is 3 ×
    // 1048576 and shows as "3.00M", while 0 leaves an empty file. A failed open returns from
    // fillCache only, not from the test.
    void fillCache(qint64 bytes) {
        QDir().mkpath(cacheFolder);
        QFile file(cacheFolder + QStringLiteral("/blob"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(bytes, 'x'));
    }
    // Pushed over a root screen, as the own space tab does it.
    std::shared_ptr<SettingsViewController> push() {
        // Each push shows a new root first, so the settings screen sits second in the stack and
        // back has somewhere to return to.
        show(BaseViewController::create());
        auto screen = std::dynamic_pointer_cast<SettingsViewController>(
            TypeRegistry::create<UIViewController>(QStringLiteral("SettingsViewController")));
        EXPECT_NE(screen, nullptr);
        nav->pushViewController(screen, false);
        // Half a second lets the push animation finish before the test inspects the screen.
        driver.advance(0.5);
        return screen;
    }
    std::shared_ptr<HCCommonCell> cellAt(SettingsViewController& screen, int section, int row) {
        return std::dynamic_pointer_cast<HCCommonCell>(
            screen.tableView()->cellForRowAtIndexPath(IndexPath(section, row)));
    }
    static bool footerShown(SettingsViewController& screen) {
        // The footer counts as shown only when it exists and is not hidden.
        return screen.footerView() && !screen.footerView()->isHidden();
    }
    QString cacheFolder;
};

}  // namespace

TEST_F(SettingsScreenTest, FooterFollowsTheSwitchAtLoadAndOnlyTheLoginAfterwards) {
    const struct {
        bool account;
        bool loginSwitch;
        bool atLoad;
        bool afterLogin;   // notification 1
        bool afterLogout;  // notification 2, the account kept as it was
    } cases[] = {
        {true, true, true, true, true},
        {false, true, false, false, false},
        // The switch off counts everyone as logged in: hidden at load only.
        {true, false, false, true, true},
        {false, false, false, true, true},
    };
    // Each case resets the account and the switch before pushing. For no account with the switch
    // on, the footer stays hidden throughout, because the posted notifications do not create an
    // account.
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("account %1 switch %2").arg(c.account).arg(c.loginSwitch).toStdString());
        UserAccountTool::clearAccount();
        if (c.account) signIn(QStringLiteral("阿狸"));
        HomeCacheTool::SaveOpenAuthenticState(c.loginSwitch);
        auto screen = push();
        EXPECT_EQ(footerShown(*screen), c.atLoad);
        // The footer is installed as the table footer in every case, even while it is hidden.
        EXPECT_EQ(screen->tableView()->tableFooterView(), screen->footerView());
        login_state::post(login_state::Change::LoggedIn);
        EXPECT_EQ(footerShown(*screen), c.afterLogin);
        login_state::post(login_state::Change::LoggedOut);
        EXPECT_EQ(footerShown(*screen), c.afterLogout);
    }
}

TEST_F(SettingsScreenTest, RowsNameTheAccountTheCacheAndTheVersion) {
    const struct {
        bool signedIn;
        QString name;
        QString row;
    } names[] = {
        {true, QStringLiteral("阿狸"), QStringLiteral("阿狸")},
        {true, QString(), QStringLiteral("您的昵称")},
        {false, QString(), QStringLiteral("您的昵称")},
    };
    for (const auto& c : names) {
        UserAccountTool::clearAccount();
        if (c.signedIn) signIn(c.name);
        auto screen = push();
        // The row shows the user's name, or the placeholder "您的昵称" when signed out or when the
        // saved name is empty.
        EXPECT_EQ(screen->yourNikeName()->title.value_or(QString()), c.row);
        EXPECT_EQ(screen->yourNikeName()->rightTitle.value_or(QString()), QStringLiteral("修改昵称"));
    }
    auto screen = push();
    // There are four groups; the checks below index into them by group and then by row.
    ASSERT_EQ(screen->groups().size(), 4u);
    const auto& groups = screen->groups();
    EXPECT_EQ(groups[1]->items[0]->destVc.value_or(QString()),
              QStringLiteral("MySpaceSettingViewController"));
    EXPECT_EQ(groups[2]->items[0]->destVc.value_or(QString()), QStringLiteral("InviteFriendViewController"));
    EXPECT_EQ(groups[2]->items[0]->rightImageName.value_or(QString()), QStringLiteral("QRCode"));
    EXPECT_EQ(groups[3]->items[2]->title.value_or(QString()), QStringLiteral("当前版本"));
    EXPECT_EQ(groups[3]->items[2]->rightTitle.value_or(QString()), Bundle::shortVersion());
    EXPECT_FALSE(groups[3]->items[2]->rightArrowImageName.has_value());
    EXPECT_EQ(shownTitle(*screen), QStringLiteral("设置"));
    EXPECT_EQ(screen->navigationItem()->leftBarButtonItems().size(), 2u);

    // Texts of the cache row for sizes.
    EXPECT_EQ(SettingsViewController::cacheSizeText(0), QStringLiteral("0.00M"));
    EXPECT_EQ(SettingsViewController::cacheSizeText(3145728), QStringLiteral("3.00M"));
    EXPECT_EQ(SettingsViewController::cacheSizeText(1572864), QStringLiteral("1.50M"));
}

TEST_F(SettingsScreenTest, ClearingTheCacheAsksFirst) {
    signIn(QStringLiteral("阿狸"));
    fillCache(3145728);
    auto screen = push();
    // The row reads the 3145728 bytes written by fillCache.
    EXPECT_EQ(screen->clearCache()->rightTitle.value_or(QString()), QStringLiteral("3.00M"));
    // "取消" keeps the cache and the text; "确定" clears both.
    ASSERT_TRUE(driver.tap(QStringLiteral("清除缓存")));
    driver.advance(0.5);
    // The confirmation names the size that would be cleared.
    ASSERT_TRUE(driver.findView(QStringLiteral("当前可清除 3.00M")));
    ASSERT_TRUE(driver.tap(QStringLiteral("取消")));
    driver.advance(0.5);
    EXPECT_EQ(ImageLoader::shared()->diskCacheSize(), 3145728);
    EXPECT_EQ(screen->clearCache()->rightTitle.value_or(QString()), QStringLiteral("3.00M"));
    ASSERT_TRUE(driver.tap(QStringLiteral("清除缓存")));
    driver.advance(0.5);
    ASSERT_TRUE(driver.tap(QStringLiteral("确定")));
    driver.advance(0.5);
    EXPECT_EQ(ImageLoader::shared()->diskCacheSize(), 0);
    // After clearing, the row reads "0M", unlike the "0.00M" that cacheSizeText(0) and a newly
    // pushed screen give.
    EXPECT_EQ(screen->clearCache()->rightTitle.value_or(QString()), QStringLiteral("0M"));
    EXPECT_TRUE(driver.findView(QStringLiteral("0M")));

    // An empty cache reads 0.00M.
    auto again = push();
    EXPECT_EQ(again->clearCache()->rightTitle.value_or(QString()), QStringLiteral("0.00M"));
}

TEST_F(SettingsScreenTest, LogoutStaysWhenPushedAndClosesWhenPresented) {
    QList<unsigned> heard;
    Lifetime life;
    NotificationCenter::defaultCenter().addObserver(life, kLoginStateChangeNotification,
                                                    [&](const Notification& n) {
                                                        if (auto change = login_state::changeOf(n))
                                                            heard << unsigned(*change);
                                                    });
    // Pushed: it stays, signed out.
    signIn(QStringLiteral("阿狸"));
    auto screen = push();
    // When signed in, the footer with the logout button is visible.
    ASSERT_TRUE(footerShown(*screen));
    ASSERT_TRUE(driver.tap(QStringLiteral("退出登录")));
    driver.advance(1);
    EXPECT_EQ(heard, QList<unsigned>{2});
    EXPECT_FALSE(UserAccountTool::userAccount());
    // The pushed screen stays on top and refreshes in place: the footer hides and the nickname row
    // falls back to the placeholder.
    EXPECT_EQ(nav->topViewController(), screen);
    EXPECT_FALSE(footerShown(*screen));
    EXPECT_EQ(screen->yourNikeName()->title.value_or(QString()), QStringLiteral("您的昵称"));

    // Presented in a stack of its own: it closes.
    heard.clear();
    signIn(QStringLiteral("阿狸"));
    show(BaseViewController::create());
    auto presented = std::dynamic_pointer_cast<SettingsViewController>(
        TypeRegistry::create<UIViewController>(QStringLiteral("SettingsViewController")));
    // Here the settings screen is the root of its own stack presented over nav, and logging out
    // dismisses that whole stack.
    auto stack = UINavigationController::create();
    stack->setViewControllers({presented}, false);
    nav->present(stack, false);
    driver.advance(0.5);
    ASSERT_EQ(nav->presentedViewController(), stack);
    ASSERT_TRUE(driver.tap(QStringLiteral("退出登录")));
    driver.advance(1);
    EXPECT_EQ(heard, QList<unsigned>{2});
    EXPECT_EQ(nav->presentedViewController(), nullptr);
}

TEST_F(SettingsScreenTest, SignedOutTheNicknameRowOffersTheLoginOneTurnLater) {
    for (const bool succeeds : {false, true}) {
        SCOPED_TRACE(succeeds);
        UserAccountTool::clearAccount();
        auto screen = push();
        ASSERT_FALSE(footerShown(*screen));
        // Runs the row's action directly. The login screen appears only after the queued work
        // runs, not in the same call.
        screen->yourNikeName()->Operation();
        EXPECT_EQ(nav->presentedViewController(), nullptr);
        VirtualTime::runUntilIdle();
        auto login = std::dynamic_pointer_cast<ThreerdLoginViewController>(nav->presentedViewController());
        ASSERT_NE(login, nullptr);
        EXPECT_EQ(login->tipsText(), QStringLiteral("问趣岛"));
        EXPECT_EQ(login->modalPresentationStyle(), UIModalPresentationStyle::overCurrentContext);
        driver.advance(0.5);
        if (!succeeds) {
            // Backing out closes the login without signing in, and the screen stays on top with
            // its footer hidden.
            login->backAction();
            driver.advance(1);
            EXPECT_FALSE(footerShown(*screen));
            EXPECT_EQ(nav->topViewController(), screen);
            continue;
        }
        // The account is saved before the success block runs, so the screen finds a user when it
        // shows the footer and pushes the editor.
        signIn(QStringLiteral("新名字"));
        login->loginSuccessBlock()(login, LoginOutcome::platform);
        driver.advance(1);
        EXPECT_EQ(nav->presentedViewController(), nullptr);
        EXPECT_TRUE(footerShown(*screen));
        auto editor = std::dynamic_pointer_cast<NikeNameEditorDouble>(nav->topViewController());
        ASSERT_NE(editor, nullptr);
        // The editor's success renames the row.
        signIn(QStringLiteral("改好的名字"));
        // The block re-reads the saved account, so the row takes the name saved just before.
        editor->success();
        EXPECT_EQ(screen->yourNikeName()->title.value_or(QString()), QStringLiteral("改好的名字"));
    }
    // Signed in, the editor is pushed at once.
    signIn(QStringLiteral("阿狸"));
    auto screen = push();
    // Tapping the row by its displayed name pushes the editor with no login step.
    ASSERT_TRUE(driver.tap(QStringLiteral("阿狸")));
    driver.advance(1);
    EXPECT_NE(std::dynamic_pointer_cast<NikeNameEditorDouble>(nav->topViewController()), nullptr);
}

TEST_F(SettingsScreenTest, SwitchRatingAndBack) {
    signIn(QStringLiteral("阿狸"));
    // The switch starts off; it sits at section 0, row 1.
    HomeCacheTool::SetSpareDataState(false);
    auto screen = push();
    auto cell = cellAt(*screen, 0, 1);
    ASSERT_TRUE(cell && cell->rightSwitch());
    EXPECT_FALSE(cell->rightSwitch()->isOn());
    driver.tapView(*cell->rightSwitch());
    driver.advance(0.5);
    EXPECT_TRUE(HomeCacheTool::OpenSpareData());
    // On disk: a store read anew from the file has it, and a new screen shows it.
    UserDefaults reread(UserDefaults::standard()->filePath());
    const QString key = QStringLiteral("SpareDataState");
    auto again = push();
    EXPECT_TRUE(again->groups()[0]->items[1]->rightSwitchOn);
    EXPECT_TRUE(reread.boolForKey(key));

    // The rating row opens the store's page of the app.
    QList<QUrl> opened;
    // Declares itms-apps openable and routes every opened URL into the list, reporting success.
    UIApplication::sharedApplication().setOwnURLSchemes({QStringLiteral("itms-apps")});
    UIApplication::sharedApplication().setURLRouter([&](const QUrl& url) {
        opened << url;
        return true;
    });
    Settings::set(QStringLiteral("appStore.host"), QStringLiteral("store.example.org"));
    Settings::set(QStringLiteral("appStore.appId"), QStringLiteral("42"));
    ASSERT_TRUE(driver.tap(QStringLiteral("喜欢问趣岛")));
    driver.advance(0.5);
    ASSERT_EQ(opened.size(), 1);
    // The link is built from the two settings: the itms-apps scheme, the host, then /app/id and
    // the app id.
    EXPECT_EQ(opened.first().toString(), QStringLiteral("itms-apps://store.example.org/app/id42"));

    // A build with no store page says so (a device without a store: below).
    UIApplication::sharedApplication().setOwnURLSchemes({});
    // With no scheme and no app id, the row only toasts and opens no URL. The two-second advance
    // lets the toast expire.
    Settings::set(QStringLiteral("appStore.appId"), QString());
    ASSERT_TRUE(driver.tap(QStringLiteral("喜欢问趣岛")));
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("暂未上架应用商店")));
    driver.advance(2);
    EXPECT_EQ(opened.size(), 1);

    // Back pops it.
    again->back();
    driver.advance(1);
    EXPECT_NE(nav->topViewController(), again);
}

// Nothing on the device takes the store's link: the rating row shows the
// store's page on the web in the app's web page screen, and a page that does
// not load says so there.
TEST_F(SettingsScreenTest, WithoutAStoreTheRatingRowShowsTheStorePageOnTheWeb) {
    // The store's web address uses https with the same host and /app/id path as the itms-apps
    // link.
    UIWebView::setFactory(FakeWebView::factory());
    Settings::set(QStringLiteral("appStore.host"), QStringLiteral("store.example.org"));
    Settings::set(QStringLiteral("appStore.appId"), QStringLiteral("42"));
    const QString address = QStringLiteral("https://store.example.org/app/id42");
    EXPECT_EQ(SettingsViewController::storeWebURL().toString(), address);
    for (const bool loads : {true, false}) {
        SCOPED_TRACE(loads);
        auto settings = push();
        // The factory is replaced after the push, so only the store page's web view uses it; in
        // the failing pass it reports an error for the host.
        UIWebView::setFactory(FakeWebView::factory([loads](FakeWebView& web) {
            if (!loads)
                web.scriptFail(Error(UIWebView::errorDomain, -1003, QStringLiteral("host not found")));
        }));
        ASSERT_TRUE(driver.tap(QStringLiteral("去评分")));
        driver.advance(1);
        auto page = std::dynamic_pointer_cast<WebViewController>(nav->topViewController());
        ASSERT_TRUE(page);
        // The page's title is a UILabel set as the title view.
        auto* title = dynamic_cast<UILabel*>(page->navigationItem()->titleView().get());
        ASSERT_TRUE(title);
        EXPECT_EQ(title->text(), QStringLiteral("应用商店"));
        EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("应用商店")));
        auto web = FakeWebView::lastMade();
        ASSERT_TRUE(web);
        // The web view starts exactly one request, to the store address.
        EXPECT_EQ(web->startedRequests(), QList<QUrl>{QUrl(address)});
        if (loads) {
            EXPECT_FALSE(page->failureLabel());
        } else {
            ASSERT_TRUE(page->failureLabel());
            EXPECT_EQ(page->failureLabel()->text(), QStringLiteral("页面加载失败\n找不到服务器"));
            EXPECT_TRUE(driver.isVisible(*page->failureLabel()));
            // The screenshot is saved only for the failing pass, and its result is not checked.
            saveTestImage(driver.screenshot(), QStringLiteral("settings_store_page_failed.png"));
        }
        // Each pass goes back to settings, so the next pass pushes over a clean stack.
        ASSERT_TRUE(driver.goBack());
        driver.advance(1);
        EXPECT_EQ(nav->topViewController(), settings);
    }
    UIWebView::setFactory(nullptr);
}

TEST_F(SettingsScreenTest, RendersSignedInAndSignedOut) {
    for (const bool in : {true, false}) {
        UserAccountTool::clearAccount();
        if (in) signIn(QStringLiteral("阿狸"));
        // The signed-out pass rewrites the blob with 0 bytes, since each call truncates the file
        // the first pass filled.
        fillCache(in ? 3145728 : 0);
        auto screen = push();
        const QImage image = driver.screenshot();
        saveTestImage(
            image, in ? QStringLiteral("settings_signed_in.png") : QStringLiteral("settings_signed_out.png"));
        for (const QString& text :
             {QStringLiteral("修改昵称"), QStringLiteral("仅WiFi下加载图片"), QStringLiteral("我的主页设置"),
              QStringLiteral("邀请好友"), QStringLiteral("清除缓存"), QStringLiteral("去评分"),
              QStringLiteral("当前版本")})
            EXPECT_TRUE(driver.findView(text)) << text.toStdString();
        EXPECT_TRUE(driver.findView(in ? QStringLiteral("阿狸") : QStringLiteral("您的昵称")));
        auto logout = driver.findView(QStringLiteral("退出登录"));
        // The logout button may be found while hidden, so the check pairs finding it with
        // visibility and expects it only when signed in.
        EXPECT_EQ(logout && driver.isVisible(*logout), in);
    }
}

/*
 * Drives the search result screens end to end against a loopback HTTP server, a virtual clock and
 * a UI driver: the tab pager on its own, the screen that hosts it under a header strip of players,
 * and the user card that screen shows over itself. The fixture resets shared stores, registers
 * test doubles under the type names the screens create by name, points the API base URL at the
 * server and mounts a navigation controller in a 375×667 window. Each test then pushes a screen
 * and alternates driver steps, clock advances and served replies. Replies are built as JSON
 * carrying a sysResp code, and rendered snapshots are saved as images.
 */
#include "api/client/SystemNetWorkTools.h"
#include "api/records/UserModel.h"
#include "api/replies/GetAttentionResult.h"
#include "api/requests/QuestionListParam.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Lifetime.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/persistence/KeyValueCache.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewSnapshot.h"
#include "search/SearchRegistration.h"
#include "search/SearchResultContainerViewController.h"
#include "search/SearchResultContentViewController.h"
#include "search/SearchResultViewController.h"
#include "shell/bases/BaseNavigationController.h"
#include "shell/bases/ContentViewController.h"
#include "shell/contracts/ChatScreen.h"
#include "shell/contracts/EssencePictureListScreen.h"
#include "shell/contracts/NotificationNames.h"
#include "shell/contracts/OtherUserInfoCard.h"
#include "shell/contracts/OtherUserInfoScreen.h"
#include "shell/contracts/OtherUserSpaceScreen.h"
#include "shell/contracts/SearchResultScreen.h"
#include "shell/screens/FirstOpenGuideView.h"
#include "shell/screens/ThreerdLoginViewController.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/ShellStores.h"
#include "shell/stores/UserAccountTool.h"
#include "social/SocialRegistration.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ServedBy.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "tests/support/WaitUntil.h"
#include "tests/widgets/WidgetTestKit.h"
#include "widgets/FDAlertView.h"
#include "widgets/Palette.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtGui/QImage>

namespace {

// Endpoint paths the loopback server answers; request counts and forms are read back per path.
const QString kRsListPath = QStringLiteral("v159/question/questionList.htm");
const QString kRsUsersPath = QStringLiteral("v163/answer/getUserListByRoleName.htm");
const QString kRsFollowPath = QStringLiteral("virtualrole/addVirtualRole.htm");

// Builds a compact JSON reply whose sysResp.code is "000000" on success and "100001" otherwise,
// then copies every key of extra on top, so an extra "sysResp" key would replace the code object.
QByteArray rsReply(const QJsonObject& extra, bool success = true) {
    QJsonObject body{{"sysResp", QJsonObject{{"code", success ? "000000" : "100001"}}}};
    for (auto it = extra.begin(); it != extra.end(); ++it) body.insert(it.key(), it.value());
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

// Thirty questions with ids q0 to q29, a page object of size 30 and count 1, and the attention
// flag at the top level of the reply.
QByteArray rsQuestions(bool attention) {
    QJsonArray data;
    for (int i = 0; i < 30; ++i)
        data.append(QJsonObject{{"id", QString("q%1").arg(i)},
                                {"title", "路飞"},
                                {"question", QString("第 %1 个问题").arg(i)},
                                {"questionType", "9"}});
    return rsReply(
        {{"attention", attention}, {"data", data}, {"page", QJsonObject{{"size", 30}, {"count", 1}}}});
}

// Builds count players: count 6 gives ids u0 to u5 named 玩家0 to 玩家5. With success false the data
// is still sent, under the refusing code.
QByteArray rsUsers(int count, bool success = true) {
    QJsonArray data;
    for (int i = 0; i < count; ++i)
        data.append(QJsonObject{{"userid", QString("u%1").arg(i)}, {"username", QString("玩家%1").arg(i)}});
    return rsReply({{"data", data}}, success);
}

// Registered as EssencePictureListViewController so the pager's middle tab is this double. It
// records the list type and role name for assertions and ignores the user and role ids.
class RsEssenceDouble : public UIViewController, public EssencePictureListScreen {
public:
    static std::shared_ptr<RsEssenceDouble> create() {
        return std::shared_ptr<RsEssenceDouble>(new RsEssenceDouble());
    }
    void setDisplayEssencePictureListType(quint64 t) override { type = t; }
    void setUserId(const QString&) override {}
    void setRoleId(const QString&) override {}
    void setRoleName(const QString& n) override { roleName = n; }
    quint64 type = 0;
    QString roleName;
};

// Registered as OtherUserInfoViewController; it keeps the id it is given so a test can read which
// player a tap opened.
class RsOtherUserDouble : public UIViewController, public OtherUserInfoScreen {
public:
    static std::shared_ptr<RsOtherUserDouble> create() {
        return std::shared_ptr<RsOtherUserDouble>(new RsOtherUserDouble());
    }
    QString otherUserId() const override { return userId; }
    void setOtherUserId(const QString& id) override { userId = id; }
    QString userId;
};

// Collects every view under root, root included, whose dynamic type is T, in depth-first
// pre-order. The walker is a std::function so the lambda can call itself. The const_cast lets
// callers get mutable pointers from a const tree.
template <class T>
std::vector<T*> rsFind(const UIView& root) {
    std::vector<T*> out;
    std::function<void(const UIView&)> walk = [&](const UIView& v) {
        if (auto* t = dynamic_cast<T*>(const_cast<UIView*>(&v))) out.push_back(t);
        for (const auto& s : v.subviews()) walk(*s);
    };
    walk(root);
    return out;
}

class SearchResultViewControllerTest : public ::testing::Test {
protected:
    // The screen size and shell stores are reset before any type is registered or any screen is
    // made. The doubles below take the names the pager and screen create by, and the tests expect
    // to find those doubles on screen.
    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        installShellStores();
        UIApplication::sharedApplication().resetForTesting();
        registerSearchTypes();
        SearchResultContentViewController::registerTypes();
        // UIView is registered only when the registry does not already hold it.
        if (!TypeRegistry::contains(QStringLiteral("UIView")))
            registerType<UIView, UIView>("UIView", "UIView");
        registerType<RsEssenceDouble, UIViewController>("EssencePictureListViewController",
                                                        "UIViewController");
        registerType<RsOtherUserDouble, UIViewController>("OtherUserInfoViewController", "UIViewController");
        // The base URL is set before any screen is pushed, so every request the screens make
        // reaches this server.
        Settings::set(QStringLiteral("api.baseUrl"), server.baseUrl());
        // Default replies are thirty unfollowed questions, six players and a successful follow;
        // tests replace a reply before opening a screen.
        server.setReply(kRsListPath, LoopbackServer::Reply::json(rsQuestions(false)));
        server.setReply(kRsUsersPath, LoopbackServer::Reply::json(rsUsers(6)));
        server.setReply(kRsFollowPath, LoopbackServer::Reply::json(rsReply({})));
        // The 375×667 window is what the frame assertions rely on, for example the guide bar width
        // of 375 - 80 and the content height of 667 - 64.
        window = UIWindow::create(CGRect(0, 0, 375, 667));
        window->makeKeyAndVisible();
        // A bare root controller gives each pushed screen something to pop back to.
        nav = BaseNavigationController::create(UIViewController::create());
        window->setRootViewController(nav);
        driver.settle();
    }
    // Detaching the root releases the pushed screens. The saved account is cleared because signIn
    // persists it through UserAccountTool.
    void TearDown() override {
        window->setRootViewController(nullptr);
        UserAccountTool::clearAccount();
    }
    // Saves an account that carries only a user id, which is all the request forms below check.
    static void signIn(const QString& userId) {
        auto user = std::make_shared<UserModel>();
        user->userid = userId;
        UserAccountTool::saveUserAccount(user);
    }
    // Shorthand for servedBy on this fixture's server and driver, called after each step that may
    // send a request.
    void served() { servedBy(server, driver); }
    // Pushes without animation, settles layout, serves the requests made while loading, advances
    // one virtual second for delayed work, then serves whatever that work sent.
    void push(const std::shared_ptr<UIViewController>& screen) {
        nav->pushViewController(screen, false);
        driver.settle();
        served();
        driver.advance(1);
        served();
    }
    std::shared_ptr<SearchResultContainerViewController> openPager(
        const QString& name = QStringLiteral("路飞")) {
        auto pager = SearchResultContainerViewController::create();
        pager->setRoleName(name);
        push(pager);
        return pager;
    }
    // Made by name as the search screen makes it.
    std::shared_ptr<SearchResultViewController> openScreen(const QString& name = QStringLiteral("路飞")) {
        auto screen = TypeRegistry::create<UIViewController>(SearchResultScreen::typeName());
        auto* result = dynamic_cast<SearchResultScreen*>(screen.get());
        if (!result) return nullptr;
        result->setRoleName(name);
        push(screen);
        return std::dynamic_pointer_cast<SearchResultViewController>(screen);
    }
    // Searches the whole window, so a guide is found whether it sits in the pager's view or above
    // it.
    std::vector<FirstOpenGuideView*> guides() const { return rsFind<FirstOpenGuideView>(*window); }
    // Posts the scroll-distance notification the screen listens for. In the Slides test, 1 hides
    // the header, 2 shows it, and other values are only stored.
    void slide(qint64 value) {
        NotificationCenter::defaultCenter().post(kScrollViewDistanceChange,
                                                 QVariantMap{{kScrollViewDistanceChangeValueKey, value}});
    }

    // Members are built in declaration order and destroyed in reverse, so the window, server and
    // driver go before the clock and the sandbox.
    TestSandbox sandbox;
    VirtualTime time;
    UIDriver driver;
    LoopbackServer server;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UINavigationController> nav;
};

// ---- The pager.

TEST_F(SearchResultViewControllerTest, GuideOnTheFirstResultOnlyAndATouchRemovesIt) {
    // On the first pager the guide appears once, and its bar cover is 375 - 80 = 295 points wide.
    auto first = openPager();
    ASSERT_EQ(guides().size(), 1u);
    EXPECT_EQ(guides()[0]->barCoverView()->frame().size.width, 375 - 80);
    saveTestImage(view_snapshot::render(*window, 2), QStringLiteral("search-result-guide.png"));
    // A tap mid-screen lands on the full-screen guide; the test expects it to remove the guide and
    // write the KFirstSearch key.
    driver.tapPoint(CGPoint(200, 300));
    driver.advance(1);
    EXPECT_TRUE(guides().empty());
    EXPECT_TRUE(KeyValueCache::shared()->contains(QStringLiteral("KFirstSearch")));
    nav->popViewControllerAnimated(false);
    driver.settle();
    // With the key now cached, a second pager shows no guide.
    openPager();
    EXPECT_TRUE(guides().empty());
}

TEST_F(SearchResultViewControllerTest, TheHostedPagerShowsTheGuideOverTheWholeScreen) {
    auto screen = openScreen();
    ASSERT_EQ(guides().size(), 1u);
    // Hosted inside the screen, the guide covers the whole 375×667 window rather than just the
    // pager's area.
    EXPECT_EQ(guides()[0]->frame(), CGRect(0, 0, 375, 667));
    saveTestImage(view_snapshot::render(*window, 2), QStringLiteral("search-result-screen-guide.png"));
}

TEST_F(SearchResultViewControllerTest, PagerTabsPagesAndReloads) {
    auto pager = openPager();
    // The guide is tapped away first so later taps reach the tabs beneath it.
    driver.tapPoint(CGPoint(200, 300));  // the guide
    driver.advance(1);
    ASSERT_EQ(pager->numberOfTabs(), 3u);
    ASSERT_EQ(pager->buttonArray().size(), 3u);
    auto* asked = pager->buttonArray()[0].get();
    auto* essence = pager->buttonArray()[1].get();
    EXPECT_EQ(pager->currentButton(), asked);
    EXPECT_TRUE(asked->isSelected());

    // Tabs are tapped by their visible text. Tapping the selected tab a second time must keep it
    // selected and current.
    ASSERT_TRUE(driver.tap(QStringLiteral("精华图")));
    driver.advance(1);
    served();
    EXPECT_TRUE(essence->isSelected());
    EXPECT_FALSE(asked->isSelected());
    ASSERT_TRUE(driver.tap(QStringLiteral("精华图")));
    driver.advance(1);
    EXPECT_TRUE(essence->isSelected());
    EXPECT_EQ(pager->currentButton(), essence);

    // The pages: questions under tags 1 and 2, the role's essence pictures.
    auto page0 =
        std::dynamic_pointer_cast<SearchResultContentViewController>(pager->viewControllerAtIndex(0));
    auto page1 = std::dynamic_pointer_cast<RsEssenceDouble>(pager->viewControllerAtIndex(1));
    auto page2 =
        std::dynamic_pointer_cast<SearchResultContentViewController>(pager->viewControllerAtIndex(2));
    ASSERT_TRUE(page0 && page1 && page2);
    // The two question pages differ only by tag, 1 and 2. The essence page gets list type 2 and
    // the searched name.
    EXPECT_EQ(page0->param()->tag, 1u);
    EXPECT_EQ(page2->param()->tag, 2u);
    EXPECT_EQ(page0->param()->searchTitle, QStringLiteral("路飞"));
    EXPECT_EQ(page0->viewPager().get(), pager.get());
    EXPECT_EQ(page1->type, 2u);
    EXPECT_EQ(page1->roleName, QStringLiteral("路飞"));

    // A page's attention reaches the host's closure; without one nothing.
    page0->attentionResultBlock(true);
    std::optional<bool> told;
    pager->attentionResultBlock = [&told](bool a) { told = a; };
    page0->attentionResultBlock(true);
    EXPECT_EQ(told, std::optional<bool>(true));

    // Setting the same tab count again must rebuild to three buttons, not add three more.
    pager->setNumberOfTabs(3);
    driver.settle();
    EXPECT_EQ(pager->buttonArray().size(), 3u);
}

TEST_F(SearchResultViewControllerTest, PagerOptionsAndColours) {
    auto pager = SearchResultContainerViewController::create();
    // Queried before the pager is pushed, when no tabs exist, the option returns the caller's
    // default of 123.
    auto width = [&] { return *pager->viewPagerValueForOption(*pager, ViewPagerOption::tabWidth, 123); };
    EXPECT_EQ(width(), 123);  // no tabs yet: the default
    pager->setRoleName(QStringLiteral("路飞"));
    push(pager);
    struct Case {
        ViewPagerOption option;
        double value;
    };
    // After the push, each option returns its own value and never the 99 default; SCOPED_TRACE
    // tags a failure with the option's integer value.
    for (const Case& c :
         {Case{ViewPagerOption::tabHeight, 40}, Case{ViewPagerOption::tabOffset, 0},
          Case{ViewPagerOption::tabWidth, 125}, Case{ViewPagerOption::tabLocation, 1},
          Case{ViewPagerOption::startFromSecondTab, 0}, Case{ViewPagerOption::centerCurrentTab, 0},
          Case{ViewPagerOption::fixFormerTabsPositions, 0},
          Case{ViewPagerOption::fixLatterTabsPositions, 0}}) {
        SCOPED_TRACE(int(c.option));
        EXPECT_DOUBLE_EQ(*pager->viewPagerValueForOption(*pager, c.option, 99), c.value);
    }
    // The indicator uses the palette accent colour; the tab strip and content use light and dark
    // grey at alpha 0.32.
    EXPECT_EQ(*pager->viewPagerColorForComponent(*pager, ViewPagerComponent::indicator, UIColor()),
              palette::accent());
    EXPECT_EQ(*pager->viewPagerColorForComponent(*pager, ViewPagerComponent::tabsView, UIColor()),
              UIColor::lightGrayColor().colorWithAlphaComponent(0.32));
    EXPECT_EQ(*pager->viewPagerColorForComponent(*pager, ViewPagerComponent::content, UIColor()),
              UIColor::darkGrayColor().colorWithAlphaComponent(0.32));
}

TEST_F(SearchResultViewControllerTest, PagerFollowSelectsOnlyAfterSuccess) {
    // The follow endpoint refuses at first, so a signed-in tap must leave the button unselected.
    server.setReply(kRsFollowPath, LoopbackServer::Reply::json(rsReply({}, false)));
    auto pager = openPager();
    driver.tapPoint(CGPoint(200, 300));
    driver.advance(1);
    ASSERT_TRUE(pager->attentionButton());
    // Signed out: a login is offered first, nothing is sent.
    driver.tapView(*pager->attentionButton());
    driver.advance(1);
    EXPECT_TRUE(server.requests(kRsFollowPath).isEmpty());
    EXPECT_FALSE(pager->attentionButton()->isSelected());
    if (nav->presentedViewController()) {
        nav->dismiss(false);
        driver.settle();
    }
    signIn(QStringLiteral("u9"));
    driver.tapView(*pager->attentionButton());
    served();
    EXPECT_FALSE(pager->attentionButton()->isSelected());
    // Once the reply succeeds the button is selected. The count is then kept to show that a
    // further tap sends no second request.
    server.setReply(kRsFollowPath, LoopbackServer::Reply::json(rsReply({})));
    driver.tapView(*pager->attentionButton());
    served();
    EXPECT_TRUE(pager->attentionButton()->isSelected());
    const auto sent = server.requests(kRsFollowPath).size();
    driver.tapView(*pager->attentionButton());  // already followed: nothing
    served();
    EXPECT_EQ(server.requests(kRsFollowPath).size(), sent);
}

// ---- The screen.

TEST_F(SearchResultViewControllerTest, ScreenFramesStripAndTap) {
    // Presetting KFirstSearch with no expiry keeps the guide from covering the screen, so taps and
    // pixels reach the content.
    KeyValueCache::shared()->set(QStringLiteral("KFirstSearch"), QStringLiteral("KFirstSearch"),
                                 KeyValueCache::never);
    signIn(QStringLiteral("u9"));
    auto screen = openScreen();
    ASSERT_TRUE(screen);
    auto* caption = dynamic_cast<UILabel*>(screen->navigationItem()->titleView().get());
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->text(), QStringLiteral("搜索 - 路飞"));
    // The header is 110 points tall at the top. The content starts at y 110 with height 667 - 64 =
    // 603, so it runs past the window bottom.
    EXPECT_EQ(screen->headerContainerView()->frame(), CGRect(0, 0, 375, 110));
    EXPECT_EQ(screen->contentContainerView()->frame(), CGRect(0, 110, 375, 667 - 64));
    // Exactly one player-list request goes out, carrying the role name, the signed-in id u9 and a
    // page size of 10.
    ASSERT_EQ(server.requests(kRsUsersPath).size(), 1);
    const auto form = server.requests(kRsUsersPath)[0].form();
    EXPECT_EQ(form.value("roleName"), QStringLiteral("路飞"));
    EXPECT_EQ(form.value("userId"), QStringLiteral("u9"));
    EXPECT_EQ(form.value("str_size"), QStringLiteral("10"));
    EXPECT_EQ(screen->cosplayers().size(), 6);
    EXPECT_EQ(screen->cosplayerListCollectionView()->numberOfItemsInSection(0), 6);
    const QImage shot = view_snapshot::render(*window, 2);
    saveTestImage(shot, QStringLiteral("search-result.png"));
    // The snapshot is rendered at scale 2, so point (x, y) is read at pixel (2x, 2y). Strong red
    // with low green and blue counts as the accent colour.
    auto reddish = [&shot](int x, int y) {
        const QColor c = shot.pixelColor(x * 2, y * 2);
        return c.red() > 200 && c.green() < 120 && c.blue() < 120;
    };
    EXPECT_TRUE(reddish(11, 79));   // the caption's bar
    EXPECT_TRUE(reddish(60, 212));  // the indicator under the first tab
    EXPECT_FALSE(reddish(180, 212));
    EXPECT_FALSE(reddish(60, 120));  // the strip is white

    // Tapping the second player's name must open the info double with id u1, the matching entry in
    // rsUsers.
    ASSERT_TRUE(driver.tap(QStringLiteral("玩家1")));
    driver.advance(1);
    auto other = std::dynamic_pointer_cast<RsOtherUserDouble>(nav->topViewController());
    ASSERT_TRUE(other);
    EXPECT_EQ(other->userId, QStringLiteral("u1"));
}

TEST_F(SearchResultViewControllerTest, StripReplies) {
    KeyValueCache::shared()->set(QStringLiteral("KFirstSearch"), QStringLiteral("KFirstSearch"),
                                 KeyValueCache::never);
    struct Case {
        const char* name;
        LoopbackServer::Reply reply;
        qsizetype rows;
    };
    // Four replies: six players, success without data, the refusing code, and a closed connection.
    // Only the first fills any rows.
    const std::vector<Case> cases{{"six", LoopbackServer::Reply::json(rsUsers(6)), 6},
                                  {"none", LoopbackServer::Reply::json(rsReply({})), 0},
                                  {"refused", LoopbackServer::Reply::json(rsReply({}, false)), 0},
                                  {"cut", LoopbackServer::Reply::close(), 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.setReply(kRsUsersPath, c.reply);
        // A fresh screen per case. A second getUserList call must send no request, and the pop
        // clears the stack before the next case.
        auto screen = openScreen();
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->cosplayers().size(), c.rows);
        EXPECT_EQ(screen->cosplayerListCollectionView()->numberOfItemsInSection(0), c.rows);
        // Asked once only.
        const auto asked = server.requests(kRsUsersPath).size();
        screen->getUserList();
        served();
        EXPECT_EQ(server.requests(kRsUsersPath).size(), asked);
        nav->popViewControllerAnimated(false);
        driver.settle();
    }
}

TEST_F(SearchResultViewControllerTest, ScreenFollow) {
    KeyValueCache::shared()->set(QStringLiteral("KFirstSearch"), QStringLiteral("KFirstSearch"),
                                 KeyValueCache::never);
    signIn(QStringLiteral("u9"));
    auto screen = openScreen();
    // Unlike the pager, the screen sends a follow again when the button already reads 已关注, so two
    // taps give two requests.
    EXPECT_EQ(screen->attentionButton()->titleForState(UIControlState::normal), QStringLiteral("+关注"));
    driver.tapView(*screen->attentionButton());
    served();
    EXPECT_TRUE(screen->attentionButton()->isSelected());
    driver.tapView(*screen->attentionButton());  // sent again from "已关注"
    served();
    EXPECT_EQ(server.requests(kRsFollowPath).size(), 2);
    // The second request names the searched role in the virtualrole field.
    EXPECT_EQ(server.requests(kRsFollowPath)[1].form().value("virtualrole"), QStringLiteral("路飞"));
    // A page's attention sets the button too.
    screen->resultVC()->attentionResultBlock(false);
    EXPECT_FALSE(screen->attentionButton()->isSelected());
}

TEST_F(SearchResultViewControllerTest, Slides) {
    KeyValueCache::shared()->set(QStringLiteral("KFirstSearch"), QStringLiteral("KFirstSearch"),
                                 KeyValueCache::never);
    auto screen = openScreen();
    // The header is read from its presentation layer so a position in the middle of an animation
    // can be seen.
    auto headerY = [&] { return screen->headerContainerView()->layer()->presentation().frame().origin.y; };
    auto contentY = [&] { return screen->contentContainerView()->frame().origin.y; };

    // Direction 2 while the header already shows moves nothing, but it is still stored.
    slide(2);  // already shown: nothing moves
    driver.advance(0.3);
    EXPECT_EQ(headerY(), 0);
    EXPECT_EQ(screen->currDirection(), 2);

    // After 0.1 s the header is expected near -55, roughly half of its -110 travel, with 20 points
    // of slack.
    slide(1);
    driver.advance(0.1);
    EXPECT_NEAR(headerY(), -55, 20);
    driver.advance(0.1);
    // Repeating direction 1 must leave no animation running on the header layer.
    slide(1);  // the same again: no second animation
    EXPECT_FALSE(screen->headerContainerView()->layer()->isAnimating());
    driver.advance(0.1);
    EXPECT_EQ(screen->headerContainerView()->frame().origin.y, -110);
    EXPECT_EQ(contentY(), 0);
    const QImage shot = view_snapshot::render(*window, 2);
    saveTestImage(shot, QStringLiteral("search-result-slid.png"));
    // The tabs sit right under the bar, the caption's bar gone.
    const QColor under = shot.pixelColor(22, 158);
    EXPECT_FALSE(under.red() > 200 && under.green() < 120);
    const QColor indicator = shot.pixelColor(120, 204);
    EXPECT_TRUE(indicator.red() > 200 && indicator.green() < 120) << indicator.name().toStdString();

    // A value that is neither 1 nor 2 is only stored as the direction; the content stays at y 0.
    slide(5);  // only stored
    driver.advance(0.3);
    EXPECT_EQ(screen->currDirection(), 5);
    EXPECT_EQ(contentY(), 0);

    // Covered by a pushed screen, it still slides.
    nav->pushViewController(UIViewController::create(), false);
    driver.settle();
    slide(2);
    driver.advance(0.3);
    EXPECT_EQ(screen->headerContainerView()->frame().origin.y, 0);
    EXPECT_EQ(contentY(), 110);
}

TEST_F(SearchResultViewControllerTest, ADragInTheQuestionsSlidesTheHeader) {
    KeyValueCache::shared()->set(QStringLiteral("KFirstSearch"), QStringLiteral("KFirstSearch"),
                                 KeyValueCache::never);
    auto screen = openScreen();
    // The first questions page is taken from the pager's cache and scrolled to offset 200, so the
    // list has room to scroll either way.
    auto list = std::dynamic_pointer_cast<SearchResultContentViewController>(
        screen->resultVC()->cachedViewControllerAtIndex(0));
    ASSERT_TRUE(list);
    list->tableView()->setContentOffset(CGPoint(0, 200));
    // The drag first moves up by the pan hysteresis so the recognizer begins, then moves 1.1
    // points up in each of ten steps 0.03 s apart, 11 points in all, and holds until 0.63 s.
    const CGFloat start = -UIPanGestureRecognizer::hysteresis;
    std::vector<UIDriver::TimedPoint> path{{CGPoint(200, 450), 0}};
    for (int i = 0; i <= 10; ++i) path.push_back({CGPoint(200, 450 + start - 11.0 * i / 10), 0.03 * (i + 1)});
    path.push_back({CGPoint(200, 450 + start - 11), 0.63});
    std::vector<qint64> posts;
    // The observer lives as long as the Lifetime and records every posted distance value in order.
    Lifetime observer;
    NotificationCenter::defaultCenter().addObserver(
        observer, kScrollViewDistanceChange, [&posts](const Notification& n) {
            posts.push_back(n.objectMap().value(kScrollViewDistanceChangeValueKey).toLongLong());
        });
    driver.drag(path);
    driver.advance(1);
    ASSERT_FALSE(posts.empty());
    // An upward drag must post 1 first, and the screen hides the header in reply: header at -110,
    // content at 0.
    EXPECT_EQ(posts.front(), 1);
    EXPECT_EQ(screen->currDirection(), 1);
    EXPECT_EQ(screen->headerContainerView()->frame().origin.y, -110);
    EXPECT_EQ(screen->contentContainerView()->frame().origin.y, 0);
}

}  // namespace

// ---- The player's card, called directly: nothing on the screen shows it.

namespace {

// Endpoints for the card's person lookup and its follow-user call.
const QString kRsAttentionPath = QStringLiteral("v145/unituser/getAttention.htm");
const QString kRsFollowUserPath = QStringLiteral("unituser/attentionUser.htm");

// Registered as ChatViewController; it records what the card hands the chat screen so the test can
// check each field.
class RsChatDouble : public UIViewController, public ChatScreen {
public:
    static std::shared_ptr<RsChatDouble> create() {
        return std::shared_ptr<RsChatDouble>(new RsChatDouble());
    }
    void setOtherUserInfo(const std::shared_ptr<UserModel>& u) override { user = u; }
    void setConversationType(int t) override { type = t; }
    void setTargetId(const QString& t) override { target = t; }
    void setUserName(const QString& n) override { name = n; }
    std::shared_ptr<UserModel> user;
    int type = 0;
    QString target, name;
};

// The space page as both of the shell's openers know it.
class RsSpaceDouble : public UIViewController, public OtherUserInfoScreen, public OtherUserSpaceScreen {
public:
    static std::shared_ptr<RsSpaceDouble> create() {
        return std::shared_ptr<RsSpaceDouble>(new RsSpaceDouble());
    }
    QString otherUserId() const override { return userId; }
    void setOtherUserId(const QString& id) override { userId = id; }
    QString userId;
};

// A successful lookup reply for person u-9 with attention false, shared by the card tests.
const QByteArray kRsPerson = R"({"sysResp":{"code":"000000"},"id":"u-9","user_name":"艾斯",)"
                             R"("icon_url":"http://x.test/ace.png","relation":"义兄","participate":12,)"
                             R"("praise_num":345,"attention":false})";

class RsUserCardTest : public SearchResultViewControllerTest {
protected:
    // The base SetUp runs first; the space double registered here then takes the
    // OtherUserInfoViewController name that RsOtherUserDouble had, which the avatar test relies
    // on.
    void SetUp() override {
        SearchResultViewControllerTest::SetUp();
        registerSocialTypes();
        registerType<RsChatDouble, UIViewController>("ChatViewController", "UIViewController");
        registerType<RsSpaceDouble, UIViewController>("OtherUserInfoViewController", "UIViewController");
        HomeCacheTool::SaveOpenAuthenticState(true);
        server.setReply(kRsAttentionPath, LoopbackServer::Reply::json(kRsPerson));
        server.setReply(kRsFollowUserPath, LoopbackServer::Reply::json(rsReply({})));
        // The first-search guide was seen: the card alone over the screen.
        KeyValueCache::shared()->set(QStringLiteral("KFirstSearch"), QStringLiteral("KFirstSearch"),
                                     KeyValueCache::never);
    }
    // The presented controller as the login screen, or null when nothing or something else is
    // presented.
    std::shared_ptr<ThreerdLoginViewController> login() const {
        return std::dynamic_pointer_cast<ThreerdLoginViewController>(nav->presentedViewController());
    }
};

}  // namespace

TEST_F(RsUserCardTest, ALookupShowsThePersonInANewContainerAndARefusalNothing) {
    signIn("u1");
    auto screen = openScreen();
    ASSERT_TRUE(screen);
    struct Case {
        const char* what;
        QString roleId;
        QByteArray reply;
        bool shown;
    };
    // Two shown lookups, one with a role id and one without, then a refusal; the second must build
    // a new alert container, not reuse the first.
    const Case cases[] = {
        {"a person for the role", QStringLiteral("r-3"), kRsPerson, true},
        {"again: a new container", QString(), kRsPerson, true},
        {"refused", QStringLiteral("r-3"), rsReply({}, false), false},
    };
    std::shared_ptr<FDAlertView> previous;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round clears earlier requests and hides the last card, so value(0) reads this
        // round's request only.
        server.clearRequests();
        server.setReply(kRsAttentionPath, LoopbackServer::Reply::json(c.reply));
        if (screen->alertView()) screen->alertView()->hide();
        driver.advance(1);
        screen->getAttentionDataWithTheUserId(QStringLiteral("u-9"), c.roleId);
        served();
        driver.advance(1);
        // value(0) yields an empty request if none was sent, making the form checks fail rather
        // than crash.
        const auto form = server.requests(kRsAttentionPath).value(0).form();
        EXPECT_EQ(form.value("userid"), "u1");
        EXPECT_EQ(form.value("attention_user"), "u-9");
        // The roleId field is sent only when the role id is non-empty.
        EXPECT_EQ(form.contains("roleId"), !c.roleId.isEmpty());
        if (!c.roleId.isEmpty()) {
            EXPECT_EQ(form.value("roleId"), c.roleId);
        }
        auto card = screen->otherUserInfoView();
        ASSERT_TRUE(card);
        // A refused lookup leaves the card anonymous and off screen. A shown card is in a window,
        // has height and displays the name.
        EXPECT_EQ(card->anonymous(), !c.shown);
        const bool onScreen = screen->alertView() && screen->alertView()->superview() && card->window();
        EXPECT_EQ(onScreen, c.shown);
        if (c.shown) {
            EXPECT_NE(screen->alertView(), previous);
            previous = screen->alertView();
            EXPECT_EQ(screen->attentionResult()->user_name, QStringLiteral("艾斯"));
            EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("艾斯")));
            EXPECT_GT(card->frame().height(), 0);
        }
    }
    // A transport failure does nothing.
    server.setReply(kRsAttentionPath, LoopbackServer::Reply::close());
    const auto kept = screen->attentionResult();
    screen->getAttentionDataWithTheUserId(QStringLiteral("u-10"), QString());
    served();
    EXPECT_EQ(screen->attentionResult(), kept);
}

TEST_F(RsUserCardTest, TheCardsButtonsSignedInAndOut) {
    signIn("u1");
    auto screen = openScreen();
    ASSERT_TRUE(screen);
    screen->getAttentionDataWithTheUserId(QStringLiteral("u-9"), QStringLiteral("r-3"));
    served();
    auto card = screen->otherUserInfoView();
    ASSERT_TRUE(card && screen->alertView());

    // The avatar: the card goes, the space page comes 0.1 s later.
    card->headerBlock();
    EXPECT_FALSE(screen->alertView()->superview());
    driver.advance(0.05);
    EXPECT_EQ(nav->topViewController(), screen);
    driver.advance(0.1);
    auto space = std::dynamic_pointer_cast<RsSpaceDouble>(nav->topViewController());
    ASSERT_TRUE(space);
    EXPECT_EQ(space->userId, QStringLiteral("u-9"));
    nav->popToViewController(screen.get(), false);
    driver.settle();

    // Follow signed in: the request at once, the card stays.
    screen->showUserInfoView();
    card->attentionBlock(false);
    served();
    ASSERT_EQ(server.requests(kRsFollowUserPath).size(), 1);
    EXPECT_EQ(server.requests(kRsFollowUserPath)[0].form().value("userid"), "u-9");
    EXPECT_TRUE(screen->alertView()->superview());
    driver.advance(2);

    // Signed out: the login first, no anonymous way; only a platform login follows.
    UserAccountTool::clearAccount();
    struct Case {
        const char* what;
        LoginOutcome loginType;
        qsizetype follows;
    };
    for (const Case& c :
         {Case{"anonymous", LoginOutcome::anonymous, 1}, Case{"QQ", LoginOutcome::platform, 2}}) {
        SCOPED_TRACE(c.what);
        card->attentionBlock(false);
        driver.advance(1);
        auto shown = login();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->tipsText(), QStringLiteral("登录可关注该用户"));
        EXPECT_FALSE(shown->showAnonymous());
        if (c.loginType == LoginOutcome::platform) signIn("u1");
        shown->loginSuccessBlock()(shown, c.loginType);
        served();
        driver.advance(1);
        EXPECT_EQ(server.requests(kRsFollowUserPath).size(), c.follows);
        EXPECT_TRUE(screen->alertView()->superview());
        UserAccountTool::clearAccount();
    }
    // A failed login says so.
    card->attentionBlock(false);
    driver.advance(1);
    auto failing = login();
    ASSERT_TRUE(failing);
    failing->loginFailureBlock()(failing, Error());
    driver.advance(0.3);
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("登陆失败")));
    driver.advance(2);

    // Chat signed out: the card goes; after a login the chat opens with the person.
    card->chatBlock();
    driver.advance(1);
    EXPECT_FALSE(screen->alertView()->superview());
    auto shown = login();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->tipsText(), QStringLiteral("登陆后可以私信"));
    shown->loginSuccessBlock()(shown, LoginOutcome::platform);
    driver.advance(1);
    auto chat = std::dynamic_pointer_cast<RsChatDouble>(nav->topViewController());
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->type, 1);
    EXPECT_EQ(chat->target, QStringLiteral("u-9"));
    EXPECT_EQ(chat->name, QStringLiteral("艾斯"));
    EXPECT_EQ(chat->title(), QStringLiteral("艾斯"));
    ASSERT_TRUE(chat->user);
    EXPECT_EQ(chat->user->userid, QStringLiteral("u-9"));
    EXPECT_EQ(chat->user->icon_url, QStringLiteral("http://x.test/ace.png"));

    // Signed in, the chat opens at once.
    nav->popToViewController(screen.get(), false);
    driver.settle();
    // Signed in, the chat block pushes the chat screen with no login step.
    signIn("u1");
    card->chatBlock();
    driver.advance(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<RsChatDouble>(nav->topViewController()));
}

TEST_F(RsUserCardTest, RendersTheCardOverTheScreen) {
    using namespace widget_pixels;
    signIn("u1");
    auto screen = openScreen();
    ASSERT_TRUE(screen);
    screen->getAttentionDataWithTheUserId(QStringLiteral("u-9"), QStringLiteral("r-3"));
    served();
    driver.advance(1);
    const QImage shot = driver.screenshot();
    saveTestImage(shot, "search/search_result_user_card.png");
    auto card = screen->otherUserInfoView();
    ASSERT_TRUE(card);
    const CGRect r = card->convertRectToView(card->bounds(), nullptr);
    // Centred means a midX of 375 / 2 = 187.5, within one point.
    EXPECT_NEAR(r.midX(), 187.5, 1) << "centred";
    // The card is white over the dimmed screen.
    EXPECT_EQ(at(shot, CGPoint(r.midX(), r.minY() + 4)), QColor(Qt::white));
    EXPECT_LT(at(shot, CGPoint(10, r.midY())).lightness(), 245) << "the white list dimmed around it";
    for (const char* text : {"艾斯", "关注"})
        EXPECT_TRUE(driver.visibleTexts().contains(QString::fromUtf8(text))) << text;
}

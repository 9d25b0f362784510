/*
 * Tests the live home's pager and role-type column editor when the home is started inside the tab
 * shell. SetUp applies the bar look, resets the screen and application, points the API at a
 * loopback server, and scripts a role-type reply of two groups in which starred names are
 * recommended. launch builds the shell and returns the home at the root of its first tab.
 * waitForReply runs virtual time until the expected number of type requests has been answered and
 * none are in flight. quit tears the shell down, together with any first-open guide left on the
 * window. The tests cover first-launch choices, offline and unreadable replies, a reply arriving
 * after the home is gone, change callbacks, pager options and rendering.
 */
#include "api/client/SystemNetWorkTools.h"
#include "api/records/RoleTypeCategoryModel.h"
#include "feed/CategoryViewController.h"
#include "feed/FeedRegistration.h"
#include "feed/HomeViewController.h"
#include "feed/views/SelectedView.h"
#include "feed/views/TopView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITabBar.h"
#include "platform/ui/UIWindow.h"
#include "shell/bases/BaseNavigationController.h"
#include "shell/bases/BaseTabBarViewController.h"
#include "shell/bases/ContentViewController.h"
#include "shell/contracts/NotificationNames.h"
#include "shell/screens/FirstOpenGuideView.h"
#include "shell/stores/HomeCacheTool.h"
#include "tests/feed/CategoryPickerSupport.h"
#include "tests/support/BadReplies.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "tests/support/WaitUntil.h"
#include "widgets/ArrowButton.h"
#include "widgets/Palette.h"

#include <gtest/gtest.h>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtGui/QImage>

#include <functional>

using namespace picker_support;

namespace {

// The single request path these tests answer.
const QString kRoleTypePath = QStringLiteral("v145/roleType/roleTypeList.htm");

// Groups of role types as the server sends them; names with a "*" are recommended.
QByteArray roleTypeReply(const QList<QStringList>& groups, bool success = true) {
    // Ids run on across all groups from 1; with the default reply 动漫 gets id 1 and is recommended,
    // while 影视 gets id 3 and is not. Each group is named "分组" followed by its position, and
    // success chooses between the two sysResp codes.
    QJsonArray data;
    int id = 1;
    for (const auto& names : groups) {
        QJsonArray content;
        for (QString name : names) {
            const bool recommend = name.endsWith(u'*');
            if (recommend) name.chop(1);
            content.append(
                QJsonObject{{"id", QString::number(id++)}, {"name", name}, {"recommend", recommend}});
        }
        data.append(
            QJsonObject{{"typeName", QStringLiteral("分组%1").arg(data.size())}, {"contentList", content}});
    }
    QJsonObject reply{{"data", data}};
    reply.insert("sysResp", QJsonObject{{"code", success ? "000000" : "999999"}, {"msg", "x"}});
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

// A page double registered under a page name.
class NamedPageDouble : public ContentViewController {
public:
    // Stands in for a type page or a news page, so a test can see which slot a factory or registry
    // name filled.
    static std::shared_ptr<NamedPageDouble> create() {
        return std::shared_ptr<NamedPageDouble>(new NamedPageDouble());
    }
};

class HomePagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Laid out under the app's opaque bars: the app sets their look once
        // per process, and other suites clear it for the kit's defaults.
        BaseNavigationController::setNavigationBarTheme();
        BaseNavigationController::setBarButtonItemTheme();
        UIScreen::mainScreen().resetToDefault();
        UIApplication::sharedApplication().resetForTesting();
        registerFeedTypes();
        // Points every API request at the loopback server; one test later points it at a closed
        // port instead.
        Settings::set(QStringLiteral("api.baseUrl"), server.baseUrl());
        server.setReply(kRoleTypePath, LoopbackServer::Reply::json(
                                           roleTypeReply({{"动漫*", "游戏*", "影视", "小说*", "明星*"},
                                                          {"历史*", "体育*", "音乐*", "美食"}})));
        window = UIWindow::create();
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        // Clears the root, the type-page factory and the settings so nothing carries into later
        // tests.
        window->setRootViewController(nullptr);
        HomeViewController::setTypePageFactory(nullptr);
        Settings::reset();
    }
    // The tab shell as the app starts it; the home is its first tab's root.
    std::shared_ptr<HomeViewController> launch() {
        shell = BaseTabBarViewController::create();
        window->setRootViewController(shell);
        driver.settle();
        // The first tab is a navigation controller and the home is its first screen; the dynamic
        // cast returns null if it is anything else.
        auto nav = std::static_pointer_cast<BaseNavigationController>(shell->viewControllers().at(0));
        return std::dynamic_pointer_cast<HomeViewController>(nav->viewControllers().front());
    }
    void waitForReply(qsizetype requests = 1) {
        // Each poll drains the virtual clock, then requires the requested count of type requests,
        // every request handled and none in flight; another drain and half a second let the
        // reply's effects show.
        ASSERT_TRUE(waitUntil([&] {
            VirtualTime::runUntilIdle();
            return server.requests(kRoleTypePath).size() >= requests && server.allHandled() &&
                   SystemNetWorkTools::requestsInFlight() == 0;
        }));
        VirtualTime::runUntilIdle();
        driver.advance(0.5);
    }
    void quit() {
        window->setRootViewController(nullptr);
        // The guide is added straight to the window, not under the root, so it is removed here;
        // the subviews are copied first because removal changes the list.
        for (const auto& v : std::vector<std::shared_ptr<UIView>>(window->subviews()))
            if (dynamic_cast<FirstOpenGuideView*>(v.get())) v->removeFromSuperview();
        shell.reset();
        driver.settle();
    }
    static QStringList columns(const HomeViewController& home) {
        // Names of the columns currently chosen in the editor.
        return namesOf(*home.categoryVC()->selectedDataList());
    }

    TestSandbox sandbox;
    VirtualTime time;
    LoopbackServer server;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<BaseTabBarViewController> shell;
    UIDriver driver;
};

TEST_F(HomePagerTest, FirstLaunchChoosesUpToSixRecommendedTypes) {
    struct Case {
        const char* what;
        QList<QStringList> groups;
        QStringList chosen;
    };
    const std::vector<Case> cases = {
        {"eight offered across two groups",
         {{"动漫*", "游戏*", "影视", "小说*", "明星*"}, {"历史*", "体育*", "音乐*", "美食"}},
         {"动漫", "游戏", "小说", "明星", "历史", "体育"}},
        {"fewer than six", {{"动漫*", "游戏"}, {"历史*"}}, {"动漫", "历史"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case runs in its own sandbox, so each launch starts with nothing stored.
        TestSandbox fresh;
        server.setReply(kRoleTypePath, LoopbackServer::Reply::json(roleTypeReply(c.groups)));
        // The server keeps requests across cases, so the wait counts from the number already
        // recorded.
        const qsizetype before = server.requests(kRoleTypePath).size();
        auto home = launch();
        ASSERT_TRUE(home);
        driver.advance(0.3);
        // On a first launch the editor is expanded under the guide before the reply arrives.
        EXPECT_TRUE(home->categoryVC()->expand());  // opened under the guide
        waitForReply(before + 1);
        // The chosen columns follow the two fixed ones in offered order; with eight recommended
        // names the first six are taken and 音乐 is left out.
        EXPECT_EQ(columns(*home), QStringList({"推荐", "新闻"}) + c.chosen);
        EXPECT_EQ(namesOf(HomeCacheTool::categoryList()), c.chosen);
        EXPECT_EQ(namesOf(HomeCacheTool::essenceCategoryList()), c.chosen);
        // Two fixed pages plus one per chosen type, for example 2 + 6 = 8.
        EXPECT_EQ(home->numberOfTabs(), quint64(2 + c.chosen.size()));
        EXPECT_EQ(home->activeTabIndex(), 0u);
        EXPECT_EQ(HomeCacheTool::allCategoryGroupList().size(), c.groups.size());
        quit();
    }
}

TEST_F(HomePagerTest, OfflineFirstLaunchThenSecondAndLaterLaunches) {
    // A port that refuses connections, so the first launch's type request fails.
    Settings::set(QStringLiteral("api.baseUrl"),
                  QStringLiteral("http://127.0.0.1:%1").arg(LoopbackServer::closedPort()));
    auto home = launch();
    // The refused request fails and its failure is handled.
    ASSERT_TRUE(settleUntilIdle([] { return SystemNetWorkTools::requestsInFlight() == 0; }));
    driver.advance(0.5);
    EXPECT_EQ(columns(*home), QStringList({"推荐", "新闻"}));
    EXPECT_TRUE(HomeCacheTool::categoryList().isEmpty());
    // The failure must not show a network view.
    EXPECT_FALSE(UIDriver().findView(QStringLiteral("网络")));
    quit();

    // Second launch, nothing cached: the empty cache makes the choice; the reply only offers.
    Settings::set(QStringLiteral("api.baseUrl"), server.baseUrl());
    home = launch();
    waitForReply();
    EXPECT_EQ(columns(*home), QStringList({"推荐", "新闻"}));
    EXPECT_EQ(namesOf(*home->categoryVC()->optionDataList()),
              QStringList({"动漫", "游戏", "小说", "明星", "历史", "体育", "音乐"}));
    EXPECT_FALSE(home->categoryVC()->expand());
    quit();

    // A later launch: the cached list, then the server's; each offer once.
    home = launch();
    // Two type requests in all against the live server, one per launch; the offers still number
    // seven, each listed once.
    waitForReply(2);
    EXPECT_EQ(home->categoryVC()->optionDataList()->size(), 7);
}

// A type list the client cannot read replaces neither the stored groups nor
// the offers the stored ones made.
TEST_F(HomePagerTest, ATypeListItCannotReadKeepsTheStoredGroupsAndTheOffers) {
    auto home = launch();
    waitForReply();
    ASSERT_EQ(HomeCacheTool::allCategoryGroupList().size(), 2);
    quit();
    // Counts type requests across launches, so each wait expects one more than the last.
    qsizetype asked = 1;
    for (const BadReply& bad : badReplies()) {
        SCOPED_TRACE(bad.name);
        server.setReply(kRoleTypePath, bad.reply);
        home = launch();
        waitForReply(++asked);
        EXPECT_EQ(HomeCacheTool::allCategoryGroupList().size(), 2);
        EXPECT_EQ(namesOf(*home->categoryVC()->optionDataList()),
                  QStringList({"动漫", "游戏", "小说", "明星", "历史", "体育", "音乐"}));
        quit();
    }
}

TEST_F(HomePagerTest, RequestCarriesCommonFieldsAndALateReplyIsOnlyCached) {
    // The reply is gated under "late", so the server holds it until released.
    server.setReply(kRoleTypePath, [] {
        auto r = LoopbackServer::Reply::json(roleTypeReply({{"动漫*"}}));
        r.gate = QStringLiteral("late");
        return r;
    }());
    auto home = HomeViewController::create();
    std::weak_ptr<HomeViewController> gone = home;
    home->loadViewIfNeeded();
    // Keeps the editor alive after the home is released, so its offers can be checked after the
    // reply arrives.
    auto editor = home->categoryVC();
    // The reply is held until the home is gone.
    ASSERT_TRUE(waitUntil([&] { return server.heldCount(QStringLiteral("late")) == 1; }));
    // The home is dropped while its request is still held; the weak pointer proves it is gone.
    home.reset();
    EXPECT_TRUE(gone.expired());
    server.release(QStringLiteral("late"));
    waitForReply();
    ASSERT_EQ(server.requests(kRoleTypePath).size(), 1);
    const auto form = server.requests(kRoleTypePath).front().form();
    // The type request carries no userid field.
    EXPECT_FALSE(form.contains(QStringLiteral("userid")));
    EXPECT_EQ(HomeCacheTool::allCategoryGroupList().size(), 1);  // cached
    EXPECT_TRUE(editor->optionDataList()->isEmpty());            // not separated
}

TEST_F(HomePagerTest, ChangeCallsRebuildPagesAndShowTheHighlightedColumn) {
    HomeCacheTool::saveOneOpenCount();  // not the first open
    HomeCacheTool::expanded();
    HomeCacheTool::saveCategoryList(roleTypes({"动漫", "游戏", "影视"}));
    // A failing reply, so the three cached types decide the columns: 推荐, 新闻, 动漫, 游戏, 影视 make five
    // tabs.
    server.setReply(kRoleTypePath, LoopbackServer::Reply::json(roleTypeReply({}, false)));
    auto home = launch();
    waitForReply();
    ASSERT_EQ(home->numberOfTabs(), 5u);
    int essencePosts = 0;
    Lifetime watch;
    NotificationCenter::defaultCenter().addObserver(watch, kUpdateEssencePictureListNotification,
                                                    [&](const Notification&) { ++essencePosts; });
    struct Case {
        quint64 type;
        qint64 selected;
        quint64 shown;
        int posts;
        bool rebuilt;
    };
    // Each row gives type, selected index, the page expected, essence posts and whether pages were
    // rebuilt; type 2 with -1 shows page 0, and type 7 leaves the pages as they were.
    for (const Case& c : {Case{0, 3, 3, 1, true}, Case{1, 2, 2, 1, true}, Case{2, 4, 4, 0, true},
                          Case{2, -1, 0, 0, true}, Case{7, 3, 0, 0, false}}) {
        // Each row starts on page 0, with the first page remembered so a rebuild can be detected.
        home->selectTabAtIndex(0);
        const auto firstPage = home->subViewControllers().front();
        essencePosts = 0;
        home->categoryViewControllerItemChangedType(c.type, -1, -1, c.selected);
        driver.settle();
        EXPECT_EQ(home->activeTabIndex(), c.shown) << c.type << " " << c.selected;
        EXPECT_EQ(essencePosts, c.posts) << c.type;
        EXPECT_EQ(home->subViewControllers().front() != firstPage, c.rebuilt) << c.type;
    }
    // A tap on column n shows page n; a swipe to page n highlights column n.
    home->categoryVC()->topViewMenuSelectedAtIndex(3);
    driver.settle();
    EXPECT_EQ(home->activeTabIndex(), 3u);
    home->selectTabAtIndex(2, true);
    driver.settle();
    EXPECT_EQ(home->categoryVC()->currentSelectedIndex(), 2);
    EXPECT_EQ(home->categoryVC()->selectedView()->currentSelectedIndex(), 2);
    // Login changes leave the columns alone.
    const auto pages = home->subViewControllers();
    // A login-change post must leave the same page objects in place.
    NotificationCenter::defaultCenter().post(QString(kLoginStateChangeNotification), {},
                                             {{kLoginStateChangeNotificationKey, 1u}});
    EXPECT_EQ(home->subViewControllers(), pages);
    // Deleting the shown column shows the one before; later columns keep their pages.
    home->categoryVC()->selectedIndex(3);
    CategorySelection::postSelection(CategorySelection::deleteAction(), CategorySelection::homeCategory(),
                                     roleType(QStringLiteral("游戏")));
    driver.settle();
    EXPECT_EQ(home->activeTabIndex(), 2u);
    EXPECT_EQ(home->numberOfTabs(), 4u);
}

TEST_F(HomePagerTest, OptionsColoursAndPageKinds) {
    HomeCacheTool::saveOneOpenCount();
    HomeCacheTool::expanded();
    HomeCacheTool::saveCategoryList(roleTypes({"动漫", "游戏"}));
    QStringList typePages;
    // Records the id of each type column that asks for a page and returns a double in its place.
    HomeViewController::setTypePageFactory([&](const std::shared_ptr<RoleTypeModel>& column) {
        typePages << column->id();
        return std::static_pointer_cast<UIViewController>(NamedPageDouble::create());
    });
    auto home = launch();
    waitForReply();
    struct Option {
        ViewPagerOption option;
        double value;
    };
    // Four tabs across 375 points give a tab width of 93.75; an unknown option returns the default
    // it was given, 123.
    for (const Option& o :
         {Option{ViewPagerOption::tabHeight, 40}, Option{ViewPagerOption::tabOffset, 0},
          Option{ViewPagerOption::tabWidth, 375.0 / 4}, Option{ViewPagerOption::tabLocation, 1},
          Option{ViewPagerOption::startFromSecondTab, 0}, Option{ViewPagerOption::centerCurrentTab, 0},
          Option{ViewPagerOption::fixFormerTabsPositions, 0},
          Option{ViewPagerOption::fixLatterTabsPositions, 0}, Option{ViewPagerOption(9), 123}})
        EXPECT_EQ(*home->viewPagerValueForOption(*home, o.option, 123), o.value) << int(o.option);
    EXPECT_EQ(*home->viewPagerColorForComponent(*home, ViewPagerComponent::indicator, UIColor()),
              palette::accent());
    EXPECT_EQ(*home->viewPagerColorForComponent(*home, ViewPagerComponent::tabsView, UIColor()),
              UIColor::whiteColor());
    EXPECT_EQ(*home->viewPagerColorForComponent(*home, ViewPagerComponent::content, UIColor()),
              UIColor::darkGrayColor().colorWithAlphaComponent(0.32));
    // An unknown component returns the colour passed in.
    EXPECT_EQ(*home->viewPagerColorForComponent(*home, ViewPagerComponent(5), UIColor::redColor()),
              UIColor::redColor());
    // No custom tab view is supplied for tab 0.
    EXPECT_FALSE(home->viewPagerViewForTab(*home, 0));

    EXPECT_EQ(typePages, QStringList({"t-动漫", "t-游戏"}));
    // Nothing under the news name: a plain list keeps the slot.
    auto news = home->subViewControllers()[1];
    // Before the news name is registered, slot 1 holds a plain list page.
    EXPECT_TRUE(std::dynamic_pointer_cast<ContentViewController>(news));
    EXPECT_FALSE(std::dynamic_pointer_cast<NamedPageDouble>(news));
    ContentViewController::registerTypes();
    // Registers the double only if the name is not already registered, then loadContent rebuilds
    // the pages so slot 1 holds it.
    if (!TypeRegistry::contains(QStringLiteral("NewsListViewController")))
        registerType<NamedPageDouble, ContentViewController>("NewsListViewController",
                                                             "ContentViewController");
    home->loadContent();
    EXPECT_TRUE(std::dynamic_pointer_cast<NamedPageDouble>(home->subViewControllers()[1]));
    auto page = *home->viewPagerContentViewControllerForTab(*home, 2);
    // Each content page is handed the home as its pager.
    EXPECT_EQ(std::dynamic_pointer_cast<ContentViewController>(page)->viewPager().get(), home.get());
}

TEST_F(HomePagerTest, RendersFirstLaunchAndTheNavigationBar) {
    auto home = launch();
    driver.advance(0.3);
    QImage shot = driver.screenshot();
    saveTestImage(shot, "home_first_launch_guide.png");
    // Points are scaled by the screenshot's pixel ratio before reading pixels.
    const qreal s = shot.devicePixelRatio();
    EXPECT_GT(shot.pixelColor(int(20 * s), int(40 * s)).red(), 180);  // the left 50 pt stay open
    waitForReply();
    // Removes the guide and closes the editor, so the collapsed home and its tab bar show.
    for (const auto& v : std::vector<std::shared_ptr<UIView>>(window->subviews()))
        if (dynamic_cast<FirstOpenGuideView*>(v.get())) v->removeFromSuperview();
    home->categoryVC()->topView()->close();
    driver.advance(1);
    EXPECT_FALSE(home->categoryVC()->expand());
    EXPECT_FALSE(shell->tabBar()->isHidden());
    shot = driver.screenshot();
    saveTestImage(shot, "home_collapsed.png");
    EXPECT_TRUE(UIDriver().findView(QStringLiteral("动漫")));
    EXPECT_TRUE(home->navigationItem()->titleView());
    EXPECT_EQ(home->navigationItem()->leftBarButtonItems().size(), 2u);
    EXPECT_EQ(home->navigationItem()->rightBarButtonItems().size(), 2u);
    // Tapping column 2 shows page 2.
    home->categoryVC()->topViewMenuSelectedAtIndex(2);
    driver.advance(1);
    saveTestImage(driver.screenshot(), "home_role_type_column.png");
    EXPECT_EQ(home->activeTabIndex(), 2u);
}

}  // namespace

namespace {

// The tab bar gives way to the expanded editor only while the home tab is shown,
// also when the editor expands (a late reply) while another tab is shown.
TEST_F(HomePagerTest, TheTabBarHidesOnlyWhileTheHomeShowsItsExpandedEditor) {
    auto home = launch();
    ASSERT_TRUE(home);
    driver.advance(0.3);
    struct Step {
        const char* what;
        std::function<void()> act;
        bool expanded;
        bool barHidden;
    };
    // Steps run in order on one home; the bar hides only while the editor is expanded and the home
    // tab is the one shown.
    const std::vector<Step> steps = {
        {"first launch", [] {}, true, true},
        {"another tab", [&] { shell->tapTab(1); }, true, false},
        {"the reply while away", [&] { waitForReply(); }, true, false},
        {"the editor expands while away", [&] { home->categoryVC()->topViewExpandChanged(true); }, true,
         false},
        {"back home", [&] { shell->tapTab(0); }, true, true},
        {"collapsed", [&] { home->categoryVC()->topView()->close(); }, false, false},
        {"away and back",
         [&] {
             shell->tapTab(2);
             shell->tapTab(0);
         },
         false, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        driver.advance(1);
        EXPECT_EQ(home->categoryVC()->expand(), s.expanded);
        EXPECT_EQ(shell->tabBar()->isHidden(), s.barHidden);
    }
}

}  // namespace

namespace {

// A rebuild drops the old pages, the shown ones included.
TEST_F(HomePagerTest, ARebuildLetsTheOldPagesGo) {
    auto home = launch();
    ASSERT_TRUE(home);
    waitForReply();
    // Shows each of the first four pages so every one of them is created before the rebuild.
    for (quint64 shown : {0u, 1u, 2u, 3u}) home->selectTabAtIndex(shown);
    driver.advance(1);
    waitForReply();
    // Weak pointers let the test see the old pages released without keeping them alive.
    std::vector<std::weak_ptr<UIViewController>> old(home->subViewControllers().begin(),
                                                     home->subViewControllers().end());
    ASSERT_GT(old.size(), 3u);
    // A rebuild must drop every old page, the one on screen included.
    home->loadContent();
    driver.advance(1);
    for (size_t i = 0; i < old.size(); ++i) EXPECT_TRUE(old[i].expired()) << "page " << i;
}

}  // namespace

/*
 * Tests the older home screen and its role-type filter menu, and checks that the live home carries
 * the same filter members. SetUp registers plain screens under the names the bar items open, signs
 * a user in, and scripts default replies for the role-type list, the question list, the top list
 * and the dynamic list. loadedBack shows the older home and waits until both tabs, the five filter
 * types and the first requests are in place. It then clears the recorded requests, so each test
 * sees only the requests its own taps cause. Tests tap through the driver and advance virtual time
 * so timed dismissals and animations finish before each check.
 */
#include "api/records/RoleTypeModel.h"
#include "api/records/UserModel.h"
#include "feed/CategoryViewController.h"
#include "feed/FeedRegistration.h"
#include "feed/HomeViewController.h"
#include "feed/LatestViewController.h"
#include "feed/earlier/DynamicViewController.h"
#include "feed/earlier/HomeViewControllerback.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationItem.h"
#include "shell/bases/BaseNavigationController.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/LoginState.h"
#include "shell/stores/ShellStores.h"
#include "shell/stores/UserAccountTool.h"
#include "tests/feed/FeedServerSupport.h"
#include "tests/feed/FeedTestSupport.h"
#include "tests/shell/ListScreenTestSupport.h"
#include "tests/support/TestOutput.h"
#include "widgets/Palette.h"
#include "widgets/SKTag.h"
#include "widgets/SKTagButton.h"
#include "widgets/SKTagView.h"
#include "widgets/screens/TabView.h"

using namespace feed_test;

namespace {

// Request paths the scripted server answers; lastFilter reads the filter from requests on the
// question-list path.
const QString kHfmTypesPath = QStringLiteral("v145/roleType/roleTypeList.htm");
const QString kHfmListPath = QStringLiteral("v159/question/questionList.htm");
const QString kHfmTopPath = QStringLiteral("v163/question/getJingList.htm");
const QString kHfmDynamicPath = QStringLiteral("v163/question/dynamicList.htm");

// Role types 11, 12, ... in a first group, and a second group never shown.
QByteArray hfmTypes(int count) {
    // The first seven types get these names and any later one gets a numbered name; with a count
    // of 20 the ids run 11 to 30, and the sixteenth tag (the fifteenth type, id 25) is "类型25".
    const char* names[] = {"海贼王", "火影忍者", "进击的巨人", "名侦探柯南", "龙珠", "死神", "银魂"};
    QJsonArray first;
    for (int i = 0; i < count; ++i)
        first.append(QJsonObject{
            {"id", QString::number(11 + i)},
            {"name", i < 7 ? QString::fromUtf8(names[i]) : QStringLiteral("类型%1").arg(11 + i)}});
    // The second group exists so tests can check that only the first group's types become filter
    // tags: with five types the home holds five filter types and six tags, never the id 90 entry.
    const QJsonArray groups{
        QJsonObject{{"typeName", QStringLiteral("动漫")}, {"contentList", first}},
        QJsonObject{{"typeName", QStringLiteral("游戏")},
                    {"contentList", QJsonArray{QJsonObject{{"id", "90"}, {"name", "王者"}}}}}};
    return replyBody(&groups);
}

// The screens the bar items open, as plain doubles. Made only during these
// tests, so that later tests of the process find the names as if unregistered.
bool& hfmDoublesAvailable() {
    // Function-local static, so there is one flag for the whole process; SetUp raises it and
    // TearDown lowers it again.
    static bool available = false;
    return available;
}

class HfmScreen : public UIViewController {
public:
    // The plain base of the three doubles; its constructor is protected, so instances come only
    // from create.
    static std::shared_ptr<HfmScreen> create() { return std::shared_ptr<HfmScreen>(new HfmScreen()); }

protected:
    HfmScreen() = default;
};
class HfmRank : public HfmScreen {
public:
    static std::shared_ptr<HfmRank> create() {
        // With the flag down this factory yields nullptr instead of a screen; the search and ask
        // doubles below follow the same rule.
        return hfmDoublesAvailable() ? std::shared_ptr<HfmRank>(new HfmRank()) : nullptr;
    }
};
class HfmSearch : public HfmScreen {
public:
    static std::shared_ptr<HfmSearch> create() {
        return hfmDoublesAvailable() ? std::shared_ptr<HfmSearch>(new HfmSearch()) : nullptr;
    }
};
class HfmAsk : public HfmScreen {
public:
    static std::shared_ptr<HfmAsk> create() {
        return hfmDoublesAvailable() ? std::shared_ptr<HfmAsk>(new HfmAsk()) : nullptr;
    }
};

class HomeFilterMenuTest : public ListScreenTest {
protected:
    void SetUp() override {
        // The base fixture runs first; the doubles are registered after the feed types, with
        // HfmScreen ahead of the three doubles that name it as their base.
        ListScreenTest::SetUp();
        installShellStores();
        registerFeedTypes();
        registerType<HfmScreen, UIViewController>("HfmScreen", "UIViewController");
        registerType<HfmRank, HfmScreen>("RankViewController", "HfmScreen");
        registerType<HfmSearch, HfmScreen>("SearchViewController", "HfmScreen");
        registerType<HfmAsk, HfmScreen>("QuestionViewController", "HfmScreen");
        // Raised only after all four registrations, so a factory never hands out a double while
        // the names are still being registered.
        hfmDoublesAvailable() = true;
        HomeCacheTool::saveOneOpenCount();  // no first-start guide on the live home
        // Signs in before any screen is shown, so the home starts in the signed-in state (tab one
        // reads "动态").
        signIn();
        // Five types by default; loadedBack and several tests wait for exactly five filter types.
        scripted.setDefault(kHfmTypesPath, LoopbackServer::Reply::json(hfmTypes(5)));
        // One page of questions serves as the default reply on the list, top and dynamic paths.
        const QJsonArray page = questionsJson(1, 10);
        scripted.setDefault(kHfmListPath, LoopbackServer::Reply::json(replyBody(&page)));
        scripted.setDefault(kHfmTopPath, LoopbackServer::Reply::json(replyBody(&page)));
        scripted.setDefault(kHfmDynamicPath, LoopbackServer::Reply::json(replyBody(&page)));
    }

    void TearDown() override {
        // Lowered before the base teardown, so the double factories stop handing out screens for
        // any later test in the process.
        hfmDoublesAvailable() = false;
        ListScreenTest::TearDown();
        // The screen-base fixture cleared the bar look that the app applies
        // once per process; later tests of the process count on it.
        BaseNavigationController::setNavigationBarTheme();
        BaseNavigationController::setBarButtonItemTheme();
    }

    static void signIn() {
        auto user = std::make_shared<UserModel>();
        user->userid = QStringLiteral("2001");
        UserAccountTool::saveUserAccount(user);
    }

    // Shows a fresh older home and blocks until it has two tabs, five filter types and at least
    // three recorded requests.
    std::shared_ptr<HomeViewControllerback> loadedBack() {
        auto home = show(HomeViewControllerback::create());
        settleWhen([&] {
            return home->numberOfTabs() == 2 && home->filterRoleTypes().size() == 5 &&
                   server.requestCount() >= 3;
        });
        // Two more seconds of virtual time let pending work finish; clearing the requests
        // afterwards means lastFilter and request counts see only what the test itself triggers.
        driver.advance(2);
        server.clearRequests();
        return home;
    }

    void tapTab(HomeViewControllerback& home, int index) {
        // Taps the tab button at the given index; the one-second advance lets the menu's open or
        // close finish before the caller checks it.
        driver.tapView(*home.buttonArray()[size_t(index)]);
        driver.advance(1);
    }
    static std::vector<int> selectedTags(SKTagView& cloud) {
        // Collects the indices of selected tags in the cloud, where index 0 is the "全部" tag and
        // index n is the n-th type.
        std::vector<int> out;
        for (std::size_t i = 0; i < cloud.allTags().size(); ++i)
            if (cloud.itemAtIndex(i)->isSelected()) out.push_back(int(i));
        return out;
    }
    // The role-type filter of the last question-list request, or none.
    std::optional<QString> lastFilter() {
        // Three outcomes: nullopt when no list request was made, an empty string when the last
        // request has no searchQuestionType field, or the field's value, such as "12,15" after
        // choosing the types at tags 2 and 5.
        const auto requests = server.requests(kHfmListPath);
        if (requests.isEmpty()) return std::nullopt;
        const auto form = requests.last().form();
        return form.contains("searchQuestionType") ? form.value("searchQuestionType") : QString();
    }

    ScriptedPaths scripted{server};
    FakeImages images;
};

}  // namespace

TEST_F(HomeFilterMenuTest, TheOlderHomeIsBuiltAsDescribed) {
    // Checks the older home's structure: the latest page, the dynamic page, the category child,
    // the tab buttons and the bar items.
    auto home = loadedBack();
    EXPECT_EQ(home->numberOfTabs(), 2u);
    EXPECT_NE(std::dynamic_pointer_cast<LatestViewController>(home->pageAtIndex(0)), nullptr);
    EXPECT_EQ(home->pageAtIndex(0), home->latestVC());
    // An empty type id means the latest page starts unfiltered.
    EXPECT_TRUE(home->latestVC()->typeId().isEmpty());
    EXPECT_NE(std::dynamic_pointer_cast<DynamicViewController>(home->pageAtIndex(1)), nullptr);
    ASSERT_NE(home->categoryVC(), nullptr);
    EXPECT_EQ(home->categoryVC()->parentViewController(), home.get());
    EXPECT_EQ(home->categoryVC()->currentSelectedIndex(), 3);
    // The category child belongs to the home but has no place in its view tree; if its view is
    // never loaded, the comparison treats that as having no superview.
    EXPECT_EQ(home->categoryVC()->viewIfLoaded() ? home->categoryVC()->view()->superview() : nullptr,
              nullptr);
    EXPECT_EQ(home->categoryVC()->view()->frame().height(), 30);

    ASSERT_EQ(home->buttonArray().size(), 2u);
    auto tab0 = home->buttonArray()[0];
    // Two tabs share the 375-point screen width, so each is 187.5 by 30.
    EXPECT_EQ(tab0->frame().size, CGSize(375.0 / 2, 30));
    EXPECT_EQ(tab0->titleForState(UIControlState::normal), QStringLiteral("最新"));
    EXPECT_TRUE(tab0->isSelected());
    EXPECT_EQ(tab0->titleLabel()->font().pointSize(), 17);
    EXPECT_EQ(home->arrowImageView()->frame().size, CGSize(10, 10));
    // The arrow sits 5 points right of tab 0's title and is centred on it vertically.
    EXPECT_EQ(home->arrowImageView()->frame().minX(), tab0->titleLabel()->frame().maxX() + 5);
    EXPECT_EQ(home->arrowImageView()->center().y, tab0->titleLabel()->frame().midY());
    EXPECT_EQ(home->buttonArray()[1]->tag(), 1);

    // Bar items: search on the left; ask then ranking on the right.
    const auto left = home->navigationItem()->leftBarButtonItems();
    const auto right = home->navigationItem()->rightBarButtonItems();
    ASSERT_EQ(left.size(), 2u);
    ASSERT_EQ(right.size(), 3u);
    // The first item on each side has width -10, so the tappable buttons are left[1], right[1] and
    // right[2].
    EXPECT_EQ(left[0]->width(), -10);
    EXPECT_EQ(right[0]->width(), -10);
    const struct {
        std::shared_ptr<UIBarButtonItem> item;
        const char* opens;
    } items[] = {{left[1], "search"}, {right[1], "ask"}, {right[2], "rank"}};
    // Each bar button is tapped, the pushed screen is recognised by its double's type, and the
    // test goes back before the next button.
    for (const auto& c : items) {
        SCOPED_TRACE(c.opens);
        driver.tapView(*c.item->customView());
        driver.advance(1);
        auto top = nav->topViewController();
        // Any other top screen, or none, gives "none", so a button that pushes nothing fails with
        // a clear message.
        const QString opened = std::dynamic_pointer_cast<HfmSearch>(top) ? "search"
                               : std::dynamic_pointer_cast<HfmAsk>(top)  ? "ask"
                               : std::dynamic_pointer_cast<HfmRank>(top) ? "rank"
                                                                         : "none";
        EXPECT_EQ(opened, QString::fromLatin1(c.opens));
        driver.goBack();
        driver.advance(1);
    }
}

TEST_F(HomeFilterMenuTest, TabTapsOpenAndCloseTheMenu) {
    auto home = loadedBack();
    const struct {
        int tab;
        bool opened, switched;
        quint64 page;
    } taps[] = {
        {0, true, false, 0},                         // tab 0 already selected: opens
        {0, false, false, 0},                        // and closes
        {1, false, true, 1},  {0, false, false, 0},  // the first tap back only returns
        {0, true, false, 0},                         // the next opens
    };
    // The rows run in order on one home, so each expected state depends on the taps before it.
    int step = 0;
    for (const auto& t : taps) {
        SCOPED_TRACE(step++);
        tapTab(*home, t.tab);
        EXPECT_EQ(home->opened(), t.opened);
        EXPECT_EQ(home->switchedOther(), t.switched);
        EXPECT_EQ(home->popoverView()->isShowing(), t.opened);
        // The cover view exists only while the menu is open.
        EXPECT_EQ(home->coverView() != nullptr, t.opened);
        // The latest page's view is in a window only while page 0 is shown.
        EXPECT_EQ(home->latestVC()->view()->window() != nullptr, t.page == 0);
    }
}

TEST_F(HomeFilterMenuTest, TagTapsFollowTheAllTagRules) {
    auto home = loadedBack();
    auto& cloud = *home->tagView();
    // Six tags: "全部" at index 0 and the five types at 1 to 5.
    ASSERT_EQ(cloud.allTags().size(), 6u);  // "全部" and five types
    const struct {
        const char* name;
        std::vector<int> taps;
        std::vector<int> selected;
    } cases[] = {
        {"全部 selects all", {0}, {0, 1, 2, 3, 4, 5}},
        {"全部 again deselects all", {0, 0}, {}},
        {"one type", {2}, {2}},
        {"the last unselected type selects 全部", {1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5}},
        {"one deselected drops 全部", {0, 3}, {1, 2, 4, 5}},
        {"a selected type deselected", {2, 4, 2}, {4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty selection, so cases do not depend on each other.
        cloud.deSelectedAll();
        // Calls the tag handler directly. For example, taps 1 to 5 select each type in turn, and
        // once the last unselected type is chosen "全部" is selected too.
        for (int i : c.taps) home->tagClickedAtIndex(std::uint64_t(i));
        EXPECT_EQ(selectedTags(cloud), c.selected);
        // The confirm button is selected exactly when at least one tag is selected.
        EXPECT_EQ(home->confirmButton()->isSelected(), !c.selected.empty());
    }
    // Through the screen: a tap on a tag.
    cloud.deSelectedAll();
    // Opens the menu so the tag is on screen and the driver's tap reaches it.
    tapTab(*home, 0);
    driver.tapView(*cloud.itemAtIndex(1));
    EXPECT_EQ(selectedTags(cloud), (std::vector<int>{1}));
    EXPECT_TRUE(home->confirmButton()->isSelected());
}

TEST_F(HomeFilterMenuTest, ConfirmingFiltersTheLatestPageAndRemembersTheTypes) {
    auto home = loadedBack();
    const struct {
        const char* name;
        std::vector<int> taps;
        QString title;
        QStringList stored;
        std::optional<QString> filter;  // nullopt: no request at all
    } cases[] = {
        {"everything", {0}, "最新-多个", {"11", "12", "13", "14", "15"}, QString()},
        {"one", {3}, "最新-进击的巨人", {"13"}, "13"},
        {"two", {2, 5}, "最新-多个", {"12", "15"}, "12,15"},
        {"none", {0, 0}, "最新-多个", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tapTab(*home, 0);
        ASSERT_TRUE(home->opened());
        home->tagView()->deSelectedAll();
        for (int i : c.taps) home->tagClickedAtIndex(std::uint64_t(i));
        // Cleared after choosing tags, so lastFilter sees only the request that confirming causes.
        server.clearRequests();
        driver.tapView(*home->confirmButton());
        // Read straight after the tap, before settleWhen advances time past the toast's 0.3
        // seconds.
        const bool toast = windowToasts().contains(QStringLiteral("请选择分类"));  // shown for 0.3 s
        // Waits for a list request only when the case expects one; otherwise it returns at once.
        settleWhen([&] { return c.filter ? server.requests(kHfmListPath).size() >= 1 : true; });
        driver.advance(1);
        EXPECT_EQ(home->topLeftButton()->titleForState(UIControlState::normal), c.title);
        EXPECT_EQ(HomeCacheTool::tagTypeIds(), c.stored);
        EXPECT_EQ(lastFilter(), c.filter);
        if (!c.filter) {
            EXPECT_TRUE(toast);
            EXPECT_TRUE(home->opened());
            EXPECT_TRUE(home->popoverView()->isShowing());
            // With nothing chosen the menu stays open, so it is dismissed here and the next case's
            // tab tap opens it again.
            home->popoverView()->dismiss(false);
            driver.advance(1);
        } else {
            EXPECT_FALSE(toast);
            EXPECT_FALSE(home->opened());
            EXPECT_FALSE(home->popoverView()->isShowing());
            EXPECT_EQ(home->coverView(), nullptr);
            // The list request that confirming sends carries str_num "1".
            EXPECT_EQ(server.requests(kHfmListPath).first().form().value("str_num"), QStringLiteral("1"));
        }
        driver.advance(2);
    }
}

TEST_F(HomeFilterMenuTest, ReopeningShowsTheStoredChoice) {
    auto home = loadedBack();
    const struct {
        QStringList stored;
        std::vector<int> selected;
    } cases[] = {{{"12", "15"}, {2, 5}}, {{"11", "12", "13", "14", "15"}, {0, 1, 2, 3, 4, 5}}, {{}, {}}};
    for (const auto& c : cases) {
        // The stored ids are replaced before the menu opens, so the tag selection is rebuilt from
        // them each time.
        HomeCacheTool::clearTypeIds();
        for (const auto& id : c.stored) HomeCacheTool::saveTagTypeId(id);
        tapTab(*home, 0);
        ASSERT_TRUE(home->opened());
        EXPECT_EQ(selectedTags(*home->tagView()), c.selected);
        EXPECT_EQ(home->confirmButton()->isSelected(), !c.selected.empty());
        // The second tap on tab 0 closes the menu; the popover is then dismissed without animation
        // so the next case starts closed.
        tapTab(*home, 0);
        ASSERT_FALSE(home->opened());
        home->popoverView()->dismiss(false);
        driver.advance(1);
    }
}

TEST_F(HomeFilterMenuTest, AtMostFifteenTypesOfTheFirstGroupBecomeTags) {
    // Twenty types are offered; only the first fifteen become filter types, so there are sixteen
    // tags counting "全部".
    scripted.setDefault(kHfmTypesPath, LoopbackServer::Reply::json(hfmTypes(20)));
    auto home = show(HomeViewControllerback::create());
    settleWhen([&] { return home->filterRoleTypes().size() == 15; });
    const auto& tags = home->tagView()->allTags();
    ASSERT_EQ(tags.size(), 16u);
    EXPECT_EQ(tags[0]->text, QStringLiteral("全部"));
    EXPECT_EQ(tags[1]->text, QStringLiteral("海贼王"));
    EXPECT_EQ(tags[15]->text, QStringLiteral("类型25"));
    EXPECT_EQ(tags[1]->fontSize, 12);
    EXPECT_EQ(tags[1]->cornerRadius, 5);
    // A failed download keeps them.
    scripted.queue(kHfmTypesPath, LoopbackServer::Reply::close());
    home->getRoleTypeList();
    settleWhen([&] { return server.allHandled(); });
    EXPECT_EQ(home->tagView()->allTags().size(), 16u);
}

TEST_F(HomeFilterMenuTest, TabOneShowsTheLoginState) {
    const struct {
        bool signedIn;
        QString title;
    } cases[] = {{true, "动态"}, {false, "关注"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        // Each case builds its own home after setting the stored account, so the title reflects
        // that case's login state from the start.
        HomeCacheTool::SaveOpenAuthenticState(true);
        if (c.signedIn) {
            signIn();
        } else {
            UserAccountTool::clearAccount();
        }
        auto home = loadedBack();
        auto tab = home->rightButton();
        EXPECT_EQ(tab->titleForState(UIControlState::normal), c.title);
        EXPECT_EQ(home->circleView()->isHidden(), !c.signedIn);
        if (c.signedIn) {
            const CGRect title = tab->titleLabel()->frame();
            // The 5-by-5 dot sits 3 points right of and below the title's top-right corner; a
            // corner radius of half its side makes it round.
            EXPECT_EQ(home->circleView()->frame(), CGRect(title.maxX() + 3, title.minY() + 3, 5, 5));
            EXPECT_EQ(home->circleView()->layer()->cornerRadius(), 2.5);
            saveTestImage(driver.screenshot(), QStringLiteral("home_back_tab1_dot.png"));
        }
        // A login message turns it round.
        if (c.signedIn) {
            UserAccountTool::clearAccount();
        } else {
            signIn();
        }
        login_state::post(c.signedIn ? login_state::Change::LoggedOut : login_state::Change::LoggedIn);
        driver.advance(1);
        EXPECT_EQ(tab->titleForState(UIControlState::normal),
                  c.signedIn ? QStringLiteral("关注") : QStringLiteral("动态"));
        EXPECT_EQ(home->circleView()->isHidden(), c.signedIn);
    }
}

TEST_F(HomeFilterMenuTest, AChosenItemDismissesThePopoverHalfASecondLater) {
    auto home = loadedBack();
    tapTab(*home, 0);
    ASSERT_TRUE(home->popoverView()->isShowing());
    // Picks item 0 of the popover; it must still show at 0.4 seconds and be gone by 0.9 seconds.
    home->popoverView(*home->popoverView(), 0);
    driver.advance(0.4);
    EXPECT_TRUE(home->popoverView()->isShowing());
    driver.advance(0.5);
    EXPECT_FALSE(home->popoverView()->isShowing());
    EXPECT_FALSE(home->opened());
    // Showing page 1 by code closes an open menu too.
    tapTab(*home, 0);
    ASSERT_TRUE(home->opened());
    // Switching pages by code also closes an open menu and removes its cover.
    home->selectTabWithNumberFive();
    driver.advance(1);
    EXPECT_FALSE(home->opened());
    EXPECT_EQ(home->coverView(), nullptr);
}

TEST_F(HomeFilterMenuTest, TheOpenMenuRenders) {
    auto home = loadedBack();
    // Stored ids 12 and 14 preselect tags 2 and 4 when the menu opens.
    HomeCacheTool::saveTagTypeId("12");
    HomeCacheTool::saveTagTypeId("14");
    tapTab(*home, 0);
    driver.advance(1);
    ASSERT_TRUE(home->opened());
    const QImage shot = driver.screenshot();
    saveTestImage(shot, QStringLiteral("home_back_filter_menu.png"));
    const QStringList texts = driver.visibleTexts();
    for (const char* text : {"全部", "海贼王", "火影忍者", "名侦探柯南", "确定"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    // Two tags selected, so the confirm button is in the accent colour.
    auto confirm = home->confirmButton();
    // A point inside the confirm button, converted to window coordinates and scaled by 2 to
    // screenshot pixels, must show the accent colour.
    const CGPoint centre = confirm->convertPointToView(CGPoint(4, 15), nullptr);
    EXPECT_EQ(shot.pixelColor(int(centre.x * 2), int(centre.y * 2)), palette::accent().toQColor());
    EXPECT_EQ(confirm->frame().size, CGSize(120, 30));
    EXPECT_EQ(home->bottomView()->frame().height(), 40);
    // The cover runs from the menu's top to the bottom.
    const CGPoint anchor = home->menuAnchor();
    // The anchor lies 64 + 30 + 5 = 99 points down and at 375 / 4 = 93.75 points, the middle of
    // the first tab's half of the screen.
    EXPECT_EQ(anchor.y, 64 + 30 + 5);
    EXPECT_EQ(anchor.x, 375.0 / 4);
    // The cover ends at 667, the bottom of the screen.
    EXPECT_EQ(home->coverView()->convertRectToView(home->coverView()->bounds(), nullptr).maxY(), 667);
    EXPECT_DOUBLE_EQ(home->coverView()->alpha(), 0.1);
}

TEST_F(HomeFilterMenuTest, TheLiveHomeCarriesTheMembersButNoControlReachesThem) {
    auto home = show(HomeViewController::create());
    // Waits until the live home has asked for the type list at least once.
    settleWhen([&] { return server.requests(kHfmTypesPath).size() >= 1; });
    driver.advance(2);
    // Every control of the screen and its bar: none opens the menu, the rankings or the page-1 switch.
    std::vector<std::shared_ptr<UIControl>> controls;
    // Walks the view tree depth-first and keeps every visible control, so the loop below can fire
    // each one.
    std::function<void(UIView&)> collect = [&](UIView& v) {
        if (auto control = std::dynamic_pointer_cast<UIControl>(v.sharedView()); control && !v.isHidden())
            controls.push_back(control);
        for (const auto& sub : v.subviews()) collect(*sub);
    };
    collect(*home->view());
    if (auto bar = nav->navigationBar()) collect(*bar);
    for (const auto& control : controls) {
        // Fires each control; none may open the menu or push the ranking screen, and anything else
        // that was pushed is popped so the home is on top again.
        control->sendActionsForControlEvents(UIControlEvent::touchUpInside);
        driver.advance(1);
        EXPECT_FALSE(home->opened());
        EXPECT_EQ(std::dynamic_pointer_cast<HfmRank>(nav->topViewController()), nullptr);
        if (nav->topViewController() != home) {
            nav->popToRootViewControllerAnimated(false);
            driver.advance(1);
        }
    }
    ASSERT_FALSE(controls.empty());
    // The live home's own request leaves the filter types empty; only the older loader below fills
    // them.
    EXPECT_EQ(home->filterRoleTypes().size(), 0);

    // Called, each works.
    home->getRoleTypeListBack();
    settleWhen([&] { return home->filterRoleTypes().size() == 5; });
    EXPECT_EQ(home->tagView()->allTags().size(), 6u);
    home->openPopMenu();
    driver.advance(1);
    EXPECT_TRUE(home->opened());
    EXPECT_TRUE(home->popoverView()->isShowing());
    home->tagClickedAtIndex(2);
    driver.tapView(*home->confirmButton());
    driver.advance(1);
    EXPECT_EQ(HomeCacheTool::tagTypeIds(), QStringList{"12"});
    EXPECT_FALSE(home->opened());
    home->rankAction();
    driver.advance(1);
    EXPECT_NE(std::dynamic_pointer_cast<HfmRank>(nav->topViewController()), nullptr);
    driver.goBack();
    driver.advance(1);
    home->searchAction();
    driver.advance(1);
    EXPECT_NE(std::dynamic_pointer_cast<HfmSearch>(nav->topViewController()), nullptr);
    driver.goBack();
    driver.advance(1);
    home->selectTabWithNumberFive();
    driver.advance(1);
    // On the live home this call selects category index 1.
    EXPECT_EQ(home->categoryVC()->currentSelectedIndex(), 1);
}

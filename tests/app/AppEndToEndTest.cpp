#include "platform/foundation/VirtualTime.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITabBar.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "shell/screens/FirstOpenGuideView.h"
#include "tests/app/support/AppHarness.h"
#include "tests/app/support/ImageRegions.h"
#include "tests/app/support/ViewTree.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "widgets/ArrowButton.h"
#include "widgets/Palette.h"

#include <gtest/gtest.h>
#include <QtGui/QImage>

using namespace image_regions;

namespace {

class AppEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override { UIScreen::mainScreen().resetToDefault(); }

    // Lets the step's slides and fades run out, settles, saves the step's
    // screenshot and returns it.
    QImage step(const QString& name) {
        app.settle(driver);
        driver.advance(1);
        app.settle(driver);
        const QImage shot = driver.screenshot();
        driver.saveScreenshot(testOutputPath(QStringLiteral("end-to-end/%1.png").arg(name)));
        return shot;
    }
    bool guideShown() const { return !view_tree::findAll<FirstOpenGuideView>(*app.window()).empty(); }
    QString screen() const {
        auto visible = view_tree::visibleScreen(*app.window());
        return visible ? view_tree::screenName(*visible) : QString();
    }
    bool tabBarShown() const {
        const auto bars = view_tree::findAll<UITabBar>(*app.window());
        return !bars.empty() && driver.isVisible(*bars.front());
    }
    // The home's column editor is open when its arrow's bar spans the screen.
    std::shared_ptr<ArrowButton> editorArrow() const {
        for (const auto& arrow : view_tree::findAll<ArrowButton>(*app.window()))
            if (driver.isVisible(*arrow)) return arrow;
        return nullptr;
    }
    int visibleRows() const {
        int rows = 0;
        for (const auto& cell : view_tree::findAll<UITableViewCell>(*app.window()))
            if (driver.isVisible(*cell)) ++rows;
        return rows;
    }
    static QColor veiled(const QColor& colour) {
        return image_regions::veiled(colour, FirstOpenGuideView::coverAlpha);
    }

    TestSandbox sandbox;
    VirtualTime time;
    AppHarness app;
    UIDriver driver;
};

}  // namespace

// The walk a first-time user takes through the tab shell, one screenshot per step.
TEST_F(AppEndToEndTest, AFirstLaunchWalksTheTabShell) {
    ASSERT_TRUE(app.started()) << app.error().toStdString();
    ASSERT_NE(app.launch(), nullptr);
    const CGSize size = UIScreen::mainScreen().bounds().size;
    const QColor accent = palette::accent().toQColor();
    const CGFloat itemWidth = size.width / 4;
    const CGRect tabTitles(0, size.height - UITabBar::barHeight + 30, size.width, UITabBar::barHeight - 30);

    // 1. The home tab under its guide, over the column editor opened for a
    //    first choice: the strip and the bar veiled, but for the bar's
    //    leftmost 50 points; no tab bar while the editor is open.
    const QStringList columns = {"推荐", "新闻", "动漫", "游戏", "明星", "历史", "体育", "音乐"};
    QImage shot = step(QStringLiteral("1-guide"));
    ASSERT_TRUE(guideShown());
    EXPECT_GT(shareNear(shot, CGRect(0, 0, size.width, 20), veiled(accent), 10), 0.9) << "the veiled strip";
    EXPECT_GT(shareNear(shot, CGRect(0, 20, 50, 44), accent, 0), 0.6) << "the uncovered corner of the bar";
    EXPECT_GT(shareNear(shot, CGRect(50, 20, 40, 44), veiled(accent), 10), 0.6) << "the veiled bar";
    EXPECT_FALSE(tabBarShown()) << "the open editor covers the tab bar";
    driver.tapPoint(CGPoint(size.width / 2, size.height / 2));
    EXPECT_FALSE(guideShown()) << "a tap takes the guide away";

    // 1b. The editor's columns came from the sample server; closing it
    //     through its arrow shows the recommended page and the tab bar.
    shot = step(QStringLiteral("1b-editor"));
    EXPECT_FALSE(guideShown());
    EXPECT_FALSE(tabBarShown());
    for (const QString& column : columns)
        EXPECT_TRUE(driver.findView(column) != nullptr) << column.toStdString();
    auto arrow = editorArrow();
    ASSERT_NE(arrow, nullptr);
    driver.tapView(*arrow);
    shot = step(QStringLiteral("1c-recommended"));
    EXPECT_TRUE(tabBarShown()) << "the closed editor gives the tab bar back";
    EXPECT_EQ(screen(), QStringLiteral("HomeViewController"));
    EXPECT_GT(visibleRows(), 0) << "the recommended page's rows";

    // 1d. A role-type column shows its own rows.
    ASSERT_TRUE(driver.tap(QStringLiteral("动漫")));
    step(QStringLiteral("1d-role-type"));
    EXPECT_GT(visibleRows(), 0) << "the column's rows";
    ASSERT_TRUE(driver.tap(QStringLiteral("推荐")));

    // 2. The red strip, the white title and four tab titles, the home one in the accent.
    shot = step(QStringLiteral("2-home"));
    EXPECT_GT(shareNear(shot, CGRect(0, 0, size.width, 20), accent, 0), 0.9) << "the red strip";
    EXPECT_GT(shareNear(shot, CGRect(0, 20, size.width, 44), accent, 0), 0.6) << "the red bar";
    EXPECT_GT(countNear(shot, CGRect(100, 24, size.width - 200, 36), Qt::white, 40), 20) << "the white title";
    EXPECT_GT(countNear(shot, CGRect(0, tabTitles.origin.y, itemWidth, tabTitles.height()), accent), 8);
    EXPECT_EQ(accentNeighbours(shot, CGRect(0, tabTitles.origin.y, itemWidth, tabTitles.height())), 0);
    EXPECT_EQ(
        countNear(shot, CGRect(itemWidth, tabTitles.origin.y, size.width - itemWidth, tabTitles.height()),
                  accent),
        0);
    for (const char* title : {"主页君", "精华", "发现", "我的"})
        EXPECT_TRUE(driver.visibleTexts().contains(QString::fromUtf8(title))) << title;
    EXPECT_TRUE(tabBarShown());

    // 3. Discover: two rows, the friend search drawn over its picture.
    ASSERT_TRUE(driver.tap(QStringLiteral("发现")));
    shot = step(QStringLiteral("3-discover"));
    EXPECT_EQ(screen(), QStringLiteral("DiscoverViewController"));
    auto findFriends = driver.findView(QStringLiteral("找好友"));
    ASSERT_NE(findFriends, nullptr);
    EXPECT_TRUE(driver.findView(QStringLiteral("用户排行")) != nullptr);
    {
        // The row's picture: a red magnifier at its left, the title over it.
        const CGPoint centre = driver.centerOf(*findFriends);
        EXPECT_GT(countNear(shot, CGRect(20, centre.y - 25, 60, 50), accent, 30), 400) << "the row's picture";
        EXPECT_GT(countNear(shot, CGRect(centre.x - 30, centre.y - 12, 60, 24), accent, 30), 40)
            << "its title";
        EXPECT_EQ(accentNeighbours(shot, CGRect(centre.x - 30, centre.y - 12, 60, 24)), 0)
            << "its title in the accent, not a red next to it";
    }

    // 4. The user ranking: a pushed screen under its title, a back image, no tab bar.
    ASSERT_TRUE(driver.tap(QStringLiteral("用户排行")));
    step(QStringLiteral("4-user-rank"));
    auto rank = view_tree::visibleScreen(*app.window());
    ASSERT_NE(rank, nullptr);
    auto titleView = rank->navigationItem()->titleView();
    ASSERT_NE(titleView, nullptr);
    EXPECT_EQ(titleView->driverText(), QStringLiteral("用户排行"));
    EXPECT_EQ(screen(), QStringLiteral("RankViewController"));
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("用户排行")));
    EXPECT_FALSE(rank->navigationItem()->leftBarButtonItems().empty()) << "the back image";
    EXPECT_FALSE(tabBarShown());
    // The week tab, its podium from the sample ranking.
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("周榜")));
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("脑洞大王"))) << "the week's first user";
    ASSERT_TRUE(driver.goBack());
    step(QStringLiteral("4-back"));
    EXPECT_EQ(screen(), QStringLiteral("DiscoverViewController"));
    EXPECT_TRUE(tabBarShown());

    // 5. Friend search: a nickname and return; the HUD, then the names.
    ASSERT_TRUE(driver.tap(QStringLiteral("找好友")));
    step(QStringLiteral("5-search"));
    EXPECT_EQ(screen(), QStringLiteral("SearchFriendViewController"));
    const auto fields = view_tree::findAll<UITextField>(*app.window());
    ASSERT_FALSE(fields.empty());
    driver.tapView(*fields.front());
    ASSERT_TRUE(driver.typeText(QStringLiteral("夏日")));
    ASSERT_TRUE(driver.pressReturn());
    // The HUD fades in while the request is out (replies wait for the settle).
    driver.advance(ProgressHUD::fadeDuration + 0.05);
    driver.saveScreenshot(testOutputPath(QStringLiteral("end-to-end/5-searching.png")));
    const auto huds = view_tree::findAll<ProgressHUD>(*app.window());
    ASSERT_FALSE(huds.empty());
    EXPECT_TRUE(huds.front()->isShown());
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("正在搜索好友,请稍后")));
    step(QStringLiteral("5-found"));
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("夏日橘子")));
    for (const auto& hud : view_tree::findAll<ProgressHUD>(*app.window())) EXPECT_FALSE(hud->isShown());
    ASSERT_TRUE(driver.goBack());
    step(QStringLiteral("5-back"));

    // 6. The other two roots.
    ASSERT_TRUE(driver.tap(QStringLiteral("我的")));
    shot = step(QStringLiteral("6-mine"));
    EXPECT_EQ(screen(), QStringLiteral("MineSpaceViewController"));
    EXPECT_GT(
        countNear(shot, CGRect(3 * itemWidth, tabTitles.origin.y, itemWidth, tabTitles.height()), accent), 8);
    EXPECT_EQ(
        accentNeighbours(shot, CGRect(3 * itemWidth, tabTitles.origin.y, itemWidth, tabTitles.height())), 0);
    ASSERT_TRUE(driver.tap(QStringLiteral("精华")));
    shot = step(QStringLiteral("6-essence"));
    EXPECT_EQ(screen(), QStringLiteral("EssenceViewController"));
    EXPECT_GT(countNear(shot, CGRect(itemWidth, tabTitles.origin.y, itemWidth, tabTitles.height()), accent),
              8);
    EXPECT_EQ(accentNeighbours(shot, CGRect(itemWidth, tabTitles.origin.y, itemWidth, tabTitles.height())),
              0);
    EXPECT_TRUE(tabBarShown());
    // The segment in the bar and the first pictures of the home columns.
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("精华图")));
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("星专题")));
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("作者: 脑洞大王")));
    // A picture's card, and its source: the question page.
    driver.tapPoint(CGPoint(size.width / 2, 200));
    step(QStringLiteral("6-essence-card"));
    ASSERT_TRUE(driver.tap(QStringLiteral("查看来源")));
    step(QStringLiteral("6-essence-source"));
    EXPECT_EQ(screen(), QStringLiteral("QuestionDetailViewController"));
    // A question page opened for the first time shows the prompt; a tap removes it.
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("选中的回答会拼成一张精华图")));
    driver.tapPoint(CGPoint(size.width / 2, size.height / 2));
    step(QStringLiteral("6-essence-prompt-gone"));
    EXPECT_FALSE(driver.visibleTexts().contains(QStringLiteral("选中的回答会拼成一张精华图")));
    ASSERT_TRUE(driver.goBack());
    step(QStringLiteral("6-essence-back"));
    EXPECT_EQ(screen(), QStringLiteral("EssenceViewController"));

    // 7. A second launch: the same columns, the editor closed, no guide.
    ASSERT_NE(app.launch(), nullptr);
    shot = step(QStringLiteral("7-second-launch"));
    EXPECT_FALSE(guideShown());
    EXPECT_TRUE(tabBarShown());
    EXPECT_EQ(screen(), QStringLiteral("HomeViewController"));
    EXPECT_GT(shareNear(shot, CGRect(0, 0, size.width, 20), accent, 0), 0.9) << "the red strip, unveiled";
    // The bar scrolls; the opened editor shows every column.
    arrow = editorArrow();
    ASSERT_NE(arrow, nullptr);
    driver.tapView(*arrow);
    step(QStringLiteral("7-editor"));
    EXPECT_FALSE(tabBarShown());
    for (const QString& column : columns)
        EXPECT_TRUE(driver.findView(column) != nullptr) << column.toStdString();
}

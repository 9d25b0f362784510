#include "platform/foundation/VirtualTime.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "search/cells/NewsCell.h"
#include "shell/screens/FirstOpenGuideView.h"
#include "tests/app/support/AppHarness.h"
#include "tests/app/support/ImageRegions.h"
#include "tests/app/support/ViewTree.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "tests/support/WaitUntil.h"
#include "widgets/ArrowButton.h"
#include "widgets/Palette.h"

#include <gtest/gtest.h>
#include <QtGui/QImage>

using namespace image_regions;

namespace {

class AppNewsTest : public ::testing::Test {
protected:
    void SetUp() override { UIScreen::mainScreen().resetToDefault(); }

    QImage step(const QString& name) {
        app.settle(driver);
        driver.advance(1);
        app.settle(driver);
        const QImage shot = driver.screenshot();
        driver.saveScreenshot(testOutputPath(QStringLiteral("news/%1.png").arg(name)));
        return shot;
    }
    bool asked(const QString& path) const {
        for (const QString& p : app.requestPaths())
            if (p.endsWith(path)) return true;
        return false;
    }
    QString screen() const {
        auto visible = view_tree::visibleScreen(*app.window());
        return visible ? view_tree::screenName(*visible) : QString();
    }

    TestSandbox sandbox;
    VirtualTime time;
    AppHarness app;
    UIDriver driver;
};

}  // namespace

// The home pager's news page from the sample server, and an item's page.
TEST_F(AppNewsTest, TheNewsPageListsDaysAndOpensAnItem) {
    ASSERT_TRUE(app.started()) << app.error().toStdString();
    ASSERT_NE(app.launch(), nullptr);
    step(QStringLiteral("0-launch"));
    // The first launch's guide and column editor out of the way.
    for (const auto& guide : view_tree::findAll<FirstOpenGuideView>(*app.window()))
        guide->removeFromSuperview();
    for (const auto& arrow : view_tree::findAll<ArrowButton>(*app.window()))
        if (driver.isVisible(*arrow)) driver.tapView(*arrow);
    step(QStringLiteral("1-home"));
    ASSERT_TRUE(driver.tap(QStringLiteral("新闻")));
    const QImage shot = step(QStringLiteral("2-news"));
    EXPECT_TRUE(asked(QStringLiteral("news/newsList.htm")));
    // The first day's header over the grey gap, the red counts, the titles.
    EXPECT_TRUE(driver.findView(QStringLiteral("2026-12-13")));
    EXPECT_TRUE(driver.findView(QStringLiteral("脑洞数")));
    EXPECT_TRUE(driver.findView(QStringLiteral("《云海旅团》剧场版定档，星野小葵新造型首曝")));
    const CGSize size = UIScreen::mainScreen().bounds().size;
    EXPECT_GT(
        countNear(shot, CGRect(0, 100, size.width, size.height - 150), palette::accent().toQColor(), 30), 20)
        << "the red counts";
    // Each shown count in the accent itself, not a red next to it in the palette.
    int counts = 0;
    for (const auto& cell : view_tree::findAll<NewsCell>(*app.window())) {
        const UILabel* count = cell->countLabel();
        if (!count || !driver.isVisible(*count) || count->text().isEmpty()) continue;
        const CGRect rect = count->convertRectToView(count->bounds(), nullptr);
        if (rect.maxY() > size.height - 50) continue;  // under the tab bar
        ++counts;
        EXPECT_GT(countNear(shot, rect, palette::accent().toQColor(), 0), 5) << count->text().toStdString();
        EXPECT_EQ(accentNeighbours(shot, rect), 0) << count->text().toStdString();
    }
    EXPECT_GT(counts, 0);

    ASSERT_TRUE(driver.tap(QStringLiteral("《云海旅团》剧场版定档，星野小葵新造型首曝")));
    step(QStringLiteral("3-detail"));
    EXPECT_EQ(screen(), QStringLiteral("NewsDetailViewController"));
    EXPECT_TRUE(asked(QStringLiteral("news/newsShow.htm")));
    driver.advance(2);
    step(QStringLiteral("4-detail-loaded"));
    // Under the page (its pictures may still be coming), its related questions.
    // A swipe at a time, each settled: how far down they are does not hang on the machine's speed.
    bool listed = false;
    for (int swipes = 0; swipes < 12 && !listed; ++swipes) {
        driver.swipe(CGPoint(size.width / 2, size.height - 150), CGPoint(size.width / 2, 120), 0.3);
        app.settle(driver);
        driver.advance(0.5);
        listed = driver.findView(QStringLiteral("脑洞数:4")) != nullptr;
    }
    step(QStringLiteral("5-detail-questions"));
    ASSERT_TRUE(listed);

    // The wheel over the list: the list to its end, then the page, until the
    // last question stands above the role strip.
    auto count = driver.findView(QStringLiteral("脑洞数:4"));
    ASSERT_NE(count, nullptr);
    UITableView* list = nullptr;
    for (UIView* v = count.get(); v && !list; v = v->superview()) list = dynamic_cast<UITableView*>(v);
    ASSERT_NE(list, nullptr);
    const CGFloat stripTop = size.height - 75;  // the strip and the band above it
    for (int turns = 0; turns < 20; ++turns) {
        const CGRect shown = list->convertRectToView(list->bounds(), nullptr);
        const CGPoint over(shown.midX(), std::min(shown.maxY(), stripTop) - 30);
        ASSERT_LT(over.y, stripTop);
        ASSERT_GT(over.y, shown.minY()) << "the pointer stays over the list";
        UIScrollView::routeWheel(*app.window(), over, CGPoint(0, 60));
        app.settle(driver);
        driver.advance(0.5);
    }
    step(QStringLiteral("6-detail-last-question"));
    ASSERT_EQ(list->numberOfRowsInSection(0), 4);
    const CGRect last = list->convertRectToView(list->rectForRowAtIndexPath(IndexPath(0, 3)), nullptr);
    EXPECT_LE(last.maxY(), stripTop + 0.5) << "the fourth question above the strip";
    EXPECT_GE(last.minY(), 64) << "and below the bar";
}

#include "app/AppEntry.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITabBar.h"
#include "platform/ui/UIWindow.h"
#include "shell/screens/FirstOpenGuideView.h"
#include "tests/app/support/AppHarness.h"
#include "tests/app/support/ImageRegions.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "widgets/Palette.h"

#include <gtest/gtest.h>
#include <QtCore/QFile>
#include <QtGui/QImage>

using namespace image_regions;

namespace {

class AppTabsRenderTest : public ::testing::Test {
protected:
    void SetUp() override { UIScreen::mainScreen().resetToDefault(); }

    TestSandbox sandbox;
    VirtualTime time;
    AppHarness app;
    UIDriver driver;
};

}  // namespace

// The headless mode's four PNGs of a first launch, read back from their
// files. The first is what the user first sees: the guide over the column
// editor, opened for a first choice, which covers the tab bar. The guide goes
// as a tap would; the others show the red strip and bar on top and four
// titles in the tab bar, the tab's own in the accent.
TEST_F(AppTabsRenderTest, FourTabPngsShowTheStripTheBarAndTheSelectedTitle) {
    ASSERT_TRUE(app.started()) << app.error().toStdString();
    auto window = app.launch();
    ASSERT_NE(window, nullptr);
    app.settle(driver);

    std::vector<QStringList> texts;
    QString error;
    const QStringList paths = AppEntry::renderTabs(
        *window, testOutputPath(QStringLiteral("tabs")),
        [&] {
            // Slides run out, as the app's own wait lets them.
            app.settle(driver);
            driver.advance(1);
            app.settle(driver);
            texts.push_back(driver.visibleTexts());
        },
        &error);
    ASSERT_EQ(paths.size(), 4) << error.toStdString();
    const QStringList titles = AppEntry::tabTitles();
    ASSERT_EQ(titles, QStringList({"主页君", "精华", "发现", "我的"}));

    const CGSize screen = UIScreen::mainScreen().bounds().size;
    const CGFloat itemWidth = screen.width / 4;
    const CGFloat barTop = screen.height - UITabBar::barHeight;
    const QColor accent = palette::accent().toQColor();
    const QColor grey = palette::tabTitle().toQColor();
    const QColor veiledAccent = veiled(accent, FirstOpenGuideView::coverAlpha);
    ASSERT_EQ(texts.size(), 4u);
    for (int tab = 0; tab < 4; ++tab) {
        SCOPED_TRACE(titles[tab].toStdString());
        EXPECT_TRUE(paths[tab].endsWith(QStringLiteral("tab-%1.png").arg(tab + 1)));
        const QImage shot(paths[tab]);
        ASSERT_FALSE(shot.isNull()) << paths[tab].toStdString();
        EXPECT_EQ(shot.size(), QSize(int(screen.width * 2), int(screen.height * 2))) << "drawn at ratio 2";
        const CGRect titleRow(0, barTop + 30, screen.width, UITabBar::barHeight - 30);
        if (tab == 0) {
            // The guide veils all but the bar's leftmost 50 points; no tab bar.
            EXPECT_GT(shareNear(shot, CGRect(0, 0, screen.width, 20), veiledAccent, 10), 0.9)
                << "the veiled strip";
            EXPECT_GT(shareNear(shot, CGRect(0, 20, 50, 44), accent, 0), 0.6)
                << "the uncovered corner of the bar";
            EXPECT_GT(shareNear(shot, CGRect(50, 20, 40, 44), veiledAccent, 10), 0.6) << "the veiled bar";
            EXPECT_EQ(countNear(shot, titleRow, accent), 0) << "no tab titles";
            // The guide's arrow points up at the uncovered pencil, not down
            // at the tab bar.
            EXPECT_GT(countNear(shot, CGRect(10, 64, 35, 30), Qt::white, 10), 40)
                << "the arrow's head under the pencil";
            EXPECT_EQ(countNear(shot, CGRect(175, 560, 25, 90), Qt::white, 10), 0)
                << "no arrow down to the tab bar";
            for (const QString& title : titles)
                EXPECT_FALSE(texts[tab].contains(title)) << title.toStdString();
            continue;
        }
        EXPECT_GT(shareNear(shot, CGRect(0, 0, screen.width, 20), accent, 0), 0.9) << "the red status strip";
        if (tab == 3) {
            // The Mine tab hides its bar: its white header shows under the strip.
            EXPECT_LT(shareNear(shot, CGRect(0, 20, screen.width, 44), accent), 0.2) << "no bar";
            EXPECT_TRUE(texts[tab].contains(QStringLiteral("认可信")));
        } else {
            // The bar: red, with a white title in its middle.
            EXPECT_GT(shareNear(shot, CGRect(0, 20, screen.width, 44), accent, 0), 0.6) << "the red bar";
            EXPECT_GT(countNear(shot, CGRect(100, 24, screen.width - 200, 36), Qt::white, 40), 20)
                << "a white title";
        }
        for (int i = 0; i < 4; ++i) {
            const CGRect title(i * itemWidth, titleRow.origin.y, itemWidth, titleRow.height());
            if (i == tab) {
                EXPECT_GT(countNear(shot, title, accent), 8) << "selected title " << i;
                EXPECT_EQ(accentNeighbours(shot, title), 0)
                    << "the accent, not a red next to it, title " << i;
            } else {
                EXPECT_EQ(countNear(shot, title, accent), 0) << "title " << i;
                EXPECT_GT(countNear(shot, title, grey, 0), 8) << "title " << i;
            }
        }
        for (const QString& title : titles) EXPECT_TRUE(texts[tab].contains(title)) << title.toStdString();
    }
}

TEST_F(AppTabsRenderTest, AFolderThatCannotBeMadeIsAClearFailure) {
    auto window = app.launch();
    const QString blocker = sandbox.path(QStringLiteral("file"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QString error;
    EXPECT_TRUE(AppEntry::renderTabs(*window, blocker + QStringLiteral("/tabs"), nullptr, &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

// The headless run draws a tab once what its launch asked for has landed,
// its wait only an upper bound: a generous bound is not waited out, and the
// tabs show their loaded rows, not their empty first frames.
TEST_F(AppTabsRenderTest, TheHeadlessWaitEndsWhenTheLaunchHasLanded) {
    ASSERT_TRUE(app.started()) << app.error().toStdString();
    auto window = app.launch();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(AppEntry::isQuiet()) << "the launch's requests are out";
    EXPECT_TRUE(AppEntry::waitUntilQuiet(60000));
    EXPECT_TRUE(AppEntry::isQuiet());

    auto wait = AppEntry::firstAndFurtherTabWaits(60000);
    std::vector<QStringList> texts;
    QString error;
    const QStringList paths = AppEntry::renderTabs(
        *window, testOutputPath(QStringLiteral("tabs-quiet")),
        [&] {
            wait();
            EXPECT_TRUE(AppEntry::isQuiet());
            texts.push_back(driver.visibleTexts());
        },
        &error);
    ASSERT_EQ(paths.size(), 4) << error.toStdString();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_TRUE(texts[1].join(QLatin1Char('|')).contains(QStringLiteral("脑洞大王")))
        << "an essence card's author";
    EXPECT_TRUE(texts[2].contains(QStringLiteral("找好友")));
    EXPECT_TRUE(texts[3].contains(QStringLiteral("认可信")));
}

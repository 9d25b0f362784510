// Text a user meets whole and in its place, through the app against the
// sample server: a long search in the search field, the third name of the
// month's user podium, the essence tab's "星专题" note and the custom role
// picker's toast about a too-long name.
#include "ask/QuestionViewController.h"
#include "essence/EssenceViewController.h"
#include "essence/RoleSpecialViewController.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"
#include "roles/CustomRoleViewController.h"
#include "roles/RankContentViewController.h"
#include "roles/RankViewController.h"
#include "roles/views/RankView.h"
#include "search/SearchViewController.h"
#include "tests/app/support/AppHarness.h"
#include "tests/app/support/SampleQuestionRoad.h"
#include "tests/app/support/ViewTree.h"
#include "tests/support/LabelLayout.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "widgets/Palette.h"
#include "widgets/TipLabel.h"

#include <gtest/gtest.h>
#include <QtGui/QImage>

using sample_question_road::launchToHome;
using sample_question_road::settleAWhile;

namespace {

class TextInItsPlaceRoad : public ::testing::Test {
protected:
    void SetUp() override { UIScreen::mainScreen().resetToDefault(); }

    QImage step(const QString& name) {
        settleAWhile(app, driver);
        const QImage shot = driver.screenshot();
        driver.saveScreenshot(testOutputPath(QStringLiteral("text-in-its-place/%1.png").arg(name)));
        return shot;
    }
    std::shared_ptr<UIViewController> visible() const { return view_tree::visibleScreen(*app.window()); }
    // The screenshot's pixel at a point of the window.
    QColor at(const QImage& shot, CGPoint p) const {
        const qreal scale = qreal(shot.width()) / app.window()->bounds().size.width;
        return shot.pixelColor(int(p.x * scale), int(p.y * scale));
    }

    TestSandbox sandbox;
    VirtualTime time;
    AppHarness app;
    UIDriver driver;
};

}  // namespace

// The home's search: a name longer than the field ends short of the clear
// button, at the end of the line and with the caret moved back to its start.
TEST_F(TextInItsPlaceRoad, ALongSearchStopsShortOfTheClearButton) {
    ASSERT_TRUE(launchToHome(app, driver));
    auto home = visible();
    ASSERT_TRUE(home && home->navigationItem()->titleView());
    driver.tapView(*home->navigationItem()->titleView());
    step(QStringLiteral("search-open"));
    auto search = std::dynamic_pointer_cast<SearchViewController>(visible());
    ASSERT_TRUE(search);
    UITextField& field = *search->searchFiled();
    ASSERT_TRUE(field.isEditing());
    ASSERT_TRUE(driver.typeText(QStringLiteral("abcdefghijklmnopqrstuvwxyz星野小葵0123456789")));
    const CGRect clear = field.convertRectToView(field.clearButtonRectForBounds(field.bounds()), nullptr);
    const CGRect text = field.convertRectToView(field.textRectForBounds(field.bounds()), nullptr);
    EXPECT_LE(text.maxX(), clear.minX() - 5);
    const QColor paper = at(step(QStringLiteral("search-long")), CGPoint(clear.minX() - 1, clear.minY() - 4));
    for (const char* where : {"end", "start"}) {
        SCOPED_TRACE(where);
        if (QByteArray(where) == "start") field.moveCaret(-60);
        const QImage shot = step(QStringLiteral("search-long-%1").arg(QString::fromLatin1(where)));
        // The strip before the button holds nothing but the field's white.
        int marked = 0;
        for (CGFloat x = clear.minX() - 5; x < clear.minX() - 0.5; x += 0.5)
            for (CGFloat y = clear.minY(); y < clear.maxY(); y += 0.5)
                if (at(shot, CGPoint(x, y)) != paper) ++marked;
        EXPECT_EQ(marked, 0);
    }
    EXPECT_EQ(paper, palette::background().toQColor());
}

// The month's user ranking: "深夜读书人", third, takes two lines on the
// shortest bar, and both end above the word "赞".
TEST_F(TextInItsPlaceRoad, ATwoLineNameOnThePodiumEndsAboveThePraiseWord) {
    ASSERT_TRUE(launchToHome(app, driver));
    ASSERT_TRUE(driver.tap(QStringLiteral("发现")));
    step(QStringLiteral("discover"));
    ASSERT_TRUE(driver.tap(QStringLiteral("用户排行")));
    step(QStringLiteral("rank-week"));
    auto rank = std::dynamic_pointer_cast<RankViewController>(visible());
    ASSERT_TRUE(rank);
    ASSERT_TRUE(driver.tap(QStringLiteral("月榜")));
    const QImage shot = step(QStringLiteral("rank-month"));
    auto page = rank->userMonthRankContentVC();
    ASSERT_TRUE(page && page->threeRank());
    RankView& third = *page->threeRank();
    ASSERT_TRUE(driver.isVisible(third));
    UILabel& name = *third.roleNameLabel();
    ASSERT_EQ(name.text(), QStringLiteral("深夜读书人"));
    EXPECT_LT(third.barViewHeight(), page->firstRank()->barViewHeight()) << "the shortest bar";
    const CGRect nameFrame = name.convertRectToView(name.bounds(), nullptr);
    const CGRect praise =
        third.praiseTitleLabel()->convertRectToView(third.praiseTitleLabel()->bounds(), nullptr);
    EXPECT_LE(nameFrame.maxY(), praise.minY());
    // Both lines shown, as the label lays them out in its box.
    const TextLayout shown = layoutInBounds(name);
    EXPECT_EQ(shown.lineCount(), 2);
    EXPECT_FALSE(shown.isTruncated());
    // Down the column from under the head to the foot of "赞": the rows with
    // anything but the bar's colour, in bands. The name's two lines and "赞"
    // make three, "赞" at least twice as far from the name as its lines are
    // from each other, so that it does not read as a third line.
    const QColor bar = palette::rankThirdBar().toQColor();
    const qreal scale = qreal(shot.width()) / app.window()->bounds().size.width;
    std::vector<std::pair<int, int>> bands;
    for (int y = int((nameFrame.minY() + 1) * scale); y < int(praise.maxY() * scale) - 1; ++y) {
        bool ink = false;
        // Inside the column's edges, which fall between pixels.
        for (int x = int((nameFrame.minX() + 1) * scale); x < int((nameFrame.maxX() - 1) * scale) && !ink;
             ++x)
            ink = shot.pixelColor(x, y) != bar;
        if (!ink) continue;
        if (!bands.empty() && bands.back().second == y - 1)
            bands.back().second = y;
        else
            bands.push_back({y, y});
    }
    ASSERT_EQ(bands.size(), 3u);
    const int between = bands[1].first - bands[0].second;
    const int clear = bands[2].first - bands[1].second;
    EXPECT_GE(clear, 2 * between) << clear << " px above 赞, " << between << " px between the lines";
}

// The essence tab's second segment: its note is shown whole.
TEST_F(TextInItsPlaceRoad, TheStarSpecialNoteIsShownWhole) {
    ASSERT_TRUE(launchToHome(app, driver));
    ASSERT_TRUE(driver.tap(QStringLiteral("精华")));
    step(QStringLiteral("essence"));
    auto essence = std::dynamic_pointer_cast<EssenceViewController>(visible());
    ASSERT_TRUE(essence && essence->segmentedControl());
    UISegmentedControl& segments = *essence->segmentedControl();
    const CGRect second = segments.convertRectToView(segments.segmentRect(1), nullptr);
    driver.tapPoint(CGPoint(second.midX(), second.midY()));
    step(QStringLiteral("essence-star-special"));
    auto special = essence->roleSpecialVC();
    ASSERT_TRUE(special && special->noteLabel());
    const UILabel& note = *special->noteLabel();
    EXPECT_TRUE(driver.isVisible(note));
    EXPECT_EQ(note.text(), QStringLiteral("开发中，请稍候...."));
    EXPECT_FALSE(layoutInBounds(note).isTruncated());
    const CGRect onScreen = note.convertRectToView(note.bounds(), nullptr);
    EXPECT_TRUE(app.window()->bounds().contains(onScreen));
}

// Asking: a role name of 16 characters is refused with a toast that leaves
// the name and the keyboard in sight; 15 are taken and arrive in the question
// editor within its limit, the counter green.
TEST_F(TextInItsPlaceRoad, TheTooLongRoleNameToastLeavesTheNameInSight) {
    ASSERT_TRUE(launchToHome(app, driver));
    auto ask = sample_question_road::openAsking(app, driver);
    ASSERT_TRUE(ask);
    step(QStringLiteral("ask"));
    driver.tapView(*ask->titleTextFiled());
    step(QStringLiteral("ask-picker"));
    auto picker = std::dynamic_pointer_cast<CustomRoleViewController>(
        app.window()->rootViewController()->presentedViewController());
    ASSERT_TRUE(picker);
    ASSERT_TRUE(driver.typeText(QStringLiteral("一二三四五六七八九十一二三四五六")));
    driver.tapView(*picker->confirmButton());
    driver.advance(0.1);
    driver.saveScreenshot(testOutputPath(QStringLiteral("text-in-its-place/ask-picker-too-long.png")));
    std::shared_ptr<TipLabel> toast;
    for (const auto& tip : view_tree::findAll<TipLabel>(*app.window()))
        if (tip->text() == QStringLiteral("角色名称最多15个字")) toast = tip;
    ASSERT_TRUE(toast);
    EXPECT_TRUE(driver.isVisible(*toast));
    UITextField& field = *picker->searchTextFiled();
    const CGRect toastFrame = toast->convertRectToView(toast->bounds(), nullptr);
    EXPECT_FALSE(toastFrame.intersects(field.convertRectToView(field.bounds(), nullptr)));
    ASSERT_TRUE(UIKeyboard::isVisible());
    EXPECT_FALSE(toastFrame.intersects(UIKeyboard::frame()));
    EXPECT_EQ(app.window()->rootViewController()->presentedViewController(), picker) << "still open";

    driver.advance(1.5);
    driver.pressDelete();
    driver.tapView(*picker->confirmButton());
    step(QStringLiteral("ask-picked-fifteen"));
    EXPECT_FALSE(app.window()->rootViewController()->presentedViewController());
    EXPECT_EQ(ask->titleTextFiled()->text(), QStringLiteral("一二三四五六七八九十一二三四五"));
    EXPECT_EQ(ask->tipsLabel()->text(), QStringLiteral("15/15"));
    EXPECT_EQ(ask->tipsLabel()->textColor(), UIColor::colorWithRed(0, 1, 0)) << "green, within the limit";
}

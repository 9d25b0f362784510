// Text a user meets whole and in its place, through the app against the
// sample server: a long search in the search field, the third name of the
// month's user podium, the essence tab's "星专题" note and a long role name
// typed in the custom role picker, in each screen that opens it.
#include "api/records/MainAnswerModel.h"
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
#include "question/AnwserViewController.h"
#include "question/QuestionDetailViewController.h"
#include "question/views/MainAnswerHeaderView.h"
#include "question/views/MessageToolView.h"
#include "roles/CustomRoleViewController.h"
#include "roles/RankContentViewController.h"
#include "roles/RankViewController.h"
#include "roles/views/RankView.h"
#include "sample/server/SampleServer.h"
#include "search/SearchViewController.h"
#include "tests/app/support/AppHarness.h"
#include "tests/app/support/SampleQuestionRoad.h"
#include "tests/app/support/ViewTree.h"
#include "tests/support/LabelLayout.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "widgets/CustomTextView.h"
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

// A role name of 16 characters typed in the custom role picker, from each of
// its openers: the picker takes it as typed and the opener receives it whole.
// The question editor then shows its own counter, 16/15 in red, in sight
// above the keyboard, and its next step refuses the name with a toast.
TEST_F(TextInItsPlaceRoad, ASixteenCharacterRoleNameReachesTheQuestionEditorWhole) {
    const QString sixteen = QStringLiteral("一二三四五六七八九十一二三四五六");
    ASSERT_TRUE(launchToHome(app, driver));
    auto ask = sample_question_road::openAsking(app, driver);
    ASSERT_TRUE(ask);
    step(QStringLiteral("ask"));
    driver.tapView(*ask->titleTextFiled());
    step(QStringLiteral("ask-picker"));
    auto picker = std::dynamic_pointer_cast<CustomRoleViewController>(
        app.window()->rootViewController()->presentedViewController());
    ASSERT_TRUE(picker);
    ASSERT_TRUE(driver.typeText(sixteen));
    driver.tapView(*picker->confirmButton());
    const QImage shot = step(QStringLiteral("ask-picked-sixteen"));
    EXPECT_FALSE(app.window()->rootViewController()->presentedViewController()) << "the picker closed";
    EXPECT_EQ(ask->titleTextFiled()->text(), sixteen);
    EXPECT_TRUE(ask->titleTextFiled()->isFirstResponder());
    UILabel& counter = *ask->tipsLabel();
    EXPECT_EQ(counter.text(), QStringLiteral("16/15"));
    EXPECT_EQ(counter.textColor(), UIColor::colorWithRed(1, 0, 0)) << "red, over the limit";
    EXPECT_TRUE(driver.isVisible(counter));
    const CGRect counterFrame = counter.convertRectToView(counter.bounds(), nullptr);
    ASSERT_TRUE(UIKeyboard::isVisible());
    EXPECT_FALSE(counterFrame.intersects(UIKeyboard::frame()));
    EXPECT_FALSE(layoutInBounds(counter).isTruncated());

    // With a question that passes, the next step refuses the role alone.
    driver.tapView(*ask->questionTextView());
    ASSERT_TRUE(driver.typeText(QStringLiteral("你最喜欢吃什么呢")));
    driver.tapView(*ask->sendButton());
    EXPECT_TRUE(sample_question_road::toastSays(app, driver, QStringLiteral("采访对象不能大于15字")));
    driver.saveScreenshot(testOutputPath(QStringLiteral("text-in-its-place/ask-sixteen-refused.png")));
    step(QStringLiteral("ask-sixteen-stays"));
    EXPECT_EQ(visible(), ask) << "no second step";
    EXPECT_EQ(ask->titleTextFiled()->text(), sixteen);
}

// The answer composer's 自定义 with a role name of 16 characters: the bar
// shows it on its line before "换一批", the answer goes out in that role, and the
// question page shows it as the new answer's name, wrapped within its
// header above the answer.
TEST_F(TextInItsPlaceRoad, ASixteenCharacterRoleNameAnswersFromTheComposer) {
    const QString sixteen = QStringLiteral("一二三四五六七八九十一二三四五六");
    ASSERT_TRUE(launchToHome(app, driver));
    auto composer = sample_question_road::openComposer(app, driver);
    ASSERT_TRUE(composer);
    ASSERT_TRUE(sample_question_road::answerAnonymouslyFromComposer(app, driver, *composer));
    MessageToolView& bar = *composer->messageView();
    if (bar.state() != MessageToolView::roleKeyboard) {
        driver.tapView(*bar.plusButton());
        step(QStringLiteral("composer-roles"));
    }
    ASSERT_TRUE(driver.tap(QStringLiteral("自定义")));
    step(QStringLiteral("composer-picker"));
    auto picker = std::dynamic_pointer_cast<CustomRoleViewController>(
        app.window()->rootViewController()->presentedViewController());
    ASSERT_TRUE(picker);
    ASSERT_TRUE(driver.typeText(sixteen));
    driver.tapView(*picker->confirmButton());
    step(QStringLiteral("composer-picked-sixteen"));
    EXPECT_FALSE(app.window()->rootViewController()->presentedViewController()) << "the picker closed";
    EXPECT_EQ(visible(), composer);
    UILabel& name = *bar.headerLabel();
    EXPECT_EQ(name.text(), sixteen);
    EXPECT_EQ(bar.state(), quint64(MessageToolView::systemKeyboard));
    // On its one line, cut short where "换一批" follows, both on the screen.
    EXPECT_LE(layoutInBounds(name).lineCount(), 1);
    EXPECT_GE(bar.switchButton()->frame().minX(), name.frame().maxX());
    const CGRect switchInWindow =
        bar.switchButton()->convertRectToView(bar.switchButton()->bounds(), nullptr);
    EXPECT_LE(switchInWindow.maxX(), app.window()->bounds().size.width);

    ASSERT_TRUE(driver.typeText(QStringLiteral("我就是这个长名字的角色")));
    ASSERT_TRUE(driver.pressReturn());
    step(QStringLiteral("composer-sent"));
    const auto saves = app.server().loopback().requests(QStringLiteral("v163/answer/saveAnswer.htm"));
    ASSERT_EQ(saves.size(), 1);
    EXPECT_EQ(saves.first().form().value("userName"), sixteen);
    EXPECT_TRUE(saves.first().form().value("answer").contains(QStringLiteral("我就是这个长名字的角色")));

    // Back on the question page, the new answer under that name.
    auto page = std::dynamic_pointer_cast<QuestionDetailViewController>(visible());
    ASSERT_TRUE(page);
    QString mainId;
    for (const auto& a : page->showAnswerList())
        if (a->mainUserName == sixteen) mainId = a->mainId;
    ASSERT_FALSE(mainId.isEmpty()) << "no answer in the role on the page";
    auto header = sample_question_road::answerHeader(app, driver, *page, mainId);
    ASSERT_TRUE(header);
    step(QStringLiteral("page-sixteen"));
    UILabel& shown = *header->nameLabel();
    EXPECT_EQ(shown.text(), sixteen);
    EXPECT_FALSE(layoutInBounds(shown).isTruncated());
    const CGRect nameFrame = shown.convertRectToView(shown.bounds(), nullptr);
    const CGRect answerFrame =
        header->answerLabel()->convertRectToView(header->answerLabel()->bounds(), nullptr);
    const CGRect praise =
        header->xiliNumButton()->convertRectToView(header->xiliNumButton()->bounds(), nullptr);
    const CGRect whole = header->convertRectToView(header->bounds(), nullptr);
    EXPECT_LE(nameFrame.maxY(), answerFrame.minY()) << "the answer below the name";
    EXPECT_LE(nameFrame.maxX(), praise.minX()) << "clear of the praise button";
    EXPECT_TRUE(whole.contains(nameFrame));
    EXPECT_TRUE(whole.contains(answerFrame));
}

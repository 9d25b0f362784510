#include "api/records/MainAnswerModel.h"
#include "api/records/QuestionModel.h"
#include "api/requests/QuestionDetailParam.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "question/AnswerSuccessViewController.h"
#include "question/AnwserViewController.h"
#include "question/QuestionDetailViewController.h"
#include "question/views/MessageToolView.h"
#include "sample/server/SampleServer.h"
#include "shell/QuestionDetailOpener.h"
#include "shell/screens/FirstOpenGuideView.h"
#include "shell/screens/ThreerdLoginViewController.h"
#include "shell/stores/HomeCacheTool.h"
#include "tests/app/support/AppHarness.h"
#include "tests/app/support/ImageRegions.h"
#include "tests/app/support/SampleQuestionRoad.h"
#include "tests/app/support/ViewTree.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "widgets/ArrowButton.h"
#include "widgets/CustomTextView.h"
#include "widgets/HeaderButton.h"
#include "widgets/Palette.h"

#include <gtest/gtest.h>
#include <QtGui/QImage>

using namespace image_regions;

namespace {

const QString kRoadDetailPath = QStringLiteral("v163/answer/answerList.htm");
const QString kRoadSavePath = QStringLiteral("v163/answer/saveAnswer.htm");

class AppAnswerRoadTest : public ::testing::Test {
protected:
    void SetUp() override { UIScreen::mainScreen().resetToDefault(); }

    QImage step(const QString& name) {
        app.settle(driver);
        driver.advance(1);
        app.settle(driver);
        const QImage shot = driver.screenshot();
        driver.saveScreenshot(testOutputPath(QStringLiteral("answer-road/%1.png").arg(name)));
        return shot;
    }
    std::shared_ptr<UIViewController> visible() const { return view_tree::visibleScreen(*app.window()); }
    // The home tab, its guide and column editor put away.
    void toHome() {
        step(QStringLiteral("0-launch"));
        driver.tapPoint(CGPoint(100, 300));
        step(QStringLiteral("0-guide-gone"));
        for (const auto& arrow : view_tree::findAll<ArrowButton>(*app.window()))
            if (driver.isVisible(*arrow)) driver.tapView(*arrow);
        step(QStringLiteral("0-home"));
    }
    QList<LoopbackServer::Request> requests(const QString& path) {
        return app.server().loopback().requests(path);
    }

    TestSandbox sandbox;
    VirtualTime time;
    AppHarness app;
    UIDriver driver;
};

}  // namespace

// The main road: a question page, the composer, an anonymous answer, the
// page again with it, and on a fifth answer the success screen.
TEST_F(AppAnswerRoadTest, AnAnonymousAnswerFromTheQuestionPage) {
    ASSERT_TRUE(app.started()) << app.error().toStdString();
    ASSERT_NE(app.launch(), nullptr);
    const CGSize size = UIScreen::mainScreen().bounds().size;
    toHome();

    // 1. The question page, pushed onto the home stack as a list does.
    auto home = visible();
    ASSERT_TRUE(home && home->navigationController());
    ASSERT_TRUE(sample_question_road::open(home->navigationController()));
    QImage shot = step(QStringLiteral("1-page-hint"));
    auto page = std::dynamic_pointer_cast<QuestionDetailViewController>(visible());
    ASSERT_TRUE(page);
    // Its first-open hint lies over it; a tap takes it away.
    driver.tapPoint(CGPoint(size.width / 2, size.height / 2));
    shot = step(QStringLiteral("1-page"));
    const auto texts = driver.visibleTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("最新"))) << "the newest group";
    EXPECT_TRUE(
        texts.contains(QStringLiteral("想扮演谁?")) ||
        std::any_of(texts.begin(), texts.end(), [](const QString& t) { return t.contains("想扮演谁?"); }));
    EXPECT_GT(
        shareNear(shot, CGRect(0, size.height - 50, size.width, 50), palette::rowDivider().toQColor(), 0),
        0.3)
        << "the bottom bar";
    const auto detailsBefore = requests(kRoadDetailPath).size();
    const qsizetype answersBefore = page->showAnswerList().size();

    // 2. The reply button: the composer over its role keyboard.
    driver.tapView(*page->centerButton());
    shot = step(QStringLiteral("2-composer"));
    auto composer = std::dynamic_pointer_cast<AnwserViewController>(visible());
    ASSERT_TRUE(composer);
    EXPECT_EQ(composer->messageView()->state(), quint64(MessageToolView::roleKeyboard));

    // 3. A recommended role: nobody is signed in, so the login offers itself.
    // The strip draws its roles at random; an answer as 星野小葵 is the one the
    // sample server answers with an honor popup instead of the success screen,
    // so the road takes the first other role.
    auto role = sample_question_road::recommendedHead(*composer, [](const HeaderButton& button) {
        return button.titleForState(UIControlState::normal) != QStringLiteral("星野小葵");
    });
    ASSERT_TRUE(role);
    const QString roleName = role->titleForState(UIControlState::normal);
    driver.tapView(*role);
    shot = step(QStringLiteral("3-login"));
    auto login = std::dynamic_pointer_cast<ThreerdLoginViewController>(visible());
    ASSERT_TRUE(login);
    ASSERT_TRUE(driver.tap(QStringLiteral("匿名回复")));
    shot = step(QStringLiteral("3-anonymous"));
    ASSERT_EQ(visible(), composer);
    EXPECT_TRUE(composer->anonymity());

    // 4. An answer with a mention, sent; the fifth one counted app-wide.
    HomeCacheTool::saveAnswerCount(4);
    driver.tapView(*composer->messageView()->textView());
    step(QStringLiteral("4-writing"));
    ASSERT_TRUE(driver.typeText(QStringLiteral("@路飞 一起去冒险吧")));
    shot = step(QStringLiteral("4-typed"));
    ASSERT_TRUE(driver.pressReturn());
    app.settle(driver);
    driver.advance(0.3);
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("回复成功")));
    driver.saveScreenshot(testOutputPath(QStringLiteral("answer-road/4-sent.png")));

    // 5. Back on the page, loaded again, the success screen sliding in over it.
    shot = step(QStringLiteral("5-success"));
    auto success = std::dynamic_pointer_cast<AnswerSuccessViewController>(visible());
    EXPECT_EQ(success, page->successVC());
    ASSERT_TRUE(success);
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("你造吗,分享7次能召唤神龙!")));
    EXPECT_GT(shareNear(shot, CGRect(0, 0, size.width, 100), Qt::white, 4), 0.9) << "the white screen";
    EXPECT_EQ(HomeCacheTool::answerCount(), 0);
    ASSERT_TRUE(driver.tap(QStringLiteral("返回问题")));
    shot = step(QStringLiteral("6-page-again"));
    EXPECT_EQ(visible(), page);
    EXPECT_EQ(page->showAnswerList().size(), answersBefore + 1);
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("一起去冒险吧")) ||
                page->showAnswerList().first()->mainAnswer.contains(QStringLiteral("一起去冒险吧")));

    // The server saw the page, the page again and the save with its fields, then
    // the page once more.
    const auto saves = requests(kRoadSavePath);
    ASSERT_EQ(saves.size(), 1);
    const auto form = saves.first().form();
    EXPECT_EQ(form.value("qid"), QStringLiteral("3102"));
    EXPECT_EQ(form.value("parentid"), QStringLiteral("0"));
    EXPECT_TRUE(form.value("answer").contains(QStringLiteral("一起去冒险吧")));
    EXPECT_EQ(form.value("userName"), roleName);
    // The composer reads the page just before the save, so that a save that
    // gets no word back can later be told from an answer already there.
    EXPECT_EQ(requests(kRoadDetailPath).size(), detailsBefore + 2);
    const QStringList paths = app.requestPaths();
    const auto saveAt = paths.lastIndexOf(kRoadSavePath);
    EXPECT_GT(saveAt, paths.indexOf(kRoadDetailPath));
    EXPECT_GT(paths.lastIndexOf(kRoadDetailPath, saveAt), paths.indexOf(kRoadDetailPath));
    EXPECT_GT(paths.lastIndexOf(kRoadDetailPath), saveAt);
    // What the later merge needs.
    EXPECT_TRUE(HomeCacheTool::questionIdsForAnonymity().contains(QStringLiteral("3102")));
    EXPECT_EQ(HomeCacheTool::answerIds().size(), 1);
}

#include "tests/app/support/SampleQuestionRoad.h"

#include "api/records/QuestionModel.h"
#include "api/records/UserModel.h"
#include "api/requests/QuestionDetailParam.h"
#include "platform/geometry/CGPoint.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "question/AnwserViewController.h"
#include "question/QuestionDetailViewController.h"
#include "question/views/RoleView.h"
#include "shell/QuestionDetailOpener.h"
#include "shell/screens/ThreerdLoginViewController.h"
#include "shell/stores/UserAccountTool.h"
#include "tests/app/support/AppHarness.h"
#include "tests/app/support/ViewTree.h"
#include "widgets/ArrowButton.h"
#include "widgets/HeaderButton.h"

#include <gtest/gtest.h>

namespace sample_question_road {

void settleAWhile(AppHarness& app, UIDriver& driver) {
    app.settle(driver);
    driver.advance(1);
    app.settle(driver);
}

::testing::AssertionResult launchToHome(AppHarness& app, UIDriver& driver) {
    if (!app.started())
        return ::testing::AssertionFailure() << "the app did not start: " << app.error().toStdString();
    if (!app.launch()) return ::testing::AssertionFailure() << "the launch made no window";
    settleAWhile(app, driver);
    driver.tapPoint(CGPoint(100, 300));  // the first-open guide
    settleAWhile(app, driver);
    for (const auto& arrow : view_tree::findAll<ArrowButton>(*app.window()))
        if (driver.isVisible(*arrow)) driver.tapView(*arrow);  // the column editor
    settleAWhile(app, driver);
    return ::testing::AssertionSuccess();
}

bool open(UINavigationController* navigation, const QString& questionId) {
    auto question = std::make_shared<QuestionModel>();
    question->id = questionId;
    return QuestionDetailOpener::openQuestion(navigation, question,
                                              QuestionDetailParam::paramWithUserId({}, questionId, {}, {}));
}

std::shared_ptr<AnwserViewController> openComposer(AppHarness& app, UIDriver& driver,
                                                   const QString& questionId) {
    auto home = view_tree::visibleScreen(*app.window());
    EXPECT_TRUE(home && home->navigationController()) << "no home screen on a stack";
    if (!home || !home->navigationController() || !open(home->navigationController(), questionId)) {
        ADD_FAILURE() << "the question page did not open";
        return nullptr;
    }
    settleAWhile(app, driver);
    auto page =
        std::dynamic_pointer_cast<QuestionDetailViewController>(view_tree::visibleScreen(*app.window()));
    if (!page) {
        ADD_FAILURE() << "the question page is not shown";
        return nullptr;
    }
    const CGSize size = UIScreen::mainScreen().bounds().size;
    driver.tapPoint(CGPoint(size.width / 2, size.height / 2));  // the first-open hint
    settleAWhile(app, driver);
    driver.tapView(*page->centerButton());
    settleAWhile(app, driver);
    auto composer = std::dynamic_pointer_cast<AnwserViewController>(view_tree::visibleScreen(*app.window()));
    if (!composer) ADD_FAILURE() << "the reply button opened no composer";
    return composer;
}

::testing::AssertionResult signInFromComposer(AppHarness& app, UIDriver& driver,
                                              AnwserViewController& composer) {
    const auto heads = composer.defaultRoleView()->buttonList();
    if (heads.isEmpty()) return ::testing::AssertionFailure() << "the composer shows no recommended role";
    driver.tapView(*heads.first());
    settleAWhile(app, driver);
    if (!std::dynamic_pointer_cast<ThreerdLoginViewController>(view_tree::visibleScreen(*app.window())))
        return ::testing::AssertionFailure() << "a role tapped signed out shows no login";
    if (!driver.tap(QStringLiteral("微博")))
        return ::testing::AssertionFailure() << "the login has no weibo button";
    settleAWhile(app, driver);
    if (!driver.typeText(QStringLiteral("脑洞大王")) || !driver.tap(QStringLiteral("登录")))
        return ::testing::AssertionFailure() << "the weibo login takes no nickname";
    settleAWhile(app, driver);
    settleAWhile(app, driver);
    const auto account = UserAccountTool::userAccount();
    if (!account || account->userid != QStringLiteral("2001"))
        return ::testing::AssertionFailure() << "not signed in as the sample user";
    if (view_tree::visibleScreen(*app.window()).get() != &composer)
        return ::testing::AssertionFailure() << "the login did not return to the composer";
    return ::testing::AssertionSuccess();
}

}  // namespace sample_question_road

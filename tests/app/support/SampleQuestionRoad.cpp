#include "tests/app/support/SampleQuestionRoad.h"

#include "api/records/QuestionModel.h"
#include "api/requests/QuestionDetailParam.h"
#include "platform/geometry/CGPoint.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "question/AnwserViewController.h"
#include "question/QuestionDetailViewController.h"
#include "shell/QuestionDetailOpener.h"
#include "tests/app/support/AppHarness.h"
#include "tests/app/support/ViewTree.h"
#include "widgets/ArrowButton.h"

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

bool open(UINavigationController* navigation) {
    auto question = std::make_shared<QuestionModel>();
    question->id = QStringLiteral("3102");
    return QuestionDetailOpener::openQuestion(navigation, question,
                                              QuestionDetailParam::paramWithUserId({}, "3102", {}, {}));
}

std::shared_ptr<AnwserViewController> openComposer(AppHarness& app, UIDriver& driver) {
    auto home = view_tree::visibleScreen(*app.window());
    EXPECT_TRUE(home && home->navigationController()) << "no home screen on a stack";
    if (!home || !home->navigationController() || !open(home->navigationController())) {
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

}  // namespace sample_question_road

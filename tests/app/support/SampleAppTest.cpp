#include "tests/app/support/SampleAppTest.h"

#include "platform/ui/UIScreen.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/support/SampleQuestionRoad.h"
#include "tests/app/support/ViewTree.h"

void SampleAppTest::SetUp() {
    UIScreen::mainScreen().resetToDefault();
}

void SampleAppTest::settleAWhile() {
    sample_question_road::settleAWhile(app, driver);
}

std::shared_ptr<UIViewController> SampleAppTest::visible() const {
    return view_tree::visibleScreen(*app.window());
}

/*
 * Three static steps for an asking screen once the server answers a save: a refusal toast, an
 * announcement of success to listening lists with a review toast, and the way back through the
 * navigation stack.
 */
#include "ask/QuestionPostOutcome.h"
#include "shell/contracts/NotificationNames.h"

#include "api/replies/QuestionSaveResult.h"
#include "api/replies/SysResponse.h"
#include "ask/QuestionSecondStepViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/UINavigationController.h"
#include "shell/bases/BaseViewController.h"
#include "widgets/TipLabel.h"

#include <algorithm>

void QuestionPostOutcome::toastRefusal(const std::shared_ptr<QuestionSaveResult>& result) {
    // The message falls back in order: the result's own msg, then its system response's msg, then
    // the fixed "发布失败". A null result goes straight to the last one.
    QString message = result ? result->msg : QString();
    if (message.isEmpty() && result && result->sysResp()) message = result->sysResp()->msg;
    TipLabel::showToastWithMessage(message.isEmpty() ? QStringLiteral("发布失败") : message, 1.0f,
                                   TipLabel::locationMiddle);
}

void QuestionPostOutcome::announceSent() {
    auto& center = NotificationCenter::defaultCenter();
    center.post(kUpdatequestionDataNotification);
    center.post(kSendQuestionSusccessNotification);
    TipLabel::showToastWithMessage(QStringLiteral("话题进入审核区,24小时内将被网友审核"), 3.0f,
                                   TipLabel::locationMiddle);
}

void QuestionPostOutcome::popToSourceOrRoot(BaseViewController& screen) {
    // A screen outside a navigation controller is left where it is.
    UINavigationController* nav = screen.navigationController();
    if (!nav) return;
    auto source = screen.sourceViewController();
    const auto& stack = nav->viewControllers();
    if (source && std::find(stack.begin(), stack.end(), source) != stack.end())
        nav->popToViewController(source.get(), true);
    else
        nav->popToRootViewControllerAnimated(true);
}

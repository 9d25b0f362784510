/*
 * Opens the question detail page, either from a question record or from a user's answer, which is
 * first turned into a question record and a detail parameter for the signed-in account. Both paths
 * push the page only when a navigation controller is given and the page is registered by name;
 * otherwise they return false.
 */
#include "shell/QuestionDetailOpener.h"

#include "api/records/QuestionModel.h"
#include "api/records/UserAnswerToUserModel.h"
#include "api/records/UserModel.h"
#include "api/requests/QuestionDetailParam.h"
#include "platform/foundation/Log.h"
#include "platform/ui/UINavigationController.h"
#include "shell/AppDelegate.h"
#include "shell/contracts/NamedScreen.h"
#include "shell/contracts/QuestionDetailScreen.h"

bool QuestionDetailOpener::openQuestion(UINavigationController* navigationController,
                                        const std::shared_ptr<QuestionModel>& question,
                                        const std::shared_ptr<QuestionDetailParam>& param, bool animated) {
    if (!navigationController) return false;
    // The screen is made by its registered name, and page is null when nothing is registered under
    // that contract.
    auto [screen, page] = NamedScreen<QuestionDetailScreen>::make();
    if (!page) {
        qCWarning(logUi) << "The question page is not registered";
        return false;
    }
    page->setQuestion(question);
    page->setParam(param);
    navigationController->pushViewController(screen, animated);
    return true;
}

bool QuestionDetailOpener::openQuestionOfAnswer(UINavigationController* navigationController,
                                                const UserAnswerToUserModel& answer, bool animated) {
    auto question = std::make_shared<QuestionModel>();
    question->id = answer.questionId;
    question->title = answer.title;
    question->questionType = answer.questionType;
    question->setPhotoUrl(answer.photo_url);
    question->setQuestionName(answer.title);
    question->setQuestionContent(answer.question);
    question->setReplyNumber(Number(answer.number));
    question->setRoleNum(Number(answer.roleNum));
    // With nobody signed in, user() gives an empty record, so the parameter gets an absent userid
    // rather than the call failing.
    const auto user = AppDelegate::user();
    const auto param = QuestionDetailParam::paramWithUserId(user ? user->userid : QString(), question->id,
                                                            question->title, question->questionType);
    return openQuestion(navigationController, question, param, animated);
}

#pragma once
#include <memory>

class QuestionDetailParam;
class QuestionModel;
class UserAnswerToUserModel;
class UINavigationController;

// Opens the question page from any list without knowing its folder: the
// screen is made by name through the type registry, given the question and
// its request, and pushed.
class QuestionDetailOpener {
public:
    // False, with nothing pushed, when no question page is registered (or it
    // lacks the question-page interface) or there is no stack.
    static bool openQuestion(UINavigationController* navigationController,
                             const std::shared_ptr<QuestionModel>& question,
                             const std::shared_ptr<QuestionDetailParam>& param, bool animated = true);
    // The question a reply row names (my replies, replies to me), asked for
    // as the signed-in user (none when signed out).
    static bool openQuestionOfAnswer(UINavigationController* navigationController,
                                     const UserAnswerToUserModel& answer, bool animated = true);
};

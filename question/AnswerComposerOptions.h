#pragma once
#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <memory>

class AnswerModel;
class QuestionModel;
class RoleModel;
class SaveAnswerResult;
class UIViewController;

// What an opener hands the answer composer before the push
// (AnwserViewController::open).
struct AnswerComposerOptions {
    using SuccessBlock = std::function<void(const std::shared_ptr<UIViewController>& composer,
                                            const std::shared_ptr<SaveAnswerResult>& result)>;

    // The question answered; null for a reply to `answer`.
    std::shared_ptr<QuestionModel> question;
    // Read only when `question` is null.
    std::shared_ptr<AnswerModel> answer;
    // The recommended roles the role keyboard starts with.
    QList<std::shared_ptr<RoleModel>> roleArray;
    // When not empty every answer goes out under this name.
    QString cosplayName;
    // Runs after the server saved an answer, while the composer lives.
    SuccessBlock coplaySuccessBlock;
    // The screen back returns to; gone or unset returns one level.
    std::weak_ptr<UIViewController> sourceVC;
};

#pragma once
#include <QtCore/QString>

#include <functional>
#include <memory>

class AnswerSuccessViewController;
class BaseViewController;
class QuestionModel;
class SaveAnswerResult;
class UIViewController;

// What a page that answers one question does after a saved answer and when
// it shares that question: the honour card of a reply that carries one, the
// answer-success screen, and the share with its honour. The question page
// and the answer list share one copy. Held by its page; holds it weakly.
class AnswerShareFlow : public std::enable_shared_from_this<AnswerShareFlow> {
public:
    // `sharedQuestion` gives the question a share carries at the moment of
    // sharing; null shares nothing.
    static std::shared_ptr<AnswerShareFlow> create(
        const std::shared_ptr<BaseViewController>& host,
        std::function<std::shared_ptr<QuestionModel>()> sharedQuestion);
    ~AnswerShareFlow();

    // The last success screen presented; kept after it closed.
    const std::shared_ptr<AnswerSuccessViewController>& successVC() const { return successVC_; }
    // The success screen while it is on screen, else null.
    std::shared_ptr<AnswerSuccessViewController> shownSuccessVC() const;
    // The success screen while it is on screen, else the page.
    std::shared_ptr<UIViewController> sharePresenter() const;

    // The honour of a saved answer's reply: the card with star 0 lit, whose
    // follow button follows the reply's role; `followed` runs after a
    // successful follow.
    void alertHonorAfterAnswer(const std::shared_ptr<SaveAnswerResult>& result,
                               std::function<void()> followed = {});
    // A new success screen whose platforms share the question. With
    // `blocksAfterPresenting` its blocks are given once it is presented.
    void showAnswerSuccess(bool blocksAfterPresenting = false);

    // Client type 1-5 to the share platform's name; other numbers null.
    static QString sharePlatformOfClientType(quint64 clientType);
    // Shares the question to one platform, then earns the share star.
    void shareToPlatformType(const QString& platformType);

private:
    AnswerShareFlow() = default;
    void shareHonourStep(const std::shared_ptr<QuestionModel>& shared);

    std::weak_ptr<BaseViewController> host_;
    std::function<std::shared_ptr<QuestionModel>()> sharedQuestion_;
    std::shared_ptr<AnswerSuccessViewController> successVC_;
};

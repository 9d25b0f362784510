#pragma once
#include "shell/BaseTableViewController.h"

#include <functional>

class MainAnswerModel;
class QuestionDetailResult;
class SaveAnswerResult;

// The page of all replies of one main answer, opened from the question page
// when an answer has more replies than fit in place. Here it holds what the
// question page hands it.
class MoreQuestionDetailViewController : public BaseTableViewController {
public:
    static std::shared_ptr<MoreQuestionDetailViewController> create();
    ~MoreQuestionDetailViewController() override;

    std::shared_ptr<QuestionDetailResult> questionDetailResult;
    std::shared_ptr<MainAnswerModel> mainAnswer;
    QString cosplayName;
    std::weak_ptr<UIViewController> sourceVC;
    // Called with the composer and the saved answer's reply after an answer
    // written from this page was saved.
    std::function<void(const std::shared_ptr<UIViewController>& composer,
                       const std::shared_ptr<SaveAnswerResult>& result)>
        coplaySuccessBlock;
    bool isGag = false;
    QString banTimeStr;

protected:
    MoreQuestionDetailViewController();
};

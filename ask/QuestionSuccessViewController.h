#pragma once
#include "shell/bases/BaseViewController.h"

#include <functional>
#include <memory>

class QuestionSuccessView;

// The question-posted screen: the share panel with "查看问题" and "再发一个".
// It decides nothing itself: its owner gets the taps and the chosen platform.
class QuestionSuccessViewController : public BaseViewController {
public:
    static std::shared_ptr<QuestionSuccessViewController> create();

    using ScreenBlock = std::function<void(const std::shared_ptr<QuestionSuccessViewController>&)>;
    ScreenBlock againBlock;
    ScreenBlock lookQuestionBlock;
    std::function<void(const std::shared_ptr<QuestionSuccessViewController>&, quint64 clientType)>
        selectedClitenTypeBlock;

    const std::shared_ptr<QuestionSuccessView>& successView() const { return successView_; }

    void viewDidLoad() override;

protected:
    QuestionSuccessViewController();

private:
    std::shared_ptr<QuestionSuccessView> successView_;
};

#pragma once
#include "platform/ui/SharedSelf.h"
#include "shell/bases/BaseViewController.h"

#include <functional>
#include <memory>

class AnswerSuccessView;

// Shown modally after every fifth answer: the share panel and "返回问题".
// It shares nothing itself: it tells the presenter the chosen platform and
// that the user went back.
class AnswerSuccessViewController : public BaseViewController,
                                    public SharedSelf<AnswerSuccessViewController> {
public:
    static std::shared_ptr<AnswerSuccessViewController> create();
    static void registerTypes();  // "AnswerSuccessViewController"

    // Called after the screen asked to close itself because the user went back.
    std::function<void(const std::shared_ptr<AnswerSuccessViewController>&)> backBlock;
    // Called with the screen and the chosen platform's client type; the
    // screen stays open.
    std::function<void(const std::shared_ptr<AnswerSuccessViewController>&, quint64 clientType)>
        selectedClitenTypeBlock;

    const std::shared_ptr<AnswerSuccessView>& successView() const { return successView_; }

    void viewDidLoad() override;

protected:
    AnswerSuccessViewController();

private:
    std::shared_ptr<AnswerSuccessView> successView_;
};

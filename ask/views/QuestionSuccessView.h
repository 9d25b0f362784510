#pragma once
#include "platform/ui/UIView.h"

#include <functional>
#include <memory>

class UIButton;

// The content of the question-posted screen: the share panel titled
// "提问成功" over "查看问题" and "再发一个", sliding up from the host's bottom.
class QuestionSuccessView : public UIView {
public:
    static std::shared_ptr<QuestionSuccessView> create(const CGRect& frame);

    std::function<void()> againBlock;
    std::function<void()> lookQuestionBlock;
    std::function<void(quint64 clientType)> selectedClitenTypeBlock;

    void showInView(const std::shared_ptr<UIView>& host);
    void closeView();
    // Run the block when set, then slide out.
    void againButtonClick();
    void lookButtonClick();

    // The share panel (null when none is registered) and the two buttons.
    UIView* sharePanel() const { return sharePanel_.get(); }
    UIButton* againButton() const { return againButton_.get(); }
    UIButton* lookButton() const { return lookButton_.get(); }

protected:
    explicit QuestionSuccessView(const CGRect& frame);

private:
    void build();
    std::shared_ptr<UIButton> makeButton(const QString& title, CGFloat bottom,
                                         void (QuestionSuccessView::*action)());

    std::shared_ptr<UIView> sharePanel_;
    std::shared_ptr<UIButton> againButton_;
    std::shared_ptr<UIButton> lookButton_;
};

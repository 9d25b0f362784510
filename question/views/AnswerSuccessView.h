#pragma once
#include "platform/ui/UIView.h"

#include <functional>
#include <memory>

class UIButton;

// The content of the answer-success screen: the share panel titled
// "回复成功" over a "返回问题" button, sliding up from the host's bottom.
class AnswerSuccessView : public UIView {
public:
    static std::shared_ptr<AnswerSuccessView> create(const CGRect& frame);

    std::function<void()> selectedBackBlock;
    std::function<void(quint64 clientType)> selectedClitenTypeBlock;

    // Placed just below the host's bottom edge, then slides up until the
    // bottoms meet.
    void showInView(const std::shared_ptr<UIView>& host);
    // Slides down below its superview's bottom, then removes itself.
    void closeView();

    // The share panel (null when none is registered) and the back button.
    UIView* sharePanel() const { return sharePanel_.get(); }
    UIButton* backButton() const { return backButton_.get(); }

protected:
    explicit AnswerSuccessView(const CGRect& frame);

private:
    void build();
    void backTapped();

    std::shared_ptr<UIView> sharePanel_;
    std::shared_ptr<UIButton> backButton_;
};

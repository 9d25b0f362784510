#pragma once
#include "platform/ui/UIView.h"

#include <memory>

class UIButton;

// The bar along the question page's foot: the reply button, the
// essence-picture entry and sharing. The page adds the buttons' actions.
class QuestionPageBottomBar : public UIView {
public:
    static constexpr CGFloat kHeight = 50;

    static std::shared_ptr<QuestionPageBottomBar> create();
    ~QuestionPageBottomBar() override;

    const std::shared_ptr<UIButton>& centerButton() const { return centerButton_; }
    const std::shared_ptr<UIButton>& essenceButton() const { return essenceButton_; }
    const std::shared_ptr<UIButton>& shareButton() const { return shareButton_; }

    // The reply button offers replying, as `cosplayName` when one is set.
    void showReplyTitle(const QString& cosplayName);
    // The reply button shows how long the ban on replying lasts.
    void showBanText(const QString& text);

private:
    QuestionPageBottomBar();
    void build();

    std::shared_ptr<UIButton> centerButton_;
    std::shared_ptr<UIButton> essenceButton_;
    std::shared_ptr<UIButton> shareButton_;
};

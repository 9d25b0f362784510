#pragma once
#include "platform/ui/UIView.h"

#include <functional>
#include <memory>

class GuideViewDelegate;
class UIButton;

// A white full-screen page with a close button at the top right; screens put
// a picture and a tip on it and show it in the modal container. Whatever is
// added stays below the close button. The guide never removes itself: the
// delegate or the close block does.
class GuideView : public UIView {
public:
    // The main screen's bounds.
    static std::shared_ptr<GuideView> guideView();
    static std::shared_ptr<GuideView> create(const CGRect& frame);

    const std::function<void()>& closeBlock() const { return closeBlock_; }
    void setCloseBlock(std::function<void()> block) { closeBlock_ = std::move(block); }

    std::shared_ptr<GuideViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<GuideViewDelegate> delegate) { delegate_ = std::move(delegate); }
    UIButton* closeButton() const { return closeButton_.get(); }

    // Tells the delegate, then runs the close block.
    void closeButtonClick(UIButton& sender);
    void layoutSubviews() override;

    static constexpr CGFloat closeButtonSide = 40;
    static constexpr CGFloat closeButtonTop = 10;

protected:
    explicit GuideView(const CGRect& frame);

private:
    void wireCloseButton();

    std::function<void()> closeBlock_;
    std::weak_ptr<GuideViewDelegate> delegate_;
    std::shared_ptr<UIButton> closeButton_;
};

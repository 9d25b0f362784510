/*
 * Declares the strip and its one-message delegate. The strip holds the delegate only weakly, so it
 * never keeps that delegate alive.
 */
#pragma once
#include "platform/foundation/DelegateAnswer.h"
#include "platform/ui/UIView.h"

class UIButton;
class UILabel;

class SeparatorViewDelegate {
public:
    virtual ~SeparatorViewDelegate() = default;
    // The default does nothing and answers no, so a delegate may leave this message out.
    virtual Implemented separatorViewMoreClick() { return Implemented::no; }
};

// The grey strip "推荐栏目" between the chosen and the recommended grid, with
// a "全部" button that opens every type.
class SeparatorView : public UIView {
public:
    static std::shared_ptr<SeparatorView> create(const CGRect& frame);
    ~SeparatorView() override;

    std::shared_ptr<SeparatorViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<SeparatorViewDelegate> d) { delegate_ = std::move(d); }
    UIButton* moreButton() const { return moreButton_.get(); }
    UILabel* titleLabel() const { return titleLabel_.get(); }

    void moreButtonClick(UIButton& sender);

protected:
    explicit SeparatorView(const CGRect& frame);

private:
    void build();

    // Weak: delegate() gives null once the delegate is gone, and the tap is then dropped.
    std::weak_ptr<SeparatorViewDelegate> delegate_;
    std::shared_ptr<UIButton> moreButton_;
    std::shared_ptr<UILabel> titleLabel_;
};

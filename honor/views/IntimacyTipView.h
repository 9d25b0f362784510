#pragma once
#include "platform/ui/SharedSelf.h"
#include "platform/ui/UIView.h"
#include "shell/contracts/IntimacyTipScreen.h"

#include <memory>

class UIButton;
class UIImageView;
class UIScrollView;

// The intimacy rules: a white full-screen page with three tabs along the
// bottom, each showing one tall rule picture turned a quarter turn
// clockwise and scaled to the page's width. It covers tab and navigation
// bars, reports nothing back, and goes on a tap on the picture or on close.
class IntimacyTipView : public UIView, public IntimacyTipScreen, public SharedSelf<IntimacyTipView> {
public:
    static std::shared_ptr<IntimacyTipView> create();
    ~IntimacyTipView() override;

    static constexpr int kTabTagBase = 5000;
    static constexpr int kTabCount = 3;
    static constexpr CGFloat kTabHeight = 40;
    static constexpr CGFloat kCloseSide = 50;

    static QString tabTitle(int index);   // "监察员", "成就奖励", "亲密值秘籍"
    static QString imageName(int index);  // "audit_rule", "honor_rule", "intimacy_rule"

    // ---- IntimacyTipScreen.
    void initWithFrame(const CGRect& frame) override;
    void alertView() override;
    void selectedIdex(long index) override;

    void buttonClick(UIButton& button);
    void setImageName(const QString& name);
    void closeButtonClick();
    void imageTapAction();

    const std::shared_ptr<UIScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<UIImageView>& imageView() const { return imageView_; }
    std::shared_ptr<UIButton> selectedButton() const { return selectedButton_.lock(); }
    const std::shared_ptr<UIButton>& auditButton() const { return auditButton_; }
    const std::shared_ptr<UIButton>& closeButton() const { return closeButton_; }
    UIButton* tab(int index) const;

protected:
    IntimacyTipView();

private:
    void initUI();

    std::shared_ptr<UIScrollView> scrollView_;
    std::shared_ptr<UIImageView> imageView_;
    std::weak_ptr<UIButton> selectedButton_;
    std::shared_ptr<UIButton> auditButton_;
    std::shared_ptr<UIButton> closeButton_;
    std::vector<std::shared_ptr<UIButton>> tabs_;
};

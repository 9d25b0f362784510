#pragma once
#include "platform/ui/UIView.h"

#include <functional>

class BadgeView;
class UIButton;
class UILabel;

// The head of the own space: a round avatar button in the middle, a praise
// badge at its lower right, the name under it, a right-aligned essence line
// and a settings button in the top right corner. It only lays these out and
// reports the two taps; the owner fills in texts and images.
class MineSpaceTopView : public UIView {
public:
    // Lays out from `frame` once: the avatar follows the view's centre.
    static std::shared_ptr<MineSpaceTopView> initWithFrame(const CGRect& frame);
    ~MineSpaceTopView() override;

    static constexpr CGFloat avatarSide = 80;

    std::shared_ptr<UIButton> settingButton() const { return settingButton_; }
    std::shared_ptr<UIButton> headerIconView() const { return headerIconView_; }
    std::shared_ptr<BadgeView> xiliLabel() const { return xiliLabel_; }
    std::shared_ptr<UILabel> bottomLabel() const { return bottomLabel_; }
    std::shared_ptr<UILabel> jingHuaLabel() const { return jingHuaLabel_; }

    std::function<void()> settingClickBlock;
    std::function<void()> headerClickBlock;

    void settingButtonClick(UIButton& sender);
    void headerIconViewClick(UIButton& sender);

    // The name line's text until the owner sets one.
    static QString signedOutName();

protected:
    explicit MineSpaceTopView(const CGRect& frame);

private:
    void setUI();

    std::shared_ptr<UIButton> settingButton_;
    std::shared_ptr<UIButton> headerIconView_;
    std::shared_ptr<BadgeView> xiliLabel_;
    std::shared_ptr<UILabel> bottomLabel_;
    std::shared_ptr<UILabel> jingHuaLabel_;
};

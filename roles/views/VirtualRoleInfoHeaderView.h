#pragma once
#include "platform/ui/UICollectionReusableView.h"

#include <functional>
#include <memory>

class SliderView;
class UIButton;
class UIImageView;
class UILabel;
class VirtualRoleInfoModel;

// The top of a role's page: back, the role's picture, name and follow
// button, the user's relation and intimacy with the role, and the
// slide-to-sign-in track with the streak's stars and text. Shows only the
// record it is given; the page runs the requests.
class VirtualRoleInfoHeaderView : public UICollectionReusableView {
public:
    static std::shared_ptr<VirtualRoleInfoHeaderView> create();
    static QString nibName();  // "VirtualRoleInfoHeaderView"
    static void registerNib();
    ~VirtualRoleInfoHeaderView() override;

    static constexpr CGFloat kHeight = 360;
    static constexpr int kStarCount = 3;

    std::function<void(bool completed)> slideCompleteHandler;
    std::function<void(bool attention)> attentionHandler;
    std::function<void()> intimatyTipHandler;
    std::function<void()> backHandler;

    const std::shared_ptr<VirtualRoleInfoModel>& virtualRoleInfo() const { return virtualRoleInfo_; }
    // Renders every field anew from the record (nil shows the defaults) and
    // runs the knob back to the start.
    void setVirtualRoleInfo(const std::shared_ptr<VirtualRoleInfoModel>& info);
    void setAttentionStateText(const QString& text);
    // With state 0: selects the stars i < count (never deselects).
    void selectedCount(qint64 count, qint64 state);

    void backButtonClick();
    void attentionButtonClick();
    void intimatyTipButtonClick();

    UIButton* backButton() const { return backButton_.lock().get(); }
    UIImageView* roleImageView() const { return roleImageView_.lock().get(); }
    UIButton* attentionButton() const { return attentionButton_.lock().get(); }
    UILabel* roleLabel() const { return roleLabel_.lock().get(); }
    UILabel* relationLabel() const { return relationLabel_.lock().get(); }
    UIButton* intimatyTipButton() const { return intimatyTipButton_.lock().get(); }
    UILabel* intimatyLabel() const { return intimatyLabel_.lock().get(); }
    SliderView* sliderView() const { return sliderView_.get(); }
    UIView* sliderViewImageContainerView() const { return sliderViewImageContainerView_.get(); }
    UILabel* tipLabel() const { return tipLabel_.get(); }
    UIButton* starButton(int index) const;

    void awakeFromNib() override;
    void layoutSubviews() override;

protected:
    VirtualRoleInfoHeaderView();

private:
    void initSliderContainerView();

    std::shared_ptr<VirtualRoleInfoModel> virtualRoleInfo_;
    // Outlets: the views belong to the view tree.
    std::weak_ptr<UIButton> backButton_;
    std::weak_ptr<UIImageView> roleImageView_;
    std::weak_ptr<UIButton> attentionButton_;
    std::weak_ptr<UILabel> roleLabel_;
    std::weak_ptr<UILabel> relationLabel_;
    std::weak_ptr<UIButton> intimatyTipButton_;
    std::weak_ptr<UILabel> intimatyLabel_;
    std::shared_ptr<SliderView> sliderView_;
    std::shared_ptr<UIView> sliderViewImageContainerView_;
    std::shared_ptr<UILabel> tipLabel_;
};

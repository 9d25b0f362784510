#pragma once
#include "shell/screens/OtherUserCardHeaderView.h"

class GetOtherUserInfoResult;
class UIImageView;
class UILabel;

// The head of another user's cosplay card: the round avatar, the name and a
// red disc carrying "の". Loaded from the view resource of its name.
class OtherCosplayRoleHeaderView : public OtherUserCardHeaderView {
public:
    static std::shared_ptr<OtherCosplayRoleHeaderView> create();
    static QString nibName();  // "OtherCosplayRoleHeaderView"
    // Makes the resource known to UINib.
    static void registerNib();
    ~OtherCosplayRoleHeaderView() override;

    static constexpr CGFloat kAvatarSide = 60;
    static constexpr CGFloat kDiscSide = 30;

    std::shared_ptr<GetOtherUserInfoResult> userInfo() const { return userInfo_; }
    void setUserInfo(const std::shared_ptr<GetOtherUserInfoResult>& userInfo);

    UIImageView* roleHeaderImageView() const { return roleHeaderImageView_.lock().get(); }
    UILabel* roleNameLabel() const { return roleNameLabel_.lock().get(); }
    UIImageView* andImageView() const { return andImageView_.lock().get(); }
    UILabel* andLabel() const { return andLabel_.get(); }

    void awakeFromNib() override;
    void layoutSubviews() override;

protected:
    OtherCosplayRoleHeaderView();

private:
    std::shared_ptr<GetOtherUserInfoResult> userInfo_;
    // Outlets: the views belong to the view tree.
    std::weak_ptr<UIImageView> roleHeaderImageView_;
    std::weak_ptr<UILabel> roleNameLabel_;
    std::weak_ptr<UIImageView> andImageView_;
    std::shared_ptr<UILabel> andLabel_;
};

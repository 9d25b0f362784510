#pragma once

#include "platform/ui/UIView.h"

#include <functional>

class GetOtherUserInfoResult;
class UIButton;
class UIImageView;
class UILabel;

// The 270-pt header of another user's space: background, ringed avatar,
// name and praise count, follow and private-message buttons, three counter
// boxes and a back button. It keeps no state besides the reply it shows;
// every tap goes to the page through a callback, and only setUserInfo
// re-enables the follow button after a tap.
class UserInfoHeaderView : public UIView {
public:
    static QString nibName() { return QStringLiteral("UserInfoHeaderView"); }
    // The resource's views, laid out for the screen's width.
    static std::vector<std::shared_ptr<UIView>> makeNibViews();
    // A new header from the resource (its last top-level view).
    static std::shared_ptr<UserInfoHeaderView> userInfoHeaderView();

    const std::shared_ptr<GetOtherUserInfoResult>& userInfo() const { return userInfo_; }
    void setUserInfo(const std::shared_ptr<GetOtherUserInfoResult>& userInfo);
    // The follow button's normal title.
    void setAttentionTitle(const QString& title);

    std::function<void()> backHandler;
    std::function<void()> attentionHandler;
    std::function<void()> privateMessageHandler;
    std::function<void()> friendHandler;
    std::function<void()> honorHandler;
    std::function<void()> cosplayHandler;

    std::shared_ptr<UIButton> backButton() const { return backButton_.lock(); }
    std::shared_ptr<UIButton> attentionButton() const { return attentionButton_.lock(); }
    std::shared_ptr<UIImageView> backgroundView() const { return backgroundView_.lock(); }
    std::shared_ptr<UIImageView> roleHeaderView() const { return roleHeaderView_.lock(); }
    std::shared_ptr<UILabel> roleNameLabel() const { return roleNameLabel_.lock(); }
    std::shared_ptr<UIButton> privateMessageButton() const { return privateMessageButton_.lock(); }
    std::shared_ptr<UILabel> praiseLabel() const { return praiseLabel_.lock(); }
    std::shared_ptr<UIView> friendView() const { return friendView_.lock(); }
    std::shared_ptr<UIView> honorView() const { return honorView_.lock(); }
    std::shared_ptr<UIView> cosplayView() const { return cosplayView_.lock(); }
    std::shared_ptr<UILabel> friendLabel() const { return friendLabel_.lock(); }
    std::shared_ptr<UILabel> honorLabel() const { return honorLabel_.lock(); }
    std::shared_ptr<UILabel> cosplayLabel() const { return cosplayLabel_.lock(); }
    std::shared_ptr<UIView> bottomLineView() const { return bottomLineView_.lock(); }

    void backClick(UIButton& sender);
    void attentionClick(UIButton& sender);
    void privateMessageClick(UIButton& sender);
    void friendClick();
    void honorClick();
    void cosplayClick();

    void awakeFromNib() override;
    void layoutSubviews() override;

protected:
    explicit UserInfoHeaderView(const CGRect& frame);

private:
    void buildResourceViews();

    std::shared_ptr<GetOtherUserInfoResult> userInfo_;
    std::weak_ptr<UIButton> backButton_;
    std::weak_ptr<UIButton> attentionButton_;
    std::weak_ptr<UIImageView> backgroundView_;
    std::weak_ptr<UIImageView> roleHeaderView_;
    std::weak_ptr<UILabel> roleNameLabel_;
    std::weak_ptr<UIButton> privateMessageButton_;
    std::weak_ptr<UILabel> praiseLabel_;
    std::weak_ptr<UIView> friendView_;
    std::weak_ptr<UIView> honorView_;
    std::weak_ptr<UIView> cosplayView_;
    std::weak_ptr<UILabel> friendLabel_;
    std::weak_ptr<UILabel> honorLabel_;
    std::weak_ptr<UILabel> cosplayLabel_;
    std::weak_ptr<UIView> bottomLineView_;
};

#pragma once
#include "platform/ui/UIView.h"

#include <functional>
#include <memory>

class RoleTypeModel;
class UIButton;
class UIImageView;
class UILabel;

// The head of a role type's list: the type's logo and name and a subscribe
// button. The button asks attentionHandler what to become: it is given the
// current selected state and shows the answer.
class RoleTypeHeaderView : public UIView {
public:
    using AttentionHandler = std::function<bool(bool selected)>;

    static std::shared_ptr<RoleTypeHeaderView> create(const CGRect& frame = CGRect());
    ~RoleTypeHeaderView() override;

    static QString subscribeText();    // "+订阅"
    static QString subscribedText();   // "已订阅"
    static QString placeholderName();  // "ic_answer_photo_default"
    static constexpr CGFloat kLogoSide = 55;

    std::shared_ptr<RoleTypeModel> roleType() const { return roleType_; }
    // Logo, name and the button's selected state from the type.
    void setRoleType(const std::shared_ptr<RoleTypeModel>& roleType);
    void setAttentionHandler(AttentionHandler handler) { attentionHandler_ = std::move(handler); }

    UIImageView* roleTypeImageView() const { return roleTypeImageView_.lock().get(); }
    UILabel* roleTypeNameLabel() const { return roleTypeNameLabel_.lock().get(); }
    UIButton* attentionButton() const { return attentionButton_.lock().get(); }
    UIView* bottomLineView() const { return bottomLineView_.lock().get(); }

    void layoutSubviews() override;

protected:
    RoleTypeHeaderView();

private:
    void build();
    void attentionButtonClick();

    std::shared_ptr<RoleTypeModel> roleType_;
    AttentionHandler attentionHandler_;
    std::weak_ptr<UIImageView> roleTypeImageView_;
    std::weak_ptr<UILabel> roleTypeNameLabel_;
    std::weak_ptr<UIButton> attentionButton_;
    std::weak_ptr<UIView> bottomLineView_;
};

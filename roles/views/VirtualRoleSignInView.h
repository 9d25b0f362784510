/*
 * Declares a sign-in panel as a UIView loaded from a nib. It is reached through the static
 * factories, since the constructor is protected. It holds a shared role model and a same-day
 * second-sign-in flag, each changed through its setter, and reaches its subviews through weak
 * references.
 */
#pragma once
#include "platform/ui/UIView.h"

#include <functional>
#include <memory>

class UIButton;
class UIImageView;
class UILabel;
class VirtualRoleInfoModel;

// The panel after a sign-in (and on a second slide the same day): the
// streak's badge and count, and what the two streak badges need.
class VirtualRoleSignInView : public UIView {
public:
    static std::shared_ptr<VirtualRoleSignInView> create();
    static QString nibName();  // "VirtualRoleSignInView"
    static void registerNib();
    // The resource's last view, rounded and clipped.
    static std::shared_ptr<VirtualRoleSignInView> virtualRoleSignInView();
    ~VirtualRoleSignInView() override;

    // 280 wide and 330 high; a fixed size that callers can read without an instance.
    static constexpr CGSize kSize{280, 330};

    // Empty until the owner assigns it, and calling an empty std::function throws
    // std::bad_function_call.
    std::function<void()> completeHandler;

    const std::shared_ptr<VirtualRoleInfoModel>& virtualInfo() const { return virtualInfo_; }
    void setVirtualInfo(const std::shared_ptr<VirtualRoleInfoModel>& info);
    bool signInAgainState() const { return signInAgainState_; }
    void setSignInAgainState(bool again);
    void bottomClick();

    // Each accessor locks its weak reference and hands back a plain pointer, which is null once
    // the subview has been released; the view owns none of its subviews.
    UIImageView* roleHeaderImageView() const { return roleHeaderImageView_.lock().get(); }
    UIImageView* lockImageView() const { return lockImageView_.lock().get(); }
    UILabel* signNumberTextLabel() const { return signNumberTextLabel_.lock().get(); }
    UILabel* signNumberLabel() const { return signNumberLabel_.lock().get(); }
    UILabel* signStateLabel() const { return signStateLabel_.lock().get(); }
    UILabel* titleOneLabel() const { return titleOneLabel_.lock().get(); }
    UILabel* titleTwoLabel() const { return titleTwoLabel_.lock().get(); }
    UILabel* titleThreeLabel() const { return titleThreeLabel_.lock().get(); }
    UIButton* bottomButton() const { return bottomButton_.lock().get(); }

    void awakeFromNib() override;

protected:
    // Protected, so instances come only from the static factories or a subclass.
    VirtualRoleSignInView();

private:
    // Shared with whoever passed it to setVirtualInfo; the getter returns a reference to this
    // pointer, not a copy of the model.
    std::shared_ptr<VirtualRoleInfoModel> virtualInfo_;
    bool signInAgainState_ = false;
    std::weak_ptr<UIImageView> roleHeaderImageView_;
    std::weak_ptr<UIImageView> lockImageView_;
    std::weak_ptr<UILabel> signNumberTextLabel_;
    std::weak_ptr<UILabel> signNumberLabel_;
    std::weak_ptr<UILabel> signStateLabel_;
    std::weak_ptr<UILabel> titleOneLabel_;
    std::weak_ptr<UILabel> titleTwoLabel_;
    std::weak_ptr<UILabel> titleThreeLabel_;
    std::weak_ptr<UIButton> bottomButton_;
};

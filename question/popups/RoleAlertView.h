#pragma once
#include "platform/ui/UIView.h"

#include <functional>

class UIButton;
class UIImageView;
class UITextField;

// A small centred alert for typing a role name over a dimmed cover: the
// role's picture, a field, "取消" and "确定". Its blocks receive nothing:
// the owner reads the name from the field itself.
class RoleAlertView : public UIView {
public:
    static QString nibName() { return QStringLiteral("RoleAlertView"); }
    // Puts the resource's layout under nibName() and the view under its
    // type name; safe to call again.
    static void registerTypes();
    // The resource's last top-level view, styled.
    static std::shared_ptr<RoleAlertView> roleAlertView();
    // The layout as the resource holds it, unstyled.
    static std::shared_ptr<RoleAlertView> create();
    ~RoleAlertView() override;

    static constexpr CGFloat kWidth = 260;
    static constexpr CGFloat kHeight = 200;
    static constexpr CGFloat kIconSide = 60;

    UIImageView* roleIcon() const { return roleIcon_.lock().get(); }
    UITextField* contenTextFiled() const { return contenTextFiled_.lock().get(); }
    UIButton* cancelButton() const { return cancelButton_.lock().get(); }
    UIButton* confirmButton() const { return confirmButton_.lock().get(); }
    void setCancelBlock(std::function<void()> block) { cancelBlock_ = std::move(block); }
    void setConfirmBlock(std::function<void()> block) { confirmBlock_ = std::move(block); }
    void setDimissBlock(std::function<void()> block) { dimissBlock_ = std::move(block); }
    // The cover, made on first use; a dismissal drops it.
    std::shared_ptr<UIView> converView();

    void awakeFromNib() override;
    // White, over a cover of the view's bounds, centred on the view.
    void showInView(UIView& view);
    void cancelClick();
    void confirmClick();
    void converViewTap();

protected:
    RoleAlertView();

private:
    void dismiss();

    std::weak_ptr<UIImageView> roleIcon_;
    std::weak_ptr<UITextField> contenTextFiled_;
    std::weak_ptr<UIButton> cancelButton_;
    std::weak_ptr<UIButton> confirmButton_;
    std::function<void()> cancelBlock_;
    std::function<void()> confirmBlock_;
    std::function<void()> dimissBlock_;
    std::shared_ptr<UIView> converView_;
};

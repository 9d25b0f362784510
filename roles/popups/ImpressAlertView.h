#pragma once
#include "platform/ui/UIView.h"

#include <functional>
#include <memory>

class UIButton;
class UIImageView;
class UITextField;

// A card for typing an impression of a role under the role's round picture;
// "贴上" hands the text to the owner.
class ImpressAlertView : public UIView {
public:
    static std::shared_ptr<ImpressAlertView> create();
    static QString nibName();  // "ImpressAlertView"
    static void registerNib();
    // The resource's last top-level view, corners rounded 10.
    static std::shared_ptr<ImpressAlertView> impressAlertView();
    ~ImpressAlertView() override;

    static constexpr CGFloat kWidth = 270;
    static constexpr CGFloat kHeight = 220;
    static QString placeholderText() { return QStringLiteral("你对他的印象"); }
    static QString completeText() { return QStringLiteral("贴上"); }

    std::function<void(const QString& text)> completeHandler;

    QString roleHeaderUrl() const { return roleHeaderUrl_; }
    // Shows the picture at the address, with no placeholder.
    void setRoleHeaderUrl(const QString& url);

    UIImageView* roleHeaderImageView() const { return roleHeaderImageView_.lock().get(); }
    UITextField* textFiled() const { return textFiled_.lock().get(); }
    UIButton* completeButton() const { return completeButton_.lock().get(); }

    void completeClick();
    void awakeFromNib() override;

protected:
    ImpressAlertView();

private:
    QString roleHeaderUrl_;
    std::weak_ptr<UIImageView> roleHeaderImageView_;
    std::weak_ptr<UITextField> textFiled_;
    std::weak_ptr<UIButton> completeButton_;
};

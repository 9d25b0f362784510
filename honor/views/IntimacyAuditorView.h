#pragma once
#include "platform/ui/UIView.h"

#include <functional>
#include <memory>

class UIButton;
class UIImageView;
class UILabel;

// The congratulation after a junior or senior endorsement claim: the role's
// picture, its name with "监察员身份", the fixed "+24小时", a link to the
// auditor rules and "取消" / "确认". It has no timer and sends nothing; each
// button only runs its handler.
class IntimacyAuditorView : public UIView {
public:
    using Handler = std::function<void()>;

    static std::shared_ptr<IntimacyAuditorView> create();
    static QString nibName();  // "IntimacyAuditorView"
    static void registerNib();
    // The resource's last top-level view, corners rounded 10.
    static std::shared_ptr<IntimacyAuditorView> intimacyAuditorView();
    ~IntimacyAuditorView() override;

    static constexpr CGFloat kWidth = 280;
    static constexpr CGFloat kHeight = 330;

    static QString titleText();    // "恭喜成为 “带盐人” ，现授予你"
    static QString timeText();     // "+24小时"
    static QString auditorText();  // "什么是监察员 ? "
    // "[ name ] " in 17 pt, then "监察员身份" in 15 pt.
    static QString tipNamePart(const QString& roleName);
    static QString tipIdentityPart();

    QString roleIconUrl() const { return roleIconUrl_; }
    void setRoleIconUrl(const QString& url);
    QString roleName() const { return roleName_; }
    void setRoleName(const QString& name);

    Handler auditorHandler;
    Handler cancelHandler;
    Handler confirmHandler;

    UIImageView* roleHeaderImageView() const { return roleHeaderImageView_.lock().get(); }
    UILabel* titleOneLabel() const { return titleOneLabel_.lock().get(); }
    UILabel* timeLabel() const { return timeLabel_.lock().get(); }
    UILabel* tipLabel() const { return tipLabel_.lock().get(); }
    UIButton* auditorButton() const { return auditorButton_.lock().get(); }
    UIButton* cancelButton() const { return cancelButton_.lock().get(); }
    UIButton* confirmButton() const { return confirmButton_.lock().get(); }

    void auditorClik();
    void cancelClick();
    void confirmClick();

    void awakeFromNib() override;

protected:
    IntimacyAuditorView();

private:
    QString roleIconUrl_;
    QString roleName_;
    std::weak_ptr<UIImageView> roleHeaderImageView_;
    std::weak_ptr<UILabel> titleOneLabel_;
    std::weak_ptr<UILabel> timeLabel_;
    std::weak_ptr<UILabel> tipLabel_;
    std::weak_ptr<UIButton> auditorButton_;
    std::weak_ptr<UIButton> cancelButton_;
    std::weak_ptr<UIButton> confirmButton_;
};

#pragma once
#include "platform/ui/UIView.h"

#include <functional>
#include <memory>

class UIButton;
class UIImageView;
class UILabel;

// The popup a claimable endorsement or red-name reward opens on an intimacy
// row: the role says which level the points reached and what it gives,
// with "取消" and "确认". It only hands the choice to its handlers.
class IntimacyLevelView : public UIView {
public:
    using Handler = std::function<void()>;

    static std::shared_ptr<IntimacyLevelView> create();
    static QString nibName();  // "IntimacyLevelView"
    static void registerNib();
    // The resource's last top-level view, corners rounded 10.
    static std::shared_ptr<IntimacyLevelView> intimacyLevelView();
    ~IntimacyLevelView() override;

    static constexpr CGFloat kWidth = 280;
    static constexpr CGFloat kHeight = 360;
    static QString titleLead();  // "很高兴和你的亲密值到达 "

    QString roleIconUrl() const { return roleIconUrl_; }
    void setRoleIconUrl(const QString& url);
    qint64 levelNumber() const { return levelNumber_; }
    // The highest level the number reaches: 200, 400 or 1000 and more.
    void setLevelNumber(qint64 levelNumber);
    void setCancelHandler(Handler handler) { cancelHandler_ = std::move(handler); }
    void setConfirmHandler(Handler handler) { confirmHandler_ = std::move(handler); }

    UIImageView* roleHeaderImageView() const { return roleHeaderImageView_.lock().get(); }
    UILabel* titleOneLabel() const { return titleOneLabel_.lock().get(); }
    UILabel* timeTwoLabel() const { return timeTwoLabel_.lock().get(); }
    UILabel* tipLabel() const { return tipLabel_.lock().get(); }
    UIImageView* levelImageView() const { return levelImageView_.lock().get(); }
    UIButton* cancelButton() const { return cancelButton_.lock().get(); }
    UIButton* confirmButton() const { return confirmButton_.lock().get(); }

    void cancelClick();
    void confirmClick();
    void awakeFromNib() override;

protected:
    IntimacyLevelView();

private:
    QString roleIconUrl_;
    qint64 levelNumber_ = 0;
    Handler cancelHandler_;
    Handler confirmHandler_;
    std::weak_ptr<UIImageView> roleHeaderImageView_;
    std::weak_ptr<UILabel> titleOneLabel_;
    std::weak_ptr<UILabel> timeTwoLabel_;
    std::weak_ptr<UILabel> tipLabel_;
    std::weak_ptr<UIImageView> levelImageView_;
    std::weak_ptr<UIButton> cancelButton_;
    std::weak_ptr<UIButton> confirmButton_;
};

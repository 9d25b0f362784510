#pragma once
#include "platform/ui/UIView.h"

#include <functional>

class UIButton;
class UIImageView;
class UILabel;

// The notice after the one-click sign-in: a composed role's round picture,
// one of four jokes and how many stars were signed in with; with none, an
// invitation to compose a badge. "知道了" runs completeHandler.
class OncePapaView : public UIView {
public:
    using Block = std::function<void()>;

    static std::shared_ptr<OncePapaView> create();
    static QString nibName();  // "OncePapaView"
    static void registerNib();
    // The last top-level view of the resource, or one made in code.
    static std::shared_ptr<OncePapaView> oncePapaView();
    ~OncePapaView() override;

    static constexpr CGFloat kWidth = 250;
    static constexpr CGFloat kHeight = 300;
    static constexpr CGFloat kIconSide = 80;

    qint64 papaNumber() const { return papaNumber_; }
    void setPapaNumber(qint64 number);
    QString roleIconUrl() const { return roleIconUrl_; }
    void setRoleIconUrl(const QString& url);
    void setCompleteHandler(Block block) { completeHandler_ = std::move(block); }
    void bottomClik();

    UIImageView* roleHeaderImageView() const { return roleHeaderImageView_.lock().get(); }
    UILabel* titleOneLabel() const { return titleOneLabel_.lock().get(); }
    UILabel* titleTwoLabel() const { return titleTwoLabel_.lock().get(); }
    UILabel* bottomTipLabel() const { return bottomTipLabel_.lock().get(); }
    UIButton* bottomButton() const { return bottomButton_.lock().get(); }

    void layoutSubviews() override;

protected:
    OncePapaView();

private:
    qint64 papaNumber_ = 0;
    QString roleIconUrl_;
    Block completeHandler_;
    std::weak_ptr<UIImageView> roleHeaderImageView_;
    std::weak_ptr<UILabel> titleOneLabel_;
    std::weak_ptr<UILabel> titleTwoLabel_;
    std::weak_ptr<UILabel> bottomTipLabel_;
    std::weak_ptr<UIButton> bottomButton_;
};

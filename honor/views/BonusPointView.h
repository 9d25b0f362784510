#pragma once
#include "platform/ui/UIView.h"
#include "shell/contracts/BonusPointScreen.h"

class UICountingLabel;
class UIImageView;
class UILabel;

// A white strip along the bottom that greets the user by name and counts up
// what the server reports for the time away: first the roles, then the
// points. Built in code; the captions exist only in the pictures.
class BonusPointView : public UIView, public BonusPointScreen {
public:
    // Screen wide, 100 high, white, all parts built.
    static std::shared_ptr<BonusPointView> create();
    static std::shared_ptr<BonusPointView> bonusPointView() { return create(); }
    ~BonusPointView() override;

    // Font 30, (237, 18, 31) with a (164, 43, 46) shadow: both numbers.
    static constexpr CGFloat kNumberFontSize = 30;
    static constexpr CGFloat kCoinBagRise = 40;  // above the strip's top

    QString roleName() const { return roleName_; }
    QString roleNumber() const { return roleNumber_; }
    QString coinNumber() const { return coinNumber_; }
    void setRoleName(const QString& name) override;
    void setRoleNumber(const QString& number) override;
    void setCoinNumber(const QString& number) override { coinNumber_ = number; }
    void coinNumberAnimationBegin();

    UILabel* tipLabel() const { return tipLabel_.get(); }
    UICountingLabel* roleNumberLabel() const { return roleNumberLabel_.get(); }
    UICountingLabel* coinNumberLabel() const { return coinNumberLabel_.get(); }
    UIImageView* coinBagView() const { return coinBag_.get(); }

    // The greeting wraps at the width it was laid out to.
    void layoutSubviews() override;

protected:
    BonusPointView();

private:
    void loadView();

    QString roleName_;
    QString roleNumber_;
    QString coinNumber_;
    std::shared_ptr<UILabel> tipLabel_;
    std::shared_ptr<UICountingLabel> roleNumberLabel_;
    std::shared_ptr<UICountingLabel> coinNumberLabel_;
    std::shared_ptr<UIImageView> coinBag_;
};

#pragma once
#include "platform/ui/UIView.h"

#include <QtCore/QStringList>

#include <functional>

class UIButton;
class UIImageView;
class UILabel;

// The red-packet notice: the current amount in a grey box, the campaign's
// three lines and "查看更多", which hands over to moreHandler. Built as the
// view resource "BonusView"; no screen shows it yet.
class BonusView : public UIView {
public:
    using Block = std::function<void()>;

    // The resource's layout, before it wakes.
    static std::shared_ptr<BonusView> create();
    static QString nibName();  // "BonusView"
    static void registerNib();
    // The last top-level view of the resource, or one made in code.
    static std::shared_ptr<BonusView> bonusView();
    ~BonusView() override;

    static constexpr CGFloat kWidth = 280;
    static constexpr CGFloat kHeight = 300;
    // The campaign, one line each.
    static QStringList campaignLines();

    void setMoreHandler(Block block) { moreHandler_ = std::move(block); }
    void moreButtonClick();

    UIImageView* titleImageView() const { return titleImageView_.lock().get(); }
    UIView* containerView() const { return containerView_.lock().get(); }
    UILabel* containerTitleLabel() const { return containerTitleLabel_.lock().get(); }
    UILabel* containerDetailLabel() const { return containerDetailLabel_.lock().get(); }
    UILabel* containerUnitLabel() const { return containerUnitLabel_.lock().get(); }
    UILabel* descriptionLabel() const { return descriptionLabel_.lock().get(); }
    UIButton* detailButton() const { return detailButton_.lock().get(); }

    void awakeFromNib() override;

protected:
    BonusView();

private:
    Block moreHandler_;
    std::weak_ptr<UIImageView> titleImageView_;
    std::weak_ptr<UIView> containerView_;
    std::weak_ptr<UILabel> containerTitleLabel_;
    std::weak_ptr<UILabel> containerDetailLabel_;
    std::weak_ptr<UILabel> containerUnitLabel_;
    std::weak_ptr<UILabel> descriptionLabel_;
    std::weak_ptr<UIButton> detailButton_;
};

#pragma once
#include "platform/ui/UIImage.h"
#include "platform/ui/UITableViewHeaderFooterView.h"

#include <functional>
#include <memory>

class SignButton;
class UIImageView;
class UILabel;
class UITableView;
class VirtualRoleInfoModel;

// The top section of the older role page: the role's picture blurred behind
// its round picture and name, and the pie sign-in button on the picture's
// lower edge, whose ring shows the current three-day run. 210 high.
class TopInfoViewHeaderView : public UITableViewHeaderFooterView {
public:
    static QString reuseIdentifierText() { return QStringLiteral("TopInfoViewHeaderViewID"); }
    static constexpr CGFloat kBackgroundHeight = 180;
    static constexpr CGFloat kHeight = 210;
    static constexpr CGFloat kSignSide = 50;

    static std::shared_ptr<TopInfoViewHeaderView> initWithReuseIdentifier(const QString& reuseIdentifier);
    // A reused header of the table, else a new one.
    static std::shared_ptr<TopInfoViewHeaderView> headerViewWithTableView(UITableView& table);
    ~TopInfoViewHeaderView() override;

    // Run by a tap when today's sign-in is still open.
    std::function<void(TopInfoViewHeaderView&)> signBlock;

    // The record is the page's own: what a sign-in changes in it is what the
    // next tap tests. Every field shown is set anew from it.
    const std::shared_ptr<VirtualRoleInfoModel>& virtualRoleInfo() const { return virtualRoleInfo_; }
    void setVirtualRoleInfo(const std::shared_ptr<VirtualRoleInfoModel>& info);
    void signButtonClick();

    UIImageView* topBackgroundView() const { return topBackgroundView_.get(); }
    UIImageView* centerImageView() const { return centerImageView_.get(); }
    UILabel* centerLabel() const { return centerLabel_.get(); }
    SignButton* signButton() const { return signButton_.get(); }

    void updateConstraints() override;

protected:
    explicit TopInfoViewHeaderView(const QString& reuseIdentifier);

private:
    void layoutUI();
    void showRing(const QString& title, CGFloat white, CGFloat orange);

    bool didSetupConstraints_ = false;
    std::shared_ptr<VirtualRoleInfoModel> virtualRoleInfo_;
    UIImage defaultBackground_;
    // The address whose picture lies blurred behind; empty for the default.
    QString backgroundUrl_;
    std::shared_ptr<UIImageView> topBackgroundView_;
    std::shared_ptr<UIImageView> centerImageView_;
    std::shared_ptr<UILabel> centerLabel_;
    std::shared_ptr<SignButton> signButton_;
};

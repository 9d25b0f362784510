/*
 * Declares the recommended-role row. An owning table fills it through setRole and wires it through
 * two no-argument callbacks. kHeight is the fixed row height, and it must stay equal to the
 * vertical chain built in updateConstraints.
 */
#pragma once
#include "platform/foundation/IndexPath.h"
#include "platform/ui/UITableViewCell.h"

#include <functional>
#include <memory>

class RoleModel;
class UIButton;
class UIImageView;
class UILabel;
class UITableView;

// A role recommended for following while the user follows none: its round
// picture, its name, "<n>个话题" and "+关注". Taps go to the owner's blocks.
class LogoutDynamicCell : public UITableViewCell {
public:
    static QString reuseIdentifierText() { return QStringLiteral("LogoutDynamicCellID"); }
    static QString followText() { return QStringLiteral("+关注"); }
    static QString followedText() { return QStringLiteral("已关注"); }
    // 5 top margin, 45 picture, 5 gap to the line and 2 to the content bottom, which is 57. Change
    // it together with the constraints.
    static constexpr CGFloat kHeight = 5 + 45 + 5 + 2;

    // The default identifier is the one cellWithTableView dequeues by, so rows made without
    // arguments get reused.
    static std::shared_ptr<LogoutDynamicCell> create(const QString& reuseIdentifier = reuseIdentifierText());
    static std::shared_ptr<LogoutDynamicCell> cellWithTableView(UITableView& table);
    ~LogoutDynamicCell() override;

    const std::shared_ptr<RoleModel>& role() const { return role_; }
    void setRole(const std::shared_ptr<RoleModel>& role);
    const IndexPath& indexPath() const { return indexPath_; }
    // Only stored and returned here, so the owner can tell which row fired a block.
    void setIndexPath(const IndexPath& indexPath) { indexPath_ = indexPath; }
    // Setting a block replaces the previous one; an empty block makes the tap do nothing.
    void setAttentionBlock(std::function<void()> block) { attentionBlock_ = std::move(block); }
    void setTapHeaderBlock(std::function<void()> block) { tapHeaderBlock_ = std::move(block); }

    UIImageView* letfHeaderImageView() const { return letfHeaderImageView_.get(); }
    UILabel* tilteLabel() const { return tilteLabel_.get(); }
    UILabel* subTitleLabel() const { return subTitleLabel_.get(); }
    UIButton* attentionButton() const { return attentionButton_.get(); }
    UIView* bottomLineView() const { return bottomLineView_.get(); }

    // Public because the button and the tap recognizer call these as targets.
    void attentionButtonClick();
    void headerTap();
    void updateConstraints() override;

protected:
    explicit LogoutDynamicCell(const QString& reuseIdentifier);

private:
    void buildSubviews();

    std::shared_ptr<RoleModel> role_;
    IndexPath indexPath_;
    std::function<void()> attentionBlock_;
    std::function<void()> tapHeaderBlock_;
    // Set by the first updateConstraints, after which the constraint block never runs again.
    bool didSetupConstraints_ = false;
    std::shared_ptr<UIImageView> letfHeaderImageView_;
    std::shared_ptr<UILabel> tilteLabel_;
    std::shared_ptr<UILabel> subTitleLabel_;
    std::shared_ptr<UIButton> attentionButton_;
    std::shared_ptr<UIView> bottomLineView_;
};

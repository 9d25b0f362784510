#pragma once
#include "platform/foundation/IndexPath.h"
#include "platform/ui/UITableViewCell.h"

#include <functional>
#include <memory>

class CADisplayLink;
class LayoutConstraint;
class UIButton;
class UIImageView;
class UILabel;

// A row of the followed roles: in edit mode a check button, the round
// picture (tappable), the role's name and its topic count. Loaded from the
// view resource of its name (the last top-level view); reused under
// "AttentionVirtualRoleCellID".
class AttentionVirtualRoleCell : public UITableViewCell {
public:
    using IconClick = std::function<void()>;
    using CheckBlock = std::function<void(bool checked)>;

    static std::shared_ptr<AttentionVirtualRoleCell> create();
    static QString nibName();              // "AttentionVirtualRoleCell"
    static QString reuseIdentifierName();  // "AttentionVirtualRoleCellID"
    static void registerNib();
    // Reuses a row of the table or loads one (selection style none).
    static std::shared_ptr<AttentionVirtualRoleCell> cellWithTableView(UITableView& table);
    ~AttentionVirtualRoleCell() override;

    static constexpr CGFloat kIconSide = 45;

    std::shared_ptr<LayoutConstraint> iconLeading() const { return iconLeading_.lock(); }
    UIButton* checkButton() const { return checkButton_.lock().get(); }
    UIImageView* iconImageView() const { return iconImageView_.lock().get(); }
    UILabel* titleLabel() const { return titleLabel_.lock().get(); }
    UILabel* subTitleLabel() const { return subTitleLabel_.lock().get(); }

    IndexPath indexPath() const { return indexPath_; }
    void setIndexPath(const IndexPath& path) { indexPath_ = path; }
    void setIconClick(IconClick block) { iconClick_ = std::move(block); }
    void setCheckBlock(CheckBlock block) { checkBlock_ = std::move(block); }
    // Kept for its name only; nothing drives it.
    std::shared_ptr<CADisplayLink> link() const { return link_; }

    void awakeFromNib() override;
    void iconTap();
    void checkButtonClick(UIButton& button);

protected:
    AttentionVirtualRoleCell();

private:
    std::weak_ptr<LayoutConstraint> iconLeading_;
    std::weak_ptr<UIButton> checkButton_;
    std::weak_ptr<UIImageView> iconImageView_;
    std::weak_ptr<UILabel> titleLabel_;
    std::weak_ptr<UILabel> subTitleLabel_;
    IndexPath indexPath_;
    IconClick iconClick_;
    CheckBlock checkBlock_;
    std::shared_ptr<CADisplayLink> link_;
};

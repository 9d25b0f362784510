#pragma once
#include "platform/foundation/IndexPath.h"
#include "platform/layout/LayoutTypes.h"
#include "platform/ui/UITableViewCell.h"

#include <functional>
#include <memory>

class LayoutConstraint;
class UIImageView;
class UILabel;

// What the people and role rows of the follow and fans lists are built on:
// the round avatar that answers a tap, the name beside it, and the row's
// place. A row adds what it shows under or beside the name.
class AvatarTitleCell : public UITableViewCell {
public:
    using IconClick = std::function<void()>;

    ~AvatarTitleCell() override;

    static constexpr CGFloat kIconSide = 45;

    UIImageView* iconImageView() const { return iconImageView_.lock().get(); }
    UILabel* titleLabel() const { return titleLabel_.lock().get(); }
    // The avatar's distance from the row's leading edge.
    std::shared_ptr<LayoutConstraint> iconLeading() const { return iconLeading_.lock(); }

    IndexPath indexPath() const { return indexPath_; }
    void setIndexPath(const IndexPath& path) { indexPath_ = path; }
    void setIconClick(IconClick block) { iconClick_ = std::move(block); }

    void awakeFromNib() override;
    void iconTap();

protected:
    explicit AvatarTitleCell(const QString& reuseIdentifier);

    // The avatar `leading` in from the row's left, centred.
    void addIcon(CGFloat leading);
    // The name 10 right of the avatar, ending `gap` before `end` at the most.
    void addTitle(LayoutAnchor end, CGFloat gap);

private:
    std::weak_ptr<LayoutConstraint> iconLeading_;
    std::weak_ptr<UIImageView> iconImageView_;
    std::weak_ptr<UILabel> titleLabel_;
    IndexPath indexPath_;
    IconClick iconClick_;
};

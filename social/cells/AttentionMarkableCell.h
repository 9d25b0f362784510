#pragma once
#include "platform/foundation/IndexPath.h"
#include "platform/layout/LayoutTypes.h"
#include "platform/ui/UITableViewCell.h"

#include <functional>
#include <memory>

class CADisplayLink;
class LayoutConstraint;
class UIButton;
class UIImageView;
class UILabel;

// What a row of the follow lists (users, roles) is built on: the check
// button shown in edit mode, the round avatar that answers a tap, the name
// beside it, and the row's place and callbacks. A row adds what it shows
// under or beside the name.
class AttentionMarkableCell : public UITableViewCell {
public:
    using IconClick = std::function<void()>;
    using CheckBlock = std::function<void(bool checked)>;

    ~AttentionMarkableCell() override;

    static constexpr CGFloat kIconSide = 45;

    UIButton* checkButton() const { return checkButton_.lock().get(); }
    // The avatar's distance from the row's leading edge.
    std::shared_ptr<LayoutConstraint> iconLeading() const { return iconLeading_.lock(); }
    UIImageView* iconImageView() const { return iconImageView_.lock().get(); }
    UILabel* titleLabel() const { return titleLabel_.lock().get(); }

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
    explicit AttentionMarkableCell(const QString& reuseIdentifier);

    // The check button and the avatar, the row's first views.
    void addCheckAndIcon();
    // The name 10 right of the avatar, ending `gap` before `end` at the most.
    void addTitle(LayoutAnchor end, CGFloat gap);

private:
    std::weak_ptr<UIButton> checkButton_;
    std::weak_ptr<LayoutConstraint> iconLeading_;
    std::weak_ptr<UIImageView> iconImageView_;
    std::weak_ptr<UILabel> titleLabel_;
    IndexPath indexPath_;
    IconClick iconClick_;
    CheckBlock checkBlock_;
    std::shared_ptr<CADisplayLink> link_;
};

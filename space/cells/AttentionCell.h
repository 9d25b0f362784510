#pragma once
#include "platform/foundation/IndexPath.h"
#include "platform/ui/UITableViewCell.h"
#include "widgets/HonorBadgeSpin.h"

#include <functional>
#include <memory>
#include <vector>

class CADisplayLink;
class LayoutConstraint;
class UIButton;
class UIImageView;
class UILabel;

// A 64-pt swipeable row of a person or a role: the round icon (tappable),
// title and subtitle beside it, two small counters (publish, praise) under
// the title, a label and an honour badge at the right. Which parts show is
// the owner's choice. Loaded from the view resource "AttentionCell" (the
// last top-level view); reused under "AttentionCellID".
class AttentionCell : public UITableViewCell {
public:
    using IconClick = std::function<void()>;

    static std::shared_ptr<AttentionCell> create();
    static QString nibName();              // "AttentionCell"
    static QString reuseIdentifierName();  // "AttentionCellID"
    static void registerNib();
    // Reuses a row of the table or loads one (selection style none).
    static std::shared_ptr<AttentionCell> cellWithTableView(UITableView& table);
    ~AttentionCell() override;

    static constexpr CGFloat kRowHeight = 64;
    static constexpr CGFloat kIconSide = 45;
    static constexpr CGFloat kSmallButtonHeight = 15;
    static constexpr CGFloat kBadgeSide = 40;
    // One turn of rotationWithStartViews: 0.5° in 0.5 s.
    static constexpr double kNudgeSeconds = 0.5;
    static constexpr double kNudgeRadians = 0.5 * 3.14159265358979323846 / 180;

    UIButton* checkButton() const { return checkButton_.lock().get(); }
    // The publish button's leading constraint, from the icon's trailing edge.
    std::shared_ptr<LayoutConstraint> publishButtonLeadingConstrat() const {
        return publishButtonLeadingConstrat_.lock();
    }
    UIImageView* iconImageView() const { return iconImageView_.lock().get(); }
    UILabel* titleLabel() const { return titleLabel_.lock().get(); }
    UIButton* publishButton() const { return publishButton_.lock().get(); }
    UIButton* xiliButton() const { return xiliButton_.lock().get(); }
    UILabel* subTitleLabel() const { return subTitleLabel_.lock().get(); }
    UILabel* attentionLabel() const { return attentionLabel_.lock().get(); }
    UIImageView* honorImageView() const { return honorImageView_.lock().get(); }

    IndexPath indexPath() const { return indexPath_; }
    void setIndexPath(const IndexPath& path) { indexPath_ = path; }
    const IconClick& iconClick() const { return iconClick_; }
    void setIconClick(IconClick block) { iconClick_ = std::move(block); }
    // The display link turning the badge; none while still.
    std::shared_ptr<CADisplayLink> link() const { return spin_.link(); }

    void awakeFromNib() override;
    void iconTap();
    // Turns the badge a further 5° each screen frame; again is a no-op.
    void startRotating();
    // Ends the turning and puts the badge upright.
    void stopRotating();
    // One frame's step of the badge.
    void update();
    // Each view turns 0.5° over 0.5 s; with `keepForwards` a second 0.5 s
    // brings it back upright.
    static void rotationWithStartViews(const std::vector<std::shared_ptr<UIView>>& views, bool keepForwards);

protected:
    AttentionCell();

private:
    std::weak_ptr<UIButton> checkButton_;
    std::weak_ptr<LayoutConstraint> publishButtonLeadingConstrat_;
    std::weak_ptr<UIImageView> iconImageView_;
    std::weak_ptr<UILabel> titleLabel_;
    std::weak_ptr<UIButton> publishButton_;
    std::weak_ptr<UIButton> xiliButton_;
    std::weak_ptr<UILabel> subTitleLabel_;
    std::weak_ptr<UILabel> attentionLabel_;
    std::weak_ptr<UIImageView> honorImageView_;
    IndexPath indexPath_;
    IconClick iconClick_;
    // Ends with the cell: the link holds the badge weakly and is invalidated here.
    HonorBadgeSpin spin_;
};

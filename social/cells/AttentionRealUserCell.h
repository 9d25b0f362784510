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

// A row of the followed users: in edit mode a check button, the round
// avatar (tappable), the name, the follower and praise counters, and the
// mutual-follow mark on the right. Loaded from the view resource of its
// name (the last top-level view); reused under "AttentionRealUserCellID".
class AttentionRealUserCell : public UITableViewCell {
public:
    using IconClick = std::function<void()>;
    using CheckBlock = std::function<void(bool checked)>;

    static std::shared_ptr<AttentionRealUserCell> create();
    static QString nibName();              // "AttentionRealUserCell"
    static QString reuseIdentifierName();  // "AttentionRealUserCellID"
    static QString mutualText();           // "相互关注的朋友"
    static QString mutualMarkText();       // "互相关注"
    static void registerNib();
    // Reuses a row of the table or loads one (selection style none).
    static std::shared_ptr<AttentionRealUserCell> cellWithTableView(UITableView& table);
    ~AttentionRealUserCell() override;

    static constexpr CGFloat kIconSide = 45;

    UIButton* checkButton() const { return checkButton_.lock().get(); }
    // The avatar's distance from the row's leading edge.
    std::shared_ptr<LayoutConstraint> iconLeading() const { return iconLeading_.lock(); }
    UIImageView* iconImageView() const { return iconImageView_.lock().get(); }
    UILabel* titleLabel() const { return titleLabel_.lock().get(); }
    UIButton* publishButton() const { return publishButton_.lock().get(); }
    UIButton* xiliButton() const { return xiliButton_.lock().get(); }
    UIButton* attentionButton() const { return attentionButton_.lock().get(); }

    IndexPath indexPath() const { return indexPath_; }
    void setIndexPath(const IndexPath& path) { indexPath_ = path; }
    void setIconClick(IconClick block) { iconClick_ = std::move(block); }
    void setCheckBlock(CheckBlock block) { checkBlock_ = std::move(block); }
    // Kept for its name only; nothing drives it.
    std::shared_ptr<CADisplayLink> link() const { return link_; }

    void awakeFromNib() override;
    void iconTap();
    void checkButtonClick(UIButton& button);
    void attentionButtonClick(UIButton& button);

protected:
    AttentionRealUserCell();

private:
    std::weak_ptr<UIButton> checkButton_;
    std::weak_ptr<LayoutConstraint> iconLeading_;
    std::weak_ptr<UIImageView> iconImageView_;
    std::weak_ptr<UILabel> titleLabel_;
    std::weak_ptr<UIButton> publishButton_;
    std::weak_ptr<UIButton> xiliButton_;
    std::weak_ptr<UIButton> attentionButton_;
    IndexPath indexPath_;
    IconClick iconClick_;
    CheckBlock checkBlock_;
    std::shared_ptr<CADisplayLink> link_;
};

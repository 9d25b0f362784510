#pragma once
#include "platform/foundation/IndexPath.h"
#include "platform/ui/UITableViewCell.h"

#include <functional>
#include <memory>

class UIButton;
class UIImageView;
class UILabel;

// A row of the fans list: the round avatar (tappable), the name, the praise
// count and the mutual-follow button. Loaded from the view resource of its
// name (the last top-level view); reused under the same name.
class MineFansCell : public UITableViewCell {
public:
    using IconClick = std::function<void()>;

    static std::shared_ptr<MineFansCell> create();
    static QString nibName();         // "MineFansCell", also its reuse identifier
    static QString mutualText();      // "相互关注的朋友"
    static QString mutualMarkText();  // "互相关注"
    static void registerNib();
    // Reuses a row of the table or loads one (selection style none).
    static std::shared_ptr<MineFansCell> cellWithTableView(UITableView& table);
    ~MineFansCell() override;

    static constexpr CGFloat kIconSide = 45;

    UIImageView* iconImageView() const { return iconImageView_.lock().get(); }
    UILabel* titleLabel() const { return titleLabel_.lock().get(); }
    UIButton* xiliButton() const { return xiliButton_.lock().get(); }
    UIButton* attentionButton() const { return attentionButton_.lock().get(); }

    // Never set by the list.
    IndexPath indexPath() const { return indexPath_; }
    void setIndexPath(const IndexPath& path) { indexPath_ = path; }
    void setIconClick(IconClick block) { iconClick_ = std::move(block); }

    void awakeFromNib() override;
    void iconTap();
    void attentionButtonClick(UIButton& button);

protected:
    MineFansCell();

private:
    std::weak_ptr<UIImageView> iconImageView_;
    std::weak_ptr<UILabel> titleLabel_;
    std::weak_ptr<UIButton> xiliButton_;
    std::weak_ptr<UIButton> attentionButton_;
    IndexPath indexPath_;
    IconClick iconClick_;
};

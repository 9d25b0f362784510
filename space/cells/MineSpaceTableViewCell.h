#pragma once
#include "platform/ui/UITableViewCell.h"

class UIImageView;
class UILabel;

// A row of the Mine tab: an icon, a title, and on the right a red text and
// a red marker, each shown only where the row needs it.
class MineSpaceTableViewCell : public UITableViewCell {
public:
    static QString nibName();  // "MineSpaceTableViewCell", also the reuse identifier
    static std::vector<std::shared_ptr<UIView>> makeNibViews();
    static std::shared_ptr<MineSpaceTableViewCell> cellWithTableView(UITableView& table);
    ~MineSpaceTableViewCell() override;

    UIImageView* leftIconImageView() const { return leftIconImageView_.lock().get(); }
    UILabel* titleLabel() const { return titleLabel_.lock().get(); }
    UILabel* rightLabel() const { return rightLabel_.lock().get(); }
    UIImageView* rightImageView() const { return rightImageView_.lock().get(); }

    void awakeFromNib() override;

protected:
    MineSpaceTableViewCell();

private:
    void buildResourceViews();

    std::weak_ptr<UIImageView> leftIconImageView_;
    std::weak_ptr<UILabel> titleLabel_;
    std::weak_ptr<UILabel> rightLabel_;
    std::weak_ptr<UIImageView> rightImageView_;
};

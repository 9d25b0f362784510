#pragma once

#include "platform/ui/UITableViewCell.h"

class HCBadgeButton;
class HCCellRightBtn;
class HCCommonItem;
class HCRightView;
class UIButton;
class UIImageView;
class UILabel;
class UISwitch;
class UITableView;

// A settings row. Its right side shows text with an optional arrow, two
// pictures or a switch, chosen from the item; reused cells take every
// piece of state from the new item.
class HCCommonCell : public UITableViewCell {
public:
    static QString reuseIdentifier() { return QStringLiteral("HCCommonCellIdentifier"); }
    static std::shared_ptr<HCCommonCell> create();
    static std::shared_ptr<HCCommonCell> cellWithTableView(UITableView& tableView);

    const std::shared_ptr<HCCommonItem>& item() const { return item_; }
    void setItem(const std::shared_ptr<HCCommonItem>& item);

    HCCellRightBtn* accessoryBtn() const { return accessoryBtn_.get(); }
    HCRightView* accessoryRightView() const { return accessoryRightView_.get(); }
    UIView* switchView() const { return switchView_.get(); }
    UISwitch* rightSwitch() const { return switch_.get(); }
    // Declared for callers; never made.
    UIImageView* accessoryArrow() const { return accessoryArrow_.get(); }
    HCBadgeButton* accessoryBadgeBtn() const { return accessoryBadgeBtn_.get(); }
    UILabel* accessoryLabel() const { return accessoryLabel_.get(); }

    void switchClick(UISwitch& sender);
    void layoutSubviews() override;

protected:
    HCCommonCell();

private:
    void makeAccessories();
    void setupRightContent();

    std::shared_ptr<HCCommonItem> item_;
    std::shared_ptr<HCCellRightBtn> accessoryBtn_;
    std::shared_ptr<HCRightView> accessoryRightView_;
    std::shared_ptr<UIView> switchView_;
    std::shared_ptr<UISwitch> switch_;
    std::shared_ptr<UIImageView> accessoryArrow_;
    std::shared_ptr<HCBadgeButton> accessoryBadgeBtn_;
    std::shared_ptr<UILabel> accessoryLabel_;
};

#pragma once

#include "platform/ui/UITableViewCell.h"

class UIImageView;
class UILabel;
class UITableView;

// A role of the custom role picker: its round picture and its name, white
// when the row is chosen and light grey otherwise.
class CustomRoleCell : public UITableViewCell {
public:
    static std::shared_ptr<CustomRoleCell> create();
    ~CustomRoleCell() override;

    static QString nibName();     // "CustomRoleCell"
    static QString identifier();  // "CustomRoleCellID"
    static constexpr CGFloat kPhotoSide = 40;

    // A free row of the table, else a new one from the view resource.
    static std::shared_ptr<CustomRoleCell> cellWithTableView(UITableView& table);
    // Always a new one from the view resource.
    static std::shared_ptr<CustomRoleCell> customRoleCell();

    UIImageView* headerImageView() const { return headerImageView_.get(); }
    UILabel* roleName() const { return roleName_.get(); }

    void awakeFromNib() override;
    void setSelected(bool selected, bool animated = false) override;
    void layoutSubviews() override;

protected:
    CustomRoleCell();

private:
    void build();

    std::shared_ptr<UIImageView> headerImageView_;
    std::shared_ptr<UILabel> roleName_;
};

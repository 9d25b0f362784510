#pragma once
#include "platform/ui/UITableViewCell.h"
#include "shell/contracts/RoleTypeCellInterface.h"

class RoleTypeModel;
class UIImage;
class UIImageView;
class UILabel;

// A row of the all-categories list: the type's round logo and name. A
// chosen type (its `selected` flag) shows its name larger in the accent and
// its logo ringed in the accent. Loaded from the view resource of its name.
class RoleTypeCell : public UITableViewCell, public RoleTypeCellInterface {
public:
    static std::shared_ptr<RoleTypeCell> create();
    static QString nibName();  // "RoleTypeCell", also the reuse identifier
    static void registerNib();
    // Reuses a row of the table or loads one.
    static std::shared_ptr<RoleTypeCell> CellWithTableView(UITableView& table);
    ~RoleTypeCell() override;

    static constexpr CGFloat kLogoSide = 40;
    static constexpr CGFloat kRingWidth = 2;

    std::shared_ptr<RoleTypeModel> roleType() const { return roleType_; }
    void setRoleType(const std::shared_ptr<RoleTypeModel>& roleType) override;

    UIImageView* roleHeaderImageView() const { return roleHeaderImageView_.lock().get(); }
    UILabel* roleNameLabel() const { return roleNameLabel_.lock().get(); }
    // Whether the logo shown now carries the ring.
    bool logoRinged() const { return logoRinged_; }

    void awakeFromNib() override;
    void layoutSubviews() override;

protected:
    RoleTypeCell();

private:
    void ringLogo(const UIImage& loaded);

    std::shared_ptr<RoleTypeModel> roleType_;
    bool logoRinged_ = false;
    // Outlets: the views belong to the view tree.
    std::weak_ptr<UIImageView> roleHeaderImageView_;
    std::weak_ptr<UILabel> roleNameLabel_;
};

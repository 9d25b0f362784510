#pragma once
#include "social/cells/AttentionMarkableCell.h"

#include <memory>

class UILabel;

// A row of the followed roles: in edit mode a check button, the round
// picture (tappable), the role's name and its topic count. Loaded from the
// view resource of its name (the last top-level view); reused under
// "AttentionVirtualRoleCellID".
class AttentionVirtualRoleCell : public AttentionMarkableCell {
public:
    static std::shared_ptr<AttentionVirtualRoleCell> create();
    static QString nibName();              // "AttentionVirtualRoleCell"
    static QString reuseIdentifierName();  // "AttentionVirtualRoleCellID"
    static void registerNib();
    // Reuses a row of the table or loads one (selection style none).
    static std::shared_ptr<AttentionVirtualRoleCell> cellWithTableView(UITableView& table);
    ~AttentionVirtualRoleCell() override;

    UILabel* subTitleLabel() const { return subTitleLabel_.lock().get(); }

    void awakeFromNib() override;

protected:
    AttentionVirtualRoleCell();

private:
    std::weak_ptr<UILabel> subTitleLabel_;
};

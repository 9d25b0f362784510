#pragma once
#include "shell/screens/OtherUserCardCell.h"

class CosplayRoleModel;
class UILabel;

// A row of another user's cosplay card: the role's round photo and name,
// and how often the user answered as it ("3 次"). Loaded from the view
// resource of its name.
class OtherUserCosPlayCell : public OtherUserCardCell {
public:
    static std::shared_ptr<OtherUserCosPlayCell> create();
    static QString nibName();  // "OtherUserCosPlayCell", also the reuse identifier
    static void registerNib();
    // Reuses a row of the table or loads one (selection style none).
    static std::shared_ptr<OtherUserCosPlayCell> CellWithTableView(UITableView& table);
    ~OtherUserCosPlayCell() override;

    std::shared_ptr<CosplayRoleModel> cosplayRoleModel() const { return model_; }
    void setCosplayRoleModel(const std::shared_ptr<CosplayRoleModel>& model);

    UILabel* countLabel() const { return countLabel_.lock().get(); }
    UILabel* unitLabel() const { return unitLabel_.lock().get(); }

    void awakeFromNib() override;
    void layoutSubviews() override;

protected:
    OtherUserCosPlayCell();

private:
    std::shared_ptr<CosplayRoleModel> model_;
    std::weak_ptr<UILabel> countLabel_;
    std::weak_ptr<UILabel> unitLabel_;
};

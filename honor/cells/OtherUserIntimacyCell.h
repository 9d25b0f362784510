#pragma once
#include "shell/screens/OtherUserCardCell.h"

class IntimacyModel;
class UIImageView;
class UILabel;

// A row of another user's intimacy card: the role's round picture and name,
// a small heart when the user claimed a relation name with it, the relation
// name on a light-blue tag and the highest reward reached at the right.
// Loaded from the view resource of its name.
class OtherUserIntimacyCell : public OtherUserCardCell {
public:
    static std::shared_ptr<OtherUserIntimacyCell> create();
    static QString nibName();  // "OtherUserIntimacyCell", also the reuse identifier
    static void registerNib();
    // Reuses a row of the table or loads one (selection style none).
    static std::shared_ptr<OtherUserIntimacyCell> CellWithTableView(UITableView& table);
    ~OtherUserIntimacyCell() override;

    static constexpr CGFloat kAndSide = 16;
    static constexpr CGFloat kLevelSide = 40;

    // The reward picture of a record: red name, senior, junior, or none (null).
    static QString levelImageName(const IntimacyModel& intimacy);

    std::shared_ptr<IntimacyModel> intimacy() const { return intimacy_; }
    void setIntimacy(const std::shared_ptr<IntimacyModel>& intimacy);

    UIImageView* andImageView() const { return andImageView_.lock().get(); }
    UILabel* relationLabel() const { return relationLabel_.lock().get(); }
    UIImageView* levelImageView() const { return levelImageView_.lock().get(); }

    void awakeFromNib() override;
    void layoutSubviews() override;

protected:
    OtherUserIntimacyCell();

private:
    std::shared_ptr<IntimacyModel> intimacy_;
    std::weak_ptr<UIImageView> andImageView_;
    std::weak_ptr<UILabel> relationLabel_;
    std::weak_ptr<UIImageView> levelImageView_;
};

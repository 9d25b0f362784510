/*
 * Declares the ranking row cell: its factory and table lookup, the head side, a tap callback for
 * the head, and the model setter.
 */
#pragma once
#include "platform/ui/UITableViewCell.h"

#include <functional>
#include <memory>

class RankDataModel;
class UIImageView;
class UILabel;
class UITableView;

// A ranking row from rank 4 on: the rank, the round head, the name and the
// praise count.
class RankTableViewCell : public UITableViewCell {
public:
    static std::shared_ptr<RankTableViewCell> create(UITableViewCellStyle style, const QString& identifier);
    static QString identifier();  // "RankTableViewCellID"
    static std::shared_ptr<RankTableViewCell> cellWithTableView(UITableView& table);
    ~RankTableViewCell() override;

    // This is the width and height of the head picture and of its placeholder. Half of it, 22.5,
    // is the corner radius that makes the head round.
    static constexpr CGFloat kHeadSide = 45;

    // Called with the cell when the head is tapped; if left empty, taps do nothing.
    std::function<void(RankTableViewCell& cell)> headerTapBlock;

    const std::shared_ptr<RankDataModel>& rankDataModel() const { return rankDataModel_; }
    void setRankDataModel(const std::shared_ptr<RankDataModel>& model);

    UILabel* rankLabel() const { return rankLabel_.get(); }
    UIImageView* headerView() const { return headerView_.get(); }
    UILabel* roleNameLabel() const { return roleNameLabel_.get(); }
    UILabel* praiseLabel() const { return praiseLabel_.get(); }

    void updateConstraints() override;

protected:
    RankTableViewCell(UITableViewCellStyle style, const QString& identifier);

private:
    void build();
    std::shared_ptr<RankDataModel> rankDataModel_;
    // Set on the first updateConstraints so the constraints are made only once.
    bool didSetupConstraints_ = false;
    std::shared_ptr<UILabel> rankLabel_;
    std::shared_ptr<UIImageView> headerView_;
    std::shared_ptr<UILabel> roleNameLabel_;
    std::shared_ptr<UILabel> praiseLabel_;
};

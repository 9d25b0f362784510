#pragma once

#include "question/cells/AnswerBaseCell.h"

class UIImageView;
class UITableView;

// A main answer of the answer list: a hairline, the role's round avatar, and
// the answer column beside it.
class AnswerCell : public AnswerBaseCell {
public:
    static QString reuseIdentifier() { return QStringLiteral("AnswerCellID"); }
    static std::shared_ptr<AnswerCell> create(UITableViewCellStyle style = UITableViewCellStyle::defaultStyle,
                                              const QString& reuseIdentifier = AnswerCell::reuseIdentifier());
    // A free row of the table, else a new one.
    static std::shared_ptr<AnswerCell> cellWithTableView(UITableView& tableView);

    RowBlock hederTapBlock;  // the avatar was tapped

    UIView* topLineView() const { return topLineView_.get(); }
    UIImageView* leftHeaderView() const { return leftHeaderView_.get(); }

protected:
    using AnswerBaseCell::AnswerBaseCell;
    void layOutUI() override;
    void makeFixedConstraints() override;
    void fillAvatar() override;

private:
    std::shared_ptr<UIView> topLineView_;
    std::shared_ptr<UIImageView> leftHeaderView_;
};

#pragma once

#include "question/cells/AnswerBaseCell.h"

class UITableView;

// A reply to a main answer: a grey card under the answer column, with the
// name of the user replied to after the replier's.
class ReAnswerCell : public AnswerBaseCell {
public:
    static QString reuseIdentifier() { return QStringLiteral("ReAnswerCellID"); }
    static std::shared_ptr<ReAnswerCell> create(
        UITableViewCellStyle style = UITableViewCellStyle::defaultStyle,
        const QString& reuseIdentifier = ReAnswerCell::reuseIdentifier());
    static std::shared_ptr<ReAnswerCell> cellWithTableView(UITableView& tableView);

    UILabel* hfNameLabel() const { return hfNameLabel_.get(); }

protected:
    using AnswerBaseCell::AnswerBaseCell;
    void layOutUI() override;
    void makeFixedConstraints() override;
    void fillExtras() override;
    CGFloat nameRoom(CGFloat lineRoom) const override;

private:
    std::shared_ptr<UILabel> hfNameLabel_;
};

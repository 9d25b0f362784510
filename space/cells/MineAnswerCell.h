#pragma once

#include "space/cells/AnswerTwoLabelCell.h"

class UITableView;
class UserAnswerToUserModel;

// A row of the signed-in user's answers: the greeting to the role, then who
// answered whom and what.
class MineAnswerCell : public AnswerTwoLabelCell {
public:
    static QString reuseIdentifier() { return QStringLiteral("MineAnswerCell"); }
    static std::shared_ptr<MineAnswerCell> create(
        UITableViewCellStyle style = UITableViewCellStyle::defaultStyle,
        const QString& reuseIdentifier = MineAnswerCell::reuseIdentifier());
    // A dequeued "MineAnswerCell", else a new one without selection highlight.
    static std::shared_ptr<MineAnswerCell> CellWithTableView(UITableView& tableView);

    const std::shared_ptr<UserAnswerToUserModel>& answer() const { return answer_; }
    void setAnswer(const std::shared_ptr<UserAnswerToUserModel>& answer);

protected:
    MineAnswerCell(UITableViewCellStyle style, const QString& reuseIdentifier);

private:
    std::shared_ptr<UserAnswerToUserModel> answer_;
};

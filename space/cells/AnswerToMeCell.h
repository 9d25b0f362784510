#pragma once

#include "platform/ui/UIImage.h"
#include "space/cells/AnswerTwoLabelCell.h"

class UITableView;
class UserAnswerToUserModel;

// A row of the answers to the signed-in user. A small marker picture points
// at what concerns the user: after the question for a main answer to the
// user's question, between the names and the text for a reply to the user's
// answer.
class AnswerToMeCell : public AnswerTwoLabelCell {
public:
    static QString reuseIdentifier() { return QStringLiteral("AnswerToMeQuestionCell"); }
    static std::shared_ptr<AnswerToMeCell> create(
        UITableViewCellStyle style = UITableViewCellStyle::defaultStyle,
        const QString& reuseIdentifier = AnswerToMeCell::reuseIdentifier());
    static std::shared_ptr<AnswerToMeCell> CellWithTableView(UITableView& tableView);

    const std::shared_ptr<UserAnswerToUserModel>& answer() const { return answer_; }
    void setAnswer(const std::shared_ptr<UserAnswerToUserModel>& answer);
    // "me_icon" at half its size, made once per row.
    const UIImage& icon();

protected:
    AnswerToMeCell(UITableViewCellStyle style, const QString& reuseIdentifier);

private:
    std::shared_ptr<UserAnswerToUserModel> answer_;
    UIImage icon_;
    bool iconMade_ = false;
};

/*
 * Builds and fills the rows that list the signed-in user's answers. CellWithTableView reuses a row
 * or makes a new one, and setAnswer writes the two labels of the AnswerTwoLabelCell base from an
 * answer record.
 */
#include "space/cells/MineAnswerCell.h"

#include "api/records/UserAnswerToUserModel.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"

std::shared_ptr<MineAnswerCell> MineAnswerCell::create(UITableViewCellStyle style,
                                                       const QString& reuseIdentifier) {
    return std::shared_ptr<MineAnswerCell>(new MineAnswerCell(style, reuseIdentifier));
}

MineAnswerCell::MineAnswerCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : AnswerTwoLabelCell(style, reuseIdentifier) {
    // Lays out the base's labels once at construction, so every row from create is ready to fill.
    layOutUI();
}

std::shared_ptr<MineAnswerCell> MineAnswerCell::CellWithTableView(UITableView& tableView) {
    if (auto cell = tableView.dequeueReusableCellAs<MineAnswerCell>(reuseIdentifier())) return cell;
    auto cell = create();
    cell->setSelectionStyle(UITableViewCellSelectionStyle::none);
    return cell;
}

void MineAnswerCell::setAnswer(const std::shared_ptr<UserAnswerToUserModel>& answer) {
    answer_ = answer;
    // A null record blanks both labels and skips the relayout.
    if (!answer) {
        titleLabel()->setText(QString());
        answerLabel()->setText(QString());
        return;
    }
    titleLabel()->setText(greeting(answer->title, answer->question));
    // E.g. userName "A", hfUserName "B" and answer "ok" give "A @ B：ok".
    answerLabel()->setText(
        QStringLiteral("%1 @ %2：%3").arg(answer->userName, answer->hfUserName, answer->answer));
    setNeedsLayout();
}

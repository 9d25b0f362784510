#include "shell/contracts/QuestionsSimpleRow.h"

#include "api/records/QuestionModel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"

QString QuestionsSimpleRow::nibName() {
    return QStringLiteral("QuestionsSimpleCell");
}
QString QuestionsSimpleRow::identifierWithReviewState() {
    return QStringLiteral("CellHasAudit");
}
QString QuestionsSimpleRow::identifierWithoutReviewState() {
    return QStringLiteral("CellNoAudit");
}

QString QuestionsSimpleRow::identifierWithQuestion(const QuestionModel& question) {
    return question.isUnderReview() || question.isRejected() ? identifierWithReviewState()
                                                             : identifierWithoutReviewState();
}

std::shared_ptr<UITableViewCell> QuestionsSimpleRow::makeRow(const QString& identifier) {
    std::shared_ptr<UITableViewCell> row;
    for (const auto& view : UINib::loadNibNamed(nibName())) {
        row = std::dynamic_pointer_cast<UITableViewCell>(view);
        if (row) break;
    }
    if (!row) return UITableViewCell::create(UITableViewCellStyle::defaultStyle, identifier);
    row->setReuseIdentifier(identifier);
    return row;
}

std::shared_ptr<UITableViewCell> QuestionsSimpleRow::rowWithTableView(UITableView& table,
                                                                      const QString& identifier) {
    auto row = table.dequeueReusableCell(identifier);
    if (!row) row = makeRow(identifier);
    row->setSelectionStyle(UITableViewCellSelectionStyle::none);
    row->setUserInteractionEnabled(true);
    return row;
}

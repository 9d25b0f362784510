/*
 * Makes and reuses the question rows that show review state. It picks the row layout from the
 * question and falls back to plain rows when the view resource is absent.
 */
#include "shell/contracts/QuestionsSimpleRow.h"

#include "api/records/QuestionModel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "widgets/NibRow.h"

QString QuestionsSimpleRow::nibName() {
    return QStringLiteral("QuestionsSimpleCell");
}
QString QuestionsSimpleRow::identifierWithReviewState() {
    return QStringLiteral("CellHasAudit");
}
QString QuestionsSimpleRow::identifierWithoutReviewState() {
    return QStringLiteral("CellNoAudit");
}

// A question under review or rejected takes the row with a review tip; any other state takes the
// row without one.
QString QuestionsSimpleRow::identifierWithQuestion(const QuestionModel& question) {
    return question.isUnderReview() || question.isRejected() ? identifierWithReviewState()
                                                             : identifierWithoutReviewState();
}

std::shared_ptr<UITableViewCell> QuestionsSimpleRow::makeRow(const QString& identifier) {
    return nib_row::firstRowOrPlain(nibName(), identifier);
}

// The table's free rows are tried first, so makeRow runs only when no row of that identifier is
// free.
std::shared_ptr<UITableViewCell> QuestionsSimpleRow::rowWithTableView(UITableView& table,
                                                                      const QString& identifier) {
    return nib_row::dequeueOrFirstRow(table, identifier, nibName());
}

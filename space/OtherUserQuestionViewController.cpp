/*
 * Shows the asked-questions list, passing flag 1 to the base, with plain question cells. Heights
 * are measured on one off-screen cell per reuse identifier, so a row is never measured on a cell
 * set up for another identifier. Tapping a row under review or rejected only shows a toast; any
 * other row opens its question through the base.
 */
#include "space/OtherUserQuestionViewController.h"

#include "api/records/QuestionModel.h"
#include "platform/ui/UITableView.h"
#include "space/cells/QuestionsSimpleCell.h"
#include "widgets/TipLabel.h"
#include "widgets/UIViewExtension.h"

std::shared_ptr<OtherUserQuestionViewController> OtherUserQuestionViewController::create() {
    return std::shared_ptr<OtherUserQuestionViewController>(new OtherUserQuestionViewController());
}

OtherUserQuestionViewController::OtherUserQuestionViewController() : OtherUserQuestionListBase(1) {}
OtherUserQuestionViewController::~OtherUserQuestionViewController() = default;

QString OtherUserQuestionViewController::underReviewText() {
    return QStringLiteral("他的问题正在审核中");
}
QString OtherUserQuestionViewController::rejectedText() {
    return QStringLiteral("他的问题未通过审核");
}

DelegateAnswer<CGFloat> OtherUserQuestionViewController::heightForRowAtIndexPath(UITableView& table,
                                                                                 const IndexPath& indexPath) {
    const auto question = questionAt(indexPath);
    if (!question) return 0.0;
    // The identifier depends on the question, so each kind keeps its own measuring cell. That cell
    // is made on first need and reused for later rows of the same kind.
    const QString identifier = QuestionsSimpleCell::IdentifierWithQuestion(*question);
    auto& cell = offscreenCells_[identifier];
    if (!cell) cell = QuestionsSimpleCell::create();
    cell->setQuestion(question);
    // The cell is fitted to the table's bounds, so the measured height follows the table width.
    return UIViewExtension::getFittingCompressedSizeWithBounds(*cell->contentView(), table.bounds()).height;
}

std::shared_ptr<UITableViewCell> OtherUserQuestionViewController::cellForRowAtIndexPath(
    UITableView& table, const IndexPath& indexPath) {
    const auto question = questionAt(indexPath);
    // A row index past the list still gets a cell. It uses the identifier for rows without a
    // review state and has no question set.
    if (!question)
        return QuestionsSimpleCell::cellWithTableView(table,
                                                      QuestionsSimpleRow::identifierWithoutReviewState());
    auto cell =
        QuestionsSimpleCell::cellWithTableView(table, QuestionsSimpleCell::IdentifierWithQuestion(*question));
    cell->setQuestion(question);
    return cell;
}

Implemented OtherUserQuestionViewController::didSelectRowAtIndexPath(UITableView&,
                                                                     const IndexPath& indexPath) {
    const auto question = questionAt(indexPath);
    // A tap on a row with no question is reported as handled and does nothing.
    if (!question) return Implemented::yes;
    // Review state is checked before rejection. Only a question that is neither under review nor
    // rejected opens.
    if (question->isUnderReview()) {
        TipLabel::showToastWithMessage(underReviewText(), 1.0, TipLabel::locationMiddle);
    } else if (question->isRejected()) {
        TipLabel::showToastWithMessage(rejectedText(), 1.0, TipLabel::locationMiddle);
    } else {
        openQuestion(question);
    }
    return Implemented::yes;
}

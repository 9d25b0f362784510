/*
 * Makes, reuses and fills question rows with role heads. It falls back to plain rows when the view
 * resource is absent.
 */
#include "shell/contracts/QuestionsListRow.h"

#include "api/records/QuestionModel.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "widgets/NibRow.h"

QString QuestionsListRow::nibName() {
    return QStringLiteral("QuestionsListCell");
}
QString QuestionsListRow::identifierWithHeaderIcon() {
    return QStringLiteral("CellWithHeaderIcon");
}
QString QuestionsListRow::identifierWithNoHeaderIcon() {
    return QStringLiteral("CellWithNoHeaderIcon");
}

// A question with no roles takes the row without icons. One or more roles take the row with role
// heads.
QString QuestionsListRow::IdentifierWithQuestion(const QuestionModel& question) {
    return question.roles().isEmpty() ? identifierWithNoHeaderIcon() : identifierWithHeaderIcon();
}

std::shared_ptr<UITableViewCell> QuestionsListRow::makeRow(const QString& identifier) {
    return nib_row::firstRowOrPlain(nibName(), identifier);
}

std::shared_ptr<UITableViewCell> QuestionsListRow::cellWithTableView(UITableView& table,
                                                                     const QString& identifier) {
    return nib_row::dequeueOrFirstRow(table, identifier, nibName());
}

void QuestionsListRow::setQuestion(UITableViewCell& row, const std::shared_ptr<QuestionModel>& question) {
    // A resource row fills itself. A plain row gets only the question's text, or an empty text for
    // a null question.
    if (auto* own = dynamic_cast<QuestionsListRow*>(&row)) {
        own->setQuestion(question);
        return;
    }
    row.textLabel()->setText(question ? question->question : QString());
}

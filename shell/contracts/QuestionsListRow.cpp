#include "shell/contracts/QuestionsListRow.h"

#include "api/records/QuestionModel.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"

QString QuestionsListRow::nibName() {
    return QStringLiteral("QuestionsListCell");
}
QString QuestionsListRow::identifierWithHeaderIcon() {
    return QStringLiteral("CellWithHeaderIcon");
}
QString QuestionsListRow::identifierWithNoHeaderIcon() {
    return QStringLiteral("CellWithNoHeaderIcon");
}

QString QuestionsListRow::IdentifierWithQuestion(const QuestionModel& question) {
    return question.roles().isEmpty() ? identifierWithNoHeaderIcon() : identifierWithHeaderIcon();
}

std::shared_ptr<UITableViewCell> QuestionsListRow::makeRow(const QString& identifier) {
    std::shared_ptr<UITableViewCell> row;
    for (const auto& view : UINib::loadNibNamed(nibName())) {
        row = std::dynamic_pointer_cast<UITableViewCell>(view);
        if (row) break;
    }
    if (!row) return UITableViewCell::create(UITableViewCellStyle::defaultStyle, identifier);
    row->setReuseIdentifier(identifier);
    return row;
}

std::shared_ptr<UITableViewCell> QuestionsListRow::cellWithTableView(UITableView& table,
                                                                     const QString& identifier) {
    auto row = table.dequeueReusableCell(identifier);
    if (!row) row = makeRow(identifier);
    row->setSelectionStyle(UITableViewCellSelectionStyle::none);
    row->setUserInteractionEnabled(true);
    return row;
}

void QuestionsListRow::setQuestion(UITableViewCell& row, const std::shared_ptr<QuestionModel>& question) {
    if (auto* own = dynamic_cast<QuestionsListRow*>(&row)) {
        own->setQuestion(question);
        return;
    }
    row.textLabel()->setText(question ? question->question : QString());
}

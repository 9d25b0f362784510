/*
 * Adds an achievement line to the state-line row. buildBottom() keeps the base's answered parts,
 * state line and row end, then puts the second line at the trailing margin, 4 under the strip like
 * the state line, so both lines share one band and the height stays 196. setQuestionModel() lets
 * the base fill everything, which clears the state line, and only then writes both lines.
 */
#include "feed/cells/NewQuestionHasStateAndAnswerConditionCell.h"

#include "api/records/QuestionModel.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"

std::shared_ptr<NewQuestionHasStateAndAnswerConditionCell>
NewQuestionHasStateAndAnswerConditionCell::create() {
    auto cell = std::shared_ptr<NewQuestionHasStateAndAnswerConditionCell>(
        new NewQuestionHasStateAndAnswerConditionCell());
    cell->buildViews();
    return cell;
}

NewQuestionHasStateAndAnswerConditionCell::NewQuestionHasStateAndAnswerConditionCell()
    : NewQuestionHasStateAndAnswerNoConditionCell(nibName()) {}
NewQuestionHasStateAndAnswerConditionCell::~NewQuestionHasStateAndAnswerConditionCell() = default;

QString NewQuestionHasStateAndAnswerConditionCell::nibName() {
    return QStringLiteral("NewQuestionHasStateAndAnswerConditionCell");
}

std::shared_ptr<NewQuestionHasStateAndAnswerConditionCell>
NewQuestionHasStateAndAnswerConditionCell::cellWithTableView(UITableView& table) {
    return table.dequeueReusableCellAs<NewQuestionHasStateAndAnswerConditionCell>(nibName());
}

// The state line's row, with the achievement line beside it on the strip.
void NewQuestionHasStateAndAnswerConditionCell::buildBottom() {
    NewQuestionHasStateAndAnswerNoConditionCell::buildBottom();
    // No row end of its own: this label is 4 under the strip and 14 high like the state line, so
    // the base's ending 8 under the state line already covers it.
    conditionLabel_ = addLineLabel(*headerContainerView(), 4, true);
}

void NewQuestionHasStateAndAnswerConditionCell::awakeFromNib() {
    NewQuestionHasStateAndAnswerNoConditionCell::awakeFromNib();
    // Quieter than the state line beside it.
    conditionLabel_->setFont(textfont::badge());
    conditionLabel_->setTextColor(palette::unreadBody());
}

void NewQuestionHasStateAndAnswerConditionCell::setQuestionModel(
    const std::shared_ptr<QuestionModel>& question) {
    // The base empties the state line, so this call must come before the line is set below; for a
    // null question the base stores it and this method stops too.
    NewQuestionHasStateAndAnswerNoConditionCell::setQuestionModel(question);
    if (!question) return;
    stateLabel()->setText(question->userState());
    conditionLabel_->setText(question->conditionState());
}

/*
 * Answered row whose buildBottom() adds the achievement line at the trailing margin, 4 under the
 * avatar strip, and ends the row 8 below it. With the picture at its own height, the row is 11 +
 * 85 + 10 + 64 + 4 + 14 + 8 = 196 high.
 */
#include "feed/cells/NewQuestionHasAnswerConditionCell.h"

#include "api/records/QuestionModel.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "widgets/Palette.h"

std::shared_ptr<NewQuestionHasAnswerConditionCell> NewQuestionHasAnswerConditionCell::create() {
    auto cell = std::shared_ptr<NewQuestionHasAnswerConditionCell>(new NewQuestionHasAnswerConditionCell());
    cell->buildViews();
    return cell;
}

NewQuestionHasAnswerConditionCell::NewQuestionHasAnswerConditionCell()
    : NewQuestionNoStateAndAnswerNoConditionCell(nibName()) {}
NewQuestionHasAnswerConditionCell::~NewQuestionHasAnswerConditionCell() = default;

QString NewQuestionHasAnswerConditionCell::nibName() {
    return QStringLiteral("NewQuestionHasAnswerConditionCell");
}

std::shared_ptr<NewQuestionHasAnswerConditionCell> NewQuestionHasAnswerConditionCell::cellWithTableView(
    UITableView& table) {
    return table.dequeueReusableCellAs<NewQuestionHasAnswerConditionCell>(nibName());
}

// The answered parts, then the line 4 under the strip; the row ends 8 under.
void NewQuestionHasAnswerConditionCell::buildBottom() {
    buildAnswerParts();
    conditionLabel_ = addLineLabel(*headerContainerView(), 4, true);
    endRowUnder(*conditionLabel_, 8);
}

void NewQuestionHasAnswerConditionCell::awakeFromNib() {
    NewQuestionNoStateAndAnswerNoConditionCell::awakeFromNib();
    // The answered row's styling comes first; then the achievement line takes the accent style.
    styleAccentLine(*conditionLabel_);
}

void NewQuestionHasAnswerConditionCell::setQuestionModel(const std::shared_ptr<QuestionModel>& question) {
    // Fills the row without calling the answered row's setQuestionModel(): the title is the bare
    // title with no greeting, and updateAttrbute() is not called, so read-state colours are not
    // applied here.
    questionModel_ = question;
    if (!question) return;
    titleLabel_->setText(question->title);
    fillCommon(*question);
    fillAnswers(*question);
    conditionLabel_->setText(question->conditionState());
}

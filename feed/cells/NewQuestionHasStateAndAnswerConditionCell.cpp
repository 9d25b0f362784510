#include "feed/cells/NewQuestionHasStateAndAnswerConditionCell.h"

#include "api/records/QuestionModel.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "widgets/Palette.h"

std::shared_ptr<NewQuestionHasStateAndAnswerConditionCell>
NewQuestionHasStateAndAnswerConditionCell::create() {
    auto cell = std::shared_ptr<NewQuestionHasStateAndAnswerConditionCell>(
        new NewQuestionHasStateAndAnswerConditionCell());
    cell->buildViews();
    return cell;
}

NewQuestionHasStateAndAnswerConditionCell::NewQuestionHasStateAndAnswerConditionCell()
    : NewQuestionNoStateAndAnswerNoConditionCell(nibName()) {}
NewQuestionHasStateAndAnswerConditionCell::~NewQuestionHasStateAndAnswerConditionCell() = default;

QString NewQuestionHasStateAndAnswerConditionCell::nibName() {
    return QStringLiteral("NewQuestionHasStateAndAnswerConditionCell");
}

std::shared_ptr<NewQuestionHasStateAndAnswerConditionCell>
NewQuestionHasStateAndAnswerConditionCell::cellWithTableView(UITableView& table) {
    return table.dequeueReusableCellAs<NewQuestionHasStateAndAnswerConditionCell>(nibName());
}

// The answered parts, then the lines 4 under the strip; the row ends 8 under.
void NewQuestionHasStateAndAnswerConditionCell::buildBottom() {
    buildAnswerParts();
    stateLabel_ = addLineLabel(*headerContainerView(), 4, false);
    conditionLabel_ = addLineLabel(*headerContainerView(), 4, true);
    endRowUnder(*stateLabel_, 8);
}

void NewQuestionHasStateAndAnswerConditionCell::awakeFromNib() {
    NewQuestionNoStateAndAnswerNoConditionCell::awakeFromNib();
    styleAccentLine(*stateLabel_);
    // Quieter than the state line beside it.
    conditionLabel_->setFont(UIFont::systemFontOfSize(10));
    conditionLabel_->setTextColor(palette::grey110());
}

void NewQuestionHasStateAndAnswerConditionCell::setQuestionModel(
    const std::shared_ptr<QuestionModel>& question) {
    questionModel_ = question;
    if (!question) return;
    titleLabel_->setText(question->title);
    fillCommon(*question);
    fillAnswers(*question);
    stateLabel_->setText(question->userState());
    conditionLabel_->setText(question->conditionState());
}

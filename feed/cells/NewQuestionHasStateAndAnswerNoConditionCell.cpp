/*
 * Answered row with a state line at the leading margin, 4 under the avatar strip; the row ends 8
 * under it, 196 high with the picture at 85. The constructor takes a reuse identifier, so the
 * achievement variant built on this row can pass its own name.
 */
#include "feed/cells/NewQuestionHasStateAndAnswerNoConditionCell.h"

#include "api/records/QuestionModel.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "widgets/Palette.h"

std::shared_ptr<NewQuestionHasStateAndAnswerNoConditionCell>
NewQuestionHasStateAndAnswerNoConditionCell::create() {
    auto cell = std::shared_ptr<NewQuestionHasStateAndAnswerNoConditionCell>(
        new NewQuestionHasStateAndAnswerNoConditionCell());
    cell->buildViews();
    return cell;
}

NewQuestionHasStateAndAnswerNoConditionCell::NewQuestionHasStateAndAnswerNoConditionCell(
    const QString& reuseIdentifier)
    : NewQuestionNoStateAndAnswerNoConditionCell(reuseIdentifier) {}
NewQuestionHasStateAndAnswerNoConditionCell::~NewQuestionHasStateAndAnswerNoConditionCell() = default;

QString NewQuestionHasStateAndAnswerNoConditionCell::nibName() {
    return QStringLiteral("NewQuestionHasStateAndAnswerNoConditionCell");
}

std::shared_ptr<NewQuestionHasStateAndAnswerNoConditionCell>
NewQuestionHasStateAndAnswerNoConditionCell::cellWithTableView(UITableView& table) {
    return table.dequeueReusableCellAs<NewQuestionHasStateAndAnswerNoConditionCell>(nibName());
}

// The answered parts, then the line 4 under the strip; the row ends 8 under.
void NewQuestionHasStateAndAnswerNoConditionCell::buildBottom() {
    buildAnswerParts();
    stateLabel_ = addLineLabel(*headerContainerView(), 4, false);
    endRowUnder(*stateLabel_, 8);
}

void NewQuestionHasStateAndAnswerNoConditionCell::awakeFromNib() {
    NewQuestionNoStateAndAnswerNoConditionCell::awakeFromNib();
    // The answered row's styling comes first; then the state line takes the accent style.
    styleAccentLine(*stateLabel_);
}

void NewQuestionHasStateAndAnswerNoConditionCell::setQuestionModel(
    const std::shared_ptr<QuestionModel>& question) {
    // Repeats the fill instead of calling the answered row's setQuestionModel(), so the title gets
    // no greeting and updateAttrbute() is not called.
    questionModel_ = question;
    if (!question) return;
    titleLabel_->setText(question->title);
    fillCommon(*question);
    fillAnswers(*question);
    // The line is emptied, not hidden: addLineLabel's fixed 14 keeps its space, so the height
    // matches the filled variant, and the empty text also clears what a reused row showed.
    stateLabel_->setText(QString());
}

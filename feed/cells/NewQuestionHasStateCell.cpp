#include "feed/cells/NewQuestionHasStateCell.h"

#include "api/records/QuestionModel.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "widgets/Palette.h"

std::shared_ptr<NewQuestionHasStateCell> NewQuestionHasStateCell::create() {
    auto cell = std::shared_ptr<NewQuestionHasStateCell>(new NewQuestionHasStateCell());
    cell->buildViews();
    return cell;
}

NewQuestionHasStateCell::NewQuestionHasStateCell() : NewQuestionCell(nibName()) {}
NewQuestionHasStateCell::~NewQuestionHasStateCell() = default;

QString NewQuestionHasStateCell::nibName() {
    return QStringLiteral("NewQuestionHasStateCell");
}

std::shared_ptr<NewQuestionHasStateCell> NewQuestionHasStateCell::cellWithTableView(UITableView& table) {
    return table.dequeueReusableCellAs<NewQuestionHasStateCell>(nibName());
}

// The rule 5 under the picture, the state line 10 under it; the row ends
// 10 under the line.
void NewQuestionHasStateCell::buildBottom() {
    sepLineView_ = UIView::create();
    contentView()->addSubview(sepLineView_);
    // Measured from the picture, not the rule, because the rule takes no height of its own.
    stateLabel_ = addLineLabel(*figureImageView_, 10, false);
    endRowUnder(*stateLabel_, 10);
}

void NewQuestionHasStateCell::awakeFromNib() {
    NewQuestionCell::awakeFromNib();
    hangRuleUnderPicture(*sepLineView_);
    styleAccentLine(*stateLabel_);
}

void NewQuestionHasStateCell::setQuestionModel(const std::shared_ptr<QuestionModel>& question) {
    questionModel_ = question;
    if (!question) return;
    titleLabel_->setText(question->title);
    fillCommon(*question);
    // The state line shows the question's userState(); the title is the bare title, with no
    // greeting or read-state colours.
    stateLabel_->setText(question->userState());
}

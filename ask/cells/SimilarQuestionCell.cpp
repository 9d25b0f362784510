/*
 * Shows a similar question as a table row: build creates a blue question label and a smaller muted
 * count label, setQuestion fills both from the model, and layoutSubviews stacks them by each
 * font's line height. The reuse identifier given to the base constructor is the same string
 * identifier() returns.
 */
#include "ask/cells/SimilarQuestionCell.h"

#include "api/records/QuestionModel.h"
#include "platform/foundation/Strings.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "widgets/Palette.h"

namespace {
constexpr CGFloat kSimilarTop = 10;
constexpr CGFloat kSimilarLeft = 20;
constexpr CGFloat kSimilarRight = 5;
constexpr CGFloat kSimilarGap = 10;
constexpr CGFloat kSimilarQuestionFont = 15;
constexpr CGFloat kSimilarCountFont = 10;
}  // namespace

std::shared_ptr<SimilarQuestionCell> SimilarQuestionCell::create() {
    std::shared_ptr<SimilarQuestionCell> cell(new SimilarQuestionCell());
    cell->build();
    return cell;
}

SimilarQuestionCell::SimilarQuestionCell()
    : UITableViewCell(UITableViewCellStyle::defaultStyle, identifier()) {}
SimilarQuestionCell::~SimilarQuestionCell() = default;

QString SimilarQuestionCell::identifier() {
    return QStringLiteral("SimilarQuestionCell");
}

void SimilarQuestionCell::build() {
    questionLabel_ = UILabel::create();
    questionLabel_->setFont(UIFont::systemFontOfSize(kSimilarQuestionFont));
    questionLabel_->setTextColor(palette::similarQuestionBlue());
    contentView()->addSubview(questionLabel_);
    countLabel_ = UILabel::create();
    countLabel_->setFont(UIFont::systemFontOfSize(kSimilarCountFont));
    countLabel_->setTextColor(palette::mutedText());
    contentView()->addSubview(countLabel_);
}

void SimilarQuestionCell::setQuestion(std::shared_ptr<QuestionModel> question) {
    question_ = std::move(question);
    // A null question clears both labels rather than leaving the previous row's text, which
    // matters when a table reuses the cell.
    questionLabel_->setText(question_ ? question_->question : QString());
    // The count line reads replies first, then roles, each converted to a 64-bit integer for the
    // format.
    countLabel_->setText(question_
                             ? Strings::format("%zd个回复 %zd个生命体", question_->replyNumber().toInt64(),
                                               question_->roleNum().toInt64())
                             : QString());
    setNeedsLayout();
}

void SimilarQuestionCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    const CGFloat questionHeight = questionLabel_->font().lineHeight();
    // Both labels start 20 points in and stop 5 points short of the right edge; in a 320-wide row
    // that gives 295 points, and a narrower row clamps the width to zero rather than going
    // negative.
    questionLabel_->setFrame(CGRect(kSimilarLeft, kSimilarTop,
                                    std::max<CGFloat>(0, b.size.width - kSimilarLeft - kSimilarRight),
                                    questionHeight));
    // The count label hangs 10 points below wherever the question label ends, so a larger question
    // font pushes it down.
    countLabel_->setFrame(CGRect(kSimilarLeft, questionLabel_->frame().maxY() + kSimilarGap,
                                 std::max<CGFloat>(0, b.size.width - kSimilarLeft - kSimilarRight),
                                 countLabel_->font().lineHeight()));
}

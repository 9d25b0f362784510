/*
 * Builds and sizes the two stacked labels of an answer row. layOutUI creates and styles both
 * labels, then calls updateConstraints, which pins them into the content view once. layoutSubviews
 * then feeds each label's laid-out width back to it as its wrap width.
 */
#include "space/cells/AnswerTwoLabelCell.h"

#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "widgets/TextStyles.h"

AnswerTwoLabelCell::AnswerTwoLabelCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {}

QString AnswerTwoLabelCell::greeting(const QString& title, const QString& question) {
    return QStringLiteral("Hi，%1,%2").arg(title, question);
}

void AnswerTwoLabelCell::layOutUI() {
    titleLabel_ = UILabel::create();
    textstyle::mutedCallout().apply(*titleLabel_);
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setLineBreakMode(NSLineBreakMode::byWordWrapping);
    contentView()->addSubview(titleLabel_);

    answerLabel_ = UILabel::create();
    answerLabel_->setNumberOfLines(0);
    textstyle::softTitle().apply(*answerLabel_);
    answerLabel_->setLineBreakMode(NSLineBreakMode::byWordWrapping);
    contentView()->addSubview(answerLabel_);
    // Called here so the constraints exist straight away. The flag in updateConstraints keeps
    // later calls from the layout system from adding them a second time.
    updateConstraints();
}

void AnswerTwoLabelCell::updateConstraints() {
    // If this runs before layOutUI has made the labels, nothing is pinned and the flag stays
    // false, so a later call can still install the constraints.
    if (!didSetupConstraints_ && titleLabel_) {
        didSetupConstraints_ = true;
        UIView* content = contentView();
        titleLabel_->makeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(content).offset(5);
            m.leading().equalTo(content->leadingAnchor()).offset(5);
            m.trailing().equalTo(content->trailingAnchor()).offset(-5);
        });
        answerLabel_->makeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(titleLabel_->bottomAnchor()).offset(5);
            m.leading().equalTo(content->leadingAnchor()).offset(5);
            m.trailing().equalTo(content->trailingAnchor()).offset(-5);
            // Pinning the bottom closes the chain, so the content view's height is 5 + title
            // height + 5 + answer height + 5.
            m.bottom().equalTo(content).offset(-5);
        });
    }
    UITableViewCell::updateConstraints();
}

void AnswerTwoLabelCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    contentView()->layoutIfNeeded();
    // Wrap at the real width, so a measuring row gives the final height.
    titleLabel_->setPreferredMaxLayoutWidth(titleLabel_->frame().size.width);
    answerLabel_->setPreferredMaxLayoutWidth(answerLabel_->frame().size.width);
    UITableViewCell::layoutSubviews();
}

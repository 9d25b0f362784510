/*
 * Base for the text section headers. The constructor builds the grey title and a multi-line,
 * top-aligned text label in the content view. makeTextConstraints places both for a subclass's
 * first updateConstraints. layoutSubviews keeps the text's wrap width in step with the label's
 * laid-out width. Subclasses still pin the content's bottom themselves.
 */
#include "roles/earlier/views/SectionTextHeaderView.h"

#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "widgets/ExtensionUILabel.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"

SectionTextHeaderView::SectionTextHeaderView(const QString& reuseIdentifier, const QString& title,
                                             const UIColor& textColour)
    : UITableViewHeaderFooterView(reuseIdentifier) {
    UIView* content = contentView();
    content->setBackgroundColor(palette::background());
    descTitleLabel_ = UILabel::create();
    textstyle::softBody().apply(*descTitleLabel_);
    descTitleLabel_->setText(title);
    content->addSubview(descTitleLabel_);
    textLabel_ = ExtensionUILabel::create();
    textLabel_->setVerticalAlignment(ExtensionUILabel::alignTop);
    textLabel_->setNumberOfLines(0);
    textLabel_->setTextColor(textColour);
    textLabel_->setFont(textfont::body());
    content->addSubview(textLabel_);
}

SectionTextHeaderView::~SectionTextHeaderView() = default;

void SectionTextHeaderView::makeTextConstraints() {
    UIView* content = contentView();
    content->makeConstraints([&](ConstraintMaker& m) { m.top().leading().trailing().equalTo(this); });
    descTitleLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(content).offset(20);
        m.leading().equalTo(content).offset(5);
        m.width().equalTo(40);
    });
    textLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(descTitleLabel_->topAnchor());
        m.leading().equalTo(descTitleLabel_->trailingAnchor());
        m.trailing().equalTo(content).offset(-5);
    });
}

void SectionTextHeaderView::layoutSubviews() {
    UITableViewHeaderFooterView::layoutSubviews();
    contentView()->layoutIfNeeded();
    // Example: a label 300 pt wide wraps at 260; a label narrower than 40 pt gives 0.
    const CGFloat wrap = std::max<CGFloat>(0, textLabel_->frame().width() - 40);
    // Returning when the width is unchanged means the second layout pass below runs only when the
    // wrap width changes, so layout cannot loop.
    if (wrap == textLabel_->preferredMaxLayoutWidth()) return;
    textLabel_->setPreferredMaxLayoutWidth(wrap);
    UITableViewHeaderFooterView::layoutSubviews();
    contentView()->layoutIfNeeded();
}

/*
 * Builds the introduction section header on the shared text layout. The base constructor makes the
 * title and the wrapped text label. initWithReuseIdentifier then adds the placeholder text and an
 * empty scroll view. The first updateConstraints pins them and ends the content 20 pt below the
 * text. setDescriPtion puts the role's text in the label and runs the pending constraint update at
 * once, before layout is requested.
 */
#include "roles/earlier/views/DescriptionHeaderView.h"

#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITableView.h"
#include "widgets/ExtensionUILabel.h"
#include "widgets/Palette.h"

DescriptionHeaderView::DescriptionHeaderView(const QString& reuseIdentifier)
    : SectionTextHeaderView(reuseIdentifier, QStringLiteral("简介"), palette::darkInk()) {}
DescriptionHeaderView::~DescriptionHeaderView() = default;

std::shared_ptr<DescriptionHeaderView> DescriptionHeaderView::initWithReuseIdentifier(
    const QString& reuseIdentifier) {
    std::shared_ptr<DescriptionHeaderView> header(new DescriptionHeaderView(reuseIdentifier));
    header->layoutUI();
    return header;
}

std::shared_ptr<DescriptionHeaderView> DescriptionHeaderView::headerViewWithTableView(UITableView& table) {
    if (auto header = std::dynamic_pointer_cast<DescriptionHeaderView>(
            table.dequeueReusableHeaderFooterView(reuseIdentifierText())))
        return header;
    return initWithReuseIdentifier(reuseIdentifierText());
}

void DescriptionHeaderView::layoutUI() {
    textLabel_->setText(QStringLiteral("完善中"));
    descScrollView_ = UIScrollView::create();
    contentView()->addSubview(descScrollView_);
    setNeedsUpdateConstraints();
}

void DescriptionHeaderView::updateConstraints() {
    // The flag keeps makeConstraints from adding a second set of constraints when the table hands
    // this header out again.
    if (!didSetupConstraints_) {
        didSetupConstraints_ = true;
        makeTextConstraints();
        contentView()->makeConstraints(
            [&](ConstraintMaker& m) { m.bottom().equalTo(textLabel_->bottomAnchor()).offset(20); });
    }
    SectionTextHeaderView::updateConstraints();
}

void DescriptionHeaderView::setDescriPtion(const QString& text) {
    descriPtion_ = text;
    textLabel_->setText(text);
    setNeedsUpdateConstraints();
    updateConstraintsIfNeeded();
    setNeedsLayout();
}

/*
 * Shows a role's category as a section header. It has a fixed title and text from the shared
 * SectionTextHeaderView base, a separator line along the bottom, and a toggle button. Headers come
 * from the table's reuse queue or are built through initWithReuseIdentifier, which runs layoutUI
 * after construction. Constraints are added once, on the first updateConstraints pass, so a caller
 * must trigger that pass before measuring. setCategory changes the text, and moreButtonClick flips
 * the expanded state and reports it through expandBlock.
 */
#include "roles/earlier/views/CategoryHeaderView.h"

#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UITableView.h"
#include "widgets/ExtensionUILabel.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"

CategoryHeaderView::CategoryHeaderView(const QString& reuseIdentifier)
    : SectionTextHeaderView(reuseIdentifier, QStringLiteral("类别"), palette::text()) {}
CategoryHeaderView::~CategoryHeaderView() = default;

std::shared_ptr<CategoryHeaderView> CategoryHeaderView::initWithReuseIdentifier(
    const QString& reuseIdentifier) {
    std::shared_ptr<CategoryHeaderView> header(new CategoryHeaderView(reuseIdentifier));
    // layoutUI runs only once the shared_ptr owns the header, because it calls shared_from_this to
    // make the header the button's target.
    header->layoutUI();
    return header;
}

std::shared_ptr<CategoryHeaderView> CategoryHeaderView::headerViewWithTableView(UITableView& table) {
    // A queued view that is missing or of another type casts to null, and a new header is built.
    if (auto header = std::dynamic_pointer_cast<CategoryHeaderView>(
            table.dequeueReusableHeaderFooterView(reuseIdentifierText())))
        return header;
    return initWithReuseIdentifier(reuseIdentifierText());
}

void CategoryHeaderView::layoutUI() {
    sepView_ = UIView::create();
    sepView_->setBackgroundColor(palette::groupHeader());
    sepView_->layer()->setBorderColor(palette::cardBorder());
    sepView_->layer()->setBorderWidth(0.26);
    contentView()->addSubview(sepView_);

    moreButton_ = UIButton::create();
    moreButton_->titleLabel()->setFont(textfont::body());
    moreButton_->setTitleColor(palette::tint(), UIControlState::normal);
    moreButton_->setTitle(QStringLiteral("●●●"), UIControlState::normal);
    moreButton_->setTitle(QStringLiteral("收起"), UIControlState::selected);
    moreButton_->addTarget(std::static_pointer_cast<CategoryHeaderView>(shared_from_this()),
                           &CategoryHeaderView::moreButtonClick,
                           UIControlEvents(UIControlEvent::touchUpInside));
    setNeedsUpdateConstraints();
}

void CategoryHeaderView::updateConstraints() {
    // The flag keeps the constraints from being added twice, since updateConstraints runs again
    // after each setNeedsUpdateConstraints.
    if (!didSetupConstraints_) {
        didSetupConstraints_ = true;
        makeTextConstraints();
        UIView* content = contentView();
        sepView_->makeConstraints([&](ConstraintMaker& m) {
            m.height().equalTo(kSepHeight);
            // Reaching one point past each side hides the separator's side borders, so only its
            // top and bottom borders show.
            m.leading().equalTo(content).offset(-1);
            m.trailing().equalTo(content).offset(1);
            m.bottom().equalTo(content);
        });
        textLabel_->makeConstraints(
            [&](ConstraintMaker& m) { m.bottom().equalTo(sepView_->topAnchor()).offset(-20); });
    }
    SectionTextHeaderView::updateConstraints();
}

void CategoryHeaderView::setCategory(const QString& category) {
    category_ = category;
    textLabel_->setText(category);
    setNeedsUpdateConstraints();
    setNeedsLayout();
}

void CategoryHeaderView::moreButtonClick() {
    // The selected state picks the second title, so the button's text follows the toggle, and
    // expand_ mirrors that state.
    moreButton_->setSelected(!moreButton_->isSelected());
    expand_ = moreButton_->isSelected();
    if (expandBlock) expandBlock(expand_);
    setNeedsUpdateConstraints();
}

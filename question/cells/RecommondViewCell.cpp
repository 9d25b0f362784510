/*
 * Builds a card with a coloured top line, a heading label and a container of tappable item views,
 * sized to fit every item. setRecommend replaces the items and chains them top to bottom;
 * measureItems then sets the container's height to the sum of their fitted heights at the drawn
 * width, and layoutSubviews repeats that when the row's width changes. A tap marks the item's
 * content read and passes its index to selectedBlock, while hitTest lets touches reach only the
 * items.
 */
#include "question/cells/RecommondViewCell.h"

#include "platform/layout/ConstraintMaker.h"
#include "platform/layout/LayoutConstraint.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "question/RecommondViewModel.h"
#include "question/views/RecommondViewContentView.h"
#include "shell/stores/HomeCacheTool.h"
#include "widgets/Palette.h"
#include "widgets/TextStyles.h"

namespace {
// Both insets count twice across the row, so 2 × (10 + 10) = 40 points of the row's width never
// reach the items.
constexpr CGFloat kRecommondCardInset = 10;   // the card inside the row
constexpr CGFloat kRecommondItemsInset = 10;  // the items inside the card
}  // namespace

// A dequeued cell is reused only when it is of this class; otherwise, including when nothing is
// queued, a new one is made under the same identifier.
std::shared_ptr<RecommondViewCell> RecommondViewCell::cellWithTableView(UITableView& tableView,
                                                                        const QString& identifier) {
    if (auto cell = std::dynamic_pointer_cast<RecommondViewCell>(tableView.dequeueReusableCell(identifier)))
        return cell;
    return create(UITableViewCellStyle::defaultStyle, identifier);
}

// The views are added by build() once a shared pointer owns the cell; the constructor alone leaves
// the cell without subviews.
std::shared_ptr<RecommondViewCell> RecommondViewCell::create(UITableViewCellStyle style,
                                                             const QString& reuseIdentifier) {
    auto cell = std::shared_ptr<RecommondViewCell>(new RecommondViewCell(style, reuseIdentifier));
    cell->build();
    return cell;
}

RecommondViewCell::RecommondViewCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {}
RecommondViewCell::~RecommondViewCell() = default;

void RecommondViewCell::build() {
    setSelectionStyle(UITableViewCellSelectionStyle::none);
    setUserInteractionEnabled(true);
    // Made without a superview: the row shows the table behind the card.
    setBackgroundColor(superview() ? superview()->backgroundColor() : palette::clear());
    UIView* content = contentView();
    content->setBackgroundColor(palette::background());
    content->layer()->setBorderWidth(0.5);
    content->layer()->setBorderColor(palette::cardBorder());

    topLineView_ = UIView::create();
    topLineView_->setBackgroundColor(palette::accent());
    content->addSubview(topLineView_);

    tipLabel_ = UILabel::create();
    textstyle::accentBody().apply(*tipLabel_);
    content->addSubview(tipLabel_);

    containerView_ = UIView::create();
    content->addSubview(containerView_);

    const UIView* cell = this;
    const UIView* box = content;
    const UIView* line = topLineView_.get();
    const UIView* tip = tipLabel_.get();
    const UIView* container = containerView_.get();
    topLineView_->makeConstraints([box](ConstraintMaker& m) {
        m.top().left().right().equalTo(box);
        m.height().equalTo(2);
    });
    tipLabel_->makeConstraints([box, line](ConstraintMaker& m) {
        m.top().equalTo(line->bottomAnchor());
        m.left().right().equalTo(box).inset(kRecommondItemsInset);
        m.height().equalTo(20);
    });
    // Captured by reference so containerHeight_ keeps the height constraint; its starting 10 is
    // replaced by measureItems.
    containerView_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(tip->bottomAnchor());
        m.left().right().equalTo(box).inset(kRecommondItemsInset);
        containerHeight_ = m.height().equalTo(10).constraint();
    });
    // The card's bottom follows the container's, so the card is 2 + 20 + the container tall: items
    // 60 and 80 tall give 162, and the row 182.
    content->makeConstraints([cell, container](ConstraintMaker& m) {
        m.top().equalTo(cell).offset(kRecommondCardInset);
        m.left().right().equalTo(cell).inset(kRecommondCardInset);
        m.bottom().equalTo(container->bottomAnchor());
    });
    didSetupConstraints_ = true;
}

// Example: a row 375 wide gives items 335, while a row of 40 or less, such as 0 before the table
// sizes it, falls back to the screen's width; the result is never negative.
CGFloat RecommondViewCell::itemWidth() const {
    CGFloat width = bounds().size.width;
    // A cell not yet given its row's width measures at the screen's.
    if (width <= 2 * (kRecommondCardInset + kRecommondItemsInset))
        width = UIScreen::mainScreen().bounds().size.width;
    return std::max<CGFloat>(0, width - 2 * (kRecommondCardInset + kRecommondItemsInset));
}

void RecommondViewCell::setRecommend(const QList<std::shared_ptr<RecommondViewModel>>& recommend) {
    recommend_ = recommend;
    // Old items are removed first, so an empty list leaves none and measureItems sets the
    // container's height to 0.
    const auto old = containerView_->subviews();
    for (const auto& view : old) view->removeFromSuperview();

    // Each tap target holds the cell through this shared pointer, so this needs the cell owned by
    // one, as create() makes it.
    auto self = std::static_pointer_cast<RecommondViewCell>(shared_from_this());
    const UIView* container = containerView_.get();
    const UIView* previous = nullptr;
    for (qsizetype i = 0; i < recommend_.size(); ++i) {
        auto item = RecommondViewContentView::create();
        item->setIndex(i);
        auto tap = UITapGestureRecognizer::create();
        tap->addTarget(self, &RecommondViewCell::contentViewTap);
        item->addGestureRecognizer(tap);
        containerView_->addSubview(item);
        item->setRecommondViewModel(recommend_.at(i));
        // Each item is tied only to the one above; none is tied to the container's bottom, whose
        // height comes from measureItems instead.
        item->makeConstraints([container, previous](ConstraintMaker& m) {
            if (previous)
                m.top().equalTo(previous->bottomAnchor());
            else
                m.top().equalTo(container);
            m.left().right().equalTo(container);
        });
        previous = item.get();
    }
    measuredWidth_ = -1;
    measureItems();
}

void RecommondViewCell::measureItems() {
    const CGFloat width = itemWidth();
    CGFloat sum = 0;
    for (const auto& item : itemViews()) {
        // Measured at the width the item is drawn at, so long texts wrap as shown.
        CGRect f = item->frame();
        f.size.width = width;
        item->setFrame(f);
        item->detailLabel()->setPreferredMaxLayoutWidth(width);
        item->layoutIfNeeded();
        // The fitted heights add up: items 60 and 80 tall give the container 140.
        sum += item->fittingSizeAtWidth(width).height;
    }
    containerHeight_->setConstant(sum);
    measuredWidth_ = width;
    setNeedsLayout();
}

std::vector<std::shared_ptr<RecommondViewContentView>> RecommondViewCell::itemViews() const {
    std::vector<std::shared_ptr<RecommondViewContentView>> items;
    // Only the container's subviews of the item class are kept, in the order they were added.
    for (const auto& view : containerView_->subviews()) {
        if (auto item = std::dynamic_pointer_cast<RecommondViewContentView>(view)) items.push_back(item);
    }
    return items;
}

void RecommondViewCell::layoutSubviews() {
    // A row given another width than the items were measured at measures again.
    if (!recommend_.isEmpty() && itemWidth() != measuredWidth_) measureItems();
    UITableViewCell::layoutSubviews();
}

void RecommondViewCell::contentViewTap(UITapGestureRecognizer& tap) {
    auto* item = dynamic_cast<RecommondViewContentView*>(tap.view());
    if (!item) return;
    // keep is held to the end of the call, across the host's block, which may reload this row.
    auto keep = sharedView();
    const auto& model = item->recommondViewModel();
    // Marked before the block runs, so a host that reloads the row draws the item in the read
    // colour.
    if (model && !model->contentId.isEmpty()) HomeCacheTool::setReadWithId(model->contentId);
    // The index given in setRecommend, counting from 0.
    if (selectedBlock) selectedBlock(item->index());
}

std::shared_ptr<UIView> RecommondViewCell::hitTest(CGPoint point, UIEvent* event) {
    auto hit = UITableViewCell::hitTest(point, event);
    // Only the items take touches: the heading, the card and the row never do,
    // so the table never selects this row.
    if (!hit || hit.get() == containerView_.get() || !hit->isDescendantOfView(containerView_.get()))
        return nullptr;
    return hit;
}

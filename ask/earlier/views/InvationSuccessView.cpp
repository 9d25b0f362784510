/*
 * Builds the popup that confirms an invitation: a row of up to three round user heads above a
 * bottom panel that holds a ribbon picture and the message. create constructs the view and then
 * runs loadView, which makes the whole subview tree, so the setters can reach the label and heads.
 * setImageUrls decides how many heads show and starts their pictures loading. layoutSubviews then
 * sizes an inner container to exactly the shown heads and centres it in the space above the panel.
 */
#include "ask/earlier/views/InvationSuccessView.h"

#include "platform/kits/ImageLoader.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"

#include <algorithm>

namespace {
// The ribbon sticks out 5 past the left edge and 10 past the right. For a width of 375 it is 390
// wide and starts at x = -5.
constexpr CGFloat kPopupRibbonLead = 5;
constexpr CGFloat kPopupRibbonTrail = 10;
constexpr CGFloat kPopupRibbonHeight = 50;
constexpr CGFloat kPopupTipTop = 5;
constexpr CGFloat kPopupTipWidth = 150;
constexpr CGFloat kPopupTipHeight = 25;
}  // namespace

// The setters dereference subviews that only loadView makes, so a view must come from here and not
// from the constructor alone.
std::shared_ptr<InvationSuccessView> InvationSuccessView::create(const CGRect& frame) {
    auto view = std::shared_ptr<InvationSuccessView>(new InvationSuccessView(frame));
    view->loadView();
    return view;
}

// Starts at a zero frame; everything is placed once the host gives the view real bounds.
std::shared_ptr<InvationSuccessView> InvationSuccessView::createWithCoder() {
    return create(CGRect());
}

InvationSuccessView::InvationSuccessView(const CGRect& frame) : UIView(frame) {}

void InvationSuccessView::loadView() {
    containerView_ = UIView::create();
    addSubview(containerView_);
    innerContainerView_ = UIView::create();
    containerView_->addSubview(innerContainerView_);
    for (auto& head : heads_) {
        head = UIImageView::create();
        // A corner radius of half the 60 side turns each square head into a circle, and clipping
        // cuts the picture to that circle.
        head->layer()->setCornerRadius(kHeadSide / 2);
        head->setClipsToBounds(true);
        // Stays hidden until setImageUrls says how many heads are in use.
        head->setHidden(true);
        innerContainerView_->addSubview(head);
    }
    bottomView_ = UIView::create();
    addSubview(bottomView_);
    ribbon_ = UIImageView::create();
    ribbon_->setImage(
        PictureOrPlaceholder::named(QStringLiteral("invation_success"), CGSize(300, kPopupRibbonHeight)));
    bottomView_->addSubview(ribbon_);
    tipLabel_ = UILabel::create();
    tipLabel_->setTextColor(palette::background());
    tipLabel_->setTextAlignment(NSTextAlignment::center);
    tipLabel_->setFont(textfont::title());
    bottomView_->addSubview(tipLabel_);
}

void InvationSuccessView::setTipMessage(const QString& message) {
    tipMessage_ = message;
    tipLabel_->setText(message);
}

void InvationSuccessView::setImageUrls(const QStringList& urls) {
    imageUrls_ = urls;
    // Clamped to the head count: five URLs show 3 heads and an empty list shows 0.
    shownHeads_ = int(std::min<qsizetype>(urls.size(), kMaxHeads));
    const UIImage placeholder =
        PictureOrPlaceholder::named(QStringLiteral("ic_answer_photo_default"), CGSize(kHeadSide, kHeadSide));
    auto loader = ImageLoader::shared();
    for (int i = 0; i < kMaxHeads; ++i) {
        // Heads past the count are hidden again, so a shorter list hides heads that an earlier
        // call had shown.
        heads_[i]->setHidden(i >= shownHeads_);
        if (i >= shownHeads_) continue;
        // With no shared loader the URL is ignored and only the placeholder is shown.
        if (loader)
            loader->load(heads_[i], urls.at(i), placeholder);
        else
            heads_[i]->setImage(placeholder);
    }
    // Laid out at once because the inner container's width depends on shownHeads_.
    setNeedsLayout();
    layoutIfNeeded();
}

void InvationSuccessView::layoutSubviews() {
    UIView::layoutSubviews();
    const CGRect b = bounds();
    // The panel is pinned to the bottom edge; at a height of 500 it spans y 430 to 500.
    bottomView_->setFrame(CGRect(0, b.size.height - kPanelHeight, b.size.width, kPanelHeight));
    ribbon_->setFrame(CGRect(-kPopupRibbonLead, 0, b.size.width + kPopupRibbonLead + kPopupRibbonTrail,
                             kPopupRibbonHeight));
    // The label is 150 wide and centred, 5 below the top of the panel, so it sits on the ribbon.
    tipLabel_->setFrame(
        CGRect((b.size.width - kPopupTipWidth) / 2, kPopupTipTop, kPopupTipWidth, kPopupTipHeight));
    containerView_->setFrame(CGRect(0, 0, b.size.width, bottomView_->frame().minY()));
    // One row: 20 before the first head, 20 between, 20 after the last.
    const CGFloat innerWidth = kHeadGap + shownHeads_ * (kHeadSide + kHeadGap);
    const CGRect c = containerView_->bounds();
    // With two heads, innerWidth is 20 + 2 × 80 = 180, so in a 375-wide container the row starts
    // at x = 97.5. It is also centred vertically on the 60-high row.
    innerContainerView_->setFrame(
        CGRect((c.size.width - innerWidth) / 2, (c.size.height - kHeadSide) / 2, innerWidth, kHeadSide));
    // All three heads are framed at x = 20, 100 and 180; heads past the count fall outside the
    // inner width but are hidden anyway.
    for (int i = 0; i < kMaxHeads; ++i)
        heads_[i]->setFrame(CGRect(kHeadGap + i * (kHeadSide + kHeadGap), 0, kHeadSide, kHeadSide));
}

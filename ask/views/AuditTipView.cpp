/*
 * Shows a hint over the review screen: a still hint picture with a looping animation of a swiping
 * finger below it. create only makes the two empty image views. awakeFromNib fills them and starts
 * the animation, so a view that is never awoken shows nothing. auditTipView gets the view from the
 * resource through nib_row::loadOrMake and falls back to create, while makeNibViews supplies one
 * in-code view as the resource's content. layoutSubviews centres both pictures horizontally.
 */
#include "ask/views/AuditTipView.h"

#include "platform/ui/UIImageView.h"
#include "platform/ui/UINib.h"
#include "widgets/NibRow.h"
#include "widgets/PictureOrPlaceholder.h"

namespace {
constexpr CGFloat kTipWidth = 300;
constexpr CGFloat kTipHeight = 200;
constexpr CGFloat kHandSide = 80;
}  // namespace

std::shared_ptr<AuditTipView> AuditTipView::create() {
    auto view = std::shared_ptr<AuditTipView>(new AuditTipView());
    view->build();
    return view;
}

AuditTipView::AuditTipView() = default;
AuditTipView::~AuditTipView() = default;

// A single freshly built view serves as the list of top-level views.
std::vector<std::shared_ptr<UIView>> AuditTipView::makeNibViews() {
    return {create()};
}

std::shared_ptr<AuditTipView> AuditTipView::auditTipView() {
    auto tip = nib_row::loadOrMake<AuditTipView>(nibName(), [] { return create(); });
    return tip;
}

// The frames play in this order; six of them over 0.7 seconds is about 0.117 seconds per frame.
QStringList AuditTipView::animationImageNames() {
    return {QStringLiteral("left_slide_1_1"), QStringLiteral("left_slide_2_1"),
            QStringLiteral("left_slide_3_1"), QStringLiteral("left_slide_1_0"),
            QStringLiteral("left_slide_2_0"), QStringLiteral("left_slide_3_0")};
}

void AuditTipView::build() {
    tipImageView_ = UIImageView::create();
    addSubview(tipImageView_);
    animationView_ = UIImageView::create();
    addSubview(animationView_);
}

void AuditTipView::awakeFromNib() {
    UIView::awakeFromNib();
    tipImageView_->setImage(
        PictureOrPlaceholder::named(QStringLiteral("audit_tip"), CGSize(kTipWidth, kTipHeight)));
    std::vector<UIImage> frames;
    // Every frame is asked for at the finger's 80-point side, so all frames share one size.
    for (const QString& name : animationImageNames())
        frames.push_back(PictureOrPlaceholder::named(name, CGSize(kHandSide, kHandSide)));
    animationView_->setAnimationImages(std::move(frames));
    animationView_->setAnimationDuration(kAnimationSeconds);
    animationView_->setAnimationRepeatCount(0);  // without end
    // Starts here, so the finger only moves once the view has been awoken.
    animationView_->startAnimating();
}

void AuditTipView::layoutSubviews() {
    UIView::layoutSubviews();
    const CGRect b = bounds();
    // The hint starts 28% of the way down. For a height of 667 that is y 186.76, and the finger
    // then sits at 186.76 + 200 + 20 = 406.76.
    const CGFloat top = b.height() * 0.28;
    tipImageView_->setFrame(CGRect(b.midX() - kTipWidth / 2, top, kTipWidth, kTipHeight));
    animationView_->setFrame(CGRect(b.midX() - kHandSide / 2, top + kTipHeight + 20, kHandSide, kHandSide));
}

#include "honor/views/OtherHonorHeaderView.h"

#include "platform/ui/CALayer.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "widgets/NibRow.h"
#include "widgets/Palette.h"
#include "widgets/TextStyles.h"

std::shared_ptr<OtherHonorHeaderView> OtherHonorHeaderView::create() {
    auto view = std::shared_ptr<OtherHonorHeaderView>(new OtherHonorHeaderView());
    view->buildViews();
    auto disc = UIImageView::create(CGRect(0, 0, kDiscSide, kDiscSide));
    disc->setBackgroundColor(palette::accent());
    disc->layer()->setCornerRadius(kDiscSide / 2);
    disc->setClipsToBounds(true);
    view->addSubview(disc);
    view->andImageView_ = disc;
    return view;
}

OtherHonorHeaderView::OtherHonorHeaderView() = default;
OtherHonorHeaderView::~OtherHonorHeaderView() = default;

QString OtherHonorHeaderView::nibName() {
    return QStringLiteral("OtherHonorHeaderView");
}

void OtherHonorHeaderView::registerNib() {
    nib_row::registerCreated<OtherHonorHeaderView>(nibName());
}

void OtherHonorHeaderView::awakeFromNib() {
    OtherUserIntimacyHeaderView::awakeFromNib();
    auto disc = andImageView_.lock();
    if (!disc || andLabel_) return;
    andLabel_ = UILabel::create(disc->bounds());
    textstyle::inverse20().apply(*andLabel_);
    andLabel_->setTextAlignment(NSTextAlignment::center);
    andLabel_->setText(QStringLiteral("の"));
    andLabel_->setAutoresizingMask(UIViewAutoresizing::flexibleWidth | UIViewAutoresizing::flexibleHeight);
    disc->addSubview(andLabel_);
}

void OtherHonorHeaderView::layoutAfterName(const CGRect& nameFrame) {
    auto disc = andImageView_.lock();
    if (!disc) return;
    const CGFloat midY = bounds().height() / 2;
    disc->setFrame(CGRect(nameFrame.maxX() + kGap, midY - kDiscSide / 2, kDiscSide, kDiscSide));
}

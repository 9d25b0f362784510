/*
 * Builds a header view holding one styled label, made in code by create. registerNib registers it
 * under nibName, so each load yields a fresh 375×60 instance. layoutSubviews re-centres the label
 * for whatever bounds the collection gives.
 */
#include "social/views/ShareToFriendHeaderView.h"

#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "widgets/TextStyles.h"

std::shared_ptr<ShareToFriendHeaderView> ShareToFriendHeaderView::create(const CGRect& frame) {
    auto view = std::shared_ptr<ShareToFriendHeaderView>(new ShareToFriendHeaderView(frame));
    view->titleLabel_ = UILabel::create();
    textstyle::inkCallout().apply(*view->titleLabel_);
    view->addSubview(view->titleLabel_);
    return view;
}

ShareToFriendHeaderView::ShareToFriendHeaderView(const CGRect& frame) : UICollectionReusableView(frame) {}

QString ShareToFriendHeaderView::nibName() {
    return QStringLiteral("ShareToFriendHeaderView");
}

void ShareToFriendHeaderView::registerNib() {
    UINib::registerNib(nibName(),
                       [] { return std::vector<std::shared_ptr<UIView>>{create(CGRect(0, 0, 375, 60))}; });
}

void ShareToFriendHeaderView::layoutSubviews() {
    UICollectionReusableView::layoutSubviews();
    // For bounds 375×60 the label frame is (20, 20, 335, 20): 20 in from each side and vertically
    // centred.
    titleLabel_->setFrame(CGRect(20, (bounds().size.height - 20) / 2, bounds().size.width - 40, 20));
}

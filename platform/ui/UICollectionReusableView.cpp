/*
 * Places a reusable view from layout attributes by setting its bounds size and centre, then its
 * transform, alpha and hidden flag.
 */
#include "platform/ui/UICollectionReusableView.h"

std::shared_ptr<UICollectionReusableView> UICollectionReusableView::create(const CGRect& frame) {
    return std::shared_ptr<UICollectionReusableView>(new UICollectionReusableView(frame));
}

UICollectionReusableView::UICollectionReusableView(const CGRect& frame) : UIView(frame) {}

void UICollectionReusableView::applyLayoutAttributes(const UICollectionViewLayoutAttributes& a) {
    const CGRect f = a.frame.standardized();
    // The transform is reset first so that the bounds and centre are set untransformed.
    // standardized() turns negative sizes into positive ones.
    setTransform(CGAffineTransform::identity());
    setBounds(CGRect(bounds().origin, f.size));
    setCenter(CGPoint(f.midX(), f.midY()));
    setTransform(a.transform);
    setAlpha(a.alpha);
    setHidden(a.hidden);
}

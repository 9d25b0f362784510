/*
 * Lays the review cards out as a horizontal strip of full-size pages and scales each card by its
 * distance from the visible middle. prepareLayout forces the page geometry before the base class
 * lays out, and layoutAttributesForElementsInRect adds the scale to visible cards. Invalidating on
 * every bounds change reapplies the scale as the strip scrolls, and
 * targetContentOffsetForProposedContentOffset snaps a drag onto a card.
 */
#include "ask/cells/AuditCollectionViewCellFlowLayout.h"

#include "platform/ui/UICollectionView.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

std::shared_ptr<AuditCollectionViewCellFlowLayout> AuditCollectionViewCellFlowLayout::create() {
    return std::shared_ptr<AuditCollectionViewCellFlowLayout>(new AuditCollectionViewCellFlowLayout());
}

AuditCollectionViewCellFlowLayout::AuditCollectionViewCellFlowLayout() = default;
AuditCollectionViewCellFlowLayout::~AuditCollectionViewCellFlowLayout() = default;

CGFloat AuditCollectionViewCellFlowLayout::scaleForDistance(CGFloat distance) {
    // At distance 250: 1 + 0.6 * (1 - 250/150) = 0.6. Up to 150 the raw value is 1 or more and is
    // clamped to 1; from 400 on it is 0 or less and is clamped to 0.1.
    const CGFloat scale = 1 + kShrink * (1 - std::abs(distance) / kFullSizeDistance);
    return std::clamp(scale, kMinimumScale, CGFloat(1));
}

void AuditCollectionViewCellFlowLayout::prepareLayout() {
    if (UICollectionView* strip = collectionView()) {
        // Each card is as big as the strip, with no insets or gaps, so card n starts at n times
        // the strip width.
        const CGSize size = strip->frame().size;
        // The setters invalidate: only touch what changed.
        if (itemSize() != size) setItemSize(size);
        if (sectionInset() != UIEdgeInsets()) setSectionInset(UIEdgeInsets());
        if (scrollDirection() != UICollectionViewScrollDirection::horizontal)
            setScrollDirection(UICollectionViewScrollDirection::horizontal);
        if (minimumLineSpacing() != 0) setMinimumLineSpacing(0);
    }
    UICollectionViewFlowLayout::prepareLayout();
}

std::vector<UICollectionViewLayoutAttributes>
AuditCollectionViewCellFlowLayout::layoutAttributesForElementsInRect(const CGRect& rect) {
    auto attributes = UICollectionViewFlowLayout::layoutAttributesForElementsInRect(rect);
    UICollectionView* strip = collectionView();
    if (!strip) return attributes;
    const CGRect visible(strip->contentOffset(), strip->frame().size);
    for (auto& item : attributes) {
        // Cards outside the visible rect keep their untransformed attributes.
        if (!item.frame.intersects(visible)) continue;
        const CGFloat scale = scaleForDistance(item.center().x - visible.midX());
        item.transform = CGAffineTransform::makeScale(scale, scale);
    }
    return attributes;
}

bool AuditCollectionViewCellFlowLayout::shouldInvalidateLayoutForBoundsChange(const CGRect&) {
    return true;
}

CGPoint AuditCollectionViewCellFlowLayout::targetContentOffsetForProposedContentOffset(CGPoint proposed,
                                                                                       CGPoint) {
    UICollectionView* strip = collectionView();
    if (!strip) return proposed;
    const CGSize size = strip->frame().size;
    const CGFloat middle = proposed.x + size.width / 2;
    // FLT_MAX marks that no card has been seen yet.
    CGFloat adjustment = FLT_MAX;
    CGFloat nearest = 0;
    // For example, with a strip 375 wide and a proposed x of 500, the middle is 687.5. Cards
    // centred at 562.5 and 937.5 differ by -125 and 250, so the first wins and the offset becomes
    // 375.
    for (const auto& item : layoutAttributesForElementsInRect(CGRect(proposed, size))) {
        const CGFloat difference = item.center().x - middle;
        if (std::abs(difference) < std::abs(adjustment)) {
            adjustment = difference;
            nearest = item.center().x;
        }
    }
    // No card there: stay where the drag proposed.
    if (adjustment == FLT_MAX) return proposed;
    // The card's own place, not proposed + adjustment, which can round to a
    // hair short of it: the strip counts the cards passed by the offset.
    return CGPoint(nearest - size.width / 2, proposed.y);
}

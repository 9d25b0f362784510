/*
 * Default answers for a layout that places nothing: no elements, no item or supplementary
 * attributes, no recomputation on bounds changes and the proposed resting offset unchanged.
 * invalidateLayout reaches the collection view only when the layout is attached and not preparing.
 */
#include "platform/ui/UICollectionViewLayout.h"

#include "platform/ui/UICollectionView.h"

UICollectionViewLayout::~UICollectionViewLayout() = default;

std::vector<UICollectionViewLayoutAttributes> UICollectionViewLayout::layoutAttributesForElementsInRect(
    const CGRect&) {
    return {};
}

std::optional<UICollectionViewLayoutAttributes> UICollectionViewLayout::layoutAttributesForItemAtIndexPath(
    const IndexPath&) {
    return std::nullopt;
}

std::optional<UICollectionViewLayoutAttributes>
UICollectionViewLayout::layoutAttributesForSupplementaryViewOfKind(const QString&, const IndexPath&) {
    return std::nullopt;
}

bool UICollectionViewLayout::shouldInvalidateLayoutForBoundsChange(const CGRect&) {
    return false;
}

CGPoint UICollectionViewLayout::targetContentOffsetForProposedContentOffset(CGPoint proposed, CGPoint) {
    return proposed;
}

void UICollectionViewLayout::invalidateLayout() {
    if (preparing_ || !collectionView_) return;
    collectionView_->layoutDidInvalidate(*this);
}

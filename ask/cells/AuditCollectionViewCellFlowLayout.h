#pragma once
#include "platform/ui/UICollectionViewFlowLayout.h"

// The review cards in one horizontal strip: each card fills the strip, cards
// away from the middle shrink, and a drag comes to rest with the nearest
// card filling the strip.
class AuditCollectionViewCellFlowLayout : public UICollectionViewFlowLayout {
public:
    // Cards within this distance of the middle keep their full size.
    static constexpr CGFloat kFullSizeDistance = 150;
    static constexpr CGFloat kShrink = 0.6;
    // Far cards stay visible as specks instead of flipping over.
    static constexpr CGFloat kMinimumScale = 0.1;

    static std::shared_ptr<AuditCollectionViewCellFlowLayout> create();
    ~AuditCollectionViewCellFlowLayout() override;

    // The scale of a card whose centre is `distance` from the visible middle.
    static CGFloat scaleForDistance(CGFloat distance);

    void prepareLayout() override;
    std::vector<UICollectionViewLayoutAttributes> layoutAttributesForElementsInRect(
        const CGRect& rect) override;
    bool shouldInvalidateLayoutForBoundsChange(const CGRect& newBounds) override;
    CGPoint targetContentOffsetForProposedContentOffset(CGPoint proposed, CGPoint velocity) override;

protected:
    AuditCollectionViewCellFlowLayout();
};

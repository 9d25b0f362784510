#pragma once
#include "platform/ui/UICollectionViewLayoutAttributes.h"

#include <memory>
#include <optional>
#include <vector>

class UICollectionView;

// Decides where a collection view's elements go. A layout serves one
// collection view at a time (setting it on another moves it).
//
// The collection view calls prepareLayout once after each invalidation,
// before it asks anything else, then reads the content size and the elements
// in its visible rectangle. Subclasses override what they change and call the
// base for the rest; invalidation while prepareLayout runs is ignored (the
// layout is being computed right then).
class UICollectionViewLayout : public std::enable_shared_from_this<UICollectionViewLayout> {
public:
    virtual ~UICollectionViewLayout();
    UICollectionViewLayout(const UICollectionViewLayout&) = delete;
    UICollectionViewLayout& operator=(const UICollectionViewLayout&) = delete;

    // Null while the layout is not set on a collection view.
    UICollectionView* collectionView() const { return collectionView_; }

    virtual void prepareLayout() {}
    virtual CGSize collectionViewContentSize() { return {}; }
    // Every element whose frame intersects `rect` (content coordinates).
    virtual std::vector<UICollectionViewLayoutAttributes> layoutAttributesForElementsInRect(
        const CGRect& rect);
    // None when the layout has no such element.
    virtual std::optional<UICollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(
        const IndexPath& indexPath);
    virtual std::optional<UICollectionViewLayoutAttributes> layoutAttributesForSupplementaryViewOfKind(
        const QString& kind, const IndexPath& indexPath);

    // Asked on every change of the collection view's bounds (scrolling moves
    // the origin); yes prepares the layout again before the next pass.
    virtual bool shouldInvalidateLayoutForBoundsChange(const CGRect& newBounds);
    // Where a scroll that the finger released comes to rest; `velocity` in
    // points per millisecond. The default keeps the proposal.
    virtual CGPoint targetContentOffsetForProposedContentOffset(CGPoint proposed, CGPoint velocity);

    // Marks the layout stale: the collection view prepares it again and
    // re-applies changed attributes at its next layout pass.
    virtual void invalidateLayout();

protected:
    UICollectionViewLayout() = default;
    // True while the collection view runs prepareLayout.
    bool isPreparing() const { return preparing_; }

private:
    friend class UICollectionView;
    UICollectionView* collectionView_ = nullptr;
    bool preparing_ = false;
};

/*
 * Builds attribute values and moves frames about their centre; the factories fill category, kind,
 * index path and frame, and transform, alpha, z-index and hidden keep their defaults.
 */
#include "platform/ui/UICollectionViewLayoutAttributes.h"

UICollectionViewLayoutAttributes UICollectionViewLayoutAttributes::forCell(const IndexPath& indexPath,
                                                                           const CGRect& frame) {
    // Relies on the default category for a cell and leaves the kind null.
    UICollectionViewLayoutAttributes a;
    a.indexPath = indexPath;
    a.frame = frame;
    return a;
}

UICollectionViewLayoutAttributes UICollectionViewLayoutAttributes::forSupplementaryView(
    const QString& kind, const IndexPath& indexPath, const CGRect& frame) {
    UICollectionViewLayoutAttributes a;
    a.category = UICollectionElementCategory::supplementaryView;
    a.representedElementKind = kind;
    a.indexPath = indexPath;
    a.frame = frame;
    return a;
}

void UICollectionViewLayoutAttributes::setCenter(CGPoint c) {
    frame.origin = {c.x - frame.size.width / 2, c.y - frame.size.height / 2};
}

void UICollectionViewLayoutAttributes::setSize(CGSize s) {
    // Example: frame (0, 0, 100, 50) has centre (50, 25); setSize(20, 10) moves the origin to (40,
    // 20).
    const CGPoint c = center();
    frame.size = s;
    setCenter(c);
}

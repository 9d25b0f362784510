#pragma once
#include "platform/foundation/IndexPath.h"
#include "platform/geometry/CGAffineTransform.h"
#include "platform/geometry/CGRect.h"

#include <QtCore/QString>

// The kinds of supplementary view the flow layout places.
inline const QString UICollectionElementKindSectionHeader =
    QStringLiteral("UICollectionElementKindSectionHeader");
inline const QString UICollectionElementKindSectionFooter =
    QStringLiteral("UICollectionElementKindSectionFooter");

enum class UICollectionElementCategory { cell, supplementaryView };

// Where and how one element (a cell or a supplementary view) is shown, in
// content coordinates. A plain value: layouts build lists of them, and a
// subclass may take its base's list, change entries and return it.
//
// `frame` is the untransformed frame; `transform` applies about its centre
// when drawn, as for a view.
struct UICollectionViewLayoutAttributes {
    UICollectionElementCategory category = UICollectionElementCategory::cell;
    QString representedElementKind;  // null for cells
    IndexPath indexPath;
    CGRect frame;
    CGAffineTransform transform;
    CGFloat alpha = 1;
    int zIndex = 0;
    bool hidden = false;

    static UICollectionViewLayoutAttributes forCell(const IndexPath& indexPath,
                                                    const CGRect& frame = CGRect());
    static UICollectionViewLayoutAttributes forSupplementaryView(const QString& kind,
                                                                 const IndexPath& indexPath,
                                                                 const CGRect& frame = CGRect());

    bool isCell() const { return category == UICollectionElementCategory::cell; }
    CGPoint center() const {
        return {frame.origin.x + frame.size.width / 2, frame.origin.y + frame.size.height / 2};
    }
    void setCenter(CGPoint c);  // keeps the size
    CGSize size() const { return frame.size; }
    void setSize(CGSize s);  // keeps the centre

    friend bool operator==(const UICollectionViewLayoutAttributes&,
                           const UICollectionViewLayoutAttributes&) = default;
};
